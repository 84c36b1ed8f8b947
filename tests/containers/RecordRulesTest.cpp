#include "containers/clsPackageNuclide.h"
#include "containers/clsWasteDescription.h"
#include "containers/clsWasteDescriptionNuclide.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Written value and the flag it reads back as.
const QList<std::pair<Value, bool>> kFlagCases{
    {"Y", true},     {"T", true},   {"true", true},  {"FALSE", false}, {Value(true), true},
    {"y", false},    {"t", false},  {1, false},      {-1, false},      {Value::null(), false},
    {"N", false},    {"yes", false}};

} // namespace

TEST(WasteDescriptionRecord, StartsNullWithFalseFlagsAndUnchanged)
{
    const clsWasteDescription wd;
    EXPECT_TRUE(wd.WasteDescKey().isNull());
    EXPECT_TRUE(wd.ChemicalForm().isNull());
    EXPECT_TRUE(wd.WasteDesc1().isNull());
    EXPECT_FALSE(wd.BarnwellCode2AG() || wd.BarnwellCode2AL() || wd.WasteVolumeGtr85() || wd.SolidificationStabilizer());
    EXPECT_EQ(wd.Status(), 0);
    EXPECT_EQ(wd.Nuclides().Count(), 0);
}

TEST(WasteDescriptionRecord, FlagsGoThroughToBoolean)
{
    const QList<std::pair<std::function<void(clsWasteDescription&, const Value&)>, std::function<bool(const clsWasteDescription&)>>>
        flags{
            {&clsWasteDescription::setBarnwellCode2AG, &clsWasteDescription::BarnwellCode2AG},
            {&clsWasteDescription::setBarnwellCode2AL, &clsWasteDescription::BarnwellCode2AL},
            {&clsWasteDescription::setWasteVolumeGtr85, &clsWasteDescription::WasteVolumeGtr85},
            {&clsWasteDescription::setSolidificationStabilizer, &clsWasteDescription::SolidificationStabilizer},
        };
    for (const auto& [set, get] : flags)
        for (const auto& [written, expected] : kFlagCases) {
            clsWasteDescription wd;
            set(wd, written);
            EXPECT_EQ(get(wd), expected) << testing::PrintToString(written);
            EXPECT_EQ(wd.Status(), 1);
        }
}

TEST(WasteDescriptionRecord, EveryWriteButTheKeyMarksItChanged)
{
    clsWasteDescription wd;
    wd.setWasteDescKey(7);
    EXPECT_EQ(wd.Status(), 0);
    const QString longForm(200, QLatin1Char('c'));
    wd.setChemicalForm(longForm);
    EXPECT_EQ(wd.Status(), 1);
    EXPECT_EQ(wd.ChemicalForm(), Value(longForm)) << "nothing is cut";
    wd.setStatus(0);
    wd.setSorptionName("Aquaset");
    EXPECT_EQ(wd.Status(), 1);
}

template <class Nuclide>
class NuclideRecordTest : public ::testing::Test
{
};
using NuclideRecords = ::testing::Types<clsPackageNuclide, clsWasteDescriptionNuclide>;
TYPED_TEST_SUITE(NuclideRecordTest, NuclideRecords);

TYPED_TEST(NuclideRecordTest, WeightUnitsAndFlagsFollowTheirRules)
{
    const QList<std::pair<Value, Value>> units{{"g", "gms"}, {"kg", "kgs"}, {"G", "G"},
                                               {"gms", "gms"}, {"KG", "KG"}, {Value::null(), Value::null()}};
    for (const auto& [written, expected] : units) {
        TypeParam nuclide;
        nuclide.setWeightUnit(written);
        EXPECT_EQ(nuclide.WeightUnit(), expected) << testing::PrintToString(written);
    }
    for (const auto& [written, expected] : kFlagCases) {
        TypeParam nuclide;
        nuclide.setActivatedMetal(written);
        nuclide.setLowerLimitOfDetection(written);
        EXPECT_EQ(nuclide.ActivatedMetal(), expected) << testing::PrintToString(written);
        EXPECT_EQ(nuclide.LowerLimitOfDetection(), expected) << testing::PrintToString(written);
    }
}

TYPED_TEST(NuclideRecordTest, EveryWriteMarksItChangedTheKeysIncluded)
{
    TypeParam nuclide;
    EXPECT_EQ(nuclide.Status(), 0);
    EXPECT_FALSE(nuclide.ActivatedMetal() || nuclide.LowerLimitOfDetection());
    EXPECT_TRUE(nuclide.NuclideName().isNull());
    nuclide.setKey(5);
    EXPECT_EQ(nuclide.Status(), 1);
    nuclide.setStatus(0);
    nuclide.setOwner(2);
    EXPECT_EQ(nuclide.Status(), 1);
}
