#include "support/CoreFixtures.h"

#include "core/Database.h"
#include "core/DatabaseCommands.h"
#include "core/Log.h"
#include "core/Progress.h"
#include "core/SchemaHooks.h"
#include "core/Version.h"
#include "core/cOptions.h"
#include "core/windows/OpenWindows.h"
#include "platform/error/VsError.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/value/ValueConvert.h"
#include "schema/BuildNewDatabase.h"
#include "schema/UpgradeDatabase.h"

#include "support/ChildProcess.h"
#include "support/DataDbFixture.h"
#include "support/PlantedLinks.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QPointer>
#include <QWidget>

#include <sqlite3.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Starts with an open 6.1.6 database and a program of the same version, so that files of 5.9.0 and
// 7.0.0 count as older and newer. The counters and the label record which of the later steps a
// command reached.
class DatabaseCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetProgramVersion({6, 1, 6, QStringLiteral("Date: 06/13/2020")});
        current = folder.filePath(QStringLiteral("current.mdb"));
        CoreFixtures::makeDataDatabase(current, 6, 1, 6);
        objOptions = std::make_unique<cOptions>();
        objOptions->setVsMDB(current);
        objOptions->Save();
        ASSERT_TRUE(OpenDatabaseConnection());

        schemaHooks().upgradeDatabase = [this] {
            ++upgrades;
            ExecuteSql(QStringLiteral("UPDATE tblDbVersion SET Major = 6, Minor = 1, Revision = 6"));
        };
        // Takes its path from the preferences, so the command must have put the chosen file there
        // before it calls the hook.
        schemaHooks().buildNewDatabase = [](ProgressSink& progress) {
            progress.ProgressBarSetting(100);
            QFile::remove(objOptions->VsMDB());
            CoreFixtures::makeDataDatabase(objOptions->VsMDB(), 6, 1, 6);
        };
        schemaHooks().readColumnWidths = [this] { ++widthReads; };
    }
    void TearDown() override
    {
        // Closes only if open, since a test may end without a connection. The hooks are cleared
        // because they capture this fixture, which is about to be destroyed.
        CloseDatabaseConnectionIfOpen();
        objOptions.reset();
        schemaHooks() = SchemaHooks();
    }

    // Each call makes a new command object around the same fixture. The main window is passed to
    // both window callbacks as the one to leave out, so any other open window makes the command
    // ask and then close it.
    DatabaseCommands commands()
    {
        return DatabaseCommands({{[this] { return !OpenWindows::others(&mainWindow).isEmpty(); },
                                  [this] { return OpenWindows::closeAllExcept(&mainWindow); }},
                                 [this](const QString& text) { label = text; }, [this] { ++adminMenuCalls; }, {}});
    }

    TestFolder folder;
    // Declared before the installer that refers to it, and therefore destroyed after it.
    ScriptedUi scripted;
    ScriptedUi::Install install{scripted};
    QWidget mainWindow;
    QString current;
    QString label;
    int upgrades = 0;
    int widthReads = 0;
    int adminMenuCalls = 0;
};

// The program's own data database, VsData.mdb beside the structure database, holding
// containers and manifests; a new database is built the way the program builds it.
class CreateOverFileInUseTest : public ::testing::Test
{
protected:
    // The shared fixture has already made the preferences and opened the database when this runs.
    // The rows added here, four containers and two manifests, are the numbers that the question
    // about replacing must quote.
    void SetUp() override
    {
        SetProgramVersion({6, 1, 6, QStringLiteral("Date: 06/13/2020")});
        objOptions->Save();
        for (const char* number : {"C-1", "C-2", "C-3", "C-4"})
            ExecuteInsert(QStringLiteral("INSERT INTO tblWastePackages (PackageNumber) VALUES (?)"), {number});
        for (const char* number : {"M-1", "M-2"})
            ExecuteInsert(QStringLiteral("INSERT INTO tblManifests (ManifestNumber) VALUES (?)"), {number});
        schemaHooks().buildNewDatabase = [](ProgressSink& progress) {
            BuildNewDatabase(objOptions->VsMDB(), progress);
        };
        // Copied after the preferences are saved, so that a later difference can only come from
        // the command under test.
        savedIni = data.readFile(QStringLiteral("Vessimar.ini"));
    }
    void TearDown() override { schemaHooks() = SchemaHooks(); }

    // Clears the record first, so that in a loop the positions of the shown dialogs start from
    // zero again. The path answers the file dialog and the second answer is there for the question
    // about replacing; a command that refuses the path outright leaves it unused. Without window
    // callbacks no question about open windows comes in between.
    void create(const QString& chosen, MsgResult answer)
    {
        scripted.clear();
        scripted.answer(std::optional<QString>(chosen)).answer(answer);
        DatabaseCommands({{}, [this](const QString& text) { label = text; }, {}, {}}).CreateNewDatabase();
    }
    // Counts through the open connection, so the result also tells which database is in use: 4 for
    // the original one, 0 for one just built.
    static QString containerCount()
    {
        return CStr(QueryRows(QStringLiteral("SELECT COUNT(*) FROM tblWastePackages")).at(0, 0));
    }

    // The data database in use, its rows and its preferences, as they were before the command.
    void expectDatabaseInUseKept()
    {
        // The open connection, the preferences in memory and those on disk are checked separately,
        // because a command could put back one of them and leave another pointing to the new file.
        EXPECT_EQ(CoreFixtures::openDataPath(), data.dataDbPath());
        EXPECT_TRUE(DataDatabaseIsOpen());
        EXPECT_EQ(containerCount(), QStringLiteral("4"));
        EXPECT_EQ(objOptions->VsMDB(), data.dataDbPath());
        EXPECT_EQ(data.readFile(QStringLiteral("Vessimar.ini")), savedIni);
        EXPECT_TRUE(label.isEmpty());
    }
    SharedConnectionFixture data;
    ScriptedUi scripted;
    ScriptedUi::Install install{scripted};
    QByteArray savedIni;
    QString label;
};

} // namespace

TEST_F(DatabaseCommandsTest, SwitchToAnInvalidFileThenCancelKeepsTheSavedDatabase)
{
    const QString junk = folder.writeFile(QStringLiteral("junk.mdb"), QByteArray(2048, 'x'));
    // An empty optional stands for a cancelled file dialog, whereas a text is a chosen path.
    scripted.answer(junk.toUtf8().constData()).answer(std::optional<QString>());
    commands().SwitchDatabase();

    EXPECT_EQ(scripted.messages(), QStringList{"Invalid Vessimar database"});
    // The three are the file dialog, the message and the file dialog again. File dialogs count
    // here but not among the messages, which is why that list has a single entry.
    ASSERT_EQ(scripted.shown().size(), 3);
    EXPECT_EQ(scripted.shown().at(0).title, QStringLiteral("Select database to switch to:"));
    EXPECT_EQ(scripted.shown().at(2).text, junk) << "the dialog offers the rejected file again";
    EXPECT_EQ(objOptions->VsMDB(), current);
    EXPECT_EQ(CoreFixtures::openDataPath(), current);
    EXPECT_TRUE(DataDatabaseIsOpen());
    EXPECT_EQ(adminMenuCalls, 1) << "reading the preferences again resets the administrator state";
    EXPECT_TRUE(label.isEmpty());
}

TEST_F(DatabaseCommandsTest, SwitchToAFileOfMoreSchemaObjectsThanAnyDataDatabaseIsRefusedAndLogsWhy)
{
    StartLogFile();
    const QString overfull = folder.filePath(QStringLiteral("overfull.mdb"));
    CoreFixtures::makeDataDatabase(overfull, 6, 1, 6);
    // One object more than the 5000 that the check allows. Apart from the number of views it is a
    // proper 6.1.6 database, so nothing else can cause the refusal.
    RunSqlOnFile(overfull, ViewsFillingSchemaTo(5001));
    scripted.answer(overfull.toUtf8().constData()).answer(std::optional<QString>());
    commands().SwitchDatabase();

    EXPECT_EQ(scripted.messages(), QStringList{"Invalid Vessimar database"});
    EXPECT_EQ(CoreFixtures::openDataPath(), current);
    const QStringList log = LogFileLines();
    EXPECT_TRUE(log.contains(QStringLiteral("Error Description: The file holds more than 5000 tables, indexes, views and "
                                            "triggers, more than any Vessimar database holds.")))
        << log.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DatabaseCommandsTest, SwitchToAFileInUseSaysSoAndAVersionViewIsNoDataDatabase)
{
    const QString busy = folder.filePath(QStringLiteral("busy.mdb"));
    CoreFixtures::makeDataDatabase(busy, 6, 1, 6);
    const QString viewed = folder.filePath(QStringLiteral("viewed.mdb"));
    // The last argument leaves out the version table, for otherwise the view of the same name
    // could not be created in the next step.
    CoreFixtures::makeDataDatabase(viewed, 6, 1, 6, false);
    // The view gives the very columns and values of a valid version 6.1.6, so a check that only
    // read the version would accept the file.
    RunSqlOnFile(viewed, {QStringLiteral("CREATE VIEW tblDbVersion AS SELECT 6 AS Major, 1 AS Minor, 6 AS Revision")});
    sqlite3* writer = nullptr;
    sqlite3_open(busy.toUtf8().constData(), &writer);
    // An exclusive transaction takes its lock at once, before anything is written, and keeps other
    // connections from reading the file.
    sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    // Shortens the wait for a lock, so that the command gives up after 50 milliseconds. The
    // setting outlasts the command and is put back to 15 seconds below.
    SetBusyTimeout(std::chrono::milliseconds(50));

    // Cancel answers the offer to retry and leads back to the file dialog, where the file with the
    // view is chosen next.
    scripted.answer(busy.toUtf8().constData()).answer(MsgResult::Cancel).answer(viewed.toUtf8().constData());
    commands().SwitchDatabase();
    sqlite3_close(writer);
    SetBusyTimeout(std::chrono::milliseconds(15000));

    EXPECT_EQ(scripted.messages(),
              (QStringList{QStringLiteral("The database %1 is in use by another program, which is changing it.\n\n"
                                          "Choose Retry when that program has finished, or Cancel to choose another database.")
                               .arg(QDir::toNativeSeparators(busy)),
                           "Invalid Vessimar database"}));
    EXPECT_EQ(objOptions->VsMDB(), current);
    EXPECT_EQ(CoreFixtures::openDataPath(), current);
    EXPECT_EQ(upgrades, 0);
}

TEST_F(DatabaseCommandsTest, SwitchToAnOlderFileThatAnotherProgramReadsOffersToTryTheUpgradeAgain)
{
    schemaHooks().upgradeDatabase = [] { UpgradeDatabase(objOptions->VsMDB()); };
    const QString older = folder.filePath(QStringLiteral("older.mdb"));
    CoreFixtures::makeDataDatabase(older, 5, 9, 0);
    const QByteArray before = ReadFileBytes(older);
    sqlite3* reader = nullptr;
    sqlite3_open(older.toUtf8().constData(), &reader);
    // A plain BEGIN takes no lock in SQLite; the SELECT after it does. With the transaction left
    // open that shared lock stays, so others can read the file but cannot finish a change to it.
    sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM tblWastePackages;", nullptr, nullptr, nullptr);
    SetBusyTimeout(std::chrono::milliseconds(50));

    // Retry meets the same reader and brings the same message a second time; Cancel then gives up
    // the file.
    scripted.answer(older.toUtf8().constData()).answer(MsgResult::Retry).answer(MsgResult::Cancel);
    commands().SwitchDatabase();
    SetBusyTimeout(std::chrono::milliseconds(15000));

    const QString inUse = QStringLiteral("The database %1 is in use by another program, which is reading it.\n\n"
                                         "Choose Retry when that program has finished, or Cancel to choose another database.")
                              .arg(QDir::toNativeSeparators(older));
    EXPECT_EQ(scripted.messages(), (QStringList{inUse, inUse}));
    EXPECT_EQ(CoreFixtures::savedDataPath(), current);
    EXPECT_EQ(CoreFixtures::openDataPath(), current);
    EXPECT_TRUE(ReadFileBytes(older) == before) << "nothing was upgraded";
    // The reader is closed only now, so that it held its lock through both attempts and the
    // comparison of the bytes.
    sqlite3_close(reader);
}

TEST_F(DatabaseCommandsTest, SwitchToAnOlderDatabaseUpgradesAndSavesIt)
{
    const QString older = folder.filePath(QStringLiteral("older.mdb"));
    CoreFixtures::makeDataDatabase(older, 5, 9, 0);
    // The guarded pointer turns null if closing deletes the window, so the test accepts a window
    // that is deleted as well as one that is only hidden.
    QPointer<QWidget> editor = new QWidget;
    editor->show();
    scripted.answer(older.toUtf8().constData());
    commands().SwitchDatabase();

    EXPECT_TRUE(editor.isNull() || !editor->isVisible()) << "other windows are closed before switching";
    // Frees the window if it was merely hidden; deleting a null pointer does nothing.
    delete editor.data();
    EXPECT_EQ(scripted.messages(), QStringList{"Database switched"});
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(widthReads, 1);
    EXPECT_EQ(CoreFixtures::savedDataPath(), older);
    EXPECT_EQ(CoreFixtures::openDataPath(), older);
    // The label is built from the program's version, its date and the path of the database now
    // open, so it shows that the switch went through to the end.
    EXPECT_EQ(label, QStringLiteral("Version: 6.1.6\r\nDate: 06/13/2020\r\nDatabase: ") + older);
}

TEST_F(DatabaseCommandsTest, SwitchRefusesANewerDatabaseAndAFailedUpgrade)
{
    const QString newer = folder.filePath(QStringLiteral("newer.mdb"));
    CoreFixtures::makeDataDatabase(newer, 7, 0, 0);
    const QString older = folder.filePath(QStringLiteral("older.mdb"));
    CoreFixtures::makeDataDatabase(older, 5, 0, 0);
    // The upgrade fails after the command has turned to the older file, so the command has to go
    // back to the former database, both in the preferences and in the connection.
    schemaHooks().upgradeDatabase = [] { throw VsError(3001, QStringLiteral("upgrade failed")); };

    // Each of the two calls below takes one path. The newer file is refused on its version, and
    // the older one gets as far as the upgrade.
    scripted.answer(newer.toUtf8().constData()).answer(older.toUtf8().constData());
    commands().SwitchDatabase();
    commands().SwitchDatabase();

    EXPECT_EQ(scripted.messages(),
              (QStringList{"In order to use this database you must upgrade your software.", "3001 - upgrade failed"}));
    EXPECT_EQ(CoreFixtures::savedDataPath(), current);
    EXPECT_EQ(CoreFixtures::openDataPath(), current);
    EXPECT_EQ(objOptions->VsMDB(), current);
}

TEST_F(DatabaseCommandsTest, CreateBuildsSavesAndOpensTheNewDatabase)
{
    const QString fresh = folder.filePath(QStringLiteral("fresh.mdb"));
    scripted.answer(fresh.toUtf8().constData());
    commands().CreateNewDatabase();

    EXPECT_EQ(scripted.messages(), QStringList{"Database created"}) << "no question with only the main window open";
    EXPECT_EQ(scripted.shown().first().title, QStringLiteral("What should the new database be named?"));
    EXPECT_EQ(CoreFixtures::savedDataPath(), fresh);
    EXPECT_EQ(CoreFixtures::openDataPath(), fresh);
    EXPECT_TRUE(DataDatabaseIsOpen());
    EXPECT_EQ(widthReads, 1);
}

TEST_F(DatabaseCommandsTest, FailedBuildKeepsThePreviousDatabase)
{
    // Throws before any file is made. The number and the text of the error appear in the message
    // joined by a dash.
    schemaHooks().buildNewDatabase = [](ProgressSink&) { throw VsError(3044, QStringLiteral("not a valid path")); };
    scripted.answer(folder.filePath(QStringLiteral("fresh.mdb")).toUtf8().constData());
    commands().CreateNewDatabase();

    EXPECT_EQ(scripted.messages(), QStringList{"3044 - not a valid path"});
    EXPECT_EQ(CoreFixtures::savedDataPath(), current);
    EXPECT_EQ(CoreFixtures::openDataPath(), current);
}

TEST_F(DatabaseCommandsTest, CreateAsksBeforeClosingOtherWindows)
{
    QWidget editor;
    editor.show();
    // With No the question is the only thing shown, so the file dialog never opens and the other
    // window stays.
    scripted.answer(MsgResult::No);
    commands().CreateNewDatabase();
    EXPECT_EQ(scripted.shown().size(), 1);
    EXPECT_EQ(scripted.shown().first().title, QStringLiteral("Close forms?"));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(CoreFixtures::openDataPath(), current);

    scripted.clear();
    // Yes closes the other window before the file dialog appears, so cancelling that dialog keeps
    // the database but does not bring the window back.
    scripted.answer(MsgResult::Yes).answer(std::optional<QString>());
    commands().CreateNewDatabase();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(CoreFixtures::openDataPath(), current) << "a cancelled dialog changes nothing";
}

TEST_F(CreateOverFileInUseTest, NoToReplacingTheDatabaseInUseKeepsItsData)
{
    // The same file is reached through differently written paths, so the command has to recognise
    // the file itself and not compare the text. Answering No leaves it unchanged, so every round
    // starts from the same four containers and two manifests.
    for (const QString& chosen : data.spellingsOf(QStringLiteral("VsData.mdb"))) {
        SCOPED_TRACE(chosen.toStdString());
        create(chosen, MsgResult::No);

        // The file dialog comes first and the question second, which is why the question is read
        // at position 1.
        ASSERT_EQ(scripted.shown().size(), 2);
        const ScriptedUi::Shown& question = scripted.shown().at(1);
        EXPECT_EQ(question.title, QStringLiteral("Replace the database in use?"));
        EXPECT_EQ(question.buttons, MsgButtons::YesNo);
        EXPECT_EQ(question.defaultButton, MsgDefaultButton::Second) << "Enter answers No";
        EXPECT_THAT(question.text.toStdString(),
                    ::testing::AllOf(::testing::HasSubstr(QDir::toNativeSeparators(data.dataDbPath()).toStdString()),
                                     ::testing::HasSubstr("Containers: 4"), ::testing::HasSubstr("Manifests: 2")));
        expectDatabaseInUseKept();
    }
}

TEST_F(CreateOverFileInUseTest, YesReplacesTheDatabaseInUseWithAnEmptyOne)
{
    create(data.dataDbPath(), MsgResult::Yes);

    // The question counts as a message too, so the list holds it and then the report of success.
    ASSERT_EQ(scripted.messages().size(), 2);
    EXPECT_EQ(scripted.shown().at(1).title, QStringLiteral("Replace the database in use?"));
    EXPECT_EQ(scripted.messages().at(1), QStringLiteral("Database created"));
    EXPECT_EQ(CoreFixtures::openDataPath(), data.dataDbPath());
    EXPECT_TRUE(DataDatabaseIsOpen());
    EXPECT_EQ(containerCount(), QStringLiteral("0"));
    EXPECT_EQ(CoreFixtures::savedDataPath(), data.dataDbPath());
    EXPECT_EQ(label, VersionLabelText(data.dataDbPath()));
}

TEST_F(CreateOverFileInUseTest, TheStructureDatabaseIsNeverReplaced)
{
    const QByteArray structure = data.readFile(QStringLiteral("VsStructure.mdb"));
    for (const QString& chosen : data.spellingsOf(QStringLiteral("VsStructure.mdb"))) {
        SCOPED_TRACE(chosen.toStdString());
        // Yes is queued although no question should come. If the command did ask, it would be told
        // to go ahead, and the comparisons of the messages and the bytes would both fail.
        create(chosen, MsgResult::Yes);

        EXPECT_EQ(scripted.messages(),
                  QStringList{CoreFixtures::writeRefusal(chosen, CoreFixtures::OwnDatabase::Structure)});
        EXPECT_EQ(data.readFile(QStringLiteral("VsStructure.mdb")), structure);
        expectDatabaseInUseKept();
    }
}

// Create New Database down the user's own relative links through linked folders builds the file
// that opening the path reaches.
TEST_F(CreateOverFileInUseTest, BuildsTheFileThatOpeningThePathReaches)
{
    // The helper supplies the paths and calls back for each save. The callback returns an empty
    // text for success and the messages otherwise, so a refusal reaches the helper with its
    // reason.
    PlantedLinks::ExpectSavesReachWhatOpeningThePathReaches(data.filePath(QStringLiteral("reach")), QStringLiteral("VsData.mdb"),
                                                            [&](const QString& path) {
                                                                create(path, MsgResult::Yes);
                                                                return scripted.messages() == QStringList{"Database created"}
                                                                           ? QString()
                                                                           : scripted.messages().join(QLatin1Char('\n'));
                                                            });
    // The original database held four containers, so zero can only come from a newly built one.
    EXPECT_EQ(containerCount(), QStringLiteral("0")) << "the new database is in use";
}

// Create New Database under a file-size limit (ulimit -f) says so, names the limit, and leaves
// the database in use and its folder as they were.
TEST_F(CreateOverFileInUseTest, UnderAFileSizeLimitSaysFileTooLarge)
{
    ASSERT_TRUE(QDir().mkpath(data.filePath(QStringLiteral("new"))));
    // The target already holds a short text, so that the helper can tell whether a build that was
    // cut short left the old file alone.
    const QString chosen = data.writeFile(QStringLiteral("new/VsData.mdb"), "the old file\r\n");
    ExpectCutWriteKeepsTarget(chosen, 100 * 1024, [&] {
        create(chosen, MsgResult::Yes);
        // The command reports its failure in a message and does not throw, so the message is
        // turned into an error here for the helper to see.
        if (scripted.messages() != QStringList{"Database created"})
            throw VsError(VsErrorNumber::PathFileAccessError, scripted.messages().join(QLatin1Char('\n')));
    });
    expectDatabaseInUseKept();
}

// Create New Database onto a full disk, a read-only mount or a name ending in "/" (a folder's)
// names the file and the system's cause, and goes on with the database in use. The disk and the
// mount are the test's own, in a child of its own mount namespace.
TEST_F(CreateOverFileInUseTest, RefusedBySystemNamesTheFileAndTheCause)
{
    const QString full = data.filePath(QStringLiteral("full"));
    const QString readOnly = data.filePath(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkpath(full) && QDir().mkpath(readOnly));
    // Written before the folder is mounted read-only, when that is still possible.
    const QString existing = data.writeFile(QStringLiteral("read-only/VsData.mdb"), "the old file\r\n");
    // The child process hands back nothing but this text. Whatever goes wrong in it therefore has
    // to be written into the text, as checks made there would not count in this process.
    const QString outcome = ChildProcess::RunWithOwnMounts([&] {
        // The 64 KB disk is too small for a new database, so the build there starts and then runs
        // out of room.
        if (!ChildProcess::MountTmpfs(full, "size=64k") || !ChildProcess::MountReadOnly(readOnly))
            return QStringLiteral("skip: nothing mounted");
        QStringList messages;
        for (const QString& chosen : {QDir(full).filePath(QStringLiteral("VsData.mdb")), existing,
                                      QDir(readOnly).filePath(QStringLiteral("new.mdb")), existing + QLatin1Char('/')}) {
            create(chosen, MsgResult::Yes);
            // The messages for one path are joined by spaces and the paths by line breaks, so that
            // splitting the text below gives one entry for each of the four paths.
            messages << scripted.messages().join(QLatin1Char(' '));
            if (CoreFixtures::openDataPath() != data.dataDbPath() || containerCount() != QStringLiteral("4"))
                messages.last() += QStringLiteral(" [the database in use was not kept]");
        }
        return messages.join(QLatin1Char('\n'));
    });
    if (outcome.startsWith(QStringLiteral("skip: ")))
        GTEST_SKIP() << outcome.toStdString();
    const QStringList messages = outcome.split(QLatin1Char('\n'));
    ASSERT_EQ(messages.size(), 4) << outcome.toStdString();
    // The entries follow the order of the paths tried in the child, since they are matched by
    // position. The last one carries its cause in the file text, directly after the slash.
    const struct {
        QString file;
        QString cause;
    } expected[] = {
        {QDir(full).filePath(QStringLiteral("VsData.mdb")), QStringLiteral("No space left on device")},
        {existing, QStringLiteral("Read-only file system")},
        {QDir(readOnly).filePath(QStringLiteral("new.mdb")), QStringLiteral("Read-only file system")},
        {existing + QStringLiteral("/ (Not a directory)"), QString()},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(messages[i].contains(expected[i].file) && messages[i].contains(expected[i].cause)) << messages[i].toStdString();
        // A message must show the path that the user chose, not the descriptor path through which
        // the file may have been opened.
        EXPECT_FALSE(messages[i].contains(QStringLiteral("not kept")) || messages[i].contains(QStringLiteral("/proc/self/fd")))
            << messages[i].toStdString();
    }
    // Read outside the child's mounts, where the folder is writable as before, so this looks at
    // the file itself.
    EXPECT_EQ(data.readFile(QStringLiteral("read-only/VsData.mdb")), "the old file\r\n");
}

// Create New Database to a name in a shared folder: another user's link there is refused with
// its cause and the database in use kept; through the user's own link the new database is built.
TEST_F(CreateOverFileInUseTest, BuildsOnlyThroughTheUsersOwnLinks)
{
    // Making a link that belongs to another user needs root, so without it the test is skipped and
    // does not fail.
    if (!PlantedLinks::CanPlantAsAnotherUser())
        GTEST_SKIP() << "planting another user's links takes root";
    PlantedLinks::ExpectSavesFollowOnlyTheUsersOwnLinks(data.filePath(QStringLiteral("links")), QStringLiteral("VsData.mdb"),
                                                        [&](const QString& path) {
                                                            scripted.clear();
                                                            scripted.answer(std::optional<QString>(path));
                                                            DatabaseCommands({{}, [this](const QString& text) { label = text; }, {}, {}})
                                                                .CreateNewDatabase();
                                                            // After a refusal the original database must still
                                                            // be open with its four containers. These checks
                                                            // rely on the refused links being tried before the
                                                            // build that succeeds, because afterwards another
                                                            // database is in use.
                                                            if (scripted.messages() != QStringList{"Database created"}) {
                                                                EXPECT_EQ(CoreFixtures::openDataPath(), data.dataDbPath());
                                                                EXPECT_EQ(containerCount(), QStringLiteral("4"));
                                                            }
                                                            // Unlike the callback for relative links above, this
                                                            // one returns the message text on success as well.
                                                            return scripted.messages().join(QLatin1Char('\n'));
                                                        });
    EXPECT_EQ(containerCount(), QStringLiteral("0")) << "the new database, built through the user's own link, is in use";
}
