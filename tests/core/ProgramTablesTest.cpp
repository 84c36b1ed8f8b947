// Data databases whose program tables were changed by hand, met at start-up and through Switch
// Database with the program's own upgrade: a file that is opened keeps every value of every
// column and none of its own code runs in the program's writes; a file that is refused keeps
// every byte.
#include "support/CoreFixtures.h"

#include "core/Database.h"
#include "core/DatabaseCommands.h"
#include "core/SchemaHooks.h"
#include "core/Startup.h"
#include "core/Version.h"
#include "core/clsLocks.h"
#include "core/cOptions.h"
#include "platform/ui/ScriptedUi.h"
#include "schema/UpgradeDatabase.h"

#include "support/DataDbFixture.h"
#include "support/QStringPrinter.h"

#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

// Current is stamped 6.1.6, the same version that SetUp gives the program. Older is stamped
// 6.0.99, so the upgrade has to run before the file can be used.
enum class HandedOverStamp { Current, Older };
enum class HandedOverRoad { Startup, SwitchDatabase };

// A database as it is handed to the program: the statements run on a new data database after its
// version is stamped, and opened says whether the program should accept the result.
struct HandedOverShape {
    // Also becomes part of the test's name, so it has to stay distinct from the others once all
    // but letters and digits is replaced.
    const char* name;
    HandedOverStamp stamp;
    QStringList statements;
    const char* table;   // whose every value is compared
    // False means that the file must be refused and left byte for byte as it was; the comparison
    // of values is then skipped.
    bool opened;
};

// Containers and manifests; a manifest's key is a container's too, so that a cascade from one
// to the other would show.
const QStringList kHandedOverRows{
    QStringLiteral("INSERT INTO tblWastePackages (PackageKey, PackageNumber, Location, PhysicalForm) VALUES "
                   "(1, 'C-1', 'Bay 1', 'Solid'), (2, 'C-2', NULL, 'Liquid'), (7, 'c-7', 'Bay ''7''', '')"),
    QStringLiteral("INSERT INTO tblManifests (ManifestKey, ManifestNumber) VALUES (1, 'M-1'), (7, 'M-7')"),
};

// The columns go into the middle of the statement as they are, so they need no comma at the end. A
// line comment in them has to finish with a newline, or it would swallow the rest of the
// definition. PackageNumber, Location and PhysicalForm must be among them, because the rows
// inserted later name them.
QString containerTableOf(const QString& columns)
{
    return QStringLiteral("CREATE TABLE tblWastePackages (PackageKey INTEGER PRIMARY KEY AUTOINCREMENT, ") + columns
        + QStringLiteral(", GenKey INTEGER, ManifestKey INTEGER)");
}

// Replaces only the containers' table; the manifests go into the table that the new database
// already has. Shapes that change both tables take the two inserts one at a time instead, to set
// their order.
QStringList containersDefinedAs(const QString& columns)
{
    return QStringList{QStringLiteral("DROP TABLE tblWastePackages"), containerTableOf(columns)} + kHandedOverRows;
}

// Every value of a table by column, each quoted as SQLite quotes it, in the order of the rows'
// keys; read without the program's settings, so nothing of the file is left out.
QMap<QString, QStringList> everyValueOf(const QString& path, const QString& table)
{
    QMap<QString, QStringList> values;
    sqlite3* db = nullptr;
    // Opens the file with SQLite itself, read-only, so that looking at it cannot alter the bytes
    // compared later.
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QStringList columns;
    sqlite3_stmt* info = nullptr;
    sqlite3_prepare_v2(db, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table).toUtf8().constData(), -1, &info, nullptr);
    while (sqlite3_step(info) == SQLITE_ROW)
        columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
    sqlite3_finalize(info);
    for (const QString& column : columns) {
        sqlite3_stmt* rows = nullptr;
        // quote() keeps the kinds of value apart: NULL, an empty text '', the number 7, the text
        // '7' and the blob X'07' all come out differently. A changed type is therefore noticed as
        // well as a changed value.
        sqlite3_prepare_v2(db, QStringLiteral("SELECT quote(\"%1\") FROM \"%2\" ORDER BY rowid").arg(column, table).toUtf8().constData(), -1,
                           &rows, nullptr);
        // Keyed in small letters, so a column that only gets another spelling in the upgrade is
        // still found. The entry is made even when the table has no rows.
        QStringList& kept = values[column.toLower()];
        while (sqlite3_step(rows) == SQLITE_ROW)
            kept << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)));
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return values;
}

// Counts through the program's own connection, so a database must be open. The table name is
// joined into the SQL and has to be a fixed one.
qint64 rowsIn(const QString& table)
{
    return GetRowsFromSql(QStringLiteral("SELECT count(*) FROM ") + table).at(0, 0).longValue();
}

// Runs one shape by one road. The hooks and objOptions are global, so they are set for the test
// and put back afterwards.
class ProgramTablesOnEveryRoad : public ::testing::TestWithParam<std::tuple<HandedOverShape, HandedOverRoad>>
{
protected:
    void SetUp() override
    {
        SetProgramVersion({6, 1, 6, QStringLiteral("Date: 06/13/2020")});
        // The path is looked up when the upgrade runs, not here: objOptions is filled only later,
        // and Switch Database changes which file is meant.
        schemaHooks().upgradeDatabase = [] { UpgradeDatabase(objOptions->VsMDB()); };
    }
    // Shuts down while the options still exist, then clears them and the hooks, so that the next
    // test does not inherit this file or this upgrade.
    void TearDown() override
    {
        RunShutdown();
        objOptions.reset();
        schemaHooks() = SchemaHooks();
    }

    // Takes the file in on the road; true when it is the database open afterwards.
    bool takeIn(const QString& path, HandedOverRoad road)
    {
        // At start-up the ini names the file under test directly, and the result of RunStartup
        // tells whether it was accepted.
        if (road == HandedOverRoad::Startup) {
            CoreFixtures::writeIniNaming(path);
            StartupSeams seams;
            // If start-up turns to choosing another database, nothing happens, so no other file
            // can take the place of the one under test.
            seams.switchDatabase = [] {};
            return RunStartup(seams) == StartupResult::Running;
        }
        // The other road starts from a sound database that is already open. The ini has to be
        // written before Load reads it.
        CoreFixtures::writeIniNaming(folder.dataDbPath());
        objOptions = std::make_unique<cOptions>();
        objOptions->Load();
        EXPECT_TRUE(OpenDatabaseConnection());
        // The answer has to be waiting before the command runs, since the command asks for the
        // file while it works.
        scripted.answer(path.toUtf8().constData());
        DatabaseCommands({{}, {}, {}, {}}).SwitchDatabase();
        // Judged by which file is open afterwards, because a refusal leaves the path different
        // from the one asked for.
        return CoreFixtures::openDataPath() == path;
    }

    DataDbFixture folder;
    ScriptedUi scripted;
    // Declared after scripted, so it is built from a finished object and is destroyed before it.
    ScriptedUi::Install install{scripted};
};

} // namespace

// Takes a changed file in and then splits: a refused file is compared by bytes and the test ends,
// while an opened one is compared by values and then written to, so that its own defaults and
// cascades would show if they ran.
TEST_P(ProgramTablesOnEveryRoad, AnOpenedFileKeepsEveryValueAndARefusedOneEveryByte)
{
    const auto& [shape, road] = GetParam();
    const QString path = NewDataDatabase(folder, QStringLiteral("handed-over.mdb"));
    // Made as another program would make it, which enforces no relation.
    RunSqlOnFile(path, QStringList{QStringLiteral("PRAGMA foreign_keys = OFF"),
                                   shape.stamp == HandedOverStamp::Older ? QStringLiteral("UPDATE tblDbVersion SET Major = 6, Minor = 0, Revision = 99")
                                                                         : QStringLiteral("UPDATE tblDbVersion SET Major = 6, Minor = 1, Revision = 6")}
                           + shape.statements);
    const QString table = QString::fromLatin1(shape.table);
    // Both records are taken after the shape's statements and before the program sees the file;
    // later there would be nothing untouched to compare with.
    const QMap<QString, QStringList> before = everyValueOf(path, table);
    const QByteArray bytes = ReadFileBytes(path);

    ASSERT_EQ(takeIn(path, road), shape.opened) << scripted.messages().join(QLatin1Char('\n')).toStdString();
    if (!shape.opened) {
        // Compared inside EXPECT_TRUE so that a failure prints the short message and not two whole
        // files.
        EXPECT_TRUE(ReadFileBytes(path) == bytes) << "a refused file keeps every byte";
        return;
    }
    // An older file must have been brought up to date by now, and a current one must have stayed
    // so.
    EXPECT_EQ(CheckDatabaseVersion(), QStringLiteral("Current"));
    const QMap<QString, QStringList> after = everyValueOf(path, table);
    // Goes through the columns that were there before, so the upgrade may add new ones. A column
    // that went missing gives an empty list and fails if it had rows.
    for (auto column = before.cbegin(); column != before.cend(); ++column)
        EXPECT_EQ(after.value(column.key()), column.value()) << "column " << column.key().toStdString();

    // The program's writes compute nothing of the file's: no default, no cascade.
    const qint64 size = QFileInfo(path).size();
    const qint64 containers = rowsIn(QStringLiteral("tblWastePackages"));
    const qint64 manifests = rowsIn(QStringLiteral("tblManifests"));
    // Leaves out Extra, Location and PhysicalForm. SQLite would normally compute the defaults of
    // omitted columns, and with the uncomputable default this insert would then fail.
    ExecuteSql(QStringLiteral("INSERT INTO tblWastePackages (PackageNumber, ManifestKey) VALUES ('NEW-1', 1)"));
    const qint32 key = qint32(GetRowsFromSql(QStringLiteral("SELECT PackageKey FROM tblWastePackages WHERE PackageNumber = 'NEW-1'"))
                                  .at(0, 0)
                                  .longValue());
    // Locking and unlocking write to tblLocks, which brings in the shape with a huge default
    // there. In the shape where containers cascade from locks, an unlock would take the new
    // container along if the cascade were alive.
    EXPECT_TRUE(clsLocks().LockRec(QStringLiteral("tblWastePackages"), key, 1).Success);
    EXPECT_TRUE(clsLocks().UnlockRec(QStringLiteral("tblWastePackages"), key, 1).Success);
    EXPECT_EQ(rowsIn(QStringLiteral("tblWastePackages")), containers + 1) << "an unlock deletes no container";
    // Removes the new container and number 7: from three containers it went to four and now to
    // two. Key 7 also belongs to a manifest, which a live cascade from containers to manifests
    // would delete as well.
    ExecuteSql(QStringLiteral("DELETE FROM tblWastePackages WHERE PackageKey IN (?, 7)"), {key});
    EXPECT_EQ(rowsIn(QStringLiteral("tblWastePackages")), containers - 1);
    EXPECT_EQ(rowsIn(QStringLiteral("tblManifests")), manifests) << "a deleted container deletes no manifest";
    // A computed default of the chained kind would store about a hundred million characters in a
    // row, far beyond the one megabyte allowed here.
    EXPECT_LT(QFileInfo(path).size(), size + 1024 * 1024);
}

namespace {

// A default that no computation passes unseen: SQLite refuses it with "integer overflow". The
// program never computes a file's default, whatever its size, so this proves it where a default
// of many characters would only cost time.
const QString kUncomputableDefault = QStringLiteral("DEFAULT (abs(-9223372036854775807 - 1))");

// The containers in a table whose column of its own, Extra, holds a value in every row: the
// file's default for it is never computed here.
QStringList containersWithExtraDefinedAs(const QString& columns)
{
    // The inserted row values for Extra are a text, a NULL and a blob, so three kinds must
    // survive. NULL is written out because an omitted column would make SQLite compute the default
    // and stop the setup. Only the manifests' insert is reused; the usual containers' insert does
    // not name Extra.
    return {QStringLiteral("DROP TABLE tblWastePackages"),
            containerTableOf(columns + QStringLiteral(", Extra ") + kUncomputableDefault),
            QStringLiteral("INSERT INTO tblWastePackages (PackageKey, PackageNumber, Location, PhysicalForm, Extra) VALUES "
                           "(1, 'C-1', 'Bay 1', 'Solid', 'kept'), (2, 'C-2', NULL, 'Liquid', NULL), (7, 'c-7', 'Bay ''7''', '', x'07')"),
            kHandedOverRows.at(1)};
}

// Terms of two million characters each, joined.
QString chainedReplaces(int terms)
{
    // printf makes a million x and replace doubles each into xy, which gives two million
    // characters a term. Fifty terms make a hundred million from a definition of a few thousand
    // characters.
    return QStringLiteral("DEFAULT (")
        + QStringList(terms, QStringLiteral("replace(printf('%.*c', 1000000, 'x'), 'x', 'xy')")).join(QStringLiteral(" || "))
        + QLatin1Char(')');
}

// Shapes that only look odd must open: comment marks inside quoted types, defaults, checks,
// collations and cascades. Four must be refused: a Location of 300 characters in an older file, a
// manifest key 'M' that is no number, a foreign table whose rows react to deleted containers, and
// a generated column. The unknown collation is written into the stored schema by hand, since
// SQLite would reject it in CREATE TABLE. The list uses the constants above when it is built, so
// it has to stay below them.
const QList<HandedOverShape> kHandedOverShapes{
    {"a comment word inside a quoted type", HandedOverStamp::Older,
     containersDefinedAs(QStringLiteral("PackageNumber 'VARCHAR --' (30) COLLATE NOCASE, Location VARCHAR(50) COLLATE NOCASE, "
                                 "PhysicalForm VARCHAR(10)")),
     "tblWastePackages", true},
    {"a comment opening inside a bracketed type", HandedOverStamp::Older,
     containersDefinedAs(QStringLiteral("PackageNumber [VARCHAR /*] (30) COLLATE NOCASE,\n Location VARCHAR(50) COLLATE NOCASE,\n"
                                 " PhysicalForm VARCHAR(10) -- a */ here\n")),
     "tblWastePackages", true},
    {"a comment between a column and its type", HandedOverStamp::Older,
     containersDefinedAs(QStringLiteral("PackageNumber -- number\n VARCHAR(30) COLLATE NOCASE, Location VARCHAR(50), PhysicalForm TEXT")),
     "tblWastePackages", true},
    {"a default that cannot be computed on a column of its own", HandedOverStamp::Current,
     containersWithExtraDefinedAs(QStringLiteral("PackageNumber VARCHAR(25), Location VARCHAR(50), PhysicalForm VARCHAR(10)")),
     "tblWastePackages", true},
    {"a default on a program column, a check and a collation of its own", HandedOverStamp::Current,
     containersDefinedAs(QStringLiteral("PackageNumber VARCHAR(25) COLLATE RTRIM ") + kUncomputableDefault
                  + QStringLiteral(", Location VARCHAR(50) CHECK (length(Location) < 100), PhysicalForm VARCHAR(10) NOT NULL DEFAULT ''")),
     "tblWastePackages", true},
    {"a default of chained replaces on the locks", HandedOverStamp::Current,
     QStringList{QStringLiteral("DROP TABLE tblLocks"),
                 QStringLiteral("CREATE TABLE tblLocks (TableName VARCHAR(64), TableKey INTEGER, UserID VARCHAR(64), "
                                "MachineName VARCHAR(64), LockDate DATETIME, WindowHandle INTEGER, Extra ")
                     + chainedReplaces(50) + QLatin1Char(')'),
                 QStringLiteral("INSERT INTO tblLocks (TableName, TableKey, Extra) VALUES ('tblManifests', 1, 'kept')")}
         + kHandedOverRows,
     "tblLocks", true},
    {"manifests that cascade from containers", HandedOverStamp::Current,
     {kHandedOverRows.at(0),
      QStringLiteral("DROP TABLE tblManifests"),
      QStringLiteral("CREATE TABLE tblManifests (ManifestKey INTEGER PRIMARY KEY AUTOINCREMENT, ManifestNumber VARCHAR(20), "
                     "FOREIGN KEY (ManifestKey) REFERENCES tblWastePackages (PackageKey) ON DELETE CASCADE)"),
      kHandedOverRows.at(1)},
     "tblManifests", true},
    {"containers that cascade from the locks", HandedOverStamp::Current,
     {kHandedOverRows.at(1), QStringLiteral("DROP TABLE tblLocks"),
      QStringLiteral("CREATE TABLE tblLocks (TableName VARCHAR(64), TableKey INTEGER PRIMARY KEY, UserID VARCHAR(64), "
                     "MachineName VARCHAR(64), LockDate DATETIME, WindowHandle INTEGER)"),
      QStringLiteral("INSERT INTO tblLocks (TableName, TableKey) VALUES ('tblWastePackages', 1), ('tblWastePackages', 2), "
                     "('tblWastePackages', 7)"),
      QStringLiteral("DROP TABLE tblWastePackages"),
      QStringLiteral("CREATE TABLE tblWastePackages (PackageKey INTEGER PRIMARY KEY AUTOINCREMENT, PackageNumber VARCHAR(25), "
                     "Location VARCHAR(50), PhysicalForm VARCHAR(10), "
                     "FOREIGN KEY (PackageKey) REFERENCES tblLocks (TableKey) ON DELETE CASCADE)"),
      kHandedOverRows.at(0)},
     "tblWastePackages", true},
    {"an older file with an index of its own and an unknown collation", HandedOverStamp::Older,
     // SQLite makes no table of a collation it lacks; another engine's may have it.
     containersDefinedAs(QStringLiteral("PackageNumber VARCHAR(25) COLLATE RTRIM, Location VARCHAR(50), PhysicalForm VARCHAR(10)"))
         << QStringLiteral("CREATE INDEX report_location ON tblWastePackages (Location)")
         << QStringLiteral("PRAGMA writable_schema = ON")
         << QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, 'RTRIM', 'nosuch') WHERE name = 'tblWastePackages'")
         << QStringLiteral("PRAGMA schema_version = 1000") << QStringLiteral("PRAGMA writable_schema = RESET"),
     "tblWastePackages", true},
    {"an older file with an index of its own and a value too long", HandedOverStamp::Older,
     containersDefinedAs(QStringLiteral("PackageNumber VARCHAR(25), Location VARCHAR(500), PhysicalForm VARCHAR(10)"))
         << QStringLiteral("CREATE INDEX report_location ON tblWastePackages (Location)")
         << QStringLiteral("UPDATE tblWastePackages SET Location = printf('%.*c', 300, 'L') WHERE PackageKey = 2"),
     "tblWastePackages", false},
    {"a key that is no number", HandedOverStamp::Current,
     containersDefinedAs(QStringLiteral("PackageNumber VARCHAR(25), Location VARCHAR(50), PhysicalForm VARCHAR(10)"))
         << QStringLiteral("CREATE INDEX report_location ON tblWastePackages (Location)")
         << QStringLiteral("DROP TABLE tblManifests")
         << QStringLiteral("CREATE TABLE tblManifests (ManifestKey TEXT, ManifestNumber VARCHAR(20))")
         << QStringLiteral("INSERT INTO tblManifests (ManifestKey, ManifestNumber) VALUES ('1', 'M-1'), ('M', 'M-7')"),
     "tblManifests", false},
    {"a table of its own whose rows go with containers", HandedOverStamp::Current,
     {kHandedOverRows.at(0),
      QStringLiteral("CREATE TABLE report (k INTEGER REFERENCES tblWastePackages (PackageKey) ON DELETE SET DEFAULT ")
          + kUncomputableDefault + QLatin1Char(')'),
      QStringLiteral("INSERT INTO report (k) VALUES (1)")},
     "tblWastePackages", false},
    {"a generated column of its own", HandedOverStamp::Older,
     containersDefinedAs(QStringLiteral("PackageNumber VARCHAR(25), Location VARCHAR(50), PhysicalForm VARCHAR(10), "
                                 "Twice TEXT GENERATED ALWAYS AS (Location || Location)")),
     "tblWastePackages", false},
};

// GoogleTest accepts only letters, digits and underscores in a name and wants each name once. The
// road is added because every shape runs twice: "a key that is no number" gives
// a_key_that_is_no_number_at_start_up for the first road.
std::string handedOverCaseName(const ::testing::TestParamInfo<std::tuple<HandedOverShape, HandedOverRoad>>& info)
{
    QString name = QString::fromLatin1(std::get<0>(info.param).name)
        + (std::get<1>(info.param) == HandedOverRoad::Startup ? QStringLiteral(" at start-up") : QStringLiteral(" through Switch Database"));
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
    return name.toStdString();
}

} // namespace

// Crosses each shape with both roads, so 13 shapes make 26 tests. A new shape in the list is run
// both ways without further changes here.
INSTANTIATE_TEST_SUITE_P(HandedOver, ProgramTablesOnEveryRoad,
                         ::testing::Combine(::testing::ValuesIn(kHandedOverShapes), ::testing::Values(HandedOverRoad::Startup, HandedOverRoad::SwitchDatabase)),
                         handedOverCaseName);
