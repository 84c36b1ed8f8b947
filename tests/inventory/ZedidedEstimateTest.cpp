#include "inventory/ZedidedEstimate.h"

#include "containers/clsPackageNuclides.h"

#include "support/QStringPrinter.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

QMap<QString, QString> shown(const QList<EstimatedNuclide>& rows)
{
    QMap<QString, QString> activities;
    for (const EstimatedNuclide& row : rows)
        activities.insert(row.name, row.activity);
    return activities;
}

QStringList names(const QList<EstimatedNuclide>& rows)
{
    QStringList list;
    for (const EstimatedNuclide& row : rows)
        list << row.name;
    return list;
}

const QStringList kTableOrder{"Co-60", "Co-58", "Fe-55", "Ni-63", "Ni-59", "C-14", "Mn-54", "Zn-65",
                              "Sb-125", "Cs-137", "Cs-134", "Ag-110m", "Sr-90", "Nb-94", "Tc-99", "I-129"};

struct EstimateCase {
    const char* name;
    ZedidedInputs inputs;
    QMap<QString, QString> expected;   // a few rows of the result
};

class Estimate : public ::testing::TestWithParam<EstimateCase>
{
};

TEST_P(Estimate, ShowsTheRatioActivities)
{
    const QMap<QString, QString> activities = shown(EstimateZedidedNuclides(GetParam().inputs));
    for (auto row = GetParam().expected.cbegin(); row != GetParam().expected.cend(); ++row)
        EXPECT_EQ(activities.value(row.key()), row.value()) << row.key().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    ZedidedEstimate, Estimate,
    ::testing::Values(
        // Until "Unfiltered" is chosen the filtered ratios apply.
        EstimateCase{"Filtered", {"1.0000E+00", "uCi"},
                     {{"Co-60", "1.0000E+00"}, {"Mn-54", "8.6000E-01"}, {"Co-58", "1.1000E-01"}, {"I-129", "4.0000E-06"}}},
        EstimateCase{"Unfiltered", {"1.0000E+00", "uCi", true},
                     {{"Mn-54", "8.0000E-02"}, {"Co-58", "1.9000E-01"}, {"I-129", "2.0000E-07"}, {"Fe-55", "1.0000E+00"}}},
        // The ratios do not depend on the unit: 2 mCi gives the figures 2 uCi gives.
        EstimateCase{"Millicuries", {"2.0000E+00", "mCi"}, {{"Co-60", "2.0000E+00"}, {"Cs-137", "1.8000E-01"}}},
        EstimateCase{"Microcuries", {"2.0000E+00", "uCi"}, {{"Co-60", "2.0000E+00"}, {"Cs-137", "1.8000E-01"}}},
        // Only exactly "mCi" converts the entry; "MCI" takes it as microcuries (and shows millicuries).
        EstimateCase{"OtherUnitText", {"3", "MCI"}, {{"Co-60", "3.0000E-03"}, {"Sr-90", "1.5000E-05"}}},
        EstimateCase{"Water", {"1.0000E+00", "uCi", false, true, "1000"}, {{"H-3", "5.0000E+00"}}},
        EstimateCase{"WaterInMillicuries", {"1.0000E+00", "mCi", false, true, "1000"}, {{"H-3", "5.0000E-03"}}}),
    [](const ::testing::TestParamInfo<EstimateCase>& info) { return std::string(info.param.name); });

TEST(ZedidedEstimate, ListsCo60TheRatioNuclidesInTableOrderAndH3Last)
{
    EXPECT_EQ(names(EstimateZedidedNuclides({"1.0000E+00", "uCi"})), kTableOrder);
    EXPECT_EQ(names(EstimateZedidedNuclides({"1.0000E+00", "uCi", false, true, ""})), kTableOrder + QStringList{"H-3"});
    EXPECT_EQ(shown(EstimateZedidedNuclides({"1.0000E+00", "uCi", false, true, ""})).value("H-3"), "0.0000E+00");
}

TEST(ZedidedEstimate, Co60NotAboveZeroGivesNoRows)
{
    for (const char* co60 : {"0.0000E+00", "-1", "", "abc"})
        EXPECT_TRUE(EstimateZedidedNuclides({co60, "uCi", true, true, "1000"}).isEmpty()) << co60;
}

TEST(ZedidedEstimate, RatioOfANameOutsideTheTableIsOne)
{
    EXPECT_EQ(GetCo60Ratio("Cs-137", false), 0.09);
    EXPECT_EQ(GetCo60Ratio("Cs-137", true), 0.004);
    EXPECT_EQ(GetCo60Ratio("Am-241", true), 1.0);
    EXPECT_EQ(GetCo60Ratio("cs-137", true), 1.0);
}

// The shown, rounded figure is what is stored, in curies.
TEST(ZedidedEstimate, AddsEachRowAsANewNuclideInCuries)
{
    clsPackageNuclides nuclides;
    nuclides.Item(0)->setNuclideName("Co-60");
    AddEstimatedNuclides(nuclides, {{"Co-60", "1.0000E+00"}, {"Cs-137", "1.2346E+02"}}, "uCi");
    AddEstimatedNuclides(nuclides, {{"H-3", "5.0000E-03"}}, "mCi");

    QStringList stored;
    for (const clsPackageNuclide& nuclide : nuclides)
        stored << QStringLiteral("%1 %2 %3")
                      .arg(nuclide.NuclideName().stringValue(), nuclide.ActivityCi().isString() ? nuclide.ActivityCi().stringValue() : "-")
                      .arg(nuclide.PackageNuclideKey().longValue());
    EXPECT_EQ(stored, (QStringList{"Co-60 - 1", "Co-60 1.0000E-06 2", "Cs-137 1.2346E-04 3", "H-3 5.0000E-06 4"}));
}

} // namespace
