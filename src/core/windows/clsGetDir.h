#pragma once

#include <QString>

class QWidget;

// The modal folder picker of the preferences window and the first-time wizard. Set the
// start folder (a whole path) and, if wanted, the caption; GetDir runs the dialog and
// leaves the chosen folder in strReturnPath, or an empty text when the user cancels or
// closes it.
class clsGetDir
{
public:
    QString strStartPath;
    QString strReturnPath;

    const QString& FormCaption() const { return m_formCaption; }
    void setFormCaption(const QString& caption) { m_formCaption = caption; }

    // Shows the dialog owned by ownerForm, or by the active window when none is given.
    void GetDir(QWidget* ownerForm = nullptr);

private:
    QString m_formCaption;
};
