#pragma once

#include "core/MainMenuEntries.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class UpDownArrows;
class ctlAutoFill;
class ManifestFormTexts;
struct ManifestPrintoutRequest;

// "Manifest Printing Selection": what to print of one manifest (the type and with it the
// layouts, Forms 540 to 542, the additional pages, the consignee address, the decimals and
// weight basis of Form 541, the notes pages and the isotope totals). OK settles the consignee
// facility, tells of texts of the published forms that would print blank, builds the printout
// into a new preview window, shows it and closes the wizard; a check that fails, a No to the
// blank texts, or a printout that fails to build, leaves the wizard open with every choice.
// Modeless; it deletes itself on closing.
class frmManifestPrintingWizard : public QWidget
{
    Q_OBJECT
public:
    // Loads the manifest and preselects its type; a failing load raises.
    frmManifestPrintingWizard(qint32 manifestKey, const QString& manifestNumber, QWidget* parent = nullptr);

    const qint32 lngGetManKey;
    const QString strManifestNbr;

    // Shows and enables the choices that the type and the ticked forms call for.
    void UpdateWizardOptions();
    void cmdOK_Click();

private:
    void buildWindow();
    void buildFormChoices();
    void buildPrecisionFrame();
    void buildWeightBasisFrame();
    void loadChoices();
    QRect twips(int left, int top, int width, int height) const;
    QCheckBox* checkBox(const char* name, const QString& caption, const QRect& geometry);
    // A numeric text box with its arrows, checked on leaving against the arrows' range.
    UpDownArrows* numericInput(QLineEdit* box, const char* arrowsName, int max, const QRect& arrowsGeometry);

    void formBox_Click(bool ticked, bool updatesOptions);
    void chkEntireManifest_Click(bool ticked);
    void chkIsotope_Click(bool ticked);
    void cboManType_SelectionMade();
    ManifestPrintoutRequest printoutRequest() const;
    bool printWithEmptyTexts(const QStringList& entries) const;
    void buildPrintout(const ManifestFormTexts& texts);

    qint16 m_facility = 0;
    IsotopeReportSettings m_isotopeSettings;

    ctlAutoFill* m_cboManType = nullptr;
    QCheckBox* m_chkEntireManifest = nullptr;
    QCheckBox* m_chk540 = nullptr;
    QCheckBox* m_chk541 = nullptr;
    QCheckBox* m_chk542 = nullptr;
    QCheckBox* m_chkAddNotes = nullptr;
    QCheckBox* m_chkIsotope = nullptr;
    QLabel* m_lblAddPages = nullptr;
    QLineEdit* m_txtAddPages = nullptr;
    UpDownArrows* m_udAddPages = nullptr;
    QWidget* m_fraConsigneeAddress = nullptr;
    QRadioButton* m_optSiteDefault = nullptr;
    QRadioButton* m_optUserDefined = nullptr;
    QWidget* m_fraPrecision = nullptr;
    QLineEdit* m_txtWeightPrecision = nullptr;
    QLineEdit* m_txtVolumePrecision = nullptr;
    QWidget* m_fraGrossOrNet = nullptr;
    QRadioButton* m_optGross = nullptr;
    QRadioButton* m_optNet = nullptr;
};

// Opens a new wizard for the manifest, modeless over the owner: the manifest list's Print.
void OpenManifestPrintingWizard(qint32 manifestKey, const QString& manifestNumber, QWidget* owner);
