/*
 * Checks how several source containers are combined into one bulk container, and how that
 * container is saved. Each test starts from the same two sources in the database, lets
 * FillBulkedPackage load a blank package from them, and then either inspects the object or passes
 * it with the same source list to SaveBulkedPackage and reads the tables back. Filling comes
 * before saving, and the save also needs a package number. The failure tests check that no source
 * is left marked and that the user sees one message, which the scripted dialogs record.
 */
#include "inventory/Bulking.h"

#include "containers/ContainerTestData.h"
#include "containers/clsWastePackage.h"
#include "core/Database.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/value/ValueConvert.h"

#include "support/DataDbFixture.h"
#include "support/SqliteWork.h"

#include <gtest/gtest.h>

namespace {

using namespace ContainerTest;

// Two sources: container-level Co-60 of 1 Ci and 2 Ci, and on the second a waste description
// with an activated-metal Co-60 of 4 Ci.
class BulkingTest : public ::testing::Test
{
protected:
    // The order follows the keys: containers need the generator's key, and the waste description
    // needs the second container, the generator and the waste code before its own nuclide can hang
    // on it.
    BulkingTest()
    {
        genKey = addGenerator("G-7", "Acme Power");
        wasteCode = addCode(QStringLiteral("WASTE CODES"), "Dry active waste");
        first = addContainer(genKey, "S-1");
        second = addContainer(genKey, "S-2");
        addPackageNuclide(first, "Co-60", 1.0);
        addPackageNuclide(second, "Co-60", 2.0);
        wasteDescKey = addWasteDescription(second, genKey, wasteCode, {"WasteVolumeFt3", "ChemicalForm"}, {7.5, "Oxide"});
        addNuclide(QStringLiteral("tblWasteDescriptionNuclides"), QStringLiteral("WasteDescKey"), wasteDescKey, "Co-60", 4.0,
                   "gms", true);
    }

    // Renders each nuclide as one string so that a whole collection compares in a single
    // expectation, for example "Co-60=7", or "Co-60=4 metal" when the activated-metal flag is set.
    // A null activity is spelled out as "Null" to keep it distinct from zero.
    static QStringList nuclides(const clsWastePackage& package)
    {
        QStringList shown;
        for (const clsPackageNuclide& nuclide : package.Nuclides())
            shown << CStr(nuclide.NuclideName()) + "=" + (nuclide.ActivityCi().isNull() ? "Null" : CStr(nuclide.ActivityCi())) +
                         (nuclide.ActivatedMetal() ? " metal" : "");
        return shown;
    }

    // A new bulk container BULK-1 of the sources' generator.
    void nameBulk(clsWastePackage& bulk) const
    {
        bulk.Blank();
        bulk.setPackageNumber("BULK-1");
        bulk.setGenKey(genKey);
    }

    // Reads the mark from the table rather than from an object, so it reflects what was stored.
    // The source must exist, since the first row is taken unchecked.
    static bool isBulked(const Value& source, const Value& into)
    {
        return QueryRows(QStringLiteral("SELECT BulkedIntoPackageKey FROM tblWastePackages WHERE PackageKey = ?"), {source})
                   .at(0, 0) == into;
    }

    // Members are built in this order, before the constructor body runs, so the database fixture
    // exists when the rows are added. The dialogs must precede the installer that refers to them,
    // and therefore also outlive it.
    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
    Value genKey, wasteCode, first, second, wasteDescKey;
};

TEST_F(BulkingTest, RadionuclideOptionSumsBothLevelsIntoContainerNuclides)
{
    clsWastePackage bulk;
    bulk.Blank();
    FillBulkedPackage(bulk, BulkingOption::Radionuclide, {first, second});
    // 1 + 2 from the containers plus 4 from the waste description gives 7, with the metal flag
    // gone.
    EXPECT_EQ(nuclides(bulk), QStringList({"Co-60=7"}));
    EXPECT_EQ(bulk.WasteDescriptions().Count(), 0);
    EXPECT_EQ(bulk.TotalActivity(), Value(7.0));
    EXPECT_TRUE(bulk.CreatedFromBulking());
}

TEST_F(BulkingTest, WasteDescriptionOptionSumsContainerLevelAndCopiesWasteDescriptions)
{
    clsWastePackage bulk;
    bulk.Blank();
    FillBulkedPackage(bulk, BulkingOption::WasteDescription, {first, second});
    // Only 1 + 2 are summed here; the 4 Ci stay with the copied waste description, so the total is
    // still 3 + 4 = 7.
    EXPECT_EQ(nuclides(bulk), QStringList({"Co-60=3"}));
    ASSERT_EQ(bulk.WasteDescriptions().Count(), 1);
    const clsWasteDescription& copied = *bulk.WasteDescriptions().begin();
    EXPECT_EQ(copied.GenNumber(), Value("G-7"));
    EXPECT_EQ(copied.GenName(), Value("Acme Power"));
    EXPECT_EQ(copied.WasteDesc1(), Value("Dry active waste"));
    EXPECT_EQ(copied.WasteVolumeFt3(), Value(7.5));
    EXPECT_EQ(copied.ChemicalForm(), Value("Oxide"));
    ASSERT_EQ(copied.Nuclides().Count(), 1);
    const clsWasteDescriptionNuclide& nuclide = *copied.Nuclides().begin();
    EXPECT_EQ(nuclide.NuclideName(), Value("Co-60"));
    EXPECT_EQ(nuclide.ActivityCi(), Value(4.0));
    EXPECT_TRUE(nuclide.ActivatedMetal());
    EXPECT_EQ(nuclide.WeightUnit(), Value("gms"));
    EXPECT_EQ(bulk.TotalActivity(), Value(7.0));
}

TEST_F(BulkingTest, NamesGroupWithoutCaseAndMissingActivitiesStayMissing)
{
    const Value third = addContainer(genKey, "S-3");
    // The different case must not open a second group: 1 + 2 + 4 + 0.5 = 7.5, listed under the
    // spelling "Co-60".
    addPackageNuclide(third, "CO-60", 0.5);
    // The only Cs-137 row has no activity, so its sum must stay null instead of becoming 0.
    addPackageNuclide(third, "Cs-137", Value::null());
    addNuclide(QStringLiteral("tblPackageNuclides"), QStringLiteral("PackageKey"), third, "Ni-63", 0.25, Value::null(), true);
    clsWastePackage bulk;
    bulk.Blank();
    FillBulkedPackage(bulk, BulkingOption::Radionuclide, {first, second, third});
    QStringList sums = nuclides(bulk);
    // Sorting keeps the expectation independent of the order in which the groups come out.
    sums.sort(Qt::CaseInsensitive);
    // A summed nuclide loses its activated-metal flag.
    EXPECT_EQ(sums, QStringList({"Co-60=7.5", "Cs-137=Null", "Ni-63=0.25"}));
}

// The rows of no name of the sources are summed into one of none, which the bulked container
// stores with its activity and counts in its total.
TEST_F(BulkingTest, RowsOfNoNameAreSummedAndStored)
{
    // One nameless row at each level: 0.5 + 0.25 = 0.75, which lifts the total from 7 to 7.75.
    addPackageNuclide(first, Value::null(), 0.5);
    addNuclide(QStringLiteral("tblWasteDescriptionNuclides"), QStringLiteral("WasteDescKey"), wasteDescKey, Value::null(), 0.25,
               Value::null(), false);
    clsWastePackage bulk;
    nameBulk(bulk);
    FillBulkedPackage(bulk, BulkingOption::Radionuclide, {first, second});
    ASSERT_TRUE(SaveBulkedPackage(bulk, {first, second}));
    // Without COALESCE the concatenation for the nameless row would be NULL, and group_concat
    // would skip it.
    EXPECT_EQ(QueryRows("SELECT group_concat(COALESCE(NuclideName, '(none)') || '=' || ActivityCi, ' ') FROM tblPackageNuclides"
                        " WHERE PackageKey = ?",
                        {bulk.PackageKey()})
                  .at(0, 0),
              Value("Co-60=7.0 (none)=0.75"));
    EXPECT_EQ(QueryRows("SELECT TotalActivity FROM tblWastePackages WHERE PackageKey = ?", {bulk.PackageKey()}).at(0, 0),
              Value(7.75));
}

TEST_F(BulkingTest, SaveMarksEverySourceInTheSameTransaction)
{
    const Value empty = addContainer(genKey, "S-3");
    clsWastePackage bulk;
    nameBulk(bulk);
    FillBulkedPackage(bulk, BulkingOption::WasteDescription, {first, second, empty});
    ASSERT_TRUE(SaveBulkedPackage(bulk, {first, second, empty}));
    const Value bulkKey = bulk.PackageKey();
    // A source without nuclides is marked too; the sources' own rows stay.
    for (const Value& source : {first, second, empty})
        EXPECT_TRUE(isBulked(source, bulkKey));
    // The source keeps its nuclide row, which shows that the description was copied and not moved
    // to the bulk container.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblWasteDescriptionNuclides WHERE WasteDescKey = ?", {wasteDescKey}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblPackageWasteDescriptions WHERE PackageKey = ?", {bulkKey}), 1);
    EXPECT_EQ(QueryRows("SELECT CreatedFromBulking FROM tblWastePackages WHERE PackageKey = ?", {bulkKey}).at(0, 0), Value(true));
}

TEST_F(BulkingTest, AFailingMarkingLeavesNeitherBulkNorMarks)
{
    RunTriggersOnSharedConnection();
    // The trigger refuses the second source only, so neither the new container nor a mark on the
    // first may survive the failure. The key is written into the text because SQLite allows no
    // bound parameters inside a trigger.
    ExecuteSql(QStringLiteral("CREATE TRIGGER refuse_marking BEFORE UPDATE OF BulkedIntoPackageKey ON tblWastePackages"
                              " WHEN NEW.PackageKey = %1 BEGIN SELECT RAISE(ABORT, 'marking refused'); END")
                   .arg(second.longValue()));
    clsWastePackage bulk;
    nameBulk(bulk);
    FillBulkedPackage(bulk, BulkingOption::Radionuclide, {first, second});
    EXPECT_FALSE(SaveBulkedPackage(bulk, {first, second}));
    // The object must not keep the key of a row that was rolled back.
    EXPECT_TRUE(bulk.PackageKey().isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblWastePackages WHERE PackageNumber = 'BULK-1'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblWastePackages WHERE BulkedIntoPackageKey IS NOT NULL"), 0);
    // Asserted first, because first() on an empty list is undefined. Only the fixed start of the
    // message is compared below.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith("The following error occurred while attempting to save: "));
}

TEST_F(BulkingTest, ARefusedSaveMarksNoSource)
{
    clsWastePackage bulk;
    // nameBulk is left out on purpose: without a package number the save is refused, and the bulk
    // container's sources must stay unmarked.
    bulk.Blank();
    FillBulkedPackage(bulk, BulkingOption::Radionuclide, {first, second});
    EXPECT_FALSE(SaveBulkedPackage(bulk, {first, second}));
    EXPECT_EQ(dialogs.messages(), QStringList({"Package Number not populated, Package cannot be saved."}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblWastePackages WHERE BulkedIntoPackageKey IS NOT NULL"), 0);
}

} // namespace
