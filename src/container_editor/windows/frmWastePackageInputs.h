/*
 * Holds the widget pointers that the container editor's source files share through m_inputs, with
 * a record of the texts the inputs last showed. The pointers start out null and the connect
 * methods pass them straight to Qt and to the handlers, so they must be assigned before any
 * connect method runs. The checks use shownTexts to tell an input left alone from one that was
 * edited.
 */
#pragma once

#include "container_editor/windows/frmWastePackage.h"

#include <QHash>

class QToolButton;

// The controls of the container editor, shared by the files that implement it.
struct frmWastePackage::Inputs
{
    QLabel* lblHeading = nullptr;
    QToolButton* picNote = nullptr;
    QLabel* imgSecure = nullptr;
    QLabel* lblDecayed = nullptr;

    QLineEdit* txtPackageNumber = nullptr;
    altCombo* cboGenKey = nullptr;
    altCombo* txtPackageReceived = nullptr;
    altCombo* cboLocation = nullptr;
    altCombo* cboReasonForBeingHeld = nullptr;
    QLineEdit* txtTempPkgWeight = nullptr;
    QLineEdit* txtTempPkgVolume = nullptr;
    QLineEdit* txtTempPkgActivity = nullptr;
    altCombo* txtAsOfDate = nullptr;
    QLineEdit* txtPhysicalForm = nullptr;
    QComboBox* cboFormClass = nullptr;
    altCombo* cboPackageTypeCode = nullptr;
    QCheckBox* chkOverpack = nullptr;
    QLineEdit* txtTempSurfRadLevel = nullptr;
    altCombo* cboHICInfo = nullptr;
    QLineEdit* txtPackageSerialNumber = nullptr;
    QLineEdit* txtTempSurfCont = nullptr;
    QLineEdit* txtTempBetaGamma = nullptr;

    // The checks read these captions as the unit of what was typed, so changing a caption changes
    // the number that gets stored.
    QLabel* lblPkgWeightUnit = nullptr;
    QLabel* lblPkgVolUnit = nullptr;
    QLabel* lblPkgActivityUnit = nullptr;
    QLabel* lblDoseUnit = nullptr;
    // Gives the unit for both txtTempSurfCont and txtTempBetaGamma.
    QLabel* lblSurfContUnit = nullptr;

    ListView* lvwWasteDescs = nullptr;
    ListView* lvwPkgNuclides = nullptr;
    QLabel* lblNuclideHeader = nullptr;

    QPushButton* cmdEditSave = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdEditWd = nullptr;
    QPushButton* cmdEditNuc = nullptr;
    QPushButton* cmdZedided = nullptr;
    QPushButton* cmdRecalcSNMSource = nullptr;
    QPushButton* cmdViewBulk = nullptr;
    QPushButton* cmdPkgEntryOptions = nullptr;

    // What each converted input, and the generator, showed for the stored value.
    QHash<const QWidget*, QString> shownTexts;
};
