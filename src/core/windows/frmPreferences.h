#pragma once

#include "core/ConsigneeDefaultPicker.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class cOptions;
class ctlAutoFill;

// The administrator's window on every preference the program shows: it reads the
// preferences when it opens, and OK copies every control back without a check and saves
// both INI files; Cancel and the close box change nothing.
class frmPreferences : public QDialog
{
    Q_OBJECT

public:
    explicit frmPreferences(QWidget* parent = nullptr);

private:
    // A unit or shipper combo and the preference it shows.
    struct AutoFillBinding {
        ctlAutoFill* combo;
        const QString& (cOptions::*get)() const;
        void (cOptions::*set)(const QString&);
    };
    // A check box and the preference it shows.
    struct CheckBinding {
        QCheckBox* box;
        const bool& (cOptions::*get)() const;
        void (cOptions::*set)(const bool&);
    };

    QWidget* buildGeneralTab();
    QWidget* buildUnitsTab();
    QWidget* buildDirectoriesTab();
    QWidget* buildConsigneeTab();
    QWidget* buildOtherTab();
    QCheckBox* checkBox(const char* name, const QString& caption, const bool& (cOptions::*get)() const,
                        void (cOptions::*set)(const bool&));
    ctlAutoFill* autoFill(const char* name, const QStringList& items, const QString& (cOptions::*get)() const,
                          void (cOptions::*set)(const QString&));
    QPushButton* button(const char* name, const QString& caption);

    void Form_Load();
    void showEntryModeCaption();
    void browseFolder(QLabel* folder, const QString& caption);
    void pickConsignee(ConsigneeSite site, QLabel* choice);
    void cmdOK_Click();

    std::vector<AutoFillBinding> m_autoFills;
    std::vector<CheckBinding> m_checks;
    QTabWidget* m_tsPrefs = nullptr;
    QCheckBox* m_chkZedided = nullptr;
    QLabel* m_lblZedidedUnit = nullptr;
    QComboBox* m_cboZedidedUnit = nullptr;
    QRadioButton* m_optGross = nullptr;
    QRadioButton* m_optNet = nullptr;
    QLabel* m_lblWpDir = nullptr;
    QLabel* m_lblManDir = nullptr;
    QLabel* m_lblBackupDir = nullptr;
    QLabel* m_lblATG = nullptr;
    QLabel* m_lblEnergySolutions = nullptr;
    QRadioButton* m_optActivity = nullptr;
    QRadioButton* m_optConcentration = nullptr;
    QCheckBox* m_chkPCIGM = nullptr;
    QCheckBox* m_chkEnableContaminationSurfaceDefaults = nullptr;
    QLineEdit* m_txtAlpha = nullptr;
    QLineEdit* m_txtBetaGamma = nullptr;
};
