/*
 * Runs the program's start against real files in a test folder and checks the result, the
 * messages, the log and the files left behind. Steps that would need a user are replaced by seams
 * and scripted answers, which must be in place before RunStartup is called. The table of roads
 * runs one start for each way it can end, while the flow tests cover the wizard, repeated starts
 * and the password offer. The version check and the time zone are tested without a start. Options,
 * program version and schema hooks are global, so the fixtures set the version first and clean up
 * after shutdown.
 */
#include "support/CoreFixtures.h"

#include "core/Database.h"
#include "core/SchemaHooks.h"
#include "core/Startup.h"
#include "core/Version.h"
#include "core/cOptions.h"
#include "platform/error/VsError.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/zip/cZip.h"

#include "support/TestFolder.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Expected here without a reason after it, both for a file that is no database and for one that
// does not exist.
const QString kNotValid = QStringLiteral("Database is not a valid Vessimar database");
const QString kPasswordOffer = QStringLiteral("There is no password set up for the admin user.  Would you like to add one?");

// What the seams did during one start.
struct SeamCalls {
    int wizard = 0;
    int upgrade = 0;
    int switchDatabase = 0;
    int columnWidths = 0;
    int adminMenus = 0;
    QString versionLabel;
};

// One way a start can go: what lies in the folder, which seams differ, and how it must end.
struct Road {
    const char* name;
    // Runs before the start; null leaves the folder as TestFolder made it.
    std::function<void(TestFolder&)> prepare;
    // Runs after the counting seams are set, so what it assigns replaces them.
    std::function<void(TestFolder&, StartupSeams&)> plug;   // optional extra seams
    StartupResult result;
    QStringList messages;
    QStringList logTail;   // the last lines of the log, in order
    // Tells whether the counting upgrade hook ran to its end. It stays false for the failing
    // upgrade, whose own hook throws in place of counting.
    bool upgrades = false;
};

// Names the database in the ini file but does not create it; one road uses this to point at a file
// that is not there.
QString writeIniWithDatabase(TestFolder& folder, const QString& dataFile)
{
    const QString path = folder.filePath(dataFile);
    CoreFixtures::writeIniNaming(path);
    return path;
}

// The stamp given here is compared with program version 6.1.6, so the numbers decide whether the
// database is current, older or newer.
void validDatabase(TestFolder& folder, int major, int minor, int revision)
{
    CoreFixtures::makeDataDatabase(writeIniWithDatabase(folder, QStringLiteral("VsData.mdb")), major, minor, revision);
}

// The end of the log when database and program have the same version: nothing is upgraded between
// the check and the last line.
const QStringList kCurrentTail{
    "Checking for current version", "Getting version info", "Database and software are current",
    "Closing recordset", "Done checking version", "Starting vessimar"};

class StartupRoads : public ::testing::TestWithParam<Road>
{
protected:
    // Fixes the program's version, so the roads' database versions keep their meaning when the
    // real version moves on.
    void SetUp() override { SetProgramVersion({6, 1, 6, QStringLiteral("Date: 06/13/2020")}); }
    // The schema hooks are global and hold lambdas that refer to locals of the test body. They
    // must be replaced before another test could call them, as those locals are gone by then.
    void TearDown() override
    {
        RunShutdown();
        objOptions.reset();
        schemaHooks() = SchemaHooks();
    }
};

} // namespace

TEST_P(StartupRoads, EndsAsDesigned)
{
    const Road& road = GetParam();
    // The road's name decides whether the folder gets a structure database, so renaming that road
    // in the table changes what it tests.
    TestFolder folder(QString::fromLatin1(road.name) != QLatin1String("missing structure database"));
    if (road.prepare)
        road.prepare(folder);

    ScriptedUi scripted;
    ScriptedUi::Install install(scripted);
    SeamCalls calls;
    StartupSeams seams;
    seams.runFirstTimeWizard = [&] { ++calls.wizard; };
    schemaHooks().upgradeDatabase = [&] { ++calls.upgrade; };
    seams.switchDatabase = [&] { ++calls.switchDatabase; };
    schemaHooks().readColumnWidths = [&] { ++calls.columnWidths; };
    seams.showAdminMenus = [&] { ++calls.adminMenus; };
    seams.setVersionLabel = [&](const QString& text) { calls.versionLabel = text; };
    // Comes after the default seams and before the start, so a road can override any of them.
    if (road.plug)
        road.plug(folder, seams);

    EXPECT_EQ(RunStartup(seams), road.result);
    EXPECT_EQ(scripted.messages(), road.messages);
    const QStringList log = LogFileLines();
    // Ends the test when the log is too short, as the start position below would be negative.
    ASSERT_GE(log.size(), road.logTail.size());
    EXPECT_EQ(log.mid(log.size() - road.logTail.size()), road.logTail) << log.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(log.first(), QStringLiteral("Started log file"));
    const bool running = road.result == StartupResult::Running;
    EXPECT_EQ(calls.upgrade, road.upgrades ? 1 : 0);
    // Column widths are read and the admin menus shown once in a start that ends running, and not
    // at all in one that stops early.
    EXPECT_EQ(calls.columnWidths, running ? 1 : 0);
    EXPECT_EQ(calls.adminMenus, running ? 1 : 0);
}

// The versions are compared from the major number down: 6.2.0 is newer than 6.1.6 although its
// revision is lower, and 6.0.99 is older although its revision is higher. The oversized ini file
// is one byte over the limit, the smallest size that must be refused.
INSTANTIATE_TEST_SUITE_P(
    Startup, StartupRoads,
    ::testing::Values(
        Road{"missing structure database", nullptr, nullptr, StartupResult::NoStructureDatabase,
             {"Structure database was not found.  Please reinstall Vessimar"},
             {"Started log file", "Checking for structure database"}},
        Road{"no ini file", nullptr, nullptr, StartupResult::NoDataDatabase, {},
             {"Loading user preferences", "looking for database", "Database not found.  Loading up first time form"}},
        Road{"oversized ini refused and kept",
             [](TestFolder& f) { f.writeFile(QStringLiteral("Vessimar.ini"), QByteArray(IniFile::kMaxFileSize + 1, ';')); },
             nullptr, StartupResult::UnreadablePreferences,
             {"321 - The settings file Vessimar.ini is larger than 16 MB and cannot be read."},
             {"Loading user preferences", "321 - The settings file Vessimar.ini is larger than 16 MB and cannot be read."}},
        Road{"ini with empty path",
             [](TestFolder& f) { f.writeFile(QStringLiteral("Vessimar.ini"), "[File Locations]\r\nDataMDB=\r\n"); },
             nullptr, StartupResult::NoDataDatabase, {},
             {"looking for database", "Database not found.  Loading up first time form"}},
        Road{"current database", [](TestFolder& f) { validDatabase(f, 6, 1, 6); }, nullptr, StartupResult::Running, {},
             kCurrentTail},
        Road{"newer database refused", [](TestFolder& f) { validDatabase(f, 6, 2, 0); }, nullptr,
             StartupResult::SoftwareOutOfDate, {"In order to use this database you must upgrade your software."},
             {"Getting version info", "Software is out of date", "Closing recordset", "Done checking version"}},
        Road{"older database upgraded", [](TestFolder& f) { validDatabase(f, 6, 0, 99); }, nullptr,
             StartupResult::Running, {},
             {"Preparing to update database", "1-Error Number:  0", "2-Error Number:  0", "2-Error desc: ",
              "4-Error Number:  0", "5s-Error Number:  0", "Starting vessimar"},
             true},
        Road{"older database whose upgrade fails", [](TestFolder& f) { validDatabase(f, 6, 0, 99); },
             [](TestFolder&, StartupSeams&) {
                 // Takes the place of the counting hook, so the upgrade count stays 0. The error
                 // must come back as a message and a result, not leave RunStartup.
                 schemaHooks().upgradeDatabase = [] { throw VsError(3001, QStringLiteral("upgrade failed")); };
             },
             StartupResult::NoValidDatabase, {"3001 - upgrade failed"},
             {"Getting version info", "Database is out of date", "Closing recordset", "Done checking version"}},
        Road{"not a data database",
             [](TestFolder& f) {
                 // 4096 equal bytes have no SQLite header, so the engine reports that the file is
                 // not a database.
                 f.writeFile(QStringLiteral("junk.mdb"), QByteArray(4096, 'j'));
                 writeIniWithDatabase(f, QStringLiteral("junk.mdb"));
             },
             nullptr, StartupResult::NoValidDatabase, {kNotValid},
             {"Error Description: file is not a database", "Error Source: Vessimar database engine"}},
        Road{"not a data database, another one chosen",
             [](TestFolder& f) { writeIniWithDatabase(f, QStringLiteral("gone.mdb")); },
             [](TestFolder& f, StartupSeams& seams) {
                 // Stands for a user who picks another file while the start waits; the start then
                 // goes on with the connection opened here.
                 seams.switchDatabase = [&f] {
                     const QString other = f.filePath(QStringLiteral("other.mdb"));
                     CoreFixtures::makeDataDatabase(other, 6, 1, 6);
                     // The path must be set first, since OpenDatabaseConnection takes none and
                     // opens what the options name.
                     objOptions->setVsMDB(other);
                     OpenDatabaseConnection();
                 };
             },
             // The hand-made tables are made as the program writes them.
             StartupResult::Running, {kNotValid},
             {"5s-Error Number:  0",
              "Tables that held what Vessimar does not write were made anew: tblDbVersion, tblWastePackages, tblManifests"}}),
    [](const ::testing::TestParamInfo<Road>& info) {
        QString name = QString::fromLatin1(info.param.name);
        // GoogleTest does not accept spaces or commas in a case name.
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
        return name.toStdString();
    });

// The folder is a member here, so one test can start the program several times over the same
// files.
class StartupFlow : public ::testing::Test
{
protected:
    void SetUp() override { SetProgramVersion({6, 1, 6, QStringLiteral("Date: 06/13/2020")}); }
    void TearDown() override
    {
        RunShutdown();
        objOptions.reset();
    }
    TestFolder folder;
    ScriptedUi scripted;
    ScriptedUi::Install install{scripted};
};

TEST_F(StartupFlow, WizardThatSetsADatabaseSavesThePreferencesAndGoesOn)
{
    QString label;
    StartupSeams seams;
    seams.setVersionLabel = [&](const QString& text) { label = text; };
    const QString data = folder.filePath(QStringLiteral("VsData.mdb"));
    // The wizard creates the file and sets the path in the options, no more. Saving the ini file
    // and opening the connection are left to the start, and the checks below show that it did
    // both.
    seams.runFirstTimeWizard = [&] {
        CoreFixtures::makeDataDatabase(data, 6, 1, 6);
        objOptions->setVsMDB(data);
    };
    // Queued ahead, because the password offer appears while RunStartup is still running.
    scripted.answer(MsgResult::No);

    ASSERT_EQ(RunStartup(seams), StartupResult::Running);
    EXPECT_EQ(scripted.messages(), QStringList{kPasswordOffer});
    EXPECT_EQ(scripted.shown().first().title, QStringLiteral("Password?"));
    // Read from disk by a new IniFile, so the check does not rest on the options in memory.
    EXPECT_EQ(IniFile(folder.filePath(QStringLiteral("Vessimar.ini"))).value(QStringLiteral("File Locations"), QStringLiteral("DataMDB")),
              data);
    EXPECT_EQ(label, QStringLiteral("Version: 6.1.6\r\nDate: 06/13/2020\r\nDatabase: ") + data);
    const QStringList log = LogFileLines();
    // The order matters: the preferences are saved before the connection is opened.
    EXPECT_EQ(log.mid(0, 7), (QStringList{"Started log file", "Checking for structure database", "Loading user preferences",
                                          "looking for database", "Database not found.  Loading up first time form",
                                          "Saving user preferences", "Opening connection to database"}));
}

// A file written over the structure database used to pass start-up, and the first command
// that built or upgraded a database showed the engine's raw error.
TEST_F(StartupFlow, AStructureDatabaseThatIsNotOneEndsStartUpNamingIt)
{
    const QString structure = folder.filePath(QStringLiteral("VsStructure.mdb"));
    // Kept so that later cases can put the good file back before they damage it in their own way.
    const QByteArray installed = folder.readFile(QStringLiteral("VsStructure.mdb"));
    // The bytes are captured by copy because the parameter is gone by the time the returned
    // function runs.
    const auto withBytes = [&](const QByteArray& bytes) {
        return [&, bytes] { folder.writeFile(QStringLiteral("VsStructure.mdb"), bytes); };
    };
    QByteArray damagedHeader = installed;
    // A SQLite file starts with a 16-byte header string. Only that is overwritten, so size and
    // remaining pages stay right.
    damagedHeader.replace(0, 16, QByteArray(16, 'x'));
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"an empty file", withBytes(QByteArray())},
        {"damaged bytes at its start", withBytes(damagedHeader)},
        {"its first half", withBytes(installed.left(installed.size() / 2))},
        {"a data database",
         [&] {
             // Removed first, so the new database is not built on what the case before left under
             // this name.
             QFile::remove(structure);
             CoreFixtures::makeDataDatabase(structure, 6, 1, 6);
         }},
        {"a zip archive",
         [&] {
             // The data database made by validDatabase below; the cases run after that call, so it
             // exists by then.
             const QString data = folder.filePath(QStringLiteral("VsData.mdb"));
             cZip zip;
             zip.setZipFile(folder.filePath(QStringLiteral("backup.zip")));
             zip.AddFileSpec(data);
             zip.Zip();
             // QFile::copy does not overwrite, so without this the file of the case before would
             // stay.
             QFile::remove(structure);
             QFile::copy(zip.ZipFile(), structure);
         }},
        {"a table list without rows",
         [&] {
             // The case before left something else in this place; the statement below needs a real
             // structure database.
             folder.writeFile(QStringLiteral("VsStructure.mdb"), installed);
             RunSqlOnFile(structure, {QStringLiteral("DELETE FROM tblDataTables")});
         }},
        {"a table list that names a missing template",
         [&] {
             folder.writeFile(QStringLiteral("VsStructure.mdb"), installed);
             // Changes one row, the one with the lowest rowid, so a single bad entry must be
             // enough for the refusal.
             RunSqlOnFile(structure, {QStringLiteral("UPDATE tblDataTables SET structurename = 'tblGone' "
                                                     "WHERE rowid = (SELECT MIN(rowid) FROM tblDataTables)")});
         }},
    };
    // The data database and the ini file are good, so the structure database is the one thing that
    // can end the start.
    validDatabase(folder, 6, 1, 6);
    const QByteArray ini = folder.readFile(QStringLiteral("Vessimar.ini"));
    int wizardRuns = 0;
    StartupSeams seams;
    seams.runFirstTimeWizard = [&] { ++wizardRuns; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        // Drops the messages of the case before, so each list is compared on its own.
        scripted.clear();
        EXPECT_EQ(RunStartup(seams), StartupResult::NoStructureDatabase);
        EXPECT_EQ(scripted.messages(),
                  QStringList{structure + QStringLiteral(" is not a valid structure database.  Please reinstall Vessimar")});
        // The whole log is compared: it begins anew with each start, and nothing after the
        // structure check, not even loading the preferences, may have run.
        EXPECT_EQ(LogFileLines(), (QStringList{"Started log file", "Checking for structure database",
                                               "Structure database is not valid"}));
        EXPECT_FALSE(objConnection() && objConnection()->isOpen());
        EXPECT_EQ(folder.readFile(QStringLiteral("Vessimar.ini")), ini);
        EXPECT_EQ(wizardRuns, 0);
        // Closes this start before the next case replaces the file and starts again.
        RunShutdown();
    }
}

TEST_F(StartupFlow, FirstPasswordOfferStoresOnlyAGivenPassword)
{
    const QString data = folder.filePath(QStringLiteral("VsData.mdb"));
    CoreFixtures::makeDataDatabase(data, 6, 1, 6);
    // The ini file holds no password, which is what brings up the offer.
    folder.writeFile(QStringLiteral("Vessimar.ini"), "[File Locations]\r\nDataMDB=" + data.toLatin1() + "\r\n");
    const QByteArray before = folder.readFile(QStringLiteral("Vessimar.ini"));

    StartupSeams seams;
    // The user says yes to the offer and then enters nothing; that must not count as a password.
    seams.askFirstPassword = [] { return QString(); };
    scripted.answer(MsgResult::Yes);
    ASSERT_EQ(RunStartup(seams), StartupResult::Running);
    EXPECT_EQ(folder.readFile(QStringLiteral("Vessimar.ini")), before) << "an empty password leaves the file alone";
    // The offer belongs to the start, so the program has to be ended and started again to get it a
    // second time.
    RunShutdown();

    seams.askFirstPassword = [] { return QStringLiteral("NewPass"); };
    scripted.answer(MsgResult::Yes);
    ASSERT_EQ(RunStartup(seams), StartupResult::Running);
    // Reads the options back from the ini file, so the password is shown to be stored and not
    // merely held in memory.
    objOptions->Load();
    // Given as "NewPass" and accepted as "newpass": upper and lower case do not matter.
    EXPECT_TRUE(objOptions->ValidPassword(QStringLiteral("newpass")));
}

TEST(VersionCheck, MissingOrEmptyStampMeansTheDatabaseIsOlder)
{
    TestFolder folder;
    SetProgramVersion({6, 1, 6, QString()});
    objOptions = std::make_unique<cOptions>();
    const QString path = folder.filePath(QStringLiteral("VsData.mdb"));
    // The last argument leaves out the stamp table, which is why the CREATE TABLE further down can
    // succeed.
    CoreFixtures::makeDataDatabase(path, 0, 0, 0, false);
    objOptions->setVsMDB(path);
    ASSERT_TRUE(OpenDatabaseConnection());
    // The result names the side that is behind, here the database. The three checks go from no
    // table, to a table without rows, to a row without usable numbers.
    EXPECT_EQ(CheckDatabaseVersion(), QStringLiteral("Database"));
    RunSqlOnFile(path, {QStringLiteral("CREATE TABLE tblDbVersion (Major, Minor, Revision)")});
    EXPECT_EQ(CheckDatabaseVersion(), QStringLiteral("Database"));
    // The revision matches the program's 6, but a null major and a text minor must not let the row
    // pass as current.
    RunSqlOnFile(path, {QStringLiteral("INSERT INTO tblDbVersion VALUES (NULL, 'x', 6)")});
    EXPECT_EQ(CheckDatabaseVersion(), QStringLiteral("Database"));
    RunShutdown();
    objOptions.reset();
}

TEST(PinSystemTimeZone, NamesTheSystemZoneOnlyWhenNoneIsSet)
{
    const QByteArray before = qgetenv("TZ");
    // qgetenv gives an empty array both for an unset and for an empty variable, so the difference
    // has to be kept apart to restore it.
    const bool wasSet = qEnvironmentVariableIsSet("TZ");
    // Takes one winter and one summer day, so a zone with the right standard offset but without
    // its daylight saving would show. In Central Europe the pair is 3600 and 7200 seconds.
    const auto offsets = [] {
        return QList<int>{QDateTime(QDate(2026, 1, 15), QTime(12, 0)).offsetFromUtc(),
                          QDateTime(QDate(2026, 7, 15), QTime(12, 0)).offsetFromUtc()};
    };

    qunsetenv("TZ");
    // Read before the call, while TZ is unset, as the measure for the offsets after it.
    const QList<int> systemOffsets = offsets();
    PinSystemTimeZone();
    // On a system without this file the name is not checked, only that the offsets stay the same.
    if (QFileInfo::exists(QStringLiteral("/etc/localtime")))
        EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    EXPECT_EQ(offsets(), systemOffsets) << "local times keep the system's offsets";

    qputenv("TZ", "UTC");
    PinSystemTimeZone();
    EXPECT_EQ(qgetenv("TZ"), QByteArray("UTC")) << "a zone the user set stays";
    qputenv("TZ", "");
    PinSystemTimeZone();
    EXPECT_EQ(qgetenv("TZ"), QByteArray()) << "an empty TZ (UTC to the C library) stays";
    EXPECT_TRUE(qEnvironmentVariableIsSet("TZ"));

    // The environment belongs to the whole process, so later tests must find TZ as it was: with
    // its old value, or unset.
    if (wasSet)
        qputenv("TZ", before);
    else
        qunsetenv("TZ");
}
