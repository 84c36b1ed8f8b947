// Building a new data database from the structure database.
#include "SchemaTestHelpers.h"
#include "core/WorkFolder.h"

#include "platform/error/VsError.h"
#include "platform/file/WorkFileRecord.h"
#include "schema/BuildNewDatabase.h"
#include "schema/SchemaConnection.h"
#include "support/ChildProcess.h"
#include "support/PlantedLinks.h"
#include "support/TestFolder.h"
#include "support/WorkFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace SchemaTest;

namespace {

// The names here appear in the table list of the structure database but not in a finished data
// database. dataTables() drops them, and the first test checks that the new database holds none of
// them.
const QStringList kWorkTables{"tblBulkedPackageNuclides", "tblBulkedPackages", "tblBulkedWasteDescriptions",
                              "tblBulkedWDNuclides", "tblBulking", "tblTempBulkedNuclides", "tblTempNuclides"};

// A fresh data database with the structure database attached as "stru", for comparing the two.
class BuiltDatabase : public ::testing::Test
{
protected:
    // gtest makes a new fixture for each test, so the build runs again every time and a test may
    // insert or delete rows without disturbing the next one.
    void SetUp() override
    {
        BuildNewDatabase(target, progress, folder.filePath(QStringLiteral("VsStructure.mdb")));
        data = std::make_unique<SchemaConnection>(target, SchemaConnection::Access::ReadWrite);
        // SQLite looks up an unqualified table name in main before the attached databases. Queries
        // below that name no schema therefore read the new database where both hold the table, and
        // the template side needs the stru prefix.
        data->execute(QStringLiteral("ATTACH DATABASE '%1' AS stru").arg(folder.filePath(QStringLiteral("VsStructure.mdb"))));
    }

    QSqlDatabase db() const { return data->database(); }

    // The tables that tblDataTables lists, without the work tables, with their templates.
    QList<QPair<QString, QString>> dataTables(const QString& condition = QStringLiteral("1")) const
    {
        // The condition is the whole WHERE clause, so it may hold an OR without brackets. The
        // default of 1 is true for every row and gives the full list.
        const RowArray rows = SelectRows(db(), QStringLiteral("SELECT tablename, structurename FROM stru.tblDataTables WHERE ") + condition);
        QList<QPair<QString, QString>> tables;
        // RowArray takes the column first and the row second: at(0, row) is the table's name,
        // at(1, row) that of its template.
        for (int row = 0; row < rows.rowCount(); ++row)
            if (!kWorkTables.contains(rows.at(0, row).stringValue()))
                tables.append({rows.at(0, row).stringValue(), rows.at(1, row).stringValue()});
        return tables;
    }

    // The order of these members matters. target is computed from folder, so folder must come
    // first, and destruction runs in reverse, which closes the connection in data before the
    // folder goes. The folder already holds a VsStructure.mdb, which SetUp builds from.
    TestFolder folder;
    QString target = folder.filePath(QStringLiteral("VsData.mdb"));
    RecordingProgress progress;
    std::unique_ptr<SchemaConnection> data;
};

TEST_F(BuiltDatabase, HasEveryTableWithTheColumnsAndDescriptionsOfItsTemplate)
{
    const auto tables = dataTables();
    // Without this floor an empty table list would let the loop pass without comparing anything.
    ASSERT_GT(tables.size(), 25);
    for (const auto& [table, structure] : tables) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND name = ?"), {table}), 1);
        // The two schemas name the same definition differently: the new table goes by table, its
        // template by structure.
        EXPECT_EQ(columnDefinitions(db(), QStringLiteral("main"), table), columnDefinitions(db(), QStringLiteral("stru"), structure));
        // The comments of the template are the descriptions of the table and its columns.
        const QString body = tableBody(db(), QStringLiteral("main"), table);
        // A line of the template may stand anywhere in the new table's body, and further lines
        // there are accepted. The comparison of the column definitions above is the strict one;
        // this one is for the comments, which SQLite keeps in the stored CREATE TABLE text.
        for (const QString& line : tableBody(db(), QStringLiteral("stru"), structure).split(QLatin1Char('\n')))
            EXPECT_TRUE(body.contains(line)) << line.toStdString();
    }
    // No type is given in this query, so a view or an index with a work table's name would fail it
    // too.
    for (const QString& work : kWorkTables)
        EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE name = ?"), {work}), 0) << work.toStdString();
    // What tells a data database from the structure database.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE name IN ('tblWastePackages', 'tblManifests')")), 2);
    // NOCASE catches the name in any mix of ASCII letter case, as SQLite compares text by case
    // unless told otherwise.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE name = 'IMPSTRU' COLLATE NOCASE")), 0);
}

TEST_F(BuiltDatabase, HasTheIndexesOfTheTemplatesThatAskForThem)
{
    // tblGenericManifests is asked for by name, so it is compared whatever its BuildIndex says.
    const auto indexed = dataTables(QStringLiteral("BuildIndex = 1 OR tablename = 'tblGenericManifests'"));
    int indexes = 0;
    for (const auto& [table, structure] : indexed) {
        // Turns an index into its name and its column list without blanks, so that an index x on
        // (a, b) reads x:(a,b). The text before the first bracket names the table, which differs
        // between the two schemas, and is cut off. Indexes that SQLite makes itself for a
        // constraint have no sql and are left out.
        const QString sql = QStringLiteral("SELECT name || ':' || replace(substr(sql, instr(sql, '(')), ' ', '') FROM %1.sqlite_master "
                                           "WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL ORDER BY name");
        const QStringList expected = column(db(), sql.arg(QStringLiteral("stru")), {structure});
        EXPECT_EQ(column(db(), sql.arg(QStringLiteral("main")), {table}), expected) << table.toStdString();
        indexes += expected.size();
    }
    // Two empty lists are equal as well, so the total shows that there were indexes to compare.
    EXPECT_GT(indexes, 15);
    // The word UNIQUE stands before the first bracket and is lost in the comparison above, so
    // uniqueness is checked here for one index. The column name is quoted because unique is an SQL
    // keyword.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT \"unique\" FROM pragma_index_list('tblNuclideList') WHERE name = 'tblNuclideList_PrimaryKey'")), 1);
    // This count has no filter on sql, so it would also see an index SQLite made for a constraint.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'index' AND tbl_name = 'tblCarriers'")), 0);
}

TEST_F(BuiltDatabase, HasAForeignKeyForEveryCascadingRelationAndTheStoredQueriesAsViews)
{
    // In tblRelations TblName and tblField1 are the parent side, ForeignTblName and ForeignField1
    // the child side that holds the key.
    const RowArray relations = SelectRows(db(),
        QStringLiteral("SELECT TblName, ForeignTblName, tblField1, ForeignField1 FROM stru.tblRelations WHERE CascadeDelete = 1"));
    ASSERT_GE(relations.rowCount(), 8);
    for (int row = 0; row < relations.rowCount(); ++row) {
        const QString foreignTable = relations.at(1, row).stringValue();
        EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM pragma_foreign_key_list(?) WHERE \"table\" = ? AND \"from\" = ? "
                                             "AND \"to\" = ? AND on_delete = 'CASCADE'"),
                        {foreignTable, relations.at(0, row), relations.at(3, row), relations.at(2, row)}),
                  1)
            << foreignTable.toStdString();
    }
    // Neither query sorts and the lists are compared item by item, so the views are expected in
    // the order in which tblStoredQueries gives them.
    EXPECT_EQ(column(db(), QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'view'")),
              column(db(), QStringLiteral("SELECT queryname FROM stru.tblStoredQueries")));
}

TEST_F(BuiltDatabase, HoldsTheDefaultRowsOfTheTemplates)
{
    // The loop below can only judge the tables it is given, so their number is fixed first.
    const auto loaded = dataTables(QStringLiteral("DefaultDataLoad = 1"));
    EXPECT_EQ(loaded.size(), 6);
    for (const auto& [table, structure] : loaded) {
        // Counts the rows of the first table that the second lacks. EXCEPT drops duplicates and
        // looks one way only, so the equal row counts are needed beside it to catch an extra or a
        // repeated row. It treats two Nulls as the same, which an ordinary join would not.
        const QString rows = QStringLiteral("SELECT count(*) FROM (SELECT * FROM %1.\"%2\" EXCEPT SELECT * FROM %3.\"%4\")");
        EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM main.\"%1\"").arg(table)),
                  count(db(), QStringLiteral("SELECT count(*) FROM stru.\"%1\"").arg(structure)))
            << table.toStdString();
        if (table != QLatin1String("tblCodes"))   // whose keys are numbered afresh
            EXPECT_EQ(count(db(), rows.arg(QStringLiteral("stru"), structure, QStringLiteral("main"), table)), 0) << table.toStdString();
    }
    // One known text is looked up whole, which also shows that its commas did not split it into
    // several fields.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM tblProperShippingNames WHERE Description = ?"),
                    {QStringLiteral("UN 2915, Radioactive material, Type A package, 7")}),
              1);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM tblProperShippingNames")), 24);
}

TEST_F(BuiltDatabase, NuclideListHoldsThePublishedHalfLivesAndMasses)
{
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM tblNuclideList")), 236);
    // Selects the rows that break the rule, so that a failure prints their names. typeof is what
    // catches a missing number: for a Null half-life it gives 'null', the AND becomes false, and
    // NOT brings the row into the list. A comparison with Null alone would give Null and hide it.
    EXPECT_EQ(column(db(), QStringLiteral("SELECT NuclideName FROM tblNuclideList WHERE NOT (typeof(HalfLife) = 'real' AND HalfLife > 0 "
                                          "AND HalfLifeUnit IN ('d', 'h', 'm', 's', 'y') AND typeof(Weight) = 'real' AND Weight > 0 "
                                          "AND typeof(AtomicNumber) = 'integer')")),
              QStringList());
    // A nuclide's mass in u lies within half a unit of its mass number.
    EXPECT_EQ(column(db(), QStringLiteral("SELECT NuclideName FROM tblNuclideList WHERE abs(Weight - CAST(rtrim(substr(NuclideName, "
                                          "instr(NuclideName, '-') + 1), 'mn') AS INTEGER)) > 0.5")),
              QStringList());
    const RowArray cobalt = SelectRows(db(), QStringLiteral("SELECT HalfLife, HalfLifeUnit, Weight, AtomicNumber FROM tblNuclideList "
                                                            "WHERE NuclideName = 'Co-60'"));
    // Stops the test if no row was found, before cells are read from an empty result.
    ASSERT_TRUE(cobalt.isDimensioned());
    EXPECT_EQ(cobalt.at(0, 0), Value(5.2714));
    EXPECT_EQ(cobalt.at(1, 0), Value("y"));
    EXPECT_EQ(cobalt.at(2, 0), Value(59.933816));
    EXPECT_EQ(cobalt.at(3, 0), Value(27));
}

TEST_F(BuiltDatabase, ReportsEachStepWithItsProgressValue)
{
    // Read straight from tblDataTables and not through dataTables(), because the build also
    // reports the work tables that the list names. rowid gives the order in which the rows are
    // stored.
    const QStringList tables = column(db(), QStringLiteral("SELECT tablename FROM stru.tblDataTables ORDER BY rowid"));
    const int n = tables.size();
    QStringList expected{QStringLiteral("Building new database")};
    for (const QString& table : tables)
        expected << QStringLiteral("Creating/Loading ") + table;
    for (const QString& table : tables)
        expected << QStringLiteral("Creating Indices for ") + table;
    expected << QStringLiteral("Creating relationships");
    EXPECT_EQ(progress.messages, expected);

    // One setting follows each message except the first: n for the tables, n for their indexes and
    // one for the relationships.
    ASSERT_EQ(progress.settings.size(), 2 * n + 1);
    for (int k = 1; k <= n; ++k) {
        // The first of each pair is the number of messages seen when the bar was set. For the
        // first table that is 2: the opening message and the table's own.
        EXPECT_EQ(progress.settings.at(k - 1).first, 1 + k);   // set after its own message
        // Loading the tables fills the bar to 75 in equal parts. With 30 tables the tenth would
        // set 10 x 75 / 30 = 25, and the last sets 75.
        EXPECT_EQ(progress.settings.at(k - 1).second, qRound(k * 75.0 / n));
        // Making the indexes is reported by message, but the bar stands still at 75.
        EXPECT_EQ(progress.settings.at(n + k - 1).second, 75);
    }
    EXPECT_EQ(progress.settings.last().second, 83);   // 75 + 2 x 4.1666; the bar never reaches 100
}

TEST_F(BuiltDatabase, CascadesDeletesAlongTheCascadingRelationsOnly)
{
    // SQLite enforces foreign keys per connection and by default not at all. Without this line the
    // deletes below would leave the children in place.
    data->execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    const QStringList rows{
        "INSERT INTO tblGenerators (GenKey, GenNumber) VALUES (1, 'G1')",
        "INSERT INTO tblManifests (ManifestKey, ManifestNumber) VALUES (10, 'M1')",
        "INSERT INTO tblDOTDescriptions (DOTKey, ManifestKey) VALUES (20, 10)",
        "INSERT INTO tbl542Generators (F542GenKey, ManifestKey, GenKey) VALUES (30, 10, 1)",
        "INSERT INTO tbl542Manifests (F542ManKey, F542GenKey) VALUES (31, 30)",
        "INSERT INTO tblManifestNotes (ManifestKey, Note) VALUES (10, 'note')",
        "INSERT INTO tblWastePackages (PackageKey, GenKey, ManifestKey, DOTKey) VALUES (40, 1, 10, 20)",
        "INSERT INTO tblPackageWasteDescriptions (WasteDescKey, PackageKey, GenKey) VALUES (50, 40, 1)",
        "INSERT INTO tblWasteDescriptionNuclides (WasteDescKey, NuclideName) VALUES (50, 'Co-60')",
        "INSERT INTO tblPackageNuclides (PackageKey, NuclideName) VALUES (40, 'Cs-137')",
        "INSERT INTO tblPackageNotes (PackageKey, Note) VALUES (40, 'note')",
    };
    for (const QString& sql : rows)
        data->execute(sql);

    data->execute(QStringLiteral("DELETE FROM tblManifests WHERE ManifestKey = 10"));
    for (const char* table : {"tblDOTDescriptions", "tbl542Generators", "tbl542Manifests", "tblManifestNotes"})
        EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table)), 0) << table;
    // The container stays, still naming the manifest and DOT description it was on.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM tblWastePackages WHERE ManifestKey = 10 AND DOTKey = 20")), 1);

    // Container 40 and waste description 50 both carry GenKey 1 and must outlive the generator.
    data->execute(QStringLiteral("DELETE FROM tblGenerators"));
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM tblWastePackages")), 1);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM tblPackageWasteDescriptions")), 1);

    // Goes from the inside out, so that each cascade can be told apart: the description takes its
    // own nuclide, while the nuclide that hangs on the container stays until the container goes.
    data->execute(QStringLiteral("DELETE FROM tblPackageWasteDescriptions"));
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM tblWasteDescriptionNuclides")), 0);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM tblPackageNuclides")), 1);
    data->execute(QStringLiteral("DELETE FROM tblWastePackages"));
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM tblPackageNuclides")), 0);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM tblPackageNotes")), 0);
}

TEST_F(BuiltDatabase, KeepsTheActiveContainersInTheStoredQuery)
{
    // The rows differ from 'active' in one column each. A Null ViewOnly counts as not view-only,
    // so a plain test for 0 would lose 'unset'. Keys 7 and 8 belong to no row here: a value in
    // DecayedPackage or BulkedIntoPackageKey is enough to take the container out.
    data->execute(QStringLiteral("INSERT INTO tblWastePackages (PackageKey, PackageNumber, ViewOnly, DecayedPackage, BulkedIntoPackageKey) "
                                 "VALUES (1, 'active', 0, NULL, NULL), (2, 'unset', NULL, NULL, NULL), (3, 'view', 1, NULL, NULL), "
                                 "(4, 'decayed', 0, 7, NULL), (5, 'bulked', 0, NULL, 8)"));
    EXPECT_EQ(column(db(), QStringLiteral("SELECT PackageNumber FROM qryActivePackages ORDER BY PackageKey")),
              (QStringList{"active", "unset"}));
}

// A build that fails leaves no file of its own and a file already at the target untouched.
class FailedBuild : public ::testing::Test
{
protected:
    // Returns the description of the error the build raised.
    QString expectFailure(const QString& targetPath, const QString& structurePath)
    {
        RecordingProgress progress;
        QString description;
        // Another kind of exception is not caught and fails the test. If the build succeeds, the
        // failure is recorded, the work files are still checked and the description comes back
        // empty.
        try {
            BuildNewDatabase(targetPath, progress, structurePath);
            ADD_FAILURE() << "the build succeeded";
        } catch (const VsError& error) {
            description = error.description();
        }
        EXPECT_EQ(WorkFilesBeside(targetPath), QStringList());
        return description;
    }

    TestFolder folder;
    QString structure = folder.filePath(QStringLiteral("VsStructure.mdb"));
};

TEST_F(FailedBuild, IntoAFolderThatCannotBeWrittenRaisesAndLeavesNothing)
{
    const QString notAFolder = folder.writeFile(QStringLiteral("plain.txt"), "text");
    // The first target has a plain file where its folder should be, the second a folder that does
    // not exist. Neither case rests on permission bits, which would not stop a run as root.
    for (const QString& target : {notAFolder + QStringLiteral("/VsData.mdb"), folder.filePath(QStringLiteral("missing/VsData.mdb"))}) {
        SCOPED_TRACE(target.toStdString());
        expectFailure(target, structure);
        EXPECT_FALSE(QFile::exists(target));
    }
    // The file that stood in for a folder must come through unchanged too.
    EXPECT_EQ(folder.readFile(QStringLiteral("plain.txt")), QByteArray("text"));
}

TEST_F(FailedBuild, PartWayKeepsTheFileAlreadyAtTheTarget)
{
    // The old file is deliberately plain text: it is to be kept byte for byte, whatever it holds.
    const QString target = folder.writeFile(QStringLiteral("VsData.mdb"), "the old database");
    // A structure database whose table list lacks a work table stops the build after the tables.
    const QString broken = folder.filePath(QStringLiteral("Broken.mdb"));
    ASSERT_TRUE(QFile::copy(structure, broken));
    // QFile::copy carries over the permissions of the source, so the copy has to be made writable
    // in case the structure database is read-only.
    QFile::setPermissions(broken, QFile::ReadOwner | QFile::WriteOwner);
    RunSqlOnFile(broken, {QStringLiteral("DELETE FROM tblDataTables WHERE tablename = 'tblBulking'")});

    // The error has to name the table that was missing, which also shows that the build stopped
    // for this reason and not for another.
    EXPECT_TRUE(expectFailure(target, broken).contains(QStringLiteral("tblBulking")));
    EXPECT_TRUE(expectFailure(target, folder.filePath(QStringLiteral("NoSuchStructure.mdb"))).contains(QStringLiteral("NoSuchStructure.mdb")));
    // Read once after both failures, so it covers the stop part-way and the structure database
    // that does not exist.
    EXPECT_EQ(folder.readFile(QStringLiteral("VsData.mdb")), QByteArray("the old database"));
}

TEST(BuildNewDatabase, ReplacesAFileAlreadyAtTheTarget)
{
    TestFolder folder;
    const QString structure = folder.filePath(QStringLiteral("VsStructure.mdb"));
    const QString target = folder.writeFile(QStringLiteral("VsData.mdb"), "the old database");
    RecordingProgress progress;
    BuildNewDatabase(target, progress, structure);
    const SchemaConnection db(target, SchemaConnection::Access::ReadOnly);
    // The old file was plain text, so rows can be read here only if the new database took its
    // place.
    EXPECT_EQ(count(db.database(), QStringLiteral("SELECT count(*) FROM tblProperShippingNames")), 24);
    EXPECT_EQ(WorkFilesBeside(target), QStringList());
}

// A build killed part-way leaves its database under a work file's name beside the target, and no
// rollback journal, which the build keeps in memory; the next start removes it, and keeps the old
// database.
TEST(BuildNewDatabase, TheNextStartRemovesWhatAKilledBuildLeft)
{
    TestFolder folder;
    const QString structure = folder.filePath(QStringLiteral("VsStructure.mdb"));
    // A folder of its own keeps the structure database away from the target, so that what lies
    // beside the target comes from the build.
    QDir().mkpath(folder.filePath(QStringLiteral("data")));
    const QString target = folder.writeFile(QStringLiteral("data/VsData.mdb"), "the old database");
    // The build runs in a child process that is to die at a write past this mark, so a finished
    // database has to be larger than 200'000 for the test to reach its point.
    ASSERT_TRUE(ChildProcess::RunKilledByAWritePast(200'000, [&] {
        RecordingProgress progress;
        BuildNewDatabase(target, progress, structure);
    }));
    const QStringList left = WorkFilesBeside(target);
    ASSERT_EQ(left.size(), 1) << left.join(QLatin1Char(' ')).toStdString();
    // Stands for the next start of the program. It is given no path, so it has to find the
    // leftover by itself.
    RemoveDeadWorkFiles();
    ASSERT_EQ(WorkFilesBeside(target), QStringList());

    // Goes through the same kill again with the shared check. The leftover of the first run is
    // gone by now, so what is found belongs to this run.
    ExpectKilledWriteLeftoversRemoved(
        target, 200'000,
        [&] {
            RecordingProgress progress;
            BuildNewDatabase(target, progress, structure);
        },
        RemoveDeadWorkFiles);
}

TEST(BuildNewDatabase, WorksInFoldersWhoseNamesHoldBlanksAndSigns)
{
    TestFolder folder;
    // These signs have a meaning elsewhere: in a file URI # starts a fragment, ? a query and %20
    // stands for a blank, and QString::arg takes %20 for a place marker. A path pasted unescaped
    // into either would lead to a different file.
    const QString odd = folder.filePath(QStringLiteral("My Programs #1 %20 100%?"));
    ASSERT_TRUE(QDir().mkpath(odd));
    const QString structure = odd + QStringLiteral("/VsStructure.mdb");
    // The structure database lies in the odd folder as well, so both paths given to the build hold
    // the signs.
    ASSERT_TRUE(QFile::copy(folder.filePath(QStringLiteral("VsStructure.mdb")), structure));
    RecordingProgress progress;
    BuildNewDatabase(odd + QStringLiteral("/VsData.mdb"), progress, structure);
    const SchemaConnection db(odd + QStringLiteral("/VsData.mdb"), SchemaConnection::Access::ReadOnly);
    EXPECT_EQ(count(db.database(), QStringLiteral("SELECT count(*) FROM tblProperShippingNames")), 24);
}

} // namespace

TEST(BuildNewDatabase, BuildsOnlyThroughTheUsersOwnLinks)
{
    if (!PlantedLinks::CanPlantAsAnotherUser())
        GTEST_SKIP() << "planting another user's links takes root";
    TestFolder folder;
    const QString structure = folder.filePath(QStringLiteral("VsStructure.mdb"));
    // The callback saves once to the path it is given and answers with the error's description, or
    // with an empty string when the build succeeded.
    PlantedLinks::ExpectSavesFollowOnlyTheUsersOwnLinks(folder.filePath(QStringLiteral("links")), QStringLiteral("VsData.mdb"),
                                                        [&](const QString& path) {
                                                            RecordingProgress progress;
                                                            try {
                                                                BuildNewDatabase(path, progress, structure);
                                                            } catch (const VsError& error) {
                                                                return error.description();
                                                            }
                                                            return QString();
                                                        });
}

namespace {

// The work file that the program's work area records as being written: what another user who
// reads the records learns.
QString recordedWorkFile()
{
    const QDir area(WorkArea::recordFolder());
    // With no record or more than one, the answer is an empty string, as it would not be clear
    // which file is meant. The caller's check that the work file exists then fails.
    const QStringList records = area.entryList({QStringLiteral("work-file-*")}, QDir::Files);
    // Its first line.
    return records.size() == 1 ? QString::fromUtf8(ReadFileBytes(area.filePath(records.first())).split('\n').first()) : QString();
}

// Progress that, at a message, has another user move the work file of the build away and put a
// link of theirs under its name.
class WorkFileStolenAt : public RecordingProgress
{
public:
    WorkFileStolenAt(const QString& message, const QString& stash, const QString& linkTarget)
        : m_message(message)
        , m_stash(stash)
        , m_linkTarget(linkTarget)
    {
    }
    // Runs inside BuildNewDatabase, on its own call to report progress, so the message chooses the
    // point in the build at which the file is taken.
    void Message(const QString& text) override
    {
        RecordingProgress::Message(text);
        if (text != m_message)
            return;
        const QString work = recordedWorkFile();
        // An ASSERT in here leaves this method but not the build, which goes on. stolen then stays
        // false, and the test looks at it afterwards.
        ASSERT_TRUE(QFileInfo(work).isFile()) << work.toStdString();
        // QFile::rename does not overwrite, so the stash must be a free name; the test gives each
        // case a folder of its own.
        ASSERT_TRUE(QFile::rename(work, m_stash));
        PlantedLinks::PlantOthersLink(work, m_linkTarget);
        stolen = true;
    }
    bool stolen = false;

private:
    QString m_message;
    QString m_stash;
    QString m_linkTarget;
};

} // namespace

// In a folder that others may write, another user who reads the work area's records moves the
// build's work file away and puts a link under its name: before the database engine opens it,
// or while the build writes. The build fails, the old database at the target and the user's
// other files stay byte for byte, and nothing is made in the other user's folder.
TEST(BuildNewDatabase, NeverBuildsThroughALinkPutUnderItsWorkFilesName)
{
    if (!PlantedLinks::CanPlantAsAnotherUser())
        GTEST_SKIP() << "planting another user's links takes root";
    TestFolder folder;
    const QString structure = folder.filePath(QStringLiteral("VsStructure.mdb"));
    // stolenAt has to match a message of the build exactly, or nothing is taken. The opening
    // message comes before the database is opened, 'Creating relationships' after the tables are
    // made.
    const struct {
        const char* why;
        const char* stolenAt;
        const char* leadsTo;   // in the user's private folder, else the other user's
        bool privateFile;
    } cases[] = {
        {"before it opens, to a database of the user's", "Building new database", "other.mdb", true},
        {"before it opens, to a text of the user's", "Building new database", "notes.txt", true},
        {"before it opens, to a new file of the other user's", "Building new database", "theirs.mdb", false},
        {"while it writes, to a database of the user's", "Creating relationships", "other.mdb", true},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A folder per case keeps the stash, the links and the old database of one case out of the
        // next.
        const QString root = folder.filePath(QStringLiteral("case-%1").arg(++number));
        const PlantedLinks::Scene scene(root);
        RunSqlOnFile(QDir(scene.privateFolder).filePath(QStringLiteral("other.mdb")),
                     {QStringLiteral("CREATE TABLE tblMine (Note TEXT)"), QStringLiteral("INSERT INTO tblMine VALUES ('mine')")});
        // A shared folder without the sticky bit, where anyone may move anyone's file.
        ASSERT_EQ(::chmod(QFile::encodeName(scene.shared).constData(), 0777), 0);
        const QString target = QDir(scene.shared).filePath(QStringLiteral("VsData.mdb"));
        // The old database here is a real one, a copy of the structure database, and its bytes are
        // kept for comparison.
        ASSERT_TRUE(QFile::copy(structure, target));
        const QByteArray oldDatabase = ReadFileBytes(target);
        // Taken once the scene is complete and before the build, so that a difference afterwards
        // comes from the build.
        const auto guarded = scene.guarded();

        WorkFileStolenAt progress(QString::fromLatin1(c.stolenAt), root + QStringLiteral("/stash"),
                                  QDir(c.privateFile ? scene.privateFolder : scene.otherFolder).filePath(QString::fromLatin1(c.leadsTo)));
        EXPECT_THROW(BuildNewDatabase(target, progress, structure), VsError);
        // Without this a build that failed for some other reason, before the file was taken, would
        // pass as a success.
        EXPECT_TRUE(progress.stolen);
        EXPECT_EQ(ReadFileBytes(target), oldDatabase);
        EXPECT_TRUE(scene.guarded() == guarded) << "the user's files and the other user's folder are as they were";
    }
}
