/*
 * Drives the window that edits the default texts of the MSR form and checks what reaches the
 * screen, the options in memory and the files on disk. The fixture creates the global options,
 * opens the window on them and records message boxes through a scripted user interface. Tests type
 * into the boxes, press Save or Close, and then compare the window, objOptions and a second
 * cOptions object loaded from the files. The window reads the options when it is created, so a
 * test that changes an option first has to delete the window and open it again.
 */
#include "manifest_forms/windows/frmMSRDefaults.h"

#include "core/AppPaths.h"
#include "core/cOptions.h"
#include "platform/ui/ScriptedUi.h"

#include "support/FindControl.h"
#include "support/QStringPrinter.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Holds one open window per test. The window is tracked by a QPointer because pressing Close
// destroys it behind the test's back.
class MSRDefaultsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The options must exist before the window opens, since its boxes are filled from them.
        objOptions = std::make_unique<cOptions>();
        open();
    }
    void TearDown() override
    {
        // The window goes before the options it was filled from. After Close the pointer may
        // already be null, and deleting null does nothing.
        delete window.data();
        objOptions.reset();
    }

    void open()
    {
        // ShowMSRDefaults hands back the window that is already open, if there is one. A fresh
        // window therefore needs the old one deleted before this call.
        window = ShowMSRDefaults(nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    QLineEdit* box(const char* name) const
    {
        return FindControl<QLineEdit>(window, name);
    }
    QPlainTextEdit* certification() const { return window->findChild<QPlainTextEdit*>("txtCertification"); }
    void save() const { window->findChild<QPushButton*>("cmdSave")->click(); }

    // The defaults as the program reads them at its next start.
    static cOptions reloaded()
    {
        // A separate object is loaded instead of reading objOptions, so a value that was changed
        // in memory but not written to disk can't pass for a saved one.
        cOptions options;
        options.Load();
        return options;
    }

    // Members are built in this order and destroyed in reverse: the folder outlives everything
    // that may write into it, and dialogs outlives the installation that refers to it.
    TestFolder folder;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
    QPointer<frmMSRDefaults> window;
};

const QString kSaved = QStringLiteral("The defaults have been saved.");

} // namespace

TEST_F(MSRDefaultsTest, OpensOnceWithTheStoredDefaults)
{
    // SetUp has already opened a window showing the old licence, so it is deleted and reopened to
    // pick up the new value.
    objOptions->setDfltMSRShipperLicense(QStringLiteral("SC-123"));
    delete window.data();
    open();
    EXPECT_EQ(window->windowTitle(), "MSR Defaults");
    EXPECT_EQ(box("txtTitleLine1")->text(), "RADIOACTIVE MATERIAL SHIPMENT");
    EXPECT_EQ(box("txtTitleLine2")->text(), "RECORD FORM");
    EXPECT_EQ(box("txtShippersLicense")->text(), "SC-123");
    EXPECT_EQ(box("txtConsigneesLicense")->text(), "");
    EXPECT_EQ(certification()->toPlainText(), objOptions->DfltMSRCertificationText());
    EXPECT_EQ(box("txtBottomLine5")->text(), QString(103, QLatin1Char('_')));
    EXPECT_FALSE(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    EXPECT_EQ(ShowMSRDefaults(nullptr), window.data()) << "one shared window";
    // Close drops edits without a question.
    box("txtTitleLine2")->setText(QStringLiteral("EDITED"));
    window->findChild<QPushButton*>("cmdClose")->click();
    // Closing only schedules the deletion. Inside a test no outer event loop would carry it out,
    // so the pending events are run and the deferred deletions are then sent explicitly.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    open();
    EXPECT_EQ(box("txtTitleLine2")->text(), "RECORD FORM");
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("msr.ini"))));
}

TEST_F(MSRDefaultsTest, AnEmptyTitleOrCertificationIsRefusedAndRestored)
{
    // Both required texts are emptied at once to show the order of the checks. The first save
    // stops at the title and puts the stored one back, the second gets past the title and stops at
    // the certification, and the third finds both restored and succeeds.
    box("txtTitleLine1")->clear();
    certification()->clear();
    box("txtTitleLine2")->setText(QStringLiteral("TYPED"));
    save();
    ASSERT_EQ(dialogs.shown().size(), 1) << "only the missing title is reported";
    EXPECT_EQ(dialogs.shown()[0].text, "You must have a title in the Title: Line 1 box.");
    EXPECT_EQ(dialogs.shown()[0].title, "No Title Found");
    EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(box("txtTitleLine1")->text(), "RADIOACTIVE MATERIAL SHIPMENT");
    EXPECT_TRUE(box("txtTitleLine1")->hasFocus());
    EXPECT_EQ(box("txtTitleLine2")->text(), "TYPED") << "the other boxes keep what was typed";
    // The options in memory must stay untouched too: a refused save may not take over the valid
    // boxes and leave out the rest.
    EXPECT_EQ(objOptions->DfltMSRTitle2(), "RECORD FORM") << "nothing saved";

    dialogs.clear();
    save();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "You must enter the certification text.");
    EXPECT_EQ(dialogs.shown()[0].title, "No Certification Text Found");
    EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(certification()->toPlainText(), objOptions->DfltMSRCertificationText());
    EXPECT_TRUE(certification()->hasFocus());
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("msr.ini"))));

    dialogs.clear();
    save();
    EXPECT_EQ(dialogs.messages(), QStringList{kSaved});
    EXPECT_EQ(dialogs.shown()[0].title, "Save Complete");
    EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::None);
    EXPECT_EQ(objOptions->DfltMSRTitle2(), "TYPED");
    EXPECT_TRUE(window->isVisible()) << "the window stays open";
}

TEST_F(MSRDefaultsTest, SavedTextsComeBackAtTheNextStart)
{
    // The line is 309 characters long (5 + 300 + 4), and its end marker would be lost if the
    // window or the file cut it short.
    const QString longLine = QStringLiteral("LONG ") + QString(300, QLatin1Char('x')) + QStringLiteral(" END");
    // Real line breaks, an empty line, a backslash followed by the letter n and a closing
    // backslash must come back unchanged. A storage format that confuses the typed characters \n
    // with a line break would fail here.
    const QString certificationText =
        QStringLiteral("This is to certify\nthat the materials \\n are\n\nproperly described. C:\\TEMP\\");
    // A single blank is enough to pass the check for a missing title, yet it reads back as the
    // built-in title.
    box("txtTitleLine1")->setText(QStringLiteral(" "));
    box("txtTitleLine2")->clear();
    box("txtShippersLicense")->setText(longLine);
    box("txtBottomLine1")->clear();
    box("txtBottomLine3")->setText(QStringLiteral("LINE 3"));
    certification()->setPlainText(certificationText);
    save();
    EXPECT_EQ(dialogs.messages(), QStringList{kSaved}) << "a title of one blank passes";

    const cOptions next = reloaded();
    EXPECT_EQ(next.DfltMSRShipperLicense(), longLine);
    EXPECT_EQ(next.DfltMSRCertificationText(), certificationText);
    EXPECT_EQ(next.DfltMSRBottomLine3(), "LINE 3");
    EXPECT_EQ(next.DfltMSRConsigneeLicense(), "") << "an empty licence stays empty";
    // Texts saved empty (or blank) read back as their built-in values.
    EXPECT_EQ(next.DfltMSRTitle1(), "RADIOACTIVE MATERIAL SHIPMENT");
    EXPECT_EQ(next.DfltMSRTitle2(), "RECORD FORM");
    // A newly constructed cOptions that has loaded nothing supplies the built-in line for the
    // comparison.
    EXPECT_EQ(next.DfltMSRBottomLine1(), cOptions().DfltMSRBottomLine1());
}

TEST_F(MSRDefaultsTest, AFailedWriteIsReportedNotConfirmed)
{
    // msr.ini cannot be replaced (a folder holds its name); Vessimar.ini can.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("msr.ini")));
    box("txtTitleLine2")->setText(QStringLiteral("TYPED"));
    save();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("The defaults could not be saved because %1 could not be written: Filename refers to a directory.")
                  .arg(QDir::toNativeSeparators(folder.filePath(QStringLiteral("msr.ini")))));
    EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Critical);
    EXPECT_NE(dialogs.shown()[0].title, "Save Complete");
    EXPECT_EQ(box("txtTitleLine2")->text(), "TYPED");

    // A program folder that cannot be written at all names both files.
    AppPaths::setProgramFolder(folder.filePath(QStringLiteral("missing")));
    // The folder is redirected to a path that doesn't exist, so both files fail in the next save.
    // The earlier message is cleared first to leave exactly one to examine.
    dialogs.clear();
    save();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("Vessimar.ini could not be written: ")));
    // The word between the two file names shows that both failures are joined in one message
    // instead of two boxes.
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral(" and ")));
    EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Critical);
}
