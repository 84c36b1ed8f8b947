#pragma once

#include <QDateTime>
#include <QDialog>

#include <optional>

class altCombo;

// "Decay Date": the date to which a decay export asks its containers to be decayed, today
// at first. OK accepts a text that reads as a date; Cancel, or closing otherwise, cancels.
class frmDecayDate : public QDialog
{
    Q_OBJECT
public:
    explicit frmDecayDate(QWidget* owner = nullptr);

    bool CancelPushed() const { return m_cancelPushed; }
    const QDateTime& DecayTo() const { return m_decayTo; }
    void setDecayTo(const QDateTime& date);

private:
    void cmdOK_Click();
    void cmdCancel_Click();

    altCombo* m_cboDecayTo = nullptr;
    bool m_cancelPushed = true;
    QDateTime m_decayTo;
};

// Shows the dialog modally; the accepted date, or nothing after Cancel.
std::optional<QDateTime> AskDecayDate(QWidget* owner);
