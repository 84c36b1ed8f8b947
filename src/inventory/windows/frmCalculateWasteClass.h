#pragma once

#include "inventory/WasteClassification.h"

#include <QDialog>
#include <QHash>

class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class clsWastePackage;

// What the calculator needs of the container editor that opens it.
class WasteClassHost
{
public:
    virtual ~WasteClassHost() = default;
    // The container the editor holds in memory, unsaved edits included (objWP).
    virtual const clsWastePackage& EditedPackage() const = 0;
    // Writes a form class into the editor's form-class box (cboFormClass), which stores it in
    // the container when it loses the focus.
    virtual void setFormClassText(const QString& formClass) = 0;
    // Puts the focus into the form-class box.
    virtual void focusFormClass() = 0;
};

// "Waste Class Calculation": the class of the edited container by the 10 CFR 61.55 tables,
// every fraction of both tables shown, by the 10 CFR 61 or the EnergySolutions method; the
// Barnwell and Hanford pages only tell the user to ask the site. It writes nothing but the
// form-class box of the editor.
class frmCalculateWasteClass : public QDialog
{
    Q_OBJECT
public:
    // Builds the window and opens the page of the shipper preference, calculating at once.
    explicit frmCalculateWasteClass(WasteClassHost& host, QWidget* parent = nullptr);

private:
    // One calculation page: its frame, its class label and its cell labels by object name.
    struct CalculationPage {
        ClassificationMethod method;
        QGroupBox* frame = nullptr;
        QLabel* wasteClass = nullptr;
        QHash<QString, QLabel*> cells;
    };

    CalculationPage buildCalculationPage(ClassificationMethod method, const QString& objectName, const QString& caption);
    QGroupBox* buildSitePage(const QString& objectName, const QString& caption, const QString& text);
    void calculate(CalculationPage& page);
    void showPage(QWidget* page);
    void cmdCopy_Click();

    WasteClassHost& m_host;
    CalculationPage m_cfr61;
    CalculationPage m_energySolutions;
    QStackedWidget* m_pages = nullptr;
    QGroupBox* m_fraBarnwell = nullptr;
    QGroupBox* m_fraHanford = nullptr;
    QPushButton* m_cmdCopy = nullptr;
    CalculationPage* m_shownCalculation = nullptr;
};

// Runs the calculator modally over the editor, then gives the focus back to the editor's
// form-class box, as the editor's "Calc. Class" button does.
void ShowWasteClassCalculator(WasteClassHost& host, QWidget* parent);
