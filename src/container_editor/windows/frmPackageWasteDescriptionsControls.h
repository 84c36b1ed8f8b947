/*
 * Gathers the window's widget pointers and its record of shown texts in one nested struct that the
 * class header only declares, so a control can be added without touching that header.
 */
#pragma once

#include "container_editor/windows/frmPackageWasteDescriptions.h"

#include <QHash>

class ListView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QTabBar;

// The controls of the waste-description editor, shared by the files that implement it.
struct frmPackageWasteDescriptions::Controls
{
    altCombo* cboGenKey = nullptr;
    // In these three lists column 0 holds the code and column 1 the code name, so a name typed
    // exactly as in column 1 selects its row's code.
    altCombo* cboWasteDesc1Code = nullptr;
    altCombo* cboWasteDesc2Code = nullptr;
    altCombo* cboWasteDesc3Code = nullptr;
    QTabBar* tsData = nullptr;
    QStackedLayout* frames = nullptr;

    // Stored on clicked, which Qt does not emit for setChecked, so setting a box from code writes
    // nothing back.
    QCheckBox* chkBarnwellCode2AG = nullptr;
    QCheckBox* chkBarnwellCode2AH = nullptr;
    QCheckBox* chkBarnwellCode2AI = nullptr;
    QCheckBox* chkBarnwellCode2AJ = nullptr;
    QCheckBox* chkBarnwellCode2AK = nullptr;
    QCheckBox* chkBarnwellCode2AL = nullptr;

    QLineEdit* txtTempVolume = nullptr;
    // Its text is the unit from which the typed volume is converted to FT3, so it must match the
    // number shown; lblWeightUnit does the same for LBS.
    QLabel* lblVolUnit = nullptr;
    QLineEdit* txtTempWeight = nullptr;
    QLabel* lblWeightUnit = nullptr;
    QCheckBox* chkWasteVolumeGtr85 = nullptr;
    ListView* lvwWdNuclides = nullptr;
    QPushButton* cmdAddNuc = nullptr;
    QPushButton* cmdEditNuc = nullptr;
    QPushButton* cmdDeleteNuc = nullptr;

    QLineEdit* txtChemicalForm = nullptr;
    QLineEdit* txtChelatingAgent = nullptr;
    QLineEdit* txtChelatingAgentPercentage = nullptr;
    altCombo* cboSorptionCode = nullptr;
    altCombo* cboSolidificationCode = nullptr;
    QCheckBox* chkSolidificationStabilizer = nullptr;
    // Takes free text: unlike the two media code combos above, its check refuses nothing.
    altCombo* cboMediaVendorAndBrandName = nullptr;

    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdClose = nullptr;

    // What each code combo and quantity box showed for the stored value.
    QHash<const QWidget*, QString> shownTexts;
};
