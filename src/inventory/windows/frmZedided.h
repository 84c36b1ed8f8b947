#pragma once

#include "inventory/ZedidedEstimate.h"
#include "platform/value/Value.h"

#include <QDialog>

class ListView;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class clsWasteDescription;
class clsWastePackage;
class ctlAutoFill;

// What the estimator needs of the container editor that opens it.
class ZedidedHost
{
public:
    virtual ~ZedidedHost() = default;
    // The container the editor holds in memory (objWP); Insert adds nuclides to it or to one
    // of its waste descriptions.
    virtual clsWastePackage& EditedPackage() = 0;
    // Shows the whole editor again from its container (RefreshScreen).
    virtual void RefreshScreen() = 0;
};

// "Zedided calculation": estimates the nuclides of shipyard waste from one measured Co-60
// activity and, on Insert, adds them to the edited container or to one of its waste
// descriptions in memory; the editor saves them later.
class frmZedided : public QDialog
{
    Q_OBJECT
public:
    explicit frmZedided(ZedidedHost& host, QWidget* parent = nullptr);

private:
    void buildLayout();
    void connectEvents();

    void optWasteContainer_Click();
    void optWasteDescription_Click();
    void cboWasteDesc_SelectionMade(bool& cancel);
    void optWaterNo_Click();
    void cmdInsert_Click();

    // Checks an input on focus loss: a number is accepted (and the estimate run again).
    bool validateNumber(QLineEdit* input);
    void CalculateZedidedNuclides();
    clsWasteDescription* FindZedidedWasteDescription() const;
    // Shows the chosen waste description's volume; without one, says so and answers false.
    bool showWasteDescriptionVolume();
    void showVolume(const Value& cubicFeet);
    void targetWasteDescription();
    template <class Nuclides>
    void insertInto(Nuclides& nuclides);

    ZedidedHost& m_host;
    QString m_displayUnit;
    QList<EstimatedNuclide> m_rows;

    QRadioButton* m_optWasteContainer = nullptr;
    QRadioButton* m_optWasteDescription = nullptr;
    ctlAutoFill* m_cboWasteDesc = nullptr;
    QRadioButton* m_optUnfiltered = nullptr;
    QRadioButton* m_optFiltered = nullptr;
    QLineEdit* m_txtCo60 = nullptr;
    QLabel* m_lblZedidedUnit = nullptr;
    QLineEdit* m_txtVolume = nullptr;
    QRadioButton* m_optWaterYes = nullptr;
    QRadioButton* m_optWaterNo = nullptr;
    QLineEdit* m_txtWaterVolume = nullptr;
    ListView* m_lvwNuclides = nullptr;
    QPushButton* m_cmdInsert = nullptr;
    QPushButton* m_cmdExit = nullptr;
};

// Runs the estimator modally over the editor, as the editor's "Zedided Co-60 Calcs" button does.
void ShowZedidedEstimator(ZedidedHost& host, QWidget* parent);
