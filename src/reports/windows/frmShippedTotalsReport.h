#pragma once

#include <QDialog>

class altCombo;

// Asks for the range of shipping dates of the shipped totals report. OK runs the report in a
// new preview window and closes; a date that is empty or not a date is refused.
class frmShippedTotalsReport : public QDialog
{
    Q_OBJECT
public:
    explicit frmShippedTotalsReport(QWidget* owner = nullptr);

private:
    void cmdOK_Click();
    altCombo* dateField(const QString& name);

    altCombo* m_txtStartDate = nullptr;
    altCombo* m_txtEndDate = nullptr;
};
