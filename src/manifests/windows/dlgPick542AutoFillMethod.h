#pragma once

#include <QDialog>
#include <QString>

// Asks the manifest editor's Auto Fill how to group the Form 542 lines. Selection stays empty
// when the user closes the dialog with its close box.
class dlgPick542AutoFillMethod : public QDialog
{
    Q_OBJECT
public:
    explicit dlgPick542AutoFillMethod(QWidget* parent = nullptr);
    const QString& Selection() const { return m_selection; }

private:
    QString m_selection;
};
