/*
 * Exercises the progress window by itself and then as the restore command uses it, finding it
 * among the application's top-level widgets just as it appears on screen. The fixture prepares a
 * database in use and a zipped one, queues the paths that the command asks for, and runs the
 * restore on the test's own thread. Because that call blocks, the press of Cancel comes from a
 * timer set up beforehand, which fires when the running restore lets events through. Both
 * cancelled restores end in the same check that the database in use still has its old bytes.
 */
#include "core/AppPaths.h"
#include "core/BackupCommands.h"
#include "core/Database.h"
#include "core/ErrorReporting.h"
#include "core/Log.h"
#include "core/cOptions.h"
#include "core/windows/CancellableWait.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/zip/cZip.h"

#include "support/CoreFixtures.h"
#include "support/TestFolder.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Returns null when no such window is visible, which is also how the tests establish that it has
// gone.
QProgressDialog* openProgressWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("dlgCancellableWait") && widget->isVisible())
            return qobject_cast<QProgressDialog*>(widget);
    return nullptr;
}

} // namespace

TEST(CancellableWait, ShowsItsMessageAndProgressUntilReleasedAndTakesCancel)
{
    {
        // The inner block ends the life of the wait object, so that the check after it sees what
        // its destruction leaves on screen.
        CancellableWait wait(QStringLiteral("Restore"), QStringLiteral("Extracting the backup..."));
        QProgressDialog* window = openProgressWindow();
        ASSERT_NE(window, nullptr) << "shown at once";
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Restore"));
        EXPECT_EQ(window->labelText(), QStringLiteral("Extracting the backup..."));
        EXPECT_TRUE(window->isModal());
        wait.ProgressBarSetting(40);
        EXPECT_EQ(window->findChild<QProgressBar*>()->value(), 40);
        // A QProgressDialog by default resets and hides itself on reaching its maximum, so 100 is
        // the value at which the window could vanish too early.
        wait.ProgressBarSetting(100);
        EXPECT_TRUE(window->isVisible()) << "open at 100 until released";
        EXPECT_FALSE(wait.CancelPressed());

        QPushButton* cancel = window->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
        cancel->click();
        EXPECT_TRUE(wait.CancelPressed());
    }
    EXPECT_EQ(openProgressWindow(), nullptr);
}

// Restore as the program wires it, through its progress window: a data database in use and a
// backup of a database of some 3 MB.
class RestoreWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CoreFixtures::makeDataDatabase(current, 6, 1, 6);
        QDir().mkpath(QFileInfo(source).absolutePath());
        CoreFixtures::makeDataDatabase(source, 6, 1, 6);
        // Random bytes hardly compress, and 3,000,000 of them are about 2.9 MB of 1,048,576 bytes,
        // enough for the progress figures to move while the file is written.
        RunSqlOnFile(source, {QStringLiteral("CREATE TABLE Filler (Bytes BLOB)"), QStringLiteral("INSERT INTO Filler VALUES (randomblob(3000000))")});
        cZip zip;
        zip.setZipFile(archive);
        zip.AddFileSpec(source);
        zip.Zip();
        objOptions = std::make_unique<cOptions>();
        objOptions->setVsMDB(current);
        objOptions->Save();
        ASSERT_TRUE(OpenDatabaseConnection());
        // Read after the connection is opened, so that anything opening writes to the file belongs
        // to the state compared later.
        before = ReadFileBytes(current);
    }
    void TearDown() override { objOptions.reset(); }

    // Restores the backup over the database in use, with the program's progress window.
    void restore()
    {
        // The answers are used in order: first the archive to restore from, then the database file
        // to restore over.
        scripted.answer(archive.toUtf8().constData()).answer(current.toUtf8().constData());
        BackupCommands commands({{}, {}, {}, [](const QString& message) { return std::make_unique<CancellableWait>(QStringLiteral("Restore"), message); }});
        RunReportingErrors([&] { commands.Restore(); });
    }
    // Nothing left behind, the database in use as it was.
    void expectNothingChanged()
    {
        EXPECT_EQ(scripted.messages(), QStringList{"The restore was cancelled. The database in use is unchanged."});
        EXPECT_EQ(openProgressWindow(), nullptr);
        EXPECT_EQ(CoreFixtures::openDataPath(), current);
        const QDir::Filters kEverything = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden;
        // Only the empty records folder may remain in the temporary folder. Hidden entries are
        // listed too, so a leftover file with a leading dot would fail the check.
        EXPECT_EQ(QDir(AppPaths::subFolder(QStringLiteral("files/temp"))).entryList(kEverything), QStringList{QStringLiteral("records")});
        EXPECT_TRUE(QDir(AppPaths::subFolder(QStringLiteral("files/temp/records"))).isEmpty(kEverything));
        CloseDatabaseConnection();
        EXPECT_EQ(ReadFileBytes(current), before);
    }

    // The folder comes before the three paths because their initializers call it, and members are
    // initialized in the order of declaration.
    TestFolder folder{false};
    const QString current = folder.filePath(QStringLiteral("current.mdb"));
    const QString source = folder.filePath(QStringLiteral("backup/VsData.mdb"));
    const QString archive = folder.filePath(QStringLiteral("backup.zip"));
    QByteArray before;
    ScriptedUi scripted;
    ScriptedUi::Install install{scripted};
};

// Its Cancel, pressed while the backup is extracted, stops it with nothing left behind and the
// database in use as it was.
TEST_F(RestoreWindow, CancelInRestoresWindowStopsIt)
{
    QString shown;
    // Queued before the restore starts and run once, at the first chance it gives to events. Were
    // no window open then, the text would stay empty and the comparison below would fail.
    QTimer::singleShot(0, [&] {
        if (QProgressDialog* window = openProgressWindow()) {
            shown = window->labelText();
            window->findChild<QPushButton*>()->click();
        }
    });
    restore();

    EXPECT_EQ(shown, QStringLiteral("Extracting the backup..."));
    expectNothingChanged();
}

// The window showed a percentage alone: under each phase's message it shows the megabytes written
// of the whole. A Cancel pressed while the database is copied into place went unlogged, unlike one
// pressed while it is extracted.
TEST_F(RestoreWindow, ShowsTheMegabytesWrittenAndLogsACancelWhileCopying)
{
    StartLogFile();
    QStringList shown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QProgressDialog* window = openProgressWindow();
        // The timer fires far more often than the label changes, so only a text that differs from
        // the last one is recorded.
        if (!window || (!shown.isEmpty() && shown.last() == window->labelText()))
            return;
        shown << window->labelText();
        // Cancel waits for the line break, which comes with the figures, so that the press falls
        // after copying has begun to report megabytes.
        if (shown.last().startsWith(QLatin1String("Copying")) && shown.last().contains(u'\n'))
            window->findChild<QPushButton*>()->click();
    });
    watch.start(0);
    restore();
    watch.stop();

    const QString whole = QString::number(double(QFileInfo(source).size()) / double(1 << 20), 'f', 1);
    // With a whole of 2.9 this accepts "Extracting the backup...", a line break and "1.4 of 2.9
    // MB". One digit before the point is enough for a file of this size.
    const QRegularExpression figures(QStringLiteral("^(Extracting the backup|Copying the database into place)\\.\\.\\.\n\\d\\.\\d of %1 MB$").arg(whole));
    for (const QString& text : std::as_const(shown))
        EXPECT_TRUE(text == QLatin1String("Extracting the backup...") || text == QLatin1String("Copying the database into place...")
                    || figures.match(text).hasMatch())
            << text.toStdString();
    // The extraction has to report its end as well, with the written figure equal to the whole.
    EXPECT_TRUE(shown.contains(QStringLiteral("Extracting the backup...\n%1 of %1 MB").arg(whole))) << shown.join(u'|').toStdString();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().startsWith(QLatin1String("Copying the database into place...\n"))) << shown.last().toStdString();
    EXPECT_EQ(LogFileLines().filter(QStringLiteral("was stopped.")).size(), 1) << LogFileLines().join(u'\n').toStdString();
    expectNothingChanged();
}
