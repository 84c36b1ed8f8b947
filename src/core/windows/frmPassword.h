#pragma once

#include <QDialog>

class QFrame;
class QLineEdit;

// The administrator password dialog in one of three modes: login (one box), first
// password (new and confirm) and change (old, new and confirm). The caller picks the
// mode, runs the dialog and reads Password afterwards; an empty Password means nothing
// was entered or the user cancelled.
class frmPassword : public QDialog
{
    Q_OBJECT

public:
    explicit frmPassword(QWidget* owner = nullptr);

    void GetPassword();
    void SetPassword();
    void ChangePassword();

    const QString& Password() const { return m_password; }

    // Cancel, Esc and closing the window all give an empty Password.
    void reject() override;

private:
    void cmdOK_Click();
    void showGroups(bool oldPassword, bool newPassword, bool password);

    QFrame* m_fraOldPassword = nullptr;
    QFrame* m_fraNewPassword = nullptr;
    QFrame* m_fraPassword = nullptr;
    QLineEdit* m_txtOldPassword = nullptr;
    QLineEdit* m_txtNewPassword = nullptr;
    QLineEdit* m_txtConfirmPassword = nullptr;
    QLineEdit* m_txtPassword = nullptr;
    QString m_password;
};

enum class PasswordMode { Login, First, Change };

// Runs a new password dialog modally in the given mode and returns what it gave.
QString AskPassword(PasswordMode mode, QWidget* owner);
