/*
 * Builds one dialog holding three groups of password boxes and shows only those that the chosen
 * mode needs. AskPassword creates the dialog, sets the mode, runs it modally and returns the text
 * it stored. The mode has to be set before the dialog runs, because OK uses the visibility of the
 * groups to decide what to check and which box supplies the answer. The answer is stored only on
 * the way to accept and emptied by reject, so the caller needs no separate result code.
 */
#include "core/windows/frmPassword.h"

#include "core/cOptions.h"
#include "platform/ui/UserInterface.h"
#include "platform/windows/WindowFonts.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A borderless group of labelled password boxes; its labels join the list so that all
// boxes can be lined up.
QFrame* addGroup(QVBoxLayout* into, const QString& name,
                 std::initializer_list<std::pair<QString, QLineEdit**>> boxes, QList<QLabel*>& labels)
{
    auto* group = new QFrame;
    group->setObjectName(name);
    auto* form = new QFormLayout(group);
    form->setContentsMargins(0, 0, 0, 0);
    // Each box goes back to the caller through the address of a member pointer, so those members
    // stay null until their group has been added.
    for (const auto& [caption, box] : boxes) {
        auto* label = new QLabel(caption);
        label->setFont(ArialFont(8.25, true));
        labels << label;
        *box = new QLineEdit;
        (*box)->setEchoMode(QLineEdit::Password);
        form->addRow(label, *box);
    }
    // The layout is already installed on the dialog, so this call makes the dialog the owner of
    // the group and, through it, of the labels and boxes.
    into->addWidget(group);
    return group;
}

} // namespace

// Creates all three groups whatever the mode, so one of the mode functions must follow; without it
// every box would show at once.
frmPassword::frmPassword(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral("Password"));
    setFont(ArialFont(8.25));

    auto* layout = new QVBoxLayout(this);
    // Keeps the dialog at its size hint, so it shrinks by itself when a mode hides groups.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QList<QLabel*> labels;
    m_fraOldPassword = addGroup(layout, QStringLiteral("fraOldPassword"),
                                {{QStringLiteral("Enter Old Password:"), &m_txtOldPassword}}, labels);
    m_fraNewPassword = addGroup(layout, QStringLiteral("fraNewPassword"),
                                {{QStringLiteral("Enter New Password:"), &m_txtNewPassword},
                                 {QStringLiteral("Confirm New Password:"), &m_txtConfirmPassword}},
                                labels);
    m_fraPassword = addGroup(layout, QStringLiteral("fraPassword"),
                             {{QStringLiteral("Enter Password:"), &m_txtPassword}}, labels);
    // Each group has its own form layout and would size its label column alone. Giving all labels
    // the widest hint lines the boxes up: hints of 100, 130 and 90 all become 130.
    int labelWidth = 0;
    for (const QLabel* label : labels)
        labelWidth = std::max(labelWidth, label->sizeHint().width());
    for (QLabel* label : labels)
        label->setFixedWidth(labelWidth);
    m_txtOldPassword->setObjectName(QStringLiteral("txtOldPassword"));
    m_txtNewPassword->setObjectName(QStringLiteral("txtNewPassword"));
    m_txtConfirmPassword->setObjectName(QStringLiteral("txtConfirmPassword"));
    m_txtPassword->setObjectName(QStringLiteral("txtPassword"));

    auto* fraButtons = new QFrame;
    fraButtons->setObjectName(QStringLiteral("fraButtons"));
    auto* buttons = new QHBoxLayout(fraButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* cmdCancel = new QPushButton(QStringLiteral("Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* button : {cmdOK, cmdCancel}) {
        button->setFont(ArialFont(8.25, true));
        buttons->addWidget(button);
    }
    layout->addSpacing(8);
    layout->addWidget(fraButtons);

    connect(cmdOK, &QPushButton::clicked, this, &frmPassword::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPassword::reject);
}

void frmPassword::GetPassword()
{
    showGroups(false, false, true);
}

void frmPassword::SetPassword()
{
    showGroups(false, true, false);
}

void frmPassword::ChangePassword()
{
    showGroups(true, true, false);
}

void frmPassword::showGroups(bool oldPassword, bool newPassword, bool password)
{
    m_fraOldPassword->setVisible(oldPassword);
    m_fraNewPassword->setVisible(newPassword);
    m_fraPassword->setVisible(password);
}

void frmPassword::cmdOK_Click()
{
    // isVisibleTo asks whether the group would show along with the dialog, so it reflects the mode
    // alone. A wrong old password returns before the new one is looked at, and the dialog stays
    // open.
    if (m_fraOldPassword->isVisibleTo(this) && !objOptions->ValidPassword(m_txtOldPassword->text())) {
        MsgBox(QStringLiteral("Old password is not correct."));
        m_txtOldPassword->setFocus();
        return;
    }
    if (m_fraNewPassword->isVisibleTo(this)) {
        // The comparison is exact, including case. Two empty boxes match as well and give an empty
        // answer, the same result as Cancel.
        if (m_txtConfirmPassword->text() != m_txtNewPassword->text()) {
            MsgBox(QStringLiteral("New password and confirm password are not the same.  Try again."));
            return;
        }
        m_password = m_txtNewPassword->text();
    }
    // The login text is not checked here; it goes to the caller as typed.
    if (m_fraPassword->isVisibleTo(this))
        m_password = m_txtPassword->text();
    accept();
}

void frmPassword::reject()
{
    m_password.clear();
    QDialog::reject();
}

QString AskPassword(PasswordMode mode, QWidget* owner)
{
    // Centred on its owner; at start-up the main window is not shown yet, so on the screen.
    frmPassword dialog(owner && owner->isVisible() ? owner : nullptr);
    switch (mode) {
    case PasswordMode::Login: dialog.GetPassword(); break;
    case PasswordMode::First: dialog.SetPassword(); break;
    case PasswordMode::Change: dialog.ChangePassword(); break;
    }
    // The return code of exec is not needed, since Password is already empty after a cancel.
    dialog.exec();
    return dialog.Password();
}

#include "moc_frmPassword.cpp"
