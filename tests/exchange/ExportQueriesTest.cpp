/*
 * Checks the queries that feed an export, clsQueryPkgs for containers and clsQueryMans for
 * manifests, against rows stored in a fixture database. A query is given keys, then
 * RetrieveNextBatch loads one batch of main and child rows at a time until it returns false, and
 * the cell accessors read the batch held at that moment. Main rows count from one and child rows
 * from zero, which the index arithmetic in these tests depends on.
 */
#include "containers/ContainerTestData.h"
#include "core/Database.h"
#include "exchange/clsQueryMans.h"
#include "exchange/clsQueryPkgs.h"
#include "platform/error/VsError.h"
#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

using namespace ContainerTest;

namespace {

class ExportQueriesTest : public ::testing::Test
{
protected:
    SharedConnectionFixture database;
    // Its initializer inserts a row, so it must stay below database, which is constructed first.
    const Value genKey = addGenerator("G-1", "One");

    // Containers P1..Pn, each with one nuclide, stored in one statement; their keys ascending.
    QList<qint64> addContainers(int n)
    {
        RunInTransaction([&] {
            // The recursion counts from 1 to n and makes one container per number, so n = 3 stores
            // P1, P2 and P3.
            ExecuteSql(QStringLiteral("WITH RECURSIVE seq(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM seq WHERE i < ?)"
                                      " INSERT INTO tblWastePackages (GenKey, PackageNumber) SELECT ?, 'P' || i FROM seq"),
                       {n, genKey});
            // This and the key query below take the whole table, so a second call in one test
            // would add another nuclide to the earlier containers and return their keys too.
            ExecuteSql(QStringLiteral("INSERT INTO tblPackageNuclides (PackageKey, NuclideName, ActivityCi)"
                                      " SELECT PackageKey, 'Co-60', 1 FROM tblWastePackages"));
        });
        QList<qint64> keys;
        const RowArray rows = QueryRows(QStringLiteral("SELECT PackageKey FROM tblWastePackages ORDER BY PackageKey"));
        for (int row = 0; row < rows.rowCount(); ++row)
            keys.append(rows.at(0, row).longValue());
        return keys;
    }
};

} // namespace

// Keys given out of order and twice, in more than one batch: every record once, the rows still in
// key order from batch to batch, and no batch holding more than one statement's keys' rows.
TEST_F(ExportQueriesTest, ManyKeysReadEachRecordOnceInKeyOrderABatchAtATime)
{
    const QList<qint64> all = addContainers(40000);
    // With 251, the other stored containers were not asked for and must stay out of the result.
    for (const int n : {251, 40000}) {
        clsQueryPkgs query;
        // Keys go in from the highest down and the lowest once more, so 251 keys take 252 calls.
        // Both sorting and dropping the duplicate are left to the query.
        for (int i = n - 1; i >= 0; --i)
            query.AddPackage(all.at(i));
        query.AddPackage(all.at(0));
        int read = 0;
        while (query.RetrieveNextBatch()) {
            // Each key has exactly one container row here, so the keys of earlier batches equal
            // the rows read so far.
            ASSERT_EQ(query.KeysBefore(), read);
            ASSERT_LE(query.PkgCount(), kValuesPerStatement);
            for (int row = 1; row <= query.PkgCount(); ++row, ++read) {
                ASSERT_EQ(query.PkgData(clsQueryPkgs::kPackageKey, row), Value(all.at(read))) << read;
                // One nuclide per container keeps both row sets in step: container row 1 belongs
                // to nuclide row 0.
                ASSERT_EQ(query.PkgNucData(1, row - 1), Value(all.at(read))) << read;
            }
            // Child rows count from zero, so the index PkgCount() is one past the last nuclide.
            EXPECT_FALSE(query.PkgNucValid(query.PkgCount()));
            EXPECT_FALSE(query.WdValid(0));
            EXPECT_EQ(query.WdNucData(0, 0), Value()) << "no rows give an empty cell";
        }
        EXPECT_EQ(read, n);
        EXPECT_EQ(query.KeyCount(), n);
        EXPECT_EQ(query.PkgCount(), 0) << "past the last batch no rows are held";
        EXPECT_FALSE(query.RetrieveNextBatch());
    }
    clsQueryPkgs everyContainer;
    ASSERT_TRUE(everyContainer.RetrieveNextBatch());
    EXPECT_EQ(everyContainer.PkgCount(), all.size()) << "a set without keys is one batch of every container";
    EXPECT_FALSE(everyContainer.RetrieveNextBatch());
}

TEST_F(ExportQueriesTest, OnlyYesNoCellsBecomeYAndN)
{
    // Overpack holds a real yes/no value and HICInfo the words "True" and "False", which have to
    // come through as text.
    const Value key = addContainer(genKey, "P-1", {"Overpack", "HICInfo", "PackageWeight"}, {true, "True", 2.5});
    const Value other = addContainer(genKey, "P-2", {"Overpack", "HICInfo"}, {false, "False"});
    clsQueryPkgs query;
    query.AddPackage(key.longValue());
    query.AddPackage(other.longValue());
    ASSERT_TRUE(query.RetrieveNextBatch());
    EXPECT_EQ(query.PkgData(clsQueryPkgs::kOverpack, 1), Value("Y"));
    EXPECT_EQ(query.PkgData(clsQueryPkgs::kOverpack, 2), Value("N"));
    EXPECT_EQ(query.PkgData(clsQueryPkgs::kHICInfo, 1), Value("True"));
    EXPECT_EQ(query.PkgData(clsQueryPkgs::kHICInfo, 2), Value("False"));
    EXPECT_EQ(query.PkgData(clsQueryPkgs::kPackageWeight, 1), Value(2.5));
    EXPECT_EQ(query.PkgData(clsQueryPkgs::kGenName, 1), Value("One"));
    // Only two containers are loaded, so row 3 throws, unlike a child cell without a row, which
    // reads as empty.
    EXPECT_THROW(query.PkgData(0, 3), VsError);
}

TEST_F(ExportQueriesTest, BulkedContainersAreLeftOutButTheirChildrenAreRead)
{
    const Value target = addContainer(genKey, "P-1");
    const Value bulked = addContainer(genKey, "P-2", {"BulkedIntoPackageKey"}, {target});
    const Value wd = addWasteDescription(bulked, Value::null(), Value::null());
    addWasteDescriptionNuclide(wd, "H-3", 1.0);
    clsQueryPkgs query;
    query.AddPackage(bulked.longValue());
    ASSERT_TRUE(query.RetrieveNextBatch());
    // The batch was retrieved although it holds no container row, so a PkgCount of zero does not
    // mean the end; only the result of RetrieveNextBatch does.
    EXPECT_EQ(query.PkgCount(), 0);
    EXPECT_EQ(query.WdData(clsQueryPkgs::kWasteDescKey, 0), wd);
    EXPECT_EQ(query.WdNucData(3, 0), Value("H-3"));

    query.Clear();
    query.AddPackage(target.longValue());
    ASSERT_TRUE(query.RetrieveNextBatch());
    EXPECT_EQ(query.PkgCount(), 1);
    EXPECT_FALSE(query.WdValid(0)) << "Clear dropped the keys and rows of the last set";
}

TEST_F(ExportQueriesTest, ManifestRowsCountFromOneAndChildRowsFromZero)
{
    const Value first = addManifest("M-1", {"ExclusiveUse"}, {true});
    const Value second = addManifest("M-2");
    const Value dot = insert("tblDOTDescriptions", {"ManifestKey", "DotDescription"}, {second, "UN2910"});
    // The tbl542Manifests row points to this generator line and not to the manifest, so
    // kRefManifestKey below has to be found through the line.
    const Value line = insert("tbl542Generators", {"ManifestKey", "GenKey"}, {second, genKey});
    insert("tbl542Manifests", {"F542GenKey", "ManifestId"}, {line, "R-1"});
    clsQueryMans query;
    // Added out of order and with a repeat, yet two rows are expected, with the lower key in row
    // 1.
    query.AddManifest(second.longValue());
    query.AddManifest(first.longValue());
    query.AddManifest(second.longValue());
    ASSERT_TRUE(query.RetrieveNextBatch());
    ASSERT_EQ(query.ManCount(), 2);
    EXPECT_EQ(query.ManData(clsQueryMans::kManifestKey, 1), first);
    EXPECT_EQ(query.ManData(27, 1), Value("Y"));
    EXPECT_EQ(query.ManData(15, 2), Value("M-2"));
    EXPECT_EQ(query.DOTData(clsQueryMans::kDOTKey, 0), dot);
    EXPECT_FALSE(query.DOTValid(1));
    EXPECT_EQ(query.GenData(4, 0), Value("One"));
    EXPECT_EQ(query.GenManData(clsQueryMans::kManifestId, 0), Value("R-1"));
    EXPECT_EQ(query.GenManData(clsQueryMans::kRefManifestKey, 0), second);
}
