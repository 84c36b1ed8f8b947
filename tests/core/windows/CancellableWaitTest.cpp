#include "core/AppPaths.h"
#include "core/BackupCommands.h"
#include "core/Database.h"
#include "core/ErrorReporting.h"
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
#include <QTimer>

#include <gtest/gtest.h>

namespace {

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
        CancellableWait wait(QStringLiteral("Restore"), QStringLiteral("Extracting the backup..."));
        QProgressDialog* window = openProgressWindow();
        ASSERT_NE(window, nullptr) << "shown at once";
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Restore"));
        EXPECT_EQ(window->labelText(), QStringLiteral("Extracting the backup..."));
        EXPECT_TRUE(window->isModal());
        wait.ProgressBarSetting(40);
        EXPECT_EQ(window->findChild<QProgressBar*>()->value(), 40);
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

// Restore as the program wires it: its Cancel, pressed while the backup is extracted, stops it
// with nothing left behind and the database in use as it was.
TEST(CancellableWait, CancelInRestoresWindowStopsIt)
{
    TestFolder folder(false);
    const QString current = folder.filePath(QStringLiteral("current.mdb"));
    CoreFixtures::makeDataDatabase(current, 6, 1, 6);
    const QString source = folder.filePath(QStringLiteral("backup/VsData.mdb"));
    QDir().mkpath(QFileInfo(source).absolutePath());
    CoreFixtures::makeDataDatabase(source, 6, 1, 6);
    RunSqlOnFile(source, {QStringLiteral("CREATE TABLE Filler (Bytes BLOB)"), QStringLiteral("INSERT INTO Filler VALUES (randomblob(3000000))")});
    cZip zip;
    zip.setZipFile(folder.filePath(QStringLiteral("backup.zip")));
    zip.AddFileSpec(source);
    zip.Zip();
    objOptions = std::make_unique<cOptions>();
    objOptions->setVsMDB(current);
    objOptions->Save();
    ASSERT_TRUE(OpenDatabaseConnection());
    const QByteArray before = ReadFileBytes(current);

    ScriptedUi scripted;
    ScriptedUi::Install install(scripted);
    scripted.answer(zip.ZipFile().toUtf8().constData()).answer(current.toUtf8().constData());
    BackupCommands commands({{}, {}, {}, [](const QString& message) { return std::make_unique<CancellableWait>(QStringLiteral("Restore"), message); }});
    QString shown;
    QTimer::singleShot(0, [&] {
        if (QProgressDialog* window = openProgressWindow()) {
            shown = window->labelText();
            window->findChild<QPushButton*>()->click();
        }
    });
    RunReportingErrors([&] { commands.Restore(); });

    EXPECT_EQ(shown, QStringLiteral("Extracting the backup..."));
    EXPECT_EQ(scripted.messages(), QStringList{"The restore was cancelled. The database in use is unchanged."});
    EXPECT_EQ(openProgressWindow(), nullptr);
    EXPECT_EQ(CoreFixtures::openDataPath(), current);
    EXPECT_TRUE(QDir(AppPaths::subFolder(QStringLiteral("files/temp"))).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    CloseDatabaseConnection();
    EXPECT_EQ(ReadFileBytes(current), before);
    objOptions.reset();
}
