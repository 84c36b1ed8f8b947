#pragma once

#include "core/MainMenuEntries.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QRadioButton;

// Picks the units (MBq, mCi, Ci; at least one) and the order of the isotopes report. The
// caller shows it modally and reads blnSelectPushed and the choices after it hides.
class frmIsotopeReportSettings : public QDialog
{
    Q_OBJECT
public:
    explicit frmIsotopeReportSettings(QWidget* owner = nullptr);

    bool blnSelectPushed = false;

    bool MBQ() const;
    void setMBQ(bool ticked);
    bool MCI() const;
    void setMCI(bool ticked);
    bool CI() const;
    void setCI(bool ticked);
    bool SortByActivity() const;
    bool SortDescending() const;

    // Cancel, Esc and the title bar's close button.
    void reject() override;

private:
    void cmdOK_Click();

    QCheckBox* m_chkMBQ = nullptr;
    QCheckBox* m_chkMCI = nullptr;
    QCheckBox* m_chkCI = nullptr;
    QRadioButton* m_optActivity = nullptr;
    QRadioButton* m_optDescending = nullptr;
};

// Shows the dialog modally over the owner; the choices when OK was pressed, else nothing.
std::optional<IsotopeReportSettings> AskIsotopeReportSettings(QWidget* owner);
