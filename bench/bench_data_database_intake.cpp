// A data database from elsewhere, taken in as start-up takes it: opened, tested, its version
// checked and, being older than the program, upgraded or refused; what it holds of its own
// (indexes, views) dropped first; then a container saved, locked, unlocked and deleted through
// the program's own connection. Each shape at a size and
// twice it, with the time (allowed: 2 s or 0.2 s per MB of the file, the greater) and the most
// memory the process held (peak_MB beside allowed_MB, 20 times the file and 100 MB). The
// shapes that are refused before anything reads their view or runs their trigger cost the same
// whatever those would compute.
#include "core/Database.h"
#include "core/RecordKeys.h"
#include "core/Version.h"
#include "core/cOptions.h"
#include "core/clsLocks.h"
#include "platform/error/VsError.h"
#include "schema/UpgradeDatabase.h"

#include "support/DataDbFixture.h"
#include "support/PeakResident.h"

#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

const QString kEndless = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) ");

// The numbers 1 to the count as the rows of n.
QString rowsUpTo(int count)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(count);
}

// What the shape adds to a fresh data database stamped older than the program, at a scale.
using ShapeStatements = QStringList (*)(int scale);

// An older database of real size: containers, each with a note of a thousand characters.
QStringList containersWithNotes(int scale)
{
    return {QStringLiteral("INSERT INTO tblWastePackages (PackageKey, PackageNumber) ") + rowsUpTo(20000 * scale)
                + QStringLiteral("SELECT i, 'C-' || i FROM n"),
            QStringLiteral("INSERT INTO tblPackageNotes (PackageKey, Note) ") + rowsUpTo(20000 * scale)
                + QStringLiteral("SELECT i, printf('%.*c', 1000, 'r') FROM n")};
}

// The same, with a key beyond the program's range in the last table whose keys are read: every
// table is read once before the file is refused.
QStringList keyBeyondRangeAfterEveryTable(int scale)
{
    return containersWithNotes(scale)
        + QStringList{QStringLiteral("INSERT INTO tblCTWasteStreamPackages (PackageKey) VALUES (4294967297)")};
}

QStringList longValueThatDoesNotFit(int scale)
{
    return {QStringLiteral("DROP TABLE tblCarriers"),
            QStringLiteral("CREATE TABLE tblCarriers (CarrierKey INTEGER PRIMARY KEY AUTOINCREMENT, State VARCHAR(50))"),
            QStringLiteral("INSERT INTO tblCarriers (State) VALUES (replace(hex(zeroblob(%1)), '0', 'A'))").arg(1000000 * scale)};
}

QStringList versionOfNestedViews(int scale)
{
    const int depth = 2000 * scale;
    QStringList statements{QStringLiteral("DROP TABLE tblDbVersion"),
                           QStringLiteral("CREATE VIEW v0 AS SELECT 5 AS Major, 0 AS Minor, 0 AS Revision")};
    for (int i = 1; i < depth; ++i)
        statements << QStringLiteral("CREATE VIEW v%1 AS SELECT * FROM v%2").arg(i).arg(i - 1);
    statements << QStringLiteral("CREATE VIEW tblDbVersion AS SELECT * FROM v%1").arg(depth - 1);
    return statements;
}

QStringList versionOfAViewOfManyRows(int scale)
{
    return {QStringLiteral("DROP TABLE tblDbVersion"),
            QStringLiteral("CREATE VIEW tblDbVersion AS ") + rowsUpTo(1000000 * scale)
                + QStringLiteral("SELECT 0 AS Major, 0 AS Minor, i AS Revision FROM n ORDER BY i DESC")};
}

QStringList versionOfAnEndlessView(int)
{
    return {QStringLiteral("DROP TABLE tblDbVersion"),
            QStringLiteral("CREATE VIEW tblDbVersion AS ") + kEndless + QStringLiteral("SELECT i AS Major, i AS Minor, i AS Revision FROM n")};
}

QStringList triggerWritingWithoutEnd(int scale)
{
    return {QStringLiteral("CREATE TABLE junk (x)"),
            QStringLiteral("CREATE TRIGGER fill AFTER UPDATE ON tblDbVersion BEGIN INSERT INTO junk ") + kEndless
                + QStringLiteral("SELECT zeroblob(%1) FROM n; END").arg(1000 * scale)};
}

QStringList generatedVersion(int scale)
{
    return {QStringLiteral("DROP TABLE tblDbVersion"),
            QStringLiteral("CREATE TABLE tblDbVersion (Major BLOB GENERATED ALWAYS AS (zeroblob(%1)), Minor INTEGER, Revision INTEGER)")
                .arg(300000000 * scale),
            QStringLiteral("INSERT INTO tblDbVersion (Minor, Revision) VALUES (0, 0)")};
}

QStringList defaultForEachShippingName(int scale)
{
    return {QStringLiteral("DROP TABLE tblProperShippingNames"),
            QStringLiteral("CREATE TABLE tblProperShippingNames (Description VARCHAR(255) COLLATE NOCASE, "
                           "Extra BLOB DEFAULT (zeroblob(%1)))").arg(300000000 * scale)};
}

// Containers numbered C-1 upwards in a container table of an older, narrower number, so that
// the upgrade rebuilds the table with its indexes.
QStringList containersToRebuild(int count)
{
    return {QStringLiteral("DROP TABLE tblWastePackages"),
            QStringLiteral("CREATE TABLE tblWastePackages (PackageKey INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "PackageNumber VARCHAR(20) COLLATE NOCASE, ViewOnly BOOLEAN, GenKey INTEGER)"),
            QStringLiteral("INSERT INTO tblWastePackages (PackageKey, PackageNumber) ") + rowsUpTo(count)
                + QStringLiteral("SELECT i, 'C-' || i FROM n")};
}

// An index of the file's own whose expression costs for each row: nested replace() over a long
// printf() of the container number.
QString costlyIndex(int characters)
{
    return QStringLiteral("CREATE INDEX report_number ON tblWastePackages (length(replace(replace(replace(replace("
                          "printf('%.%1c', PackageNumber), 'C', 'D'), 'D', 'E'), 'E', 'F'), 'F', 'G')))")
        .arg(characters);
}

QStringList indexOnCostlyExpression(int scale)
{
    return containersToRebuild(10000 * scale) << costlyIndex(5000);
}

QStringList indexOnCostlierExpression(int scale)
{
    return containersToRebuild(100 * scale) << costlyIndex(1000000);
}

QStringList partialIndexesOfItsOwn(int scale, int pageSize)
{
    QStringList statements{QStringLiteral("PRAGMA page_size = %1").arg(pageSize), QStringLiteral("VACUUM")};
    statements << containersToRebuild(10);
    for (int i = 0; i < 5000 * scale; ++i)
        statements << QStringLiteral("CREATE INDEX p%1 ON tblWastePackages (PackageNumber) WHERE PackageKey > %1").arg(i);
    return statements;
}

QStringList partialIndexes(int scale)
{
    return partialIndexesOfItsOwn(scale, 4096);
}

QStringList partialIndexesOnSmallPages(int scale)
{
    return partialIndexesOfItsOwn(scale, 512);
}

// Partial indexes on the container table, more than any data database holds, written straight
// into the schema table: made one by one, the count of the table's indexes would slow each. Each
// index has a page of its own at the end of the file, a page of a blob there: loading the schema
// reads none of them.
QStringList partialIndexesPastTheCeiling(int scale)
{
    const int count = 20000 * scale;
    return QStringList{QStringLiteral("PRAGMA page_size = 512"), QStringLiteral("VACUUM")} + containersToRebuild(10)
        << QStringLiteral("CREATE TABLE pages (b BLOB)") << QStringLiteral("INSERT INTO pages VALUES (zeroblob(%1))").arg(count * 512)
        << QStringLiteral("PRAGMA writable_schema = ON")
        << QStringLiteral("INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) ") + rowsUpTo(count)
               + QStringLiteral("SELECT 'index', 'p' || i, 'tblWastePackages', (SELECT page_count FROM pragma_page_count()) + 1 - i, "
                                "'CREATE INDEX p' || i || ' ON tblWastePackages (PackageNumber) WHERE PackageKey > ' || i FROM n")
        << QStringLiteral("PRAGMA schema_version = 1000000") << QStringLiteral("PRAGMA writable_schema = RESET");
}

// Views of the file's own over a join of five tables, written straight into the schema table:
// made one by one, each would search the whole table.
QStringList viewsOverFiveTables(int scale)
{
    return containersToRebuild(10)
        << QStringLiteral("PRAGMA writable_schema = ON")
        << QStringLiteral("INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) ") + rowsUpTo(10000 * scale)
               + QStringLiteral("SELECT 'view', 'v' || i, 'v' || i, 0, 'CREATE VIEW v' || i || ' AS SELECT w.PackageNumber, "
                                "m.ManifestNumber, g.GenName, d.DOTKey, t.Note FROM tblWastePackages w JOIN tblManifests m "
                                "ON m.ManifestKey = w.PackageKey JOIN tblGenerators g ON g.GenKey = w.GenKey JOIN "
                                "tblDOTDescriptions d ON d.ManifestKey = m.ManifestKey JOIN tblPackageNotes t ON "
                                "t.PackageKey = w.PackageKey WHERE w.PackageKey > ' || i FROM n")
        << QStringLiteral("PRAGMA schema_version = 1000000") << QStringLiteral("PRAGMA writable_schema = RESET");
}

// Containers of a generator each, whose program indexes say UNIQUE in the words of their
// statements alone, written straight into the schema table: taken in, the indexes are judged
// by what SQLite reports of them, dropped and made again as the program's own.
QStringList indexesUniqueByTheirText(int scale)
{
    return {QStringLiteral("INSERT INTO tblWastePackages (PackageKey, PackageNumber, GenKey) ") + rowsUpTo(50000 * scale)
                + QStringLiteral("SELECT i, 'C-' || i, i FROM n"),
            QStringLiteral("PRAGMA writable_schema = ON"),
            QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, 'CREATE INDEX', 'CREATE/**/UNIQUE INDEX') "
                           "WHERE type = 'index' AND tbl_name = 'tblWastePackages' AND sql NOT LIKE '%WHERE%'"),
            QStringLiteral("PRAGMA writable_schema = RESET")};
}

// A file of the program's version whose table of the program's has a column of its own with a
// default, computed for every row the program adds, were it ever computed.
QStringList withDefaultOfItsOwn(const QString& table, const QString& columns, const QString& definition)
{
    return {QStringLiteral("UPDATE tblDbVersion SET Major = 6, Minor = 1, Revision = 6"), QStringLiteral("DROP TABLE ") + table,
            QStringLiteral("CREATE TABLE %1 (%2, Extra DEFAULT (%3))").arg(table, columns, definition)};
}

QStringList containerDefaultOfManyCharacters(int scale)
{
    return withDefaultOfItsOwn(QStringLiteral("tblWastePackages"),
                               QStringLiteral("PackageKey INTEGER PRIMARY KEY AUTOINCREMENT, PackageNumber VARCHAR(25) COLLATE NOCASE"),
                               QStringLiteral("printf('%.*c', %1, 'x')").arg(100000000 * scale));
}

// Terms of two million characters each, joined.
QStringList lockDefaultOfChainedReplaces(int scale)
{
    QStringList terms(50 * scale, QStringLiteral("replace(printf('%.*c', 1000000, 'x'), 'x', 'xy')"));
    return withDefaultOfItsOwn(QStringLiteral("tblLocks"),
                               QStringLiteral("TableName VARCHAR(64), TableKey INTEGER, UserID VARCHAR(64), MachineName VARCHAR(64), "
                                              "LockDate DATETIME, WindowHandle INTEGER"),
                               terms.join(QStringLiteral(" || ")));
}

// Containers whose deletion would delete manifests, and locks whose release would delete
// containers.
QStringList cascadesOfItsOwn(int scale)
{
    const int count = 20000 * scale;
    return {QStringLiteral("UPDATE tblDbVersion SET Major = 6, Minor = 1, Revision = 6"),
            QStringLiteral("DROP TABLE tblLocks"),
            QStringLiteral("CREATE TABLE tblLocks (TableName VARCHAR(64), TableKey INTEGER PRIMARY KEY, UserID VARCHAR(64), "
                           "MachineName VARCHAR(64), LockDate DATETIME, WindowHandle INTEGER)"),
            QStringLiteral("INSERT INTO tblLocks (TableName, TableKey) ") + rowsUpTo(count + 1) + QStringLiteral("SELECT 'x', i FROM n"),
            QStringLiteral("DROP TABLE tblWastePackages"),
            QStringLiteral("CREATE TABLE tblWastePackages (PackageKey INTEGER PRIMARY KEY AUTOINCREMENT, PackageNumber VARCHAR(25), "
                           "FOREIGN KEY (PackageKey) REFERENCES tblLocks (TableKey) ON DELETE CASCADE)"),
            QStringLiteral("INSERT INTO tblWastePackages (PackageKey, PackageNumber) ") + rowsUpTo(count) + QStringLiteral("SELECT i, 'C-' || i FROM n"),
            QStringLiteral("DROP TABLE tblManifests"),
            QStringLiteral("CREATE TABLE tblManifests (ManifestKey INTEGER PRIMARY KEY AUTOINCREMENT, ManifestNumber VARCHAR(20), "
                           "FOREIGN KEY (ManifestKey) REFERENCES tblWastePackages (PackageKey) ON DELETE CASCADE)"),
            QStringLiteral("INSERT INTO tblManifests (ManifestKey, ManifestNumber) ") + rowsUpTo(count) + QStringLiteral("SELECT i, 'M-' || i FROM n")};
}

// Opens, tests, checks and upgrades as start-up does, then saves, locks, unlocks and deletes a
// container; a refusal is composed as it is shown.
void takeIn(const QString& path)
{
    objOptions->setVsMDB(path);
    try {
        if (!OpenDatabaseConnection())
            return;
        if (CheckDatabaseVersion() == QLatin1String("Database"))
            UpgradeDatabase(path);
        const Value key = ExecuteInsert(QStringLiteral("INSERT INTO tblWastePackages (PackageNumber) VALUES ('B-1')"));
        clsLocks().LockRec(QStringLiteral("tblWastePackages"), RecordKey(key), 1);
        clsLocks().UnlockRec(QStringLiteral("tblWastePackages"), RecordKey(key), 1);
        ExecuteSql(QStringLiteral("DELETE FROM tblWastePackages WHERE PackageKey = ?"), {key});
    } catch (const VsError& error) {
        benchmark::DoNotOptimize(error.displayText());
    }
    CloseDatabaseConnectionIfOpen();
}

void BM_TakeInDatabaseFromElsewhere(benchmark::State& state, ShapeStatements shape)
{
    SetProgramVersion({6, 1, 6, QString()});
    DataDbFixture folder;
    const QString original = folder.dataDbPath();
    RunSqlAsAnotherProgram(original, QStringList{QStringLiteral("UPDATE tblDbVersion SET Major = 5, Minor = 0, Revision = 0")}
                               + shape(int(state.range(0))));
    const double fileMegabytes = double(QFileInfo(original).size()) / (1024 * 1024);
    objOptions = std::make_unique<cOptions>();
    const QString copy = folder.filePath(QStringLiteral("copy.mdb"));
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(copy);
        QFile::copy(original, copy);
        PeakResident::Reset();
        state.ResumeTiming();
        takeIn(copy);
        peak = std::max(peak, PeakResident::Megabytes());
    }
    objOptions.reset();
    state.counters["file_MB"] = fileMegabytes;
    state.counters["allowed_s"] = std::max(2.0, 0.2 * fileMegabytes);
    state.counters["peak_MB"] = peak;
    state.counters["allowed_MB"] = 20.0 * fileMegabytes + 100;
}

#define VS_INTAKE_BENCHMARK(shape)                                                                                                  \
    BENCHMARK_CAPTURE(BM_TakeInDatabaseFromElsewhere, shape, shape)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2)

VS_INTAKE_BENCHMARK(containersWithNotes);
VS_INTAKE_BENCHMARK(keyBeyondRangeAfterEveryTable);
VS_INTAKE_BENCHMARK(longValueThatDoesNotFit);
VS_INTAKE_BENCHMARK(versionOfNestedViews);
VS_INTAKE_BENCHMARK(versionOfAViewOfManyRows);
VS_INTAKE_BENCHMARK(versionOfAnEndlessView);
VS_INTAKE_BENCHMARK(triggerWritingWithoutEnd);
VS_INTAKE_BENCHMARK(generatedVersion);
VS_INTAKE_BENCHMARK(defaultForEachShippingName);
VS_INTAKE_BENCHMARK(indexOnCostlyExpression);
VS_INTAKE_BENCHMARK(indexOnCostlierExpression);
VS_INTAKE_BENCHMARK(partialIndexes);
VS_INTAKE_BENCHMARK(partialIndexesOnSmallPages);
VS_INTAKE_BENCHMARK(viewsOverFiveTables);
VS_INTAKE_BENCHMARK(partialIndexesPastTheCeiling);
VS_INTAKE_BENCHMARK(indexesUniqueByTheirText);
VS_INTAKE_BENCHMARK(containerDefaultOfManyCharacters);
VS_INTAKE_BENCHMARK(lockDefaultOfChainedReplaces);
VS_INTAKE_BENCHMARK(cascadesOfItsOwn);

} // namespace
