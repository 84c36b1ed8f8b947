/*
 * Checks the layer that opens the data database and runs SQL on it: the log of an opening, refused
 * files, bound values, transactions, lists of keys, kept statements, the data version and LIKE
 * patterns. Tests work through free functions on one shared connection, so a test that needs data
 * calls OpenDatabaseConnection first and then writes and reads back through the same connection.
 * The path comes from objOptions, which a test may point at another file before opening again.
 * Results arrive as a RowArray, addressed by column and then row, that is not dimensioned when a
 * query finds nothing.
 */
#include "support/CoreFixtures.h"

#include "core/Database.h"
#include "core/Version.h"
#include "core/Log.h"
#include "core/SqlLike.h"
#include "core/cOptions.h"
#include "platform/error/VsError.h"

#include "support/QStringPrinter.h"
#include "support/TestFolder.h"

#include <QSqlDatabase>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives a test a log, options and a hand-made file stamped 6.1.6, but leaves the connection
// closed, because some tests choose another file or set the program's version before opening.
class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartLogFile();
        objOptions = std::make_unique<cOptions>();
        dataPath = folder.filePath(QStringLiteral("VsData.mdb"));
        CoreFixtures::makeDataDatabase(dataPath, 6, 1, 6);
        objOptions->setVsMDB(dataPath);
    }
    void TearDown() override
    {
        // The plain close throws on a closed connection, and some tests end with it closed or
        // never opened. Closing comes before the options and the folder with the file go.
        CloseDatabaseConnectionIfOpen();
        objOptions.reset();
    }
    // Opens the shared connection on manifests M1 to M<count>, keyed 1 to count.
    void openWithManifests(int count)
    {
        ASSERT_TRUE(OpenDatabaseConnection());
        // One transaction for all the rows saves a commit for each insert. In the fresh file
        // AUTOINCREMENT starts at 1, so M7 gets key 7.
        BeginTransaction();
        for (int n = 1; n <= count; ++n)
            ExecuteSql(QStringLiteral("INSERT INTO tblManifests (ManifestNumber) VALUES (?)"), {Value(QStringLiteral("M%1").arg(n))});
        CommitTransaction();
    }

    TestFolder folder;
    QString dataPath;
};

} // namespace

// The second open closes the connection of the first, which adds the step numbered 3. The log is
// compared whole, so the line about remade tables must appear once: the second open finds them as
// the program writes them.
TEST_F(DatabaseTest, CleanOpenLogsTheNumberedStepsAndAReopenAddsTheClose)
{
    SetProgramVersion({6, 1, 6, QString()});   // the file's own stamp
    ASSERT_TRUE(OpenDatabaseConnection());
    ASSERT_TRUE(OpenDatabaseConnection());
    EXPECT_EQ(LogFileLines(),
              (QStringList{"Started log file",
                           "1-Error Number:  0", "2-Error Number:  0", "2-Error desc: ", "4-Error Number:  0",
                           "5s-Error Number:  0",
                           // The hand-made tables once, made as the program writes them.
                           "Tables that held what Vessimar does not write were made anew: tblDbVersion, tblWastePackages, tblManifests",
                           "1-Error Number:  0", "2-Error Number:  0", "2-Error desc: ", "3-Error Number:  0",
                           "4-Error Number:  0", "5s-Error Number:  0"}));
}

TEST_F(DatabaseTest, OpenFailuresReturnFalse)
{
    struct Case {
        const char* name;
        QByteArray content;   // empty: the file is not created
        bool logsErrorBlock;
    };
    const QList<Case> cases{
        {"missing.mdb", QByteArray(), true},
        {"notes.mdb", QByteArray("this is not a database at all, just some text\r\n").repeated(100), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLogFile();
        const QString path = c.content.isEmpty() ? folder.filePath(QString::fromLatin1(c.name))
                                                 : folder.writeFile(QString::fromLatin1(c.name), c.content);
        objOptions->setVsMDB(path);
        EXPECT_FALSE(OpenDatabaseConnection());
        const QStringList log = LogFileLines();
        EXPECT_TRUE(log.contains(QStringLiteral("An error occured while opening the connection")));
        EXPECT_TRUE(log.contains(QStringLiteral("Database: ") + path));
        // SQLite creates a missing file when it opens one for writing, so the case without content
        // also checks that nothing was left at the path.
        EXPECT_FALSE(QFile::exists(path) && c.content.isEmpty()) << "opening must not create the file";
    }
}

// This file does not exist either, yet unlike missing.mdb above it leaves no error block in the
// log: the refusal comes from the name, before any attempt to open.
TEST_F(DatabaseTest, StructureDatabaseIsNotADataDatabase)
{
    objOptions->setVsMDB(folder.filePath(QStringLiteral("VsStructure.mdb")));
    EXPECT_FALSE(OpenDatabaseConnection());
    EXPECT_FALSE(LogFileLines().contains(QStringLiteral("An error occured while opening the connection")));
}

// Both names exist, but as views, and the first has no last row: the check has to go by the kind
// of object and not by reading from it.
TEST_F(DatabaseTest, ViewsInPlaceOfTheTablesAreNoDataDatabase)
{
    const QString path = folder.filePath(QStringLiteral("views.mdb"));
    RunSqlOnFile(path, {QStringLiteral("CREATE VIEW tblWastePackages AS WITH RECURSIVE n(i) AS "
                                       "(SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n"),
                        QStringLiteral("CREATE VIEW tblManifests AS SELECT 1 AS ManifestKey")});
    objOptions->setVsMDB(path);
    EXPECT_FALSE(OpenDatabaseConnection());
}

TEST_F(DatabaseTest, QueryHelpersBindByPositionAndKeepKinds)
{
    ASSERT_TRUE(OpenDatabaseConnection());
    EXPECT_EQ(ExecuteSql(QStringLiteral("INSERT INTO tblWastePackages (PackageNumber, ShipDate, ViewOnly, WeightLbs) "
                                        "VALUES (p_1, p_2, p_3, p_4)"),
                         {Value("P-1"), Value(QDate(2020, 6, 13)), Value(true), Value(12.5)}),
              1);
    EXPECT_EQ(ExecuteSql(QStringLiteral("INSERT INTO tblWastePackages (PackageNumber, ShipDate, ViewOnly, WeightLbs) "
                                        "VALUES (?, ?, ?, ?)"),
                         {Value("it's 'p_0'"), Value::null(), Value(false), Value::null()}),
              1);

    // Here p_0 takes the first value, as p_1 did in the insert above: values go by order of
    // appearance, and the number in the name plays no part.
    const RowArray rows = QueryRows(
        QStringLiteral("SELECT PackageNumber, ShipDate, ViewOnly, WeightLbs, PackageKey FROM tblWastePackages "
                       "WHERE PackageKey > p_0 ORDER BY PackageKey"),
        {Value(0)});
    ASSERT_EQ(rows.rowCount(), 2);
    ASSERT_EQ(rows.columnCount(), 5);
    EXPECT_EQ(rows(0, 0), Value("P-1"));
    // SQLite has no storage class for dates or booleans, so getting these kinds back shows that
    // the reading side restores them.
    EXPECT_EQ(rows(1, 0), Value(QDate(2020, 6, 13)));
    EXPECT_EQ(rows(2, 0), Value(true));
    EXPECT_EQ(rows(3, 0), Value(12.5));
    EXPECT_EQ(rows(4, 0), Value(1));
    EXPECT_EQ(rows(0, 1), Value("it's 'p_0'")) << "placeholders inside literals are text";
    EXPECT_TRUE(rows(1, 1).isNull());
    EXPECT_EQ(rows(2, 1), Value(false));

    EXPECT_EQ(ExecuteSql(QStringLiteral("UPDATE tblWastePackages SET WeightLbs = 1")), 2);
    EXPECT_FALSE(QueryRows(QStringLiteral("SELECT * FROM tblWastePackages WHERE PackageNumber = ?"), {Value("none")})
                     .isDimensioned());
    EXPECT_FALSE(GetRowsFromSql(QStringLiteral("SELECT * FROM tblManifests")).isDimensioned());
    EXPECT_TRUE(GetRowsFromSql(QStringLiteral("SELECT 1")).isDimensioned());
}

// In the cases here text becomes a date when it has the full form yyyy-MM-dd, alone or followed by
// a space or T and hh:mm:ss, and the date and time exist. 2020-06-13 reads as midnight of that
// day, while 2020-02-30 and 24:00:00 come back as the text that was stored.
TEST_F(DatabaseTest, StoredDatesReadAsDatesAndOtherTextStaysText)
{
    ASSERT_TRUE(OpenDatabaseConnection());
    const struct {
        const char* stored;
        QDateTime date;   // invalid: read back as the text itself
    } cases[] = {
        {"2020-06-13", QDateTime(QDate(2020, 6, 13), QTime(0, 0))},
        {"2020-06-13 14:05:09", QDateTime(QDate(2020, 6, 13), QTime(14, 5, 9))},
        {"2020-06-13T23:59:59", QDateTime(QDate(2020, 6, 13), QTime(23, 59, 59))},
        {"2020-6-13", {}},
        {"2020/06/13", {}},
        {"2020-02-30", {}},
        {"2020-06-13 24:00:00", {}},
        {"2020-06-13 14:05", {}},
        {"2020-06-13x14:05:09", {}},
        {"13/06/2020", {}},
    };
    for (const auto& c : cases) {
        ExecuteSql(QStringLiteral("DELETE FROM tblWastePackages"));
        ExecuteSql(QStringLiteral("INSERT INTO tblWastePackages (PackageNumber, ShipDate) VALUES ('P', ?)"),
                   {Value(QString::fromLatin1(c.stored))});
        const Value read = QueryRows(QStringLiteral("SELECT ShipDate FROM tblWastePackages")).at(0, 0);
        EXPECT_EQ(read, c.date.isValid() ? Value(c.date) : Value(QString::fromLatin1(c.stored))) << c.stored;
    }
}

// Were the value pasted into the statement, its quote would end the literal and the rest would
// drop the table. Reading it back unchanged shows both that it was bound and that the table still
// stands.
TEST_F(DatabaseTest, ValuesNeverBecomeSqlText)
{
    ASSERT_TRUE(OpenDatabaseConnection());
    const Value hostile("x'); DROP TABLE tblManifests; --");
    ExecuteSql(QStringLiteral("INSERT INTO tblManifests (ManifestNumber) VALUES (?)"), {hostile});
    const RowArray rows = GetRowsFromSql(QStringLiteral("SELECT ManifestNumber FROM tblManifests"));
    ASSERT_TRUE(rows.isDimensioned());
    EXPECT_EQ(rows(0, 0), hostile);
}

TEST_F(DatabaseTest, ErrorsReachTheCaller)
{
    ASSERT_TRUE(OpenDatabaseConnection());
    // One placeholder without a value, then one value without a placeholder: a mismatch in either
    // direction raises an error instead of binding NULL or ignoring the surplus.
    EXPECT_THROW(QueryRows(QStringLiteral("SELECT * FROM tblManifests WHERE ManifestKey = ?")), VsError);
    EXPECT_THROW(ExecuteSql(QStringLiteral("DELETE FROM tblManifests"), {Value(1)}), VsError);
    EXPECT_THROW(GetRowsFromSql(QStringLiteral("SELECT * FROM tblNothing")), VsError);
    EXPECT_THROW(ExecuteSql(QStringLiteral(" -- nothing but a comment")), VsError) << "an empty statement";
    CloseDatabaseConnection();
    EXPECT_THROW(CloseDatabaseConnection(), VsError);
    EXPECT_THROW(ExecuteSql(QStringLiteral("DELETE FROM tblManifests")), VsError);
    EXPECT_THROW(GetRowsFromSql(QStringLiteral("SELECT 1")), VsError);
}

// Changes run on SQLite's own handle: each kind binds as Qt bound it, a refusal names its
// statement and leaves the statement usable, and nothing kept stops the connection closing.
TEST_F(DatabaseTest, ChangesBindEachKindAsBeforeAndKeepNoStatementPastTheClose)
{
    ASSERT_TRUE(OpenDatabaseConnection());
    // v has no declared type, so SQLite converts nothing and typeof shows the kind that was bound.
    // UNIQUE serves the refusal below; NULLs do not count as duplicates, so the three null cases
    // fit side by side.
    ExecuteSql(QStringLiteral("CREATE TABLE tblBindProbe (k INTEGER PRIMARY KEY, v, UNIQUE (v))"));
    const QString insert = QStringLiteral("INSERT INTO tblBindProbe (v) VALUES (?)");
    // A null QString is stored as NULL, an empty one as text of length 0. The shift by 40 gives
    // 1099511627776, beyond 32 bits, and so checks that the whole 64-bit value is bound.
    const struct {
        Value bound;
        const char* storedType;
        const char* storedText;
    } cases[] = {
        {Value(), "null", nullptr},
        {Value::null(), "null", nullptr},
        {Value(QString()), "null", nullptr},
        {Value(QStringLiteral("")), "text", ""},
        {Value(QStringLiteral("caf\u00e9 \u20ac")), "text", "caf\u00e9 \u20ac"},
        {Value(true), "integer", "1"},
        {Value(false), "integer", "0"},
        {Value(qint64(1) << 40), "integer", "1099511627776"},
        {Value(2.5), "real", "2.5"},
        {Value(QDate(2026, 12, 15)), "text", "2026-12-15"},
        {Value(QDateTime(QDate(2026, 12, 15), QTime(7, 5, 9))), "text", "2026-12-15 07:05:09"},
    };
    for (const auto& c : cases) {
        const Value key = ExecuteInsert(insert, {c.bound});
        const RowArray stored = QueryRows(QStringLiteral("SELECT typeof(v), CAST(v AS TEXT) FROM tblBindProbe WHERE k = ?"), {key});
        ASSERT_TRUE(stored.isDimensioned());
        EXPECT_EQ(stored.at(0, 0), Value(QString::fromLatin1(c.storedType))) << c.storedType;
        EXPECT_EQ(stored.at(1, 0), c.storedText ? Value(QString::fromUtf8(c.storedText)) : Value::null()) << c.storedType;
    }

    try {
        // 2.5 is already in the table from the cases above, so this insert must break the
        // constraint.
        ExecuteInsert(insert, {Value(2.5)});
        ADD_FAILURE() << "a duplicate passed the unique constraint";
    } catch (const VsError& error) {
        EXPECT_EQ(error.number(), 2067);   // SQLite's extended code for a unique constraint
        EXPECT_EQ(error.description(), QStringLiteral("UNIQUE constraint failed: tblBindProbe.v")) << "no statement for the user";
        EXPECT_EQ(error.detail(), QStringLiteral("Statement: ") + insert) << "the statement for the log";
    }
    EXPECT_EQ(ExecuteSql(insert, {Value(QStringLiteral("after the refusal"))}), 1);
    EXPECT_THROW(ExecuteSql(QStringLiteral("DELETE FROM tblBindProbe; DELETE FROM tblManifests")), VsError);

    CloseDatabaseConnection();
    EXPECT_EQ(objConnection()->database().lastError().type(), QSqlError::NoError)
        << objConnection()->database().lastError().text().toStdString();
}

TEST_F(DatabaseTest, QueryRowsOpensAClosedConnectionForOneQuery)
{
    ASSERT_TRUE(OpenDatabaseConnection());
    CloseDatabaseConnection();
    EXPECT_TRUE(QueryRows(QStringLiteral("SELECT 1")).isDimensioned());
    EXPECT_FALSE(objConnection()->isOpen());
}

// The second round shows that the rollback ended the transaction: a new one begins, commits and
// leaves M2 as the sole row.
TEST_F(DatabaseTest, RolledBackChangesLeaveNoRowAndNoKey)
{
    ASSERT_TRUE(OpenDatabaseConnection());
    BeginTransaction();
    ExecuteSql(QStringLiteral("INSERT INTO tblManifests (ManifestNumber) VALUES (?)"), {Value("M1")});
    RollbackTransaction();
    EXPECT_FALSE(GetRowsFromSql(QStringLiteral("SELECT * FROM tblManifests")).isDimensioned());

    BeginTransaction();
    ExecuteSql(QStringLiteral("INSERT INTO tblManifests (ManifestNumber) VALUES (?)"), {Value("M2")});
    CommitTransaction();
    const RowArray rows = GetRowsFromSql(QStringLiteral("SELECT ManifestKey, ManifestNumber FROM tblManifests"));
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows(1, 0), Value("M2"));
}

// A disk that fills rolls the transaction back inside SQLite. The rollback that follows has nothing
// left to undo: it raises nothing and leaves no refusal on the connection, and the next
// transaction begins and commits.
TEST_F(DatabaseTest, ATransactionThatSqliteRolledBackItselfRollsBackWithoutAnError)
{
    SetProgramVersion({6, 1, 6, QString()});   // the file's own stamp: the open makes the tables whole
    openWithManifests(1);
    // Lets the file grow by two pages. The loop below writes 100 notes of 4000 characters, 400,000
    // bytes, and two pages are at most 131,072 bytes even at SQLite's largest page size of 65,536,
    // so the limit is hit in mid-transaction.
    ExecuteSql(QStringLiteral("PRAGMA max_page_count = %1").arg(QueryRows(QStringLiteral("PRAGMA page_count")).at(0, 0).longValue() + 2));
    const QString insert = QStringLiteral("INSERT INTO tblManifests (ManifestNumber, ManifestNotes) VALUES (?, ?)");
    try {
        RunInTransaction([&] {
            for (int n = 0; n < 100; ++n)
                ExecuteSql(insert, {Value(QStringLiteral("F%1").arg(n)), Value(QString(4000, u'x'))});
        });
        ADD_FAILURE() << "the disk did not fill";
    } catch (const VsError& error) {
        EXPECT_TRUE(error.description().contains(QStringLiteral("its disk is full"))) << error.description().toStdString();
    }
    EXPECT_EQ(TransactionDepth(), 0);
    EXPECT_EQ(objConnection()->database().lastError().type(), QSqlError::NoError)
        << objConnection()->database().lastError().text().toStdString();
    ExecuteSql(QStringLiteral("PRAGMA max_page_count = 1073741823"));
    RunInTransaction([&] { ExecuteSql(insert, {Value("after"), Value()}); });
    // M1 from the start and the row just added; no F row survived.
    EXPECT_EQ(GetRowsFromSql(QStringLiteral("SELECT ManifestNumber FROM tblManifests ORDER BY ManifestKey")).rowCount(), 2);
}

// Three named placeholders and the plain one make 4. x_p_1 stays because p_1 is only the end of a
// longer name, 'p_3' because it is inside a literal, and [p_4] because it is a quoted identifier.
TEST(Placeholders, NamedPlaceholdersBecomePositional)
{
    int count = 0;
    EXPECT_EQ(NormalizePlaceholders(QStringLiteral("values (p_1,p_2, p_10) WHERE x_p_1 = 'p_3' AND [p_4] = ?"), &count),
              QStringLiteral("values (?,?, ?) WHERE x_p_1 = 'p_3' AND [p_4] = ?"));
    EXPECT_EQ(count, 4);
}

TEST_F(DatabaseTest, KeyListQueriesBindEveryKeyAcrossChunks)
{
    openWithManifests(1205);

    // More keys than SQLite binds in one statement, some missing and some twice.
    QList<Value> keys;
    // Downward, so that the chunks do not follow the key order. The first 500 keys are 1205 to
    // 706, the next 705 to 206, and the last chunk holds 205 to 1 with the three extra keys.
    for (int key = 1205; key >= 1; --key)
        keys << Value(key);
    keys << Value(99999) << Value(1000) << Value("x') OR 1=1 --");
    // %1 is where the placeholders for a chunk go. ORDER BY sorts within a chunk, and the chunks'
    // rows are then joined in turn, so the first row is M706 and the last M1000, not M1 and M1205.
    const RowArray rows = QueryRowsForKeys(
        QStringLiteral("SELECT ManifestKey, ManifestNumber FROM tblManifests WHERE ManifestKey IN (%1) ORDER BY ManifestKey"), keys);
    ASSERT_EQ(rows.columnCount(), 2);
    ASSERT_EQ(rows.rowCount(), 1205 + 1) << "key 1000 falls in two chunks; the text key matches nothing";
    EXPECT_EQ(rows(1, 0), Value("M706")) << "the first chunk holds the first 500 keys given";
    EXPECT_EQ(rows(1, rows.rowCount() - 1), Value("M1000")) << "the last chunk comes last";

    EXPECT_FALSE(QueryRowsForKeys(QStringLiteral("SELECT ManifestKey FROM tblManifests WHERE ManifestKey IN (%1)"), {})
                     .isDimensioned());
}

TEST_F(DatabaseTest, KeyListStatementsBindTheirOwnParametersBeforeEachChunk)
{
    openWithManifests(1205);

    QList<Value> keys;
    for (int key = 2; key <= 1205; ++key)
        keys << Value(key);
    keys << Value(99999);
    // The statement's own value must be bound again before the keys of each chunk. The result is
    // the sum over the chunks: keys 2 to 1205 are 1204 rows, and 99999 matches none.
    EXPECT_EQ(ExecuteSqlForKeys(QStringLiteral("UPDATE tblManifests SET ManifestNumber = ? WHERE ManifestKey IN (%1)"),
                                {Value("moved")}, keys),
              1204);
    const RowArray rows = GetRowsFromSql(
        QStringLiteral("SELECT ManifestNumber, COUNT(*) FROM tblManifests GROUP BY ManifestNumber ORDER BY ManifestNumber"));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows(0, 0), Value("M1"));
    EXPECT_EQ(rows(1, 1), Value(1204));
}

TEST_F(DatabaseTest, WorkInATransactionCommitsOrRollsBackWhole)
{
    ASSERT_TRUE(OpenDatabaseConnection());
    const QString insert = QStringLiteral("INSERT INTO tblManifests (ManifestNumber) VALUES (?)");
    RunInTransaction([&] { ExecuteSql(insert, {Value("kept")}); });
    // The first insert succeeds and the second fails on a missing table. The exception must both
    // undo the first and reach the caller.
    EXPECT_THROW(RunInTransaction([&] {
                     ExecuteSql(insert, {Value("undone")});
                     ExecuteSql(QStringLiteral("INSERT INTO tblNoSuchTable (x) VALUES (1)"));
                 }),
                 VsError);
    const RowArray rows = GetRowsFromSql(QStringLiteral("SELECT ManifestNumber FROM tblManifests"));
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows(0, 0), Value("kept"));
    EXPECT_NO_THROW(RunInTransaction([] {})) << "the failed transaction was closed, so a new one begins";
}

TEST_F(DatabaseTest, KeptStatementsBindAfreshFollowTheOpenDatabaseAndHoldNoReadOpen)
{
    openWithManifests(2);
    const QString select = QStringLiteral("SELECT ManifestNumber FROM tblManifests WHERE ManifestKey = ?");
    // The same text run twice with different values: a statement kept from the first run must drop
    // its old value.
    EXPECT_EQ(QueryRows(select, {Value(1)}).at(0, 0), Value("M1"));
    EXPECT_EQ(QueryRows(select, {Value(2)}).at(0, 0), Value("M2"));
    EXPECT_THROW(QueryRows(select), VsError) << "a kept statement still counts its parameters";

    // A read left open would lock the table against the drop and the commit.
    ExecuteSql(QStringLiteral("CREATE TABLE tblKeptProbe (x INTEGER)"));
    ExecuteSql(QStringLiteral("INSERT INTO tblKeptProbe (x) VALUES (1), (2)"));
    const QString probe = QStringLiteral("SELECT x FROM tblKeptProbe ORDER BY x");
    BeginTransaction();
    EXPECT_EQ(QueryRows(probe).rowCount(), 2);
    EXPECT_NO_THROW(ExecuteSql(QStringLiteral("DROP TABLE tblKeptProbe")));
    EXPECT_NO_THROW(CommitTransaction());
    EXPECT_THROW(QueryRows(probe), VsError);

    // Another database opened on the shared connection answers the same text with its own rows.
    const QString other = folder.filePath(QStringLiteral("Other.mdb"));
    CoreFixtures::makeDataDatabase(other, 6, 1, 6);
    // The path is changed in the options and the next open moves the shared connection there;
    // statements kept for the first file must not be used on this one.
    objOptions->setVsMDB(other);
    ASSERT_TRUE(OpenDatabaseConnection());
    ExecuteSql(QStringLiteral("INSERT INTO tblManifests (ManifestNumber) VALUES (?)"), {Value("Other")});
    EXPECT_EQ(QueryRows(select, {Value(1)}).at(0, 0), Value("Other"));
}

// Rows read at one version still stand at an equal one: every way the data can change, or
// the connection move to other data, gives a new version.
TEST_F(DatabaseTest, DataVersionChangesWithEveryWriteAndReopening)
{
    openWithManifests(1);
    const auto insert = [] { ExecuteSql(QStringLiteral("INSERT INTO tblManifests (ManifestNumber) VALUES ('M9')")); };
    struct Case {
        const char* what;
        std::function<void()> step;
        bool sameVersion;
    };
    const QList<Case> cases{
        {"a read", [] { QueryRows(QStringLiteral("SELECT * FROM tblManifests")); }, true},
        {"an insert", insert, false},
        {"an update", [] { ExecuteSql(QStringLiteral("UPDATE tblManifests SET ManifestNumber = 'M0'")); }, false},
        {"a rolled-back insert", [&] { BeginTransaction(); insert(); RollbackTransaction(); }, false},
        {"a write by another connection",
         [this] {
             QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
             other.setDatabaseName(dataPath);
             ASSERT_TRUE(other.open());
             ExecuteOn(other, QStringLiteral("INSERT INTO tblManifests (ManifestNumber) VALUES ('M8')"));
             other.close();
             // removeDatabase needs the last handle to be gone, so other is replaced by an empty
             // one first.
             other = QSqlDatabase();
             QSqlDatabase::removeDatabase(QStringLiteral("other"));
         },
         false},
        {"a reopening", [] { OpenDatabaseConnection(); }, false},
    };
    for (const Case& c : cases) {
        const DataVersion before = DataVersion::current();
        c.step();
        EXPECT_EQ(DataVersion::current() == before, c.sameVersion) << c.what;
    }

    BeginTransaction();
    // Inside a transaction a version does not even equal the next one read, so nothing read there
    // can be reused later.
    EXPECT_FALSE(DataVersion::current() == DataVersion::current()) << "a rollback may take back what was read";
    RollbackTransaction();
    CloseDatabaseConnection();
    EXPECT_FALSE(DataVersion::current() == DataVersion::current()) << "a closed connection reads nothing";
}

// The search of the maintenance windows picks rows as the database's LIKE does.
TEST_F(DatabaseTest, SqlLikeAnswersAsTheDatabase)
{
    ASSERT_TRUE(OpenDatabaseConnection());
    // Some pairs turn on SQLite's own rules: it ignores case for ASCII letters alone, so Édition
    // does not match édition%, and _ takes one whole character, so the emoji counts once although
    // QString holds it as two units. The run of 30 zeros against eight %0 and a missing 1 would
    // take very long if every split were tried.
    const QList<std::pair<QString, QString>> cases{
        {"Generator 12", "gen%"}, {"Generator 12", "GENERATOR 1%"}, {"Generator 12", "Generator 2%"}, {"Gen", "Generator%"},
        {"", "%"}, {"", ""}, {"abc", "abc"}, {"abc", "ab"}, {"abc", "a_c%"}, {"ac", "a_c%"}, {"a_c", "a_c"},
        {"50% off", "50%%"}, {"50 off", "5%f%"}, {"xyz", "%z"}, {"xyz", "%y%"}, {"xy", "x%_%_"}, {"xyz", "x%_%_"},
        {"Édition", "édition%"}, {"édition", "édition%"}, {"Straße", "STRASSE%"}, {"ärger", "_rger"},
        {"\U0001F600 grin", "_ grin%"}, {"\U0001F600 grin", "\U0001F600%"}, {"[bracket]", "[b%"}, {"new\nline", "new_l%"},
        // Where a later '%' fails on every rest of the text, no earlier one is tried further.
        {QString(30, u'0'), QStringLiteral("%0").repeated(8) + "%1%"}, {"0000001", "%0%0%1"}, {"ab", "%a%b%_"},
        {"abc", "%b_"}, {"aXbXc", "%b%d%"}, {"abab", "%a%b"}, {"abba", "%b%_b%"}};
    for (const auto& [text, pattern] : cases) {
        // LIKE yields 1 or 0. The database's own answer is the expected value, so the matcher is
        // held to what SQLite does and not to a list kept by hand.
        const bool database = QueryRows(QStringLiteral("SELECT ? LIKE ?"), {Value(text), Value(pattern)}).at(0, 0).longValue() == 1;
        EXPECT_EQ(SqlLikePattern(pattern).matches(text), database) << text.toStdString() << " LIKE " << pattern.toStdString();
    }
}
