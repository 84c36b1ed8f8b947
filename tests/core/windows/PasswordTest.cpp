/*
 * Checks the password dialog in its three modes and then the administrator login that the main
 * window builds on it. The fixtures stack up: one supplies fresh global options, a test folder and
 * scripted messages, and another adds the main window with helpers for its menu. A modal dialog
 * blocks the code that opens it, so a test first registers what to do with whenModalShown and only
 * then opens the dialog. The later tests follow the stored password, the administrator flag and
 * the visible menu entries together, down to the saved file.
 */
#include "support/ModalDialogs.h"

#include "core/AppPaths.h"
#include "core/cOptions.h"
#include "core/windows/frmMain.h"
#include "core/windows/frmPassword.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/ScriptedUi.h"

#include "support/FindControl.h"
#include "support/TestFolder.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The expected texts are compared whole, so spacing and punctuation count, including the two
// spaces before "Try again."
const QString kOldWrong = QStringLiteral("Old password is not correct.");
const QString kNotSame = QStringLiteral("New password and confirm password are not the same.  Try again.");
const QString kIncorrect = QStringLiteral("Incorrect password");
const QString kAdminCaption = QStringLiteral("Main Menu (Logged in as Admin)");

QLineEdit* box(QWidget& dialog, const char* name)
{
    return FindControl<QLineEdit>(&dialog, name);
}

// Filled by position in the tests: old, new, confirmation, then the login password. Changing the
// order of the fields would silently shift the texts in every braced list.
struct Boxes {
    QString oldPassword, newPassword, confirmPassword, password;
};

// Writes all four boxes, so a field left empty also wipes what an earlier call typed there.
void fill(QWidget& dialog, const Boxes& boxes)
{
    box(dialog, "txtOldPassword")->setText(boxes.oldPassword);
    box(dialog, "txtNewPassword")->setText(boxes.newPassword);
    box(dialog, "txtConfirmPassword")->setText(boxes.confirmPassword);
    box(dialog, "txtPassword")->setText(boxes.password);
}

// Starts each test with new global options and drops them afterwards, so neither a password nor an
// administrator login carries over.
class AdminTest : public ::testing::Test
{
protected:
    void SetUp() override { objOptions = std::make_unique<cOptions>(); }
    void TearDown() override { objOptions.reset(); }

    void storePassword(const QString& password) { objOptions->setPassword(password); }

    TestFolder folder{false};
    ScriptedUi scripted;
    ScriptedUi::Install install{scripted};
};

// One row for the dialog test: what is stored, what is typed, and the messages and outcome that OK
// must give. A row that does not close the dialog expects an empty result.
struct DialogCase {
    const char* name;
    PasswordMode mode;
    QString stored;
    Boxes boxes;
    QStringList messages;
    bool closes;
    QString password;   // the dialog's result when it closes
};

class PasswordDialog : public AdminTest, public ::testing::WithParamInterface<DialogCase>
{
};

void setMode(frmPassword& dialog, PasswordMode mode)
{
    // The dialog's method names differ from the modes: Login goes through GetPassword, and First
    // through SetPassword.
    switch (mode) {
    case PasswordMode::Login: dialog.GetPassword(); break;
    case PasswordMode::First: dialog.SetPassword(); break;
    case PasswordMode::Change: dialog.ChangePassword(); break;
    }
}

} // namespace

TEST_P(PasswordDialog, OkChecksTheBoxesOfItsMode)
{
    const DialogCase& c = GetParam();
    // A row without a stored password leaves the new options untouched, so it covers the state
    // before a first password was set.
    if (!c.stored.isEmpty())
        storePassword(c.stored);
    frmPassword dialog;
    setMode(dialog, c.mode);
    fill(dialog, c.boxes);
    ClickButton(&dialog, "cmdOK");

    EXPECT_EQ(scripted.messages(), c.messages);
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.closes);
    // After a refusal the dialog must not give out the typed password, even though the boxes still
    // hold it.
    EXPECT_EQ(dialog.Password(), c.closes ? c.password : QString());
    // After a message the boxes keep what was typed.
    EXPECT_EQ(box(dialog, "txtNewPassword")->text(), c.boxes.newPassword);
}

// Case is treated in two ways here: "SeCrEt" passes as the old password "secret", but "Abc" and
// "abc" do not pass as password and confirmation. Some rows also fill boxes of other modes, such
// as "x", "y" and "z" for a login, to show that they are ignored. The last argument turns the
// row's name into the test name, which may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordDialog,
    ::testing::Values(
        DialogCase{"LoginTakesTheTextAsTyped", PasswordMode::Login, "secret", {"x", "y", "z", " Any "}, {}, true, " Any "},
        DialogCase{"FirstPasswordNeedsAnExactConfirmation", PasswordMode::First, {}, {"", "Abc", "abc", ""}, {kNotSame}, false, {}},
        DialogCase{"FirstPasswordConfirmed", PasswordMode::First, {}, {"", "Abc", "Abc", "ignored"}, {}, true, "Abc"},
        DialogCase{"ChangeWithAWrongOldPassword", PasswordMode::Change, "secret", {"secrets", "new", "new", ""}, {kOldWrong}, false, {}},
        DialogCase{"ChangeOldPasswordInAnyCase", PasswordMode::Change, "secret", {"SeCrEt", "New", "New", ""}, {}, true, "New"},
        DialogCase{"ChangeWithRightOldButDifferentConfirmation", PasswordMode::Change, "secret", {"secret", "new", "New", ""}, {kNotSame}, false, {}},
        DialogCase{"ChangeWithoutAStoredPasswordAcceptsAnEmptyOldBox", PasswordMode::Change, {}, {"", "first", "first", ""}, {}, true, "first"},
        DialogCase{"EmptyBoxesGiveAnEmptyPassword", PasswordMode::First, {}, {}, {}, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdminTest, WrongOldPasswordPutsTheFocusOnItsBox)
{
    storePassword(QStringLiteral("secret"));
    frmPassword dialog;
    dialog.ChangePassword();
    dialog.show();
    fill(dialog, {QStringLiteral("wrong"), QStringLiteral("a"), QStringLiteral("a"), {}});
    // Puts the focus on another box first, so the check below passes only if the refused OK moved
    // it.
    box(dialog, "txtNewPassword")->setFocus();
    ClickButton(&dialog, "cmdOK");
    EXPECT_EQ(dialog.focusWidget(), box(dialog, "txtOldPassword"));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(AdminTest, EachModeShowsItsGroups)
{
    struct ModeGroups {
        PasswordMode mode;
        bool oldShown, newShown, passwordShown;
    };
    for (const ModeGroups& m : {ModeGroups{PasswordMode::Login, false, false, true},
                                ModeGroups{PasswordMode::First, false, true, false},
                                ModeGroups{PasswordMode::Change, true, true, false}}) {
        // A new dialog for each mode, so no group stays visible from the mode before. It must be
        // shown before the checks, because isVisible is false for children of a hidden window.
        frmPassword dialog;
        setMode(dialog, m.mode);
        dialog.show();
        EXPECT_EQ(dialog.findChild<QWidget*>(QStringLiteral("fraOldPassword"))->isVisible(), m.oldShown);
        EXPECT_EQ(dialog.findChild<QWidget*>(QStringLiteral("fraNewPassword"))->isVisible(), m.newShown);
        EXPECT_EQ(dialog.findChild<QWidget*>(QStringLiteral("fraPassword"))->isVisible(), m.passwordShown);
        EXPECT_EQ(box(dialog, "txtPassword")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Password"));
    }
}

TEST_F(AdminTest, CancelGivesNothingEvenAfterAFilledOk)
{
    // "one" and "two" differ, so OK leaves the dialog open and Cancel then closes it with no
    // result. The second round confirms correctly and returns "one".
    whenModalShown<frmPassword>([](frmPassword& dialog) {
        fill(dialog, {{}, QStringLiteral("one"), QStringLiteral("two"), {}});
        ClickButton(&dialog, "cmdOK");
        ClickButton(&dialog, "cmdCancel");
    });
    EXPECT_EQ(AskPassword(PasswordMode::First, nullptr), QString());

    whenModalShown<frmPassword>([](frmPassword& dialog) {
        fill(dialog, {{}, QStringLiteral("one"), QStringLiteral("one"), {}});
        ClickButton(&dialog, "cmdOK");
    });
    EXPECT_EQ(AskPassword(PasswordMode::First, nullptr), QStringLiteral("one"));
}

namespace {

// Adds the main window to the password fixture and works it through its menu entries, as a user
// would.
class AdminMenus : public AdminTest
{
protected:
    void login(const QString& typed)
    {
        // The text is captured by value and the handler registered before the trigger, because the
        // entry does not return until the dialog is closed.
        whenModalShown<frmPassword>([typed](frmPassword& dialog) {
            box(dialog, "txtPassword")->setText(typed);
            ClickButton(&dialog, "cmdOK");
        });
        trigger("mnuLogin");
    }
    void trigger(const char* name) { action(name)->trigger(); }
    QAction* action(const char* name) { return window.findChild<QAction*>(QString::fromLatin1(name)); }

    // Which of Login, Preferences, Change Password and Logout are visible.
    std::vector<bool> adminEntries()
    {
        std::vector<bool> shown;
        for (const char* name : {"mnuLogin", "mnuPreferences", "mnuChangePassword", "mnuLogout"})
            shown.push_back(action(name)->isVisible());
        return shown;
    }

    // Both lists follow the order of the names in adminEntries: Login is visible for a user, and
    // the other three for an administrator.
    const std::vector<bool> userView{true, false, false, false};
    const std::vector<bool> adminView{false, true, true, true};
    // Constructed before SetUp creates the options, because GoogleTest builds the fixture's
    // members first. The window must therefore look up the global options when it needs them.
    frmMain window;
};

} // namespace

TEST_F(AdminMenus, VisibilityFollowsTheAdministratorState)
{
    EXPECT_EQ(adminEntries(), userView);
    objOptions->setAdminUser(true);
    // Brings the entries in line with the flag that was just set directly, without a login. Logout
    // further down needs no such call; it clears the flag and updates the entries itself.
    window.ShowAdminMenus();
    EXPECT_EQ(adminEntries(), adminView);
    // An always-admin run keeps the plain caption.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Main Menu"));
    EXPECT_TRUE(window.findChild<QMenu*>(QStringLiteral("mnuAdmin"))->menuAction()->isVisible());

    trigger("mnuLogout");
    EXPECT_FALSE(objOptions->AdminUser());
    EXPECT_EQ(adminEntries(), userView);
}

TEST_F(AdminMenus, LoginComparesWithoutCaseButCountsSpaces)
{
    storePassword(QStringLiteral("Secret"));

    // Stored as "Secret": the leading space makes this attempt fail, while "SECRET" further down
    // succeeds because only the case differs.
    login(QStringLiteral(" secret"));
    EXPECT_EQ(scripted.messages(), QStringList{kIncorrect});
    EXPECT_FALSE(objOptions->AdminUser());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Main Menu"));
    EXPECT_EQ(adminEntries(), userView);

    // Clears the earlier refusal, so the empty lists below speak for the following logins alone.
    scripted.clear();
    // An empty entry is neither a login nor a mistake: no message appears and the flag stays off.
    login(QString());
    EXPECT_TRUE(scripted.messages().isEmpty());
    EXPECT_FALSE(objOptions->AdminUser());

    login(QStringLiteral("SECRET"));
    EXPECT_TRUE(scripted.messages().isEmpty());
    EXPECT_TRUE(objOptions->AdminUser());
    EXPECT_EQ(window.windowTitle(), kAdminCaption);
    EXPECT_EQ(adminEntries(), adminView);

    trigger("mnuLogout");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Main Menu"));
}

TEST_F(AdminMenus, WithoutAStoredPasswordNoLoginSucceeds)
{
    // With no password stored, a typed text is refused like a wrong one and does not become the
    // password.
    login(QStringLiteral("anything"));
    EXPECT_EQ(scripted.messages(), QStringList{kIncorrect});
    EXPECT_FALSE(objOptions->AdminUser());
}

TEST_F(AdminMenus, ReadingThePreferencesAgainEndsALogin)
{
    storePassword(QStringLiteral("pw"));
    login(QStringLiteral("pw"));
    ASSERT_EQ(window.windowTitle(), kAdminCaption);

    // "always admin" must read exactly TRUE.
    for (const auto& [alwaysAdmin, admin] : {std::pair{"True", false}, std::pair{"TRUE", true}}) {
        folder.writeFile(QStringLiteral("Vessimar.ini"),
                         QByteArray("[General Defaults]\r\nalways admin=") + alwaysAdmin + "\r\n");
        // Loading replaces the administrator flag with what the file says, which ends the login
        // made above. ShowAdminMenus must follow so that the entries and the caption catch up:
        // "True" gives the user's view, "TRUE" the administrator's, both under the plain caption.
        objOptions->Load();
        window.ShowAdminMenus();
        EXPECT_EQ(adminEntries(), admin ? adminView : userView) << alwaysAdmin;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Main Menu")) << alwaysAdmin;
    }
}

TEST_F(AdminMenus, ChangePasswordStoresOnlyAConfirmedChange)
{
    storePassword(QStringLiteral("old"));
    objOptions->setAdminUser(true);
    window.ShowAdminMenus();

    // Two refused attempts in one dialog: first the old password is wrong, then "new" and "NEW"
    // differ. The dialog stays open after both, and Cancel ends it.
    whenModalShown<frmPassword>([this](frmPassword& dialog) {
        fill(dialog, {QStringLiteral("wrong"), QStringLiteral("new"), QStringLiteral("new"), {}});
        ClickButton(&dialog, "cmdOK");
        EXPECT_TRUE(dialog.isVisible());
        fill(dialog, {QStringLiteral("old"), QStringLiteral("new"), QStringLiteral("NEW"), {}});
        ClickButton(&dialog, "cmdOK");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(scripted.messages(), (QStringList{kOldWrong, kNotSame}));
        ClickButton(&dialog, "cmdCancel");
    });
    trigger("mnuChangePassword");
    EXPECT_TRUE(objOptions->ValidPassword(QStringLiteral("old")));
    // The cancelled change must not write the file at all. It does not exist yet, since setting
    // the password in the options does not save it.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Vessimar.ini"))));

    whenModalShown<frmPassword>([](frmPassword& dialog) {
        // "OLD" is accepted for "old" because the old password is compared without case; the new
        // one and its confirmation match exactly.
        fill(dialog, {QStringLiteral("OLD"), QStringLiteral("New"), QStringLiteral("New"), {}});
        ClickButton(&dialog, "cmdOK");
    });
    trigger("mnuChangePassword");
    EXPECT_TRUE(objOptions->ValidPassword(QStringLiteral("nEW")));
    EXPECT_FALSE(objOptions->ValidPassword(QStringLiteral("old")));

    // Saved at once, as a hash: a fresh reading of the file accepts the new password.
    const QString stored = IniFile(folder.filePath(QStringLiteral("Vessimar.ini")))
                               .value(QStringLiteral("General Defaults"), QStringLiteral("password"))
                               .value_or(QString());
    // Searched without regard to case, so a password stored in capitals would be found too. The
    // fresh reading below shows that a usable entry was really written.
    EXPECT_FALSE(stored.contains(QStringLiteral("NEW"), Qt::CaseInsensitive));
    // A second options object knows only what it loads from the file, so it does not profit from
    // the password still held in objOptions.
    cOptions reread;
    reread.Load();
    EXPECT_TRUE(reread.ValidPassword(QStringLiteral("new")));
}
