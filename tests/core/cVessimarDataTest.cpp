/*
 * Checks how cVessimarData loads containers from the database together with their generator and
 * code names, hands out cells by row and column, and finds a row by its key. A test writes rows
 * with ExecuteSql, calls RetrieveData to load them, and then reads through ContainerCount,
 * ContainerData and FindIndex; after changing the table it loads again. Rows count from 0 in key
 * order, columns from 1 to 50.
 */
#include "core/Database.h"
#include "core/cVessimarData.h"
#include "platform/error/VsError.h"

#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

namespace {

class ContainerDataTest : public ::testing::Test
{
protected:
    // Runs after the members are built, so the connection is already there for these inserts.
    void SetUp() override
    {
        ExecuteSql(QStringLiteral("INSERT INTO tblGenerators (GenKey, GenNumber, GenName) VALUES (1, 'G-1', 'Plant One')"));
        // Each code has a name of its own, so two code columns joined the wrong way round would
        // show in the names.
        ExecuteSql(QStringLiteral("INSERT INTO tblCodes (CodeKey, CodeType, CodeName, CodeDescription) VALUES "
                                  "(9001, 'CONTAINER CODES', 'B25', 'B-25 box'), (9002, 'BARNWELL1A CODES', 'BW', 'x'), "
                                  "(9003, 'GTS1A', 'G1', 'x'), (9004, 'GTS2A', 'G2', 'x'), (9005, 'ATG1A', 'A1', 'x'), "
                                  "(9006, 'ATG2A', 'A2', 'x'), (9007, 'ENVIROCARE CODES', 'EC', 'x'), "
                                  "(9008, 'RACE1A', 'R1', 'x'), (9009, 'RACE2A', 'R2', 'x')"));
    }

    // Containers of generator 1 under the keys given, with no codes.
    static void addContainers(const QList<int>& keys)
    {
        BeginTransaction();
        for (const int key : keys)
            ExecuteSql(QStringLiteral("INSERT INTO tblWastePackages (PackageKey, GenKey, PackageNumber) VALUES (?, 1, ?)"),
                       {key, QStringLiteral("C-%1").arg(key)});
        CommitTransaction();
    }

    // Declared before data, so the database is set up first and outlives it.
    SharedConnectionFixture database;
    cVessimarData data;
};

} // namespace

TEST_F(ContainerDataTest, RowsInKeyOrderWithGeneratorAndCodeNames)
{
    // Key 30 goes in before key 20, so the expected order can come only from sorting by key.
    ExecuteSql(QStringLiteral(
        "INSERT INTO tblWastePackages (PackageKey, GenKey, PackageNumber, ViewOnly, PackageTypeCode, Barnwell1ACode, "
        "GTS1ACode, GTS2ACode, ATG1ACode, ATG2ACode, EnvirocareCode, RACE1ACode, RACE2ACode, ReasonForBeingHeld) "
        "VALUES (30, 1, 'C-30', 1, 9001, 9002, 9003, 9004, 9005, 9006, 9007, 9008, 9009, 'held')"));
    addContainers({20});
    // No generator has key 99. Were this container kept, its key 5 would put it in row 0.
    ExecuteSql(QStringLiteral("INSERT INTO tblWastePackages (PackageKey, GenKey, PackageNumber) VALUES (5, 99, 'orphan')"));

    data.RetrieveData();
    // An ASSERT, since the reads of row 1 below would throw if there were fewer rows.
    ASSERT_EQ(data.ContainerCount(), 2) << "a container without its generator is left out";
    EXPECT_EQ(data.ContainerData(0, 1), Value(20));
    EXPECT_EQ(data.ContainerData(1, 1), Value(30));
    EXPECT_EQ(data.ContainerData(1, 3), Value(true));
    EXPECT_EQ(data.ContainerData(1, 4), Value(1));
    EXPECT_EQ(data.ContainerData(1, 7), Value("C-30"));
    EXPECT_EQ(data.ContainerData(1, 13), Value(9001));
    EXPECT_EQ(data.ContainerData(1, 31), Value("held"));
    EXPECT_EQ(data.ContainerData(1, 34), Value(9007));
    EXPECT_EQ(data.ContainerData(1, 38), Value(9006));

    QList<Value> names;
    // Columns 39 and 40 are the generator's number and name, 41 to 49 the nine code names, and 50
    // a flag that is false here.
    for (int column = 39; column <= 50; ++column)
        names << data.ContainerData(1, column);
    EXPECT_EQ(names, (QList<Value>{"G-1", "Plant One", "B-25 box", "BW", "G1", "G2", "A1", "A2", "EC", "R1", "R2", false}));
    EXPECT_TRUE(data.ContainerData(0, 41).isNull()) << "a container without codes keeps its row";
    EXPECT_EQ(data.ContainerData(0, 50), Value(false));
}

TEST_F(ContainerDataTest, NoRowsAndIndicesOutsideTheRows)
{
    EXPECT_EQ(data.ContainerCount(), 0) << "before RetrieveData";
    data.RetrieveData();
    EXPECT_EQ(data.ContainerCount(), 0);
    EXPECT_EQ(data.FindIndex(1), std::nullopt);

    addContainers({4});
    data.RetrieveData();
    // With one row loaded, row 0 and columns 1 to 50 are valid, so each pair steps just outside a
    // single bound.
    for (const auto& [row, column] : {std::pair{1, 1}, {-1, 1}, {0, 0}, {0, 51}}) {
        try {
            data.ContainerData(row, column);
            ADD_FAILURE() << "no error at " << row << ", " << column;
        } catch (const VsError& error) {
            EXPECT_EQ(error.number(), VsErrorNumber::SubscriptOutOfRange);
        }
    }
}

TEST_F(ContainerDataTest, FindIndexFindsEveryKeyAndMissesTheGaps)
{
    EXPECT_EQ(data.FindIndex(10), std::nullopt) << "before RetrieveData";
    // Growing from 1 to 12 rows puts hits and misses at each position for odd and even counts.
    // With 3 rows the keys are 10, 20 and 30: 20 is found at row 1, 25 falls in a gap, 35 past the
    // end and 5 before the start.
    for (int count = 1; count <= 12; ++count) {
        // The keys start from 10 again each round, so the old rows must go first. The same data
        // object is reloaded too, and has to replace what it held.
        ExecuteSql(QStringLiteral("DELETE FROM tblWastePackages"));
        QList<int> keys;
        for (int k = 1; k <= count; ++k)
            keys << 10 * k;
        addContainers(keys);
        data.RetrieveData();
        for (int row = 0; row < count; ++row) {
            EXPECT_EQ(data.FindIndex(keys.at(row)), row) << count << " rows, key " << keys.at(row);
            EXPECT_EQ(data.FindIndex(keys.at(row) + 5), std::nullopt) << count << " rows, after key " << keys.at(row);
        }
        EXPECT_EQ(data.FindIndex(5), std::nullopt) << count << " rows, below the smallest key";
    }
}
