/*
 * Checks the arithmetic of clsWastePackage on containers built in memory, and what copying keeps
 * and clears on stored ones. fill() adds nuclides and waste descriptions through Item(0), then the
 * tests call CalculateActivity, TotalPercentage or CalculateConcentrations and compare the result.
 * Null, zero and text values each have a rule, and a container with an original package re-sums
 * its total when that is read. The copy tests need rows to copy from, so they run on a database
 * fixture.
 */
#include "ContainerTestData.h"

#include "containers/clsWastePackage.h"

#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

using namespace ContainerTest;

namespace {

// A container built in memory: container-level activities, then waste descriptions each
// with a net weight and its own activities.
struct WasteDescriptionSpec {
    Value weightLbs;
    QList<Value> activities;
};

// Takes either nuclide collection, since both offer Item and the same setters. Item(0) adds a new
// entry on each call, with keys counting up from 1 in an empty collection, which is why tests
// below reach the first and second by Item(1) and Item(2).
void addActivities(auto& nuclides, const QList<Value>& activities)
{
    for (const Value& activity : activities) {
        auto nuclide = nuclides.Item(0);
        nuclide->setNuclideName("Co-60");
        nuclide->setActivityCi(activity);
    }
}

void fill(clsWastePackage& package, const QList<Value>& containerActivities,
          const QList<WasteDescriptionSpec>& wasteDescriptions = {})
{
    addActivities(package.Nuclides(), containerActivities);
    for (const WasteDescriptionSpec& spec : wasteDescriptions) {
        auto wasteDescription = package.WasteDescriptions().Item(0);
        wasteDescription->setWasteWeightLbs(spec.weightLbs);
        addActivities(wasteDescription->Nuclides(), spec.activities);
    }
}

// Reads the column value directly. TotalActivity() would re-sum a decayed copy and so change what
// is being checked.
Value storedTotal(const clsWastePackage& package)
{
    return package.ColumnValues().at(clsWastePackage::Columns().indexOf("TotalActivity"));
}

QList<Value> concentrations(const auto& nuclides)
{
    QList<Value> values;
    for (const NuclideRecord& nuclide : nuclides)
        values << nuclide.Concentration_pCiGm();
    return values;
}

} // namespace

TEST(ContainerTotals, CalculateActivitySumsBothLevelsWithNullAsZero)
{
    clsWastePackage package;
    fill(package, {1.0, 2.0}, {{10.0, {3.0}}});
    package.CalculateActivity();
    EXPECT_EQ(package.TotalActivity(), Value(6.0));

    clsWastePackage withNull;
    // Sums to 1 + 0 + 3 + 0 = 4; a Null at either level must not make the total Null.
    fill(withNull, {1.0, Value::null()}, {{10.0, {3.0}}, {10.0, {Value::null()}}});
    withNull.CalculateActivity();
    EXPECT_EQ(withNull.TotalActivity(), Value(4.0));
}

TEST(ContainerTotals, ADecayedCopyReSumsItsTotalOnEveryRead)
{
    clsWastePackage copy;
    // A non-Null original package is what marks a decayed copy. No row 17 is needed, as this test
    // has no database.
    copy.setOriginalPackage(17);
    copy.setTotalActivity(99.0);
    fill(copy, {1.0}, {{10.0, {3.0}}});
    // The read replaces the 99 by 1 + 3 = 4 and writes it into the column, so it must come before
    // the check of the stored value.
    EXPECT_EQ(copy.TotalActivity(), Value(4.0));
    EXPECT_EQ(storedTotal(copy), Value(4.0)) << "kept for the next save";

    // On a read one Null activity makes the whole sum Null, although the container-level 1.0 is
    // still there.
    for (clsWasteDescriptionNuclide& nuclide : copy.WasteDescriptions().FirstWasteDescription()->Nuclides())
        nuclide.setActivityCi(Value::null());
    EXPECT_TRUE(copy.TotalActivity().isNull());
    EXPECT_TRUE(storedTotal(copy).isNull());
    copy.CalculateActivity();
    // Checked through the column, since another TotalActivity() would re-sum and put the Null
    // back.
    EXPECT_EQ(storedTotal(copy), Value(1.0)) << "CalculateActivity counts the Null as 0";

    clsWastePackage notDecayed;
    notDecayed.setTotalActivity(99.0);
    fill(notDecayed, {1.0});
    EXPECT_EQ(notDecayed.TotalActivity(), Value(99.0));
}

TEST(ContainerTotals, TotalPercentageRoundsHalfToEvenAndNeverDividesByNothing)
{
    struct Case {
        const char* name;
        QList<Value> containerActivities;
        QList<Value> wasteDescriptionActivities;
        Value total;
        qint32 expected;
    };
    // The share is the sum of the activities over the total, times 100. Both ties are needed: 50.5
    // to 50 rules out rounding half up, and 51.5 to 52 rules out rounding half down. A total of 0
    // or Null gives 0 instead of a division.
    const QList<Case> cases{
        {"quarter parts of 1", {0.125, 0.375}, {}, 1.0, 50},
        {"both levels", {0.25}, {0.25}, 1.0, 50},
        {"50.5 rounds down to even", {50.5}, {}, 100.0, 50},
        {"51.5 rounds up to even", {51.5}, {}, 100.0, 52},
        {"a Null activity counts 0", {Value::null(), 0.5}, {}, 1.0, 50},
        {"a total of 0", {0.5}, {}, 0.0, 0},
        {"no total", {0.5}, {0.5}, Value::null(), 0},
        {"no nuclides", {}, {}, 2.0, 0},
    };
    for (const Case& c : cases) {
        clsWastePackage package;
        package.setPercentOrActual("P");
        package.setTotalActivity(c.total);
        fill(package, c.containerActivities,
             c.wasteDescriptionActivities.isEmpty() ? QList<WasteDescriptionSpec>{}
                                                    : QList<WasteDescriptionSpec>{{10.0, c.wasteDescriptionActivities}});
        EXPECT_EQ(package.TotalPercentage(), c.expected) << c.name;
    }
}

TEST(ContainerTotals, TotalPercentageOfADecayedCopyReadsItsReSummedTotal)
{
    clsWastePackage copy;
    copy.setOriginalPackage(17);
    copy.setTotalActivity(10.0);
    // The re-summed total is 1 + 3 = 4, so the share is 100; against the stored 10 it would be 40.
    fill(copy, {1.0, 3.0});
    EXPECT_EQ(copy.TotalPercentage(), 100);

    // With no nuclides the answer is 0 without reading the total. A read would have re-summed and
    // overwritten the 7.
    clsWastePackage empty;
    empty.setOriginalPackage(17);
    empty.setTotalActivity(7.0);
    EXPECT_EQ(empty.TotalPercentage(), 0);
    EXPECT_EQ(storedTotal(empty), Value(7.0)) << "a container without nuclides never reads its total";
}

TEST(ContainerTotals, ConcentrationsUseTheNetWeightOfTheirOwner)
{
    // A pound is taken as 453.59 grams, so 10 pounds are 4535.9 g. One Ci is 1e12 pCi, and 1 Ci in
    // that weight gives about 2.2e8 pCi/g.
    const double tenPounds = 10 * 453.59;

    clsWastePackage single;
    fill(single, {1.0, Value::null()}, {{10.0, {2.0}}});
    single.CalculateConcentrations();
    // A container-level nuclide takes the weight of the single waste description. A Null activity
    // gives no concentration, not 0.
    EXPECT_EQ(concentrations(single.Nuclides()), (QList<Value>{1e12 / tenPounds, Value::null()}));
    EXPECT_EQ(concentrations(single.WasteDescriptions().FirstWasteDescription()->Nuclides()),
              QList<Value>{2e12 / tenPounds});

    clsWastePackage two;
    // With two weights nothing decides which one the container-level nuclide should use, while the
    // nuclides below still use their own 10 or 20 pounds.
    fill(two, {1.0}, {{10.0, {2.0}}, {20.0, {3.0}}});
    two.CalculateConcentrations();
    EXPECT_EQ(concentrations(two.Nuclides()), QList<Value>{Value::null()}) << "no single waste description";
    QList<QList<Value>> perDescription;
    for (const clsWasteDescription& wasteDescription : two.WasteDescriptions())
        perDescription << concentrations(wasteDescription.Nuclides());
    EXPECT_EQ(perDescription, (QList<QList<Value>>{{2e12 / tenPounds}, {3e12 / (20 * 453.59)}}));
}

// Where no weight decides a concentration, the one stored or entered stays: a 0 would print
// on a manifest as a measured figure.
TEST(ContainerTotals, ConcentrationsWithoutAWeightStayAsTheyAre)
{
    const struct Case
    {
        const char* name;
        QList<WasteDescriptionSpec> wasteDescriptions;
        bool wasteDescriptionsWeighed;
    } cases[] = {
        {"no waste description", {}, false},
        {"two waste descriptions", {{10.0, {2.0}}, {20.0, {3.0}}}, true},
        {"weight Null", {{Value::null(), {2.0}}}, false},
        {"weight 0", {{0.0, {2.0}}}, false},
        {"weight below 0", {{-5.0, {2.0}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsWastePackage package;
        fill(package, {0.0005, 1.0}, c.wasteDescriptions);
        package.Nuclides().Item(1)->setConcentration_pCiGm(1837.0);
        package.CalculateConcentrations();
        // The first nuclide keeps the 1837 set on it, and the second, which had none, stays Null.
        EXPECT_EQ(concentrations(package.Nuclides()), (QList<Value>{1837.0, Value::null()}));
        for (const clsWasteDescription& wasteDescription : package.WasteDescriptions())
            EXPECT_NE(concentrations(wasteDescription.Nuclides()).first().isNull(), c.wasteDescriptionsWeighed);
    }
}

// A word a database from elsewhere holds where a number belongs counts nothing in a total or a
// percentage, and leaves the concentration it would give as it stands, so the editor opens,
// enters EDIT and saves such a container.
TEST(ContainerTotals, AWordInANumberColumnCountsNothingAndLeavesWhatItWouldGiveAsItStands)
{
    clsWastePackage package;
    fill(package, {1.0, "lots"}, {{10.0, {2.0}}});
    package.Nuclides().Item(2)->setConcentration_pCiGm("as stored");
    package.CalculateActivity();
    EXPECT_EQ(package.TotalActivity(), Value(3.0));
    package.CalculateConcentrations();
    EXPECT_EQ(concentrations(package.Nuclides()), (QList<Value>{1e12 / (10 * 453.59), "as stored"}));

    package.setPercentOrActual("P");
    package.setTotalActivity(2.0);
    // The word still counts as 0, so 1 + 2 = 3 over a total of 2 gives 150; the share is not
    // capped at 100.
    EXPECT_EQ(package.TotalPercentage(), 150);
    package.setTotalActivity("unknown");
    EXPECT_EQ(package.TotalPercentage(), 0) << "a total that is no number is none";

    clsWastePackage light;
    // Here the weight is the word, so a numeric activity still gives nothing to replace the 7.5.
    fill(light, {}, {{"light", {2.0}}});
    light.WasteDescriptions().FirstWasteDescription()->Nuclides().Item(1)->setConcentration_pCiGm(7.5);
    light.CalculateConcentrations();
    EXPECT_EQ(concentrations(light.WasteDescriptions().FirstWasteDescription()->Nuclides()), QList<Value>{7.5});
}

class ContainerCopyTest : public ::testing::Test
{
protected:
    // Must stay above genKey: members are initialised in the order declared, and addGenerator
    // needs the database.
    SharedConnectionFixture database;
    Value genKey = addGenerator("G-100", "Acme Power");
};

TEST_F(ContainerCopyTest, ACopyStartsANewContainerWithEveryChild)
{
    const Value manifestKey = insert(QStringLiteral("tblManifests"), {"ManifestNumber"}, {"M-1"});
    const Value source = addContainer(
        genKey, "C-001",
        {"BulkedIntoPackageKey", "ViewOnly", "ManifestKey", "DOTKey", "Location", "CreatedFromBulking", "AsOfDate",
         "OriginalPackage", "DecayedPackage", "TotalActivity", "PercentOrActual", "Overpack", "GTS1ACode"},
        {55, true, manifestKey, 3, "Pad 4", true, QDate(2026, 1, 15), 41, 42, 6.0, "P", true, 14});
    const Value wd = addWasteDescription(source, genKey, Value::null(), {"WasteWeightLbs"}, {10.0});
    const Value wdNuclide = addWasteDescriptionNuclide(wd, "Cs-137", 3.0);
    const Value nuclide = addPackageNuclide(source, "Co-60", 1.0);

    clsWastePackage copy;
    copy.CopyPackage(qint32(source.longValue()));

    // The copy drops its key and number and the links to manifest, bulking and decay; the two
    // flags checked next become false rather than Null.
    for (const Value& cleared : {copy.PackageKey(), copy.PackageNumber(), copy.BulkedIntoPackageKey(), copy.ManifestKey(),
                                 copy.DOTKey(), copy.OriginalPackage(), copy.DecayedPackage()})
        EXPECT_TRUE(cleared.isNull()) << testing::PrintToString(cleared);
    EXPECT_FALSE(copy.ViewOnly());
    EXPECT_FALSE(copy.CreatedFromBulking());
    EXPECT_EQ(copy.GenKey(), genKey);
    EXPECT_EQ(copy.Location(), Value("Pad 4"));
    EXPECT_EQ(copy.AsOfDate(), Value(QDate(2026, 1, 15)));
    EXPECT_EQ(copy.TotalActivity(), Value(6.0));
    EXPECT_EQ(copy.PercentOrActual(), Value("P"));
    EXPECT_TRUE(copy.Overpack());
    EXPECT_EQ(copy.GTS1ACode(), Value(14));

    ASSERT_EQ(copy.WasteDescriptions().Count(), 1);
    const auto copiedWd = copy.WasteDescriptions().FirstWasteDescription();
    // Copied children still answer to the source's keys, which is how Item finds them below, but
    // their PackageKey is Null. A nuclide of a waste description keeps its WasteDescKey, matching
    // the key its parent keeps.
    EXPECT_EQ(copiedWd->WasteDescKey(), wd);
    EXPECT_TRUE(copiedWd->PackageKey().isNull());
    EXPECT_EQ(copiedWd->WasteWeightLbs(), Value(10.0));
    ASSERT_EQ(copiedWd->Nuclides().Count(), 1);
    const auto copiedWdNuclide = copiedWd->Nuclides().Item(qint32(wdNuclide.longValue()));
    ASSERT_TRUE(copiedWdNuclide);
    EXPECT_EQ(copiedWdNuclide->WasteDescKey(), wd);
    // A copied nuclide has status 2, where a loaded one has 0.
    EXPECT_EQ(copiedWdNuclide->Status(), 2);

    ASSERT_EQ(copy.Nuclides().Count(), 1);
    const auto copiedNuclide = copy.Nuclides().Item(qint32(nuclide.longValue()));
    ASSERT_TRUE(copiedNuclide);
    EXPECT_TRUE(copiedNuclide->PackageKey().isNull());
    EXPECT_EQ(copiedNuclide->ActivityCi(), Value(1.0));
    EXPECT_EQ(copiedNuclide->Status(), 2);
}

TEST_F(ContainerCopyTest, CopyOfAMissingContainerLeavesABlankObject)
{
    clsWastePackage copy;
    // Leaves a nuclide in the object first, so the count of 0 shows that a failed copy clears
    // earlier content.
    copy.Nuclides().Item(0);
    copy.CopyPackage(424242);
    EXPECT_EQ(copy.wpErr(), QStringLiteral("Container not found"));
    EXPECT_EQ(copy.Nuclides().Count(), 0);
    EXPECT_TRUE(copy.GenKey().isNull());
}

TEST_F(ContainerCopyTest, TheSourceOfADecayedCopyCarriesOnlyItsAsOfDate)
{
    const Value source = addContainer(genKey, "C-SRC", {"AsOfDate", "Location"}, {QDate(2025, 6, 30), "Pad 1"});

    clsWastePackage decayed;
    decayed.setOriginalPackage(source);
    const auto original = decayed.OriginalPackageObject();
    // Key and location are Null in the returned object although the stored row has both, so it
    // cannot stand in for a loaded container.
    EXPECT_EQ(original->AsOfDate(), Value(QDate(2025, 6, 30)));
    EXPECT_TRUE(original->PackageKey().isNull());
    EXPECT_TRUE(original->Location().isNull());

    clsWastePackage notDecayed;
    EXPECT_TRUE(notDecayed.OriginalPackageObject()->AsOfDate().isNull());
    // Setting another key after the first call must not leave the earlier date behind.
    decayed.setOriginalPackage(424242);
    EXPECT_TRUE(decayed.OriginalPackageObject()->AsOfDate().isNull()) << "source row gone";
}
