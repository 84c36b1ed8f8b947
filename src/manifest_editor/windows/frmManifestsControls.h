#pragma once

#include "core/ValueHelpers.h"
#include "manifest_editor/windows/frmManifests.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/ShownTexts.h"

#include <QList>

class ListView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedLayout;
class QTabBar;
class QToolButton;
class altCombo;
class ctlPackageList;

// The editor's controls, shared by the files that implement it. Each is named as its
// objectName.
struct frmManifests::Controls
{
    // A text input of the text family: its property, stored trimmed or Null on leaving it changed.
    struct TextInput
    {
        QWidget* input;
        clsManifest::Field field;
    };
    QList<TextInput> textInputs;
    ShownTexts shownTexts;   // a text input left as the manifest shows it stores nothing

    QToolButton* picNote = nullptr;
    QLabel* imgSecure = nullptr;
    QLineEdit* txtManifestNumber = nullptr;
    QTabBar* tsData = nullptr;
    QStackedLayout* pages = nullptr;
    QList<QWidget*> fraData;

    // Type && Containers
    ctlPackageList* lstPackages = nullptr;
    QPushButton* cmdAddPkg = nullptr;
    QPushButton* cmdRemovePkg = nullptr;
    QPushButton* cmdTransfer = nullptr;
    QPushButton* cmdEditPkgs = nullptr;
    altCombo* cboManType = nullptr;
    QLabel* lblManifestRevision = nullptr;
    QRadioButton* optMicro = nullptr;
    QRadioButton* optMilli = nullptr;

    // 540 Page 1
    QRadioButton* optExclYes = nullptr;
    QRadioButton* optExclNo = nullptr;
    QRadioButton* optEPAYes = nullptr;
    QRadioButton* optEPANo = nullptr;
    QLabel* lblEPAManifestNumber = nullptr;
    QLineEdit* txtEPAManifestNumber = nullptr;
    QLabel* lblNumPkgs = nullptr;

    // 540 Page 2
    altCombo* cboGenName = nullptr;
    QLineEdit* txtGenAddressLine1 = nullptr;
    QLineEdit* txtGenAddressLine2 = nullptr;
    QLineEdit* txtGenCity = nullptr;
    QLineEdit* txtGenState = nullptr;
    QLineEdit* txtGenZipCode = nullptr;
    QRadioButton* optCollector = nullptr;
    QRadioButton* optProcessor = nullptr;
    QRadioButton* optGenerator = nullptr;
    QLabel* lblSpecify = nullptr;
    altCombo* cboGenType = nullptr;
    QLabel* lblPermitText = nullptr;
    QLineEdit* txtPermitNumber = nullptr;
    QLineEdit* txtGenContact = nullptr;
    QLineEdit* txtGenContactPhone = nullptr;

    // 540 Page 3
    altCombo* cboCarrierName = nullptr;
    QLineEdit* txtCarrierAddressLine1 = nullptr;
    QLineEdit* txtCarrierAddressLine2 = nullptr;
    QLineEdit* txtCarrierCity = nullptr;
    QLineEdit* txtCarrierState = nullptr;
    QLineEdit* txtCarrierZipCode = nullptr;
    QLineEdit* txtCarrierEPAId = nullptr;
    QLineEdit* txtCarrierContactName = nullptr;
    QLineEdit* txtCarrierPhone = nullptr;
    altCombo* txtShippingDate = nullptr;

    // 540 Page 4
    QPushButton* cmdAuthSig = nullptr;
    ListView* lvwDOTDesc = nullptr;
    QPushButton* cmdAddDot = nullptr;
    QPushButton* cmdEditDot = nullptr;
    QPushButton* cmdDeleteDot = nullptr;
    QPushButton* cmdSetDOTSortOrder = nullptr;
    QCheckBox* chkEnvirocareHazard = nullptr;

    // 542
    QLineEdit* txtGenName_542 = nullptr;
    QLineEdit* txtGenNumber = nullptr;
    QLineEdit* txtShippingDate_542 = nullptr;
    ListView* lvw542Gens = nullptr;
    QPushButton* cmdAdd542 = nullptr;
    QPushButton* cmdEdit542 = nullptr;
    QPushButton* cmdDelete542 = nullptr;
    QPushButton* cmdAutoFill = nullptr;

    // MSR Data
    QPushButton* cmdMSRDefaults = nullptr;

    // Bottom row
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdEditSave = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdEditManifestNotes = nullptr;
    QPushButton* cmdCopyTemplate = nullptr;
};

// A Yes/No column as the record holds it: True, a number other than 0, or a "True" text;
// Null and anything else read as False.
inline bool FlagIsSet(const Value& flag)
{
    const Value value = NzValue(flag, false);
    if (value.isBoolean())
        return value.boolValue();
    if (value.isNumber())
        return value.toDouble() != 0;
    return ToBoolean(value, false);
}
