/*
 * Tests the progress window and the folder chooser through the widgets and dialogs they produce.
 * The Wait tests look the window up among the application's top-level widgets, since Wait itself
 * does not hand it out. The folder test replaces the system dialog with scripted answers and reads
 * back what was asked.
 */
#include "core/windows/Wait.h"
#include "core/windows/clsGetDir.h"
#include "core/windows/frmPleaseWait.h"
#include "platform/ui/ScriptedUi.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace {

// The top-level list includes hidden windows, so a window that is made but not yet shown is found
// too.
QList<frmPleaseWait*> pleaseWaitWindows()
{
    QList<frmPleaseWait*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<frmPleaseWait*>(widget))
            windows << window;
    return windows;
}

} // namespace

TEST(Wait, SettingsAbove100ShowAFullBar)
{
    Wait wait;
    // Settings are capped, not rejected: 250 and 101 both read back as 100, while 37 and 0 are
    // kept.
    for (const auto& [setting, shown] : {std::pair{250, 100}, {37, 37}, {100, 100}, {101, 100}, {0, 0}}) {
        wait.ProgressBarSetting(setting);
        EXPECT_EQ(wait.ProgressBarSetting(), shown) << setting;
    }
}

TEST(Wait, SetUpBeforeShowOpensWithTheMessage)
{
    {
        // The inner block ends the life of this Wait before the last check looks for leftover
        // windows.
        Wait wait;
        EXPECT_TRUE(pleaseWaitWindows().isEmpty());   // nothing is made until first touched
        wait.Message(QStringLiteral("Exporting"));
        ASSERT_EQ(pleaseWaitWindows().size(), 1);
        frmPleaseWait* window = pleaseWaitWindows().first();
        EXPECT_FALSE(window->isVisible());

        wait.Show();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Please Wait"));
        EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblWaitMessage"))->text(), QStringLiteral("Exporting"));
        EXPECT_TRUE(window->findChild<QProgressBar*>(QStringLiteral("prgBar"))->isVisible());
        EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    }
    EXPECT_TRUE(pleaseWaitWindows().isEmpty());   // released with its Wait
}

TEST(Wait, HiddenBarShowsOnlyTheMessage)
{
    Wait wait;
    EXPECT_EQ(wait.Message(), QStringLiteral("Please Wait"));
    wait.setProgressBarVisible(false);
    wait.Show();
    EXPECT_FALSE(wait.ProgressBarVisible());
    EXPECT_FALSE(pleaseWaitWindows().first()->findChild<QProgressBar*>(QStringLiteral("prgBar"))->isVisible());
}

// A blank caption, empty or only spaces, falls back to the default title. A cancelled choice
// empties the result.
TEST(FolderPicker, CaptionStartFolderAndResult)
{
    struct Case {
        const char* caption;
        std::optional<QString> answer;
        const char* shownCaption;
        const char* result;
    };
    for (const Case& c : {Case{"", QStringLiteral("/data/files"), "Select a Directory", "/data/files"},
                          Case{"   ", std::nullopt, "Select a Directory", ""},
                          Case{"Backup Folder", QStringLiteral("/b"), "Backup Folder", "/b"}}) {
        ScriptedUi scripted;
        ScriptedUi::Install install(scripted);
        scripted.answer(c.answer);
        clsGetDir picker;
        picker.strStartPath = QStringLiteral("/start/here");
        // Starts with an old value so the cancelled case proves that GetDir overwrites it instead
        // of leaving it.
        picker.strReturnPath = QStringLiteral("stale");
        picker.setFormCaption(QString::fromLatin1(c.caption));
        picker.GetDir();
        ASSERT_EQ(scripted.shown().size(), 1);
        EXPECT_EQ(scripted.shown().first().kind, ScriptedUi::Kind::Folder);
        EXPECT_EQ(scripted.shown().first().title, QString::fromLatin1(c.shownCaption));
        EXPECT_EQ(scripted.shown().first().text, QStringLiteral("/start/here"));
        EXPECT_EQ(picker.strReturnPath, QString::fromLatin1(c.result));
    }
}
