#pragma once

#include <QDialog>

class QComboBox;

// Chooses a container's measurement standard and activity entry method. It changes nothing
// itself: the editor reads the answer and stores it in the container.
class dlgPackageEntryOptions : public QDialog
{
    Q_OBJECT
public:
    explicit dlgPackageEntryOptions(QWidget* parent = nullptr);

    // In: the container's values; out: the chosen ones. The close box leaves them as they came.
    QString strMeasStd;        // "US" or "SI"
    QString strActualOrPerc;   // "A" or "P"
    // "Ok" or "Cancel" when a button left the dialog; empty after the close box.
    QString strResponse;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmdOk_Click();
    void cmdCancel_Click();

    QComboBox* m_cboMeasurementStd;
    QComboBox* m_cboActualOrPercent;
};
