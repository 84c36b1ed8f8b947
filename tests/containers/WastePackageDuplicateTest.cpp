/*
 * Checks how a clsWastePackage finds another stored container with the same number under the same
 * generator, through IsDuplicate and DuplicateKey. Each test starts from two generators, stores
 * container rows with the shared helpers, gives an object in memory a generator and number, and
 * compares its answer with the key of the row that should win. View-only rows and the object's own
 * row must not count, and among the rest the lowest key is the answer. The last two tests measure
 * the SQLite steps of the lookup and compare it with a plain query over random tables.
 */
#include "ContainerTestData.h"

#include "containers/clsWastePackage.h"
#include "platform/value/ValueConvert.h"

#include "support/DataDbFixture.h"
#include "support/SqliteWork.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace ContainerTest;

namespace {

long storedGeneratorCount()
{
    return long(QueryRows(QStringLiteral("SELECT count(*) FROM tblGenerators")).at(0, 0).longValue());
}

// View-only copies of a container of the generator.
void addViewOnlyContainers(const Value& genKey, const Value& packageNumber, int copies)
{
    addViewOnlyCopies(QStringLiteral("tblWastePackages"), {"GenKey", "PackageNumber"}, {genKey, packageNumber}, copies);
}

class WastePackageDuplicateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        genKey = addGenerator("G-1", "Acme");
        otherGen = addGenerator("G-2", "Beta Labs");
    }

    // Members are built before SetUp runs, so the connection is already open when SetUp stores the
    // generators.
    SharedConnectionFixture database;
    Value genKey;
    Value otherGen;
};

} // namespace

TEST_F(WastePackageDuplicateTest, ANewContainerDuplicatesAnActiveOrOldContainerOfItsGeneratorWithTheSameWholeNumber)
{
    addContainer(genKey, "VIEW-1", {"ViewOnly"}, {true});
    addContainer(otherGen, "OTHER-1");
    // ViewOnly is stored here as an explicit Null. A filter written as ViewOnly = 0 would give
    // Null for this row and lose it.
    const Value oldRow = addContainer(genKey, "OLD-1", {"ViewOnly"}, {Value::null()});
    const Value first = addContainer(genKey, "TWICE");
    addContainer(genKey, "TWICE");
    const Value quoted = addContainer(genKey, "O'Brien \"7\"");
    addContainer(genKey, "SPACED");

    struct Case {
        const char* number;
        Value duplicate;
    };
    const QList<Case> cases{
        {"VIEW-1", Value::null()},        // only a view-only container has it
        {"OTHER-1", Value::null()},       // only a container of another generator
        {"OLD-1", oldRow},                // a Null ViewOnly is not view-only
        {"TWICE", first},                 // the first by key
        {"twice", first},                 // numbers compare without regard to case, as stored
        {"O'Brien \"7\"", quoted},
        {"SPACED ", Value::null()},       // compared whole, not trimmed
        {"NONE", Value::null()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // The object gets no package key, so no stored row is left out as its own.
        clsWastePackage package;
        package.setGenKey(genKey);
        package.setPackageNumber(c.number);
        EXPECT_EQ(package.IsDuplicate(), !c.duplicate.isNull());
        EXPECT_EQ(package.DuplicateKey(), c.duplicate);
    }
}

TEST_F(WastePackageDuplicateTest, AStoredContainerIsNeverItsOwnDuplicate)
{
    const Value stored = addContainer(genKey, "C-1");
    clsWastePackage package;
    package.Load(qint32(stored.longValue()), false);
    EXPECT_FALSE(package.IsDuplicate());
    EXPECT_TRUE(package.DuplicateKey().isNull());

    // The object's own row has the lower key of the two. A lookup that took the lowest key first
    // and left out the own row afterwards would miss this one.
    const Value later = addContainer(genKey, "C-1");
    EXPECT_TRUE(package.IsDuplicate());
    EXPECT_EQ(package.DuplicateKey(), later);
}

TEST_F(WastePackageDuplicateTest, AMissingGeneratorKeyIsFoundByNumberAndNameWithoutAddingOne)
{
    const Value existing = addContainer(otherGen, "C-5");

    clsWastePackage found;
    found.setPackageNumber("C-5");
    // The generator number is found despite the spaces around it, unlike the package number, which
    // is compared whole.
    found.setGenNumber(" G-2 ");
    found.setGenName("Beta Labs");
    EXPECT_TRUE(found.IsDuplicate());
    // The test never sets GenKey. The duplicate check has to find it from number and name and
    // leave it in the object, so it is read only after IsDuplicate.
    EXPECT_EQ(found.GenKey(), otherGen);
    EXPECT_EQ(found.DuplicateKey(), existing);

    clsWastePackage unknown;
    unknown.setPackageNumber("C-5");
    unknown.setGenNumber("G-404");
    unknown.setGenName("Nobody");
    EXPECT_FALSE(unknown.IsDuplicate());
    EXPECT_TRUE(unknown.GenKey().isNull());
    EXPECT_TRUE(unknown.DuplicateKey().isNull());
    EXPECT_EQ(storedGeneratorCount(), 2);
}

TEST_F(WastePackageDuplicateTest, ViewOnlyCopiesOfTheNumberCostTheTestNothing)
{
    // Copies are stored both before and after the active container, so a search by key order from
    // either end would have to pass some of them.
    addViewOnlyContainers(genKey, "A-1", 10);
    const Value active = addContainer(genKey, "A-1");
    addViewOnlyContainers(genKey, "A-1", 10);

    struct Case {
        const char* container;
        Value packageKey;
        Value duplicate;
    };
    const QList<Case> cases{
        {"a new container", Value::null(), active},
        {"the stored container itself", active, Value::null()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.container);
        clsWastePackage package;
        package.setGenKey(genKey);
        package.setPackageNumber("A-1");
        package.setPackageKey(c.packageKey);
        const auto work = [&] {
            package.DuplicateKey();   // statements prepared and cached before the count
            return SqliteStepsOf([&] { EXPECT_EQ(package.DuplicateKey(), c.duplicate); });
        };
        // Rows stay from one case to the next: the first case compares 20 copies with 2020, the
        // second 2020 with 4020. Equal step counts mean the copies are never walked through.
        const qint64 beforeMoreCopies = work();
        addViewOnlyContainers(genKey, "A-1", 2000);
        EXPECT_EQ(work(), beforeMoreCopies);
    }
}

// Over many random tables: the container found is the one of lowest key among those of the
// generator and number that are not view-only, reading every row.
TEST_F(WastePackageDuplicateTest, TheDuplicateFoundIsTheFirstByKeyOfEveryRowThatCounts)
{
    // The numbers differ only by case or an outer space, also in a letter beyond ASCII. The
    // reference query compares by the column's own rules, so the test asks only that the lookup
    // agrees with it.
    const QList<Value> numbers{"A-1", "a-1", "A-1 ", " A-1", "B-2", QStringLiteral("\u00c4-3"), QStringLiteral("\u00e4-3"), Value::null()};
    const QList<Value> generators{genKey, otherGen, Value::null(), CStr(genKey)};
    const QList<Value> viewOnly{0, 1, Value::null(), "False", 2};
    // The fixed seed gives the same tables on each run, so the table and probe numbers in a
    // failure message lead back to the same data.
    QRandomGenerator random(5102);
    const auto any = [&random](const QList<Value>& values) { return values.at(random.bounded(int(values.size()))); };
    for (int table = 0; table < 200; ++table) {
        // The leading Null lets some probes act as containers not yet stored, and gives the random
        // pick a value even when the table is empty.
        QList<Value> keys{Value::null()};
        RunInTransaction([&] {
            ExecuteSql(QStringLiteral("DELETE FROM tblWastePackages"));
            // The bound gives 0 to 24 rows. With none, min returns one row holding Null, which is
            // also the answer expected of DuplicateKey.
            for (int row = random.bounded(25); row > 0; --row)
                keys.append(addContainer(any(generators), any(numbers), {"ViewOnly"}, {any(viewOnly)}));
        });
        for (int probe = 0; probe < 20; ++probe) {
            clsWastePackage package;
            package.setGenKey(any({genKey, otherGen}));
            package.setPackageNumber(any(numbers));
            package.setPackageKey(any(keys));
            // NOT INDEXED keeps SQLite from using an index, so the reference cannot share an index
            // fault with the lookup. IS NOT is needed for a probe without a key: with <> a Null
            // key would drop every row. A Null number equals nothing and so has no duplicate.
            const Value everyRowRead =
                QueryRows(QStringLiteral("SELECT min(PackageKey) FROM tblWastePackages NOT INDEXED WHERE PackageNumber = ?"
                                         " AND GenKey = ? AND COALESCE(ViewOnly, 0) = 0 AND PackageKey IS NOT ?"),
                          {package.PackageNumber(), package.GenKey(), package.PackageKey()})
                    .at(0, 0);
            ASSERT_EQ(package.DuplicateKey(), everyRowRead) << "table " << table << ", probe " << probe;
        }
    }
}
