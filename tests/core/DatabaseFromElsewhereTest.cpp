// Data databases made or changed by someone else, met at start-up as the user meets them:
// the upgrade is the program's own, the answers are scripted.
#include "support/CoreFixtures.h"

#include "containers/clsWastePackage.h"
#include "core/Database.h"
#include "core/ProgramDatabases.h"
#include "core/SchemaHooks.h"
#include "core/Startup.h"
#include "core/Version.h"
#include "core/cOptions.h"
#include "platform/ui/ScriptedUi.h"
#include "schema/SchemaConnection.h"
#include "schema/UpgradeDatabase.h"

#include "support/DataDbFixture.h"
#include "support/FileHeldElsewhere.h"
#include "support/GeneratedContainers.h"
#include "support/SqliteWork.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sqlite3.h>

#include <functional>

#include <gtest/gtest.h>

namespace {

const QString kRefusedAsInvalid = QStringLiteral("Database is not a valid Vessimar database");

// A shape given to a fresh data database stamped older than the program, so that the start
// reads its version and upgrades it.
struct ForeignShape {
    const char* name;
    // Run in order after the file is stamped 6.0.99, so a shape may drop or replace tblDbVersion
    // itself.
    QStringList statements;
    StartupResult result;
    QStringList messages;
    QString loggedLine;   // a line the log holds besides, when not empty
};

// The opening of a statement: whoever uses it appends the final SELECT from n. The recursion has
// no end condition, so a start that read or counted such a view would not return, and a test
// passes only if the file is refused by its schema.
const QString kEndlessRows = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) ");

// A start on a fresh data database that the preferences name, with the program's own upgrade.
template <class Case>
class StartWithRealUpgrade : public ::testing::TestWithParam<Case>
{
protected:
    // Runs before the test body gives the file its shape. The hook reads objOptions when it is
    // called, not here, so the options need not exist yet; the preferences written last are what
    // lead RunStartup to this folder's file.
    void SetUp() override
    {
        SetProgramVersion({6, 1, 6, QStringLiteral("Date: 06/13/2020")});
        schemaHooks().upgradeDatabase = [] { UpgradeDatabase(objOptions->VsMDB()); };
        CoreFixtures::writeIniNaming(folder.dataDbPath());
    }
    void TearDown() override
    {
        // Test bodies shut down as well; this second call also covers a test that an ASSERT ended
        // early. The hooks are global, so they go back to their defaults lest a later test run
        // this upgrade.
        RunShutdown();
        objOptions.reset();
        schemaHooks() = SchemaHooks();
    }

    DataDbFixture folder;
    ScriptedUi scripted;
    // Declared after scripted, which it refers to, and therefore destroyed before it.
    ScriptedUi::Install install{scripted};
};

// A case's name as a test's name: its words joined by underscores.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    QString name = QString::fromLatin1(info.param.name);
    // GoogleTest takes letters, digits and underscores in a parameter's name, so "older, upgraded"
    // becomes "older__upgraded", with one underscore for the comma and one for the space. Names
    // within a suite must still differ after this, or the suite is rejected.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
    return name.toStdString();
}

class StartWithDatabaseFromElsewhere : public StartWithRealUpgrade<ForeignShape>
{
};

} // namespace

// Gives the file its shape, starts the program on it and compares result, messages and log. Then
// the outcome splits: a file taken in must open again as current, a refused one must be byte for
// byte what it was.
TEST_P(StartWithDatabaseFromElsewhere, EndsAsDesignedAndARefusedFileStaysAsItWas)
{
    const ForeignShape& shape = GetParam();
    const QString path = folder.dataDbPath();
    // 6.0.99 lies below the program's 6.1.6, so a start that accepts the file has to upgrade it.
    // The stamp goes first because some shapes remove the table it is written to.
    RunSqlOnFile(path, QStringList{QStringLiteral("UPDATE tblDbVersion SET Major = 6, Minor = 0, Revision = 99")} + shape.statements);
    // Taken after the shape is applied and before the start, so the comparison at the end shows
    // what the start alone changed.
    const QByteArray before = ReadFileBytes(path);
    int switches = 0;
    StartupSeams seams;
    // Counts the calls to Switch Database: a refusal goes there once, a start that succeeds not at
    // all.
    seams.switchDatabase = [&switches] { ++switches; };

    EXPECT_EQ(RunStartup(seams), shape.result);
    EXPECT_EQ(scripted.messages(), shape.messages);
    const QStringList log = LogFileLines();
    if (!shape.loggedLine.isEmpty())
        EXPECT_TRUE(log.contains(shape.loggedLine)) << log.join(QLatin1Char('\n')).toStdString();
    // The start's connection is given up before the file is looked at again, so the version below
    // is read over a newly opened one.
    RunShutdown();
    if (shape.result == StartupResult::Running) {
        EXPECT_EQ(switches, 0);
        ASSERT_TRUE(OpenDatabaseConnection());
        EXPECT_EQ(CheckDatabaseVersion(), QStringLiteral("Current"));
    } else {
        EXPECT_EQ(switches, 1);
        // Compared inside EXPECT_TRUE so that a failure does not print two whole database files.
        EXPECT_TRUE(ReadFileBytes(path) == before) << "a refused file keeps every byte";
    }
}

// Shapes whose numbers matter: the generated Major is length(zeroblob(6)), which is 6, so a start
// that computed it would read the plausible version 6, 6, 99. 5001 schema objects are refused and
// 5000 accepted, which pins the limit from both sides. In the last case a million zero bytes give
// two million hex digits, all turned into A; the message quotes the first 40 of them with the full
// length, and the value is refused since State is to become VARCHAR(2).
INSTANTIATE_TEST_SUITE_P(
    Startup, StartWithDatabaseFromElsewhere,
    ::testing::Values(
        ForeignShape{"version table a view",
                     {QStringLiteral("DROP TABLE tblDbVersion"),
                      QStringLiteral("CREATE VIEW tblDbVersion AS SELECT 6 AS Major, 1 AS Minor, 6 AS Revision")},
                     StartupResult::NoValidDatabase, {kRefusedAsInvalid}},
        ForeignShape{"another data table an endless view",
                     {QStringLiteral("DROP TABLE tblCarriers"),
                      QStringLiteral("CREATE VIEW tblCarriers AS ") + kEndlessRows + QStringLiteral("SELECT i AS CarrierKey FROM n")},
                     StartupResult::NoValidDatabase, {kRefusedAsInvalid}},
        ForeignShape{"version table virtual",
                     {QStringLiteral("DROP TABLE tblDbVersion"),
                      QStringLiteral("CREATE VIRTUAL TABLE tblDbVersion USING fts4(Major, Minor, Revision)")},
                     StartupResult::NoValidDatabase, {kRefusedAsInvalid}},
        ForeignShape{"version table virtual behind a comment",
                     {QStringLiteral("DROP TABLE tblDbVersion"),
                      QStringLiteral("CREATE/**/VIRTUAL TABLE tblDbVersion USING fts4(Major, Minor, Revision)")},
                     StartupResult::NoValidDatabase, {kRefusedAsInvalid}},
        ForeignShape{"version table virtual with a root page written in",
                     {QStringLiteral("DROP TABLE tblDbVersion"),
                      QStringLiteral("CREATE VIRTUAL TABLE tblDbVersion USING fts4(Major, Minor, Revision)"),
                      QStringLiteral("PRAGMA writable_schema = ON"),
                      QStringLiteral("UPDATE sqlite_master SET rootpage = 2 WHERE name = 'tblDbVersion'")},
                     StartupResult::NoValidDatabase, {kRefusedAsInvalid}},
        ForeignShape{"version computed by a generated column",
                     {QStringLiteral("DROP TABLE tblDbVersion"),
                      QStringLiteral("CREATE TABLE tblDbVersion (Major INTEGER GENERATED ALWAYS AS (length(zeroblob(Minor))), "
                                     "Minor INTEGER, Revision INTEGER)"),
                      QStringLiteral("INSERT INTO tblDbVersion (Minor, Revision) VALUES (6, 99)")},
                     StartupResult::NoValidDatabase, {kRefusedAsInvalid}},
        ForeignShape{"stored query a table",
                     {QStringLiteral("DROP VIEW qryActivePackages"), QStringLiteral("CREATE TABLE qryActivePackages (PackageKey INTEGER)")},
                     StartupResult::NoValidDatabase, {kRefusedAsInvalid}},
        ForeignShape{"WAL file that is no data database",
                     {QStringLiteral("DROP TABLE tblManifests"), QStringLiteral("PRAGMA journal_mode = WAL")},
                     StartupResult::NoValidDatabase, {kRefusedAsInvalid}},
        ForeignShape{"more schema objects than any data database holds", ViewsFillingSchemaTo(5001),
                     StartupResult::NoValidDatabase, {kRefusedAsInvalid},
                     "Error Description: The file holds more than 5000 tables, indexes, views and triggers, more than "
                     "any Vessimar database holds."},
        ForeignShape{"as many schema objects as a data database may hold", ViewsFillingSchemaTo(5000), StartupResult::Running, {}},
        ForeignShape{"a few hundred schema objects", ViewsFillingSchemaTo(300), StartupResult::Running, {}},
        ForeignShape{"triggers and checks of the file's own never run",
                     {QStringLiteral("DROP TABLE tblProperShippingNames"),
                      QStringLiteral("CREATE TABLE tblProperShippingNames (Description VARCHAR(255) COLLATE NOCASE "
                                     "CHECK (Description IS NULL))"),
                      QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblProperShippingNames BEGIN "
                                     "SELECT RAISE(ABORT, 'refused here'); END"),
                      QStringLiteral("CREATE TRIGGER fill AFTER UPDATE ON tblDbVersion BEGIN SELECT RAISE(ABORT, 'refused here'); END")},
                     StartupResult::Running, {}},
        // The file's own columns stay as plain columns: nothing of their definitions is computed.
        ForeignShape{"a column of its own that may not be empty",
                     {QStringLiteral("DROP TABLE tblProperShippingNames"),
                      QStringLiteral("CREATE TABLE tblProperShippingNames (Description VARCHAR(255) COLLATE NOCASE, Extra TEXT NOT NULL)")},
                     StartupResult::Running, {}},
        ForeignShape{"default far longer than the file",
                     {QStringLiteral("DROP TABLE tblProperShippingNames"),
                      QStringLiteral("CREATE TABLE tblProperShippingNames (Description VARCHAR(255) COLLATE NOCASE, "
                                     "Extra BLOB DEFAULT (zeroblob(8000000)))")},
                     StartupResult::Running, {}},
        ForeignShape{"long value that does not fit quoted by its start and length",
                     {QStringLiteral("DROP TABLE tblCarriers"),
                      QStringLiteral("CREATE TABLE tblCarriers (CarrierKey INTEGER PRIMARY KEY AUTOINCREMENT, State VARCHAR(50))"),
                      QStringLiteral("INSERT INTO tblCarriers (State) VALUES (replace(hex(zeroblob(1000000)), '0', 'A'))")},
                     StartupResult::NoValidDatabase,
                     {"3146 - The database cannot be upgraded: the value \"" + QString(40, QLatin1Char('A'))
                      + "...\" (2,000,000 characters) in column State of table tblCarriers (row 1) does not fit the new type "
                        "VARCHAR(2). Correct or remove the value and open the database again."}}),
    caseName<ForeignShape>);

namespace {

// The indexes, views and triggers of a file, each by kind, name and statement, in order.
QStringList schemaObjectsOf(const QString& path)
{
    // Opened for reading, so that looking at the file cannot alter the bytes a test compares.
    const SchemaConnection db(path, SchemaConnection::Access::ReadOnly);
    // Automatic indexes, which SQLite makes for UNIQUE and PRIMARY KEY constraints, have no
    // statement and are left out by the test for NULL. The order by type and name makes two lists
    // comparable whatever the order of creation.
    const RowArray rows = SelectRows(db.database(),
        QStringLiteral("SELECT type || ' ' || name || ': ' || sql FROM sqlite_master "
                       "WHERE type IN ('index', 'view', 'trigger') AND sql IS NOT NULL ORDER BY type, name"));
    QStringList objects;
    // An answer without rows is not dimensioned, which is checked before its rows are counted;
    // at() takes the column first, then the row.
    for (int row = 0; rows.isDimensioned() && row < rows.rowCount(); ++row)
        objects << rows.at(0, row).stringValue();
    return objects;
}

// How a data database from elsewhere stands to the program's version.
struct OwnSchemaCase {
    const char* name;
    QStringList shape;   // besides the objects of its own
    StartupResult result;
};

// Objects that a file holds of its own, five of them under the program's names but defined
// otherwise. Each but the last computes json() of a container number, which fails for a number
// that is no JSON text: the one container of the file is numbered 1. The last is the program's
// index of containers by generator but for the word UNIQUE, which only its statement says.
const QStringList kObjectsOfItsOwn = QStringList{
    QStringLiteral("INSERT INTO tblWastePackages (PackageNumber) VALUES ('1')"),
    QStringLiteral("CREATE INDEX report_number ON tblWastePackages (json(PackageNumber))"),
    QStringLiteral("CREATE INDEX report_partial ON tblWastePackages (PackageKey) WHERE json(PackageNumber) IS NOT NULL"),
    QStringLiteral("DROP INDEX IF EXISTS tblWastePackages_PackageNumber"),
    QStringLiteral("CREATE INDEX tblWastePackages_PackageNumber ON tblWastePackages (json(PackageNumber))"),
    QStringLiteral("DROP INDEX IF EXISTS tblWastePackages_NumberNotViewOnly"),
    QStringLiteral("CREATE INDEX TBLWASTEPACKAGES_NUMBERNOTVIEWONLY ON tblWastePackages (PackageNumber, GenKey) "
                   "WHERE json(PackageNumber) IS NOT NULL"),
    QStringLiteral("CREATE VIEW report AS SELECT json(PackageNumber) AS Number FROM tblWastePackages"),
    QStringLiteral("DROP VIEW qryActivePackages"),
    QStringLiteral("CREATE VIEW qryActivePackages AS SELECT json(PackageNumber) AS PackageKey FROM tblWastePackages"),
    QStringLiteral("CREATE TRIGGER stamp AFTER INSERT ON tblWastePackages BEGIN SELECT json(NEW.PackageNumber); END"),
    QStringLiteral("DROP INDEX IF EXISTS tblWastePackages_GenKey"),
    QStringLiteral("CREATE INDEX tblWastePackages_GenKey ON tblWastePackages (GenKey)"),
} + SchemaStatementRewritten(QStringLiteral("tblWastePackages_GenKey"),
                             QStringLiteral("CREATE/**/UNIQUE INDEX \"tblWastePackages_GenKey\" ON tblWastePackages (GenKey)"));

class StartWithSchemaOfItsOwn : public StartWithRealUpgrade<OwnSchemaCase>
{
};

} // namespace

// The fresh file's own list of objects is the measure: after the start the file must hold exactly
// those again, with the foreign ones gone and the replaced ones restored. A newer file is the
// exception and must be left untouched.
TEST_P(StartWithSchemaOfItsOwn, NothingOfItIsComputedAndTheProgramsOwnTakeItsPlace)
{
    const OwnSchemaCase& param = GetParam();
    const QString path = folder.dataDbPath();
    const QStringList programObjects = schemaObjectsOf(path);
    // The shape goes first: the older case drops and recreates tblWastePackages, which would take
    // the indexes and the trigger on it along if they were already there.
    RunSqlOnFile(path, param.shape + kObjectsOfItsOwn);
    const QByteArray before = ReadFileBytes(path);
    StartupSeams seams;
    seams.switchDatabase = [] {};

    ASSERT_EQ(RunStartup(seams), param.result) << scripted.messages().join(QLatin1Char('\n')).toStdString();
    RunShutdown();
    if (param.result != StartupResult::Running) {
        EXPECT_TRUE(ReadFileBytes(path) == before) << "a newer program's file keeps every byte";
        return;
    }
    EXPECT_TRUE(scripted.messages().isEmpty()) << scripted.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(schemaObjectsOf(path), programObjects);
    const QStringList log = LogFileLines();
    // The eight are report_number, report_partial, tblWastePackages_PackageNumber, the index in
    // capitals, the views report and qryActivePackages, the trigger stamp and
    // tblWastePackages_GenKey. Some bear names of the program's, one in other letter case, so a
    // name alone does not tell whose an object is.
    for (const QString& line : {"The database holds 8 indexes, views, triggers or statistics that Vessimar does not make; they are dropped",
                                "Dropped index report_number", "Dropped index TBLWASTEPACKAGES_NUMBERNOTVIEWONLY",
                                "Dropped view qryActivePackages", "Dropped trigger stamp", "Dropped index tblWastePackages_GenKey"})
        EXPECT_TRUE(log.contains(line)) << line.toStdString() << "\n" << log.join(QLatin1Char('\n')).toStdString();

    // A container saved later computes nothing of the file's own either.
    ASSERT_TRUE(OpenDatabaseConnection());
    // Neither number is JSON text, so json() left in an index or trigger would fail the insert,
    // and the shared GenKey 7 would fail it under the foreign UNIQUE index.
    EXPECT_NO_THROW(ExecuteSql(QStringLiteral("INSERT INTO tblWastePackages (PackageNumber, GenKey) VALUES ('C-2', 7), ('C-3', 7)")));
    EXPECT_EQ(GetRowsFromSql(QStringLiteral("SELECT count(*) FROM qryActivePackages")).at(0, 0).longValue(), 3);
    EXPECT_EQ(GetRowsFromSql(QStringLiteral("PRAGMA integrity_check")).at(0, 0).stringValue(), QStringLiteral("ok"))
        << "the pages of the dropped indexes are given back";
}

// Against the program's 6.1.6 the three versions are equal, older and newer, so foreign objects
// are dropped with and without an upgrade and left alone when the file is refused.
INSTANTIATE_TEST_SUITE_P(
    Startup, StartWithSchemaOfItsOwn,
    ::testing::Values(
        OwnSchemaCase{"current", {QStringLiteral("INSERT INTO tblDbVersion (Major, Minor, Revision) VALUES (6, 1, 6)")},
                      StartupResult::Running},
        // A narrower container number than today's: the upgrade rebuilds the table with its indexes.
        OwnSchemaCase{"older, its containers rebuilt by the upgrade",
                      {QStringLiteral("INSERT INTO tblDbVersion (Major, Minor, Revision) VALUES (6, 0, 99)"),
                       QStringLiteral("DROP TABLE tblWastePackages"),
                       QStringLiteral("CREATE TABLE tblWastePackages (PackageKey INTEGER PRIMARY KEY AUTOINCREMENT, "
                                      "PackageNumber VARCHAR(20) COLLATE NOCASE, GenKey INTEGER)")},
                      StartupResult::Running},
        OwnSchemaCase{"newer, refused as it is", {QStringLiteral("INSERT INTO tblDbVersion (Major, Minor, Revision) VALUES (7, 0, 0)")},
                      StartupResult::SoftwareOutOfDate}),
    caseName<OwnSchemaCase>);

namespace {

// Statistics of a file's own, given to a file of containers that is current or older than the
// program (its upgrade rebuilds no table).
struct StatisticsCase {
    const char* name;
    QStringList statistics;
    // Put as it stands into VALUES (...), so it must be three numbers separated by commas.
    const char* version;   // the tblDbVersion row, "Major, Minor, Revision"
};

// Adds a measuring run to the shared set-up: one start, one load of the containers, one shutdown,
// on whichever file the preferences name at that moment.
class StartWithStatisticsOfItsOwn : public StartWithRealUpgrade<StatisticsCase>
{
protected:
    // The steps SQLite runs to load every container of the file the preferences name, taken in
    // at start-up.
    qint64 stepsToLoadEveryContainer()
    {
        StartupSeams seams;
        seams.switchDatabase = [] {};
        EXPECT_EQ(RunStartup(seams), StartupResult::Running) << scripted.messages().join(QLatin1Char('\n')).toStdString();
        // The keys asked for are 1 to 600, so the count expected inside the measured work holds
        // only for a file whose containers are numbered that way without gaps.
        QList<qint32> keys;
        for (qint32 key = 1; key <= kContainers; ++key)
            keys << key;
        // Stays 0 when the start left no open connection; the test checks that the count is above
        // 0, so two failed starts do not pass as equal.
        qint64 steps = 0;
        if (objConnection() && objConnection()->isOpen())
            steps = SqliteStepsOf([&keys] { EXPECT_EQ(LoadWastePackages(keys, true).size(), kContainers); });
        RunShutdown();
        return steps;
    }

    static constexpr int kContainers = 600;
};

// The names of the tables and other objects of SQLite's statistics in a file.
QStringList statisticsObjectsOf(const QString& path)
{
    const SchemaConnection db(path, SchemaConnection::Access::ReadOnly);
    // The pattern takes in sqlite_stat1 and the sampled sqlite_stat4 alike, so a table of either
    // kind left behind shows up.
    const RowArray rows = SelectRows(db.database(), QStringLiteral("SELECT name FROM sqlite_master WHERE name LIKE 'sqlite_stat%'"));
    QStringList names;
    for (int row = 0; rows.isDimensioned() && row < rows.rowCount(); ++row)
        names << rows.at(0, row).stringValue();
    return names;
}

} // namespace

// The statistics SQLite plans every statement from are the file's own, which the program never
// writes: they are dropped as the file is taken in, so that the containers load by the plans of
// a file without them, reading as many rows, whatever the statistics claimed.
TEST_P(StartWithStatisticsOfItsOwn, AreDroppedAndTheContainersLoadAsWithoutThem)
{
    const StatisticsCase& param = GetParam();
    const QString path = folder.dataDbPath();
    RunSqlOnFile(path, QStringList{QStringLiteral("INSERT INTO tblDbVersion (Major, Minor, Revision) VALUES (%1)").arg(QString::fromLatin1(param.version))}
                           + GeneratedContainersSql(kContainers));
    // Copied before the statistics are added, so the two files differ in nothing else and a
    // difference in steps can come only from them.
    const QString plain = folder.filePath(QStringLiteral("plain.mdb"));
    ASSERT_TRUE(QFile::copy(path, plain));
    RunSqlOnFile(path, param.statistics);
    // Makes sure that there is something to drop; otherwise the comparison below would pass
    // without testing anything.
    ASSERT_FALSE(statisticsObjectsOf(path).isEmpty());

    CoreFixtures::writeIniNaming(plain);
    const qint64 withoutStatistics = stepsToLoadEveryContainer();
    CoreFixtures::writeIniNaming(path);
    const qint64 afterStatistics = stepsToLoadEveryContainer();

    // Steps are compared rather than time because the same plan over the same rows takes the same
    // number, which allows an exact match.
    EXPECT_EQ(afterStatistics, withoutStatistics);
    EXPECT_GT(withoutStatistics, 0);
    EXPECT_TRUE(statisticsObjectsOf(path).isEmpty());
    EXPECT_TRUE(LogFileLines().contains(QStringLiteral("Dropped table sqlite_stat1"))) << LogFileLines().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(OpenDatabaseConnection());
    EXPECT_EQ(GetRowsFromSql(QStringLiteral("PRAGMA integrity_check")).at(0, 0).stringValue(), QStringLiteral("ok"))
        << "the pages of the statistics are given back";
}

// Statistics of SQLite builds that sample their indexes, which this one does not read.
const QStringList kSampledStatistics{QStringLiteral("PRAGMA writable_schema = ON"),
                                     QStringLiteral("CREATE TABLE sqlite_stat4 (tbl, idx, neq, nlt, ndlt, sample)"),
                                     QStringLiteral("INSERT INTO sqlite_stat4 VALUES ('tblPackageNuclides', 'x', '1 1', '0 0', '0 0', x'00')"),
                                     QStringLiteral("PRAGMA writable_schema = RESET")};

// The claimed row counts 1, 0 and 1000000000 pull the planner in opposite directions. sqlite_stat4
// is made under writable_schema because SQLite reserves names beginning with sqlite_. The last
// case, at 6.0.99, goes through the upgrade as well, while the others already have the program's
// version.
INSTANTIATE_TEST_SUITE_P(
    Startup, StartWithStatisticsOfItsOwn,
    ::testing::Values(StatisticsCase{"every table one row and every index unique", StatisticsClaimingSql(QStringLiteral("1")), "6, 1, 6"},
                      StatisticsCase{"every table empty", StatisticsClaimingSql(QStringLiteral("0")), "6, 1, 6"},
                      StatisticsCase{"every index useless on a billion rows", StatisticsClaimingSql(QStringLiteral("1000000000")),
                                     "6, 1, 6"},
                      StatisticsCase{"sampled besides", StatisticsClaimingSql(QStringLiteral("1")) + kSampledStatistics, "6, 1, 6"},
                      StatisticsCase{"older, upgraded", StatisticsClaimingSql(QStringLiteral("1")), "6, 0, 99"}),
    caseName<StatisticsCase>);

namespace {

// Outside WAL mode an exclusive transaction shuts other connections out from reading too, so the
// start cannot even read the file's version.
const char* const kForeignWrite = "BEGIN EXCLUSIVE";

// The default activity is the wording for a program that writes; a caller whose hold is of another
// kind passes its own.
QString inUseMessage(const QString& path, const char* activity = "changing")
{
    return InUseMessage(path, QStringLiteral("to choose another database"), activity);
}

} // namespace

// Runs the start once per answer against a file held exclusively. Retry must end with the file
// taken in, Cancel with Switch Database, and in both cases one box is shown, naming the file and
// offering the two buttons.
TEST(StartWithDatabaseInUse, NamesTheFileAndOffersToTryAgainOrToChooseAnother)
{
    SetProgramVersion({6, 1, 6, QStringLiteral("Date: 06/13/2020")});
    const ShortBusyTimeout shortWait;
    for (const MsgResult answer : {MsgResult::Retry, MsgResult::Cancel}) {
        DataDbFixture folder;
        const QString path = folder.dataDbPath();
        CoreFixtures::writeIniNaming(path);
        ForeignTransaction writer(path, kForeignWrite);
        ActingUi scripted;
        ScriptedUi::Install install(scripted);
        // Retry can end in Running only if the hold is over by the next attempt, which is why the
        // scripted window is given the transaction along with the answer.
        scripted.answerWhileHeld(writer, answer);
        int switches = 0;
        StartupSeams seams;
        seams.switchDatabase = [&switches] { ++switches; };

        EXPECT_EQ(RunStartup(seams), answer == MsgResult::Retry ? StartupResult::Running : StartupResult::NoValidDatabase);
        ASSERT_EQ(scripted.shown().size(), 1);
        const ScriptedUi::Shown& box = scripted.shown().first();
        EXPECT_EQ(box.text, inUseMessage(path));
        EXPECT_EQ(box.buttons, MsgButtons::RetryCancel);
        EXPECT_EQ(switches, answer == MsgResult::Retry ? 0 : 1) << "Cancel goes on to Switch Database";
        RunShutdown();
        objOptions.reset();
    }
}

// Meets the conflict later than the test above, in the upgrade rather than the opening. Two kinds
// of hold times two answers make four rounds; after Cancel the file must be unchanged, after Retry
// it must be current.
TEST(UpgradeWithDatabaseInUse, WaitsForNoWorkAndOffersToTryAgainOrToChooseAnother)
{
    SetProgramVersion({6, 1, 6, QStringLiteral("Date: 06/13/2020")});
    // Set by hand, since a plain TEST has no SetUp, and put back at the end so that later tests do
    // not get this hook.
    schemaHooks().upgradeDatabase = [] { UpgradeDatabase(objOptions->VsMDB()); };
    const ShortBusyTimeout shortWait;
    // Another program reads, or writes, while the file can still be opened and its version read.
    for (const OtherProgramHold& other : {kOtherProgramHolds[2], kOtherProgramHolds[1]}) {
        for (const MsgResult answer : {MsgResult::Retry, MsgResult::Cancel}) {
            SCOPED_TRACE(std::string(other.name) + (answer == MsgResult::Retry ? " Retry" : " Cancel"));
            DataDbFixture folder;
            const QString path = folder.dataDbPath();
            RunSqlOnFile(path, {QStringLiteral("UPDATE tblDbVersion SET Major = 6, Minor = 0, Revision = 99")});
            CoreFixtures::writeIniNaming(path);
            const QByteArray before = ReadFileBytes(path);
            ForeignTransaction held(path, other.statements);
            ActingUi scripted;
            ScriptedUi::Install install(scripted);
            scripted.answerWhileHeld(held, answer);
            int switches = 0;
            StartupSeams seams;
            seams.switchDatabase = [&switches] { ++switches; };

            EXPECT_EQ(RunStartup(seams), answer == MsgResult::Retry ? StartupResult::Running : StartupResult::NoValidDatabase);
            EXPECT_EQ(scripted.messages(), QStringList{inUseMessage(path, other.activity)});
            ASSERT_EQ(scripted.shown().size(), 1);
            EXPECT_EQ(scripted.shown().first().buttons, MsgButtons::RetryCancel);
            EXPECT_EQ(switches, answer == MsgResult::Retry ? 0 : 1) << "Cancel goes on to Switch Database";
            // "Database" is the answer for a file older than the program: after Cancel it still
            // bears 6.0.99.
            EXPECT_EQ(CheckDatabaseVersion(), answer == MsgResult::Retry ? QStringLiteral("Current") : QStringLiteral("Database"));
            RunShutdown();
            // Compared for Cancel alone, because a successful Retry has upgraded the file.
            if (answer == MsgResult::Cancel)
                EXPECT_TRUE(ReadFileBytes(path) == before) << "nothing was upgraded";
            held.finish();
            objOptions.reset();
        }
    }
    schemaHooks() = SchemaHooks();
}

TEST(DataDatabaseRecords, AreCountedOnlyWhereBothTablesAreTables)
{
    DataDbFixture folder;
    const QString path = folder.dataDbPath();
    // A fresh file gives text with both counts, so std::nullopt further down comes from the view
    // and not from the file as such.
    EXPECT_EQ(DataDatabaseRecords(path), QStringLiteral("Containers: 0\nManifests: 0"));
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // Foreign keys are switched off because DROP TABLE otherwise deletes the rows first and checks
    // the tables that refer to them.
    const QString endlessView = QStringLiteral("PRAGMA foreign_keys = OFF; DROP TABLE tblWastePackages; CREATE VIEW tblWastePackages AS ")
        + kEndlessRows + QStringLiteral("SELECT i FROM n;");
    ASSERT_EQ(sqlite3_exec(db, endlessView.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    // Counting the view's rows would not end, so the answer must come from the schema.
    EXPECT_EQ(DataDatabaseRecords(path), std::nullopt);
}

// A virtual table passes for an ordinary one by neither its statement nor its root page.
TEST(DataDatabaseRecords, AreNotCountedInAVirtualTableHoweverItIsWritten)
{
    // The first form puts a comment between CREATE and VIRTUAL, so a search for the two words side
    // by side misses it. The second writes a root page of 2 into the schema, where a virtual table
    // has 0 or NULL, so that by that number it looks like an ordinary table.
    for (const char* tableStatement : {"CREATE/**/VIRTUAL TABLE tblManifests USING fts4(ManifestKey)",
                                       "CREATE VIRTUAL TABLE tblManifests USING fts4(ManifestKey); PRAGMA writable_schema = ON; "
                                       "UPDATE sqlite_master SET rootpage = 2 WHERE name = 'tblManifests'"}) {
        SCOPED_TRACE(tableStatement);
        DataDbFixture folder;
        const QString path = folder.dataDbPath();
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        const QString statements = QStringLiteral("PRAGMA foreign_keys = OFF; DROP TABLE tblManifests; ") + QLatin1String(tableStatement);
        ASSERT_EQ(sqlite3_exec(db, statements.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        EXPECT_EQ(DataDatabaseRecords(path), std::nullopt);
    }
}

TEST(DataDatabaseRecords, AreNotCountedInAFileOfMoreSchemaObjectsThanAnyDataDatabase)
{
    DataDbFixture folder;
    const QString path = folder.dataDbPath();
    RunSqlOnFile(path, ViewsFillingSchemaTo(5001));
    EXPECT_EQ(DataDatabaseRecords(path), std::nullopt);
}
