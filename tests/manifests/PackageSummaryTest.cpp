/*
 * Checks the five texts that GetPackageSummary fills in for one line of containers, given the
 * line's keys and the key of its first container. The tests store containers and waste
 * descriptions in the fixture's database, call the function on those keys and compare the results
 * as text. Weight and volume are summed over the whole line, while the forms, numbers and choice
 * of units come from the first container.
 */
#include "manifests/PackageSummary.h"

#include "containers/ContainerTestData.h"
#include "core/cOptions.h"
#include "platform/value/ValueConvert.h"

#include "support/DataDbFixture.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace ContainerTest;

namespace {

class PackageSummaryTest : public ::testing::Test
{
protected:
    // The counter is raised before use, so the first container of a test is C-1, which the
    // expected identification number relies on.
    Value addPackage(const QStringList& columns, const QList<Value>& values)
    {
        return addContainer(genKey, "C-" + QString::number(++numbers), columns, values);
    }

    static QStringList texts(const PackageSummary& s)
    {
        QStringList out;
        // This order fixes the positions the tests use: at(2) is the model number. Null becomes
        // "<Null>" so that it can't pass for an empty text.
        for (const Value* v : {&s.PhysicalForm, &s.IdentificationNumber, &s.ModelNumber, &s.WeightAndVolume,
                               &s.ChemicalForm})
            out << (v->isNull() ? QStringLiteral("<Null>") : CStr(*v));
        return out;
    }

    SharedConnectionFixture database;
    Value genKey = addGenerator("G-1", "Plant");
    int numbers = 0;
};

TEST_F(PackageSummaryTest, SumsTheLineAndDescribesItsFirstContainer)
{
    const Value first = addPackage({"PhysicalForm", "HICInfo", "PackageSerialNumber", "UnitOfMeasureType", "PackageWeight",
                                    "PackageVolume"},
                                   {" Solid ", "HIC-9", "S-1", "US", 1200.5, 45.0});
    const Value second = addPackage({"PackageWeight", "PackageVolume"}, {1200.5, 45.0});
    const Value wasteCode = addCode(QStringLiteral("WASTE CODES"), "Resin");
    // The row without a chemical form is passed over and Oxide wins over the later Metal; Other
    // belongs to the second container and must not show. The totals are 1200.5 + 1200.5 = 2401 and
    // 45 + 45 = 90.
    addWasteDescription(first, genKey, wasteCode);
    addWasteDescription(first, genKey, wasteCode, {"ChemicalForm"}, {"Oxide"});
    addWasteDescription(first, genKey, wasteCode, {"ChemicalForm"}, {"Metal"});
    addWasteDescription(second, genKey, wasteCode, {"ChemicalForm"}, {"Other"});

    PackageSummary summary;
    GetPackageSummary({first, second}, first, summary);
    EXPECT_EQ(texts(summary), (QStringList{"Solid", "C-1", "HIC-9/S-1", "2401 LBS; 90 FT3", "Oxide"}));
}

struct ModelCase
{
    const char* name;
    Value hicInfo;
    Value serialNumber;
    QString expected;
};

// The "/" stands only between two parts; blank gives Null.
TEST_F(PackageSummaryTest, ModelNumberJoinsWhatIsThere)
{
    const ModelCase cases[] = {
        {"both", "HIC", "7", "HIC/7"},
        {"model only", "HIC", Value::null(), "HIC"},
        {"serial only", Value::null(), "7", "7"},
        {"neither", Value::null(), Value::null(), "<Null>"},
    };
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Value key = addPackage({"HICInfo", "PackageSerialNumber"}, {c.hicInfo, c.serialNumber});
        PackageSummary summary;
        GetPackageSummary({key}, key, summary);
        EXPECT_EQ(texts(summary).at(2), c.expected);
    }
}

// SI units for anything but "US"; weights and volumes rounded to four decimals.
TEST_F(PackageSummaryTest, TotalsAreInTheStandardUnitsOfTheFirstContainersSystem)
{
    // 100 pounds times 0.453592 is 45.3592 kilograms; 100 cubic feet times 0.0283168 is 2.83168
    // cubic metres, rounded to 2.8317.
    const Value key = addPackage({"UnitOfMeasureType", "PackageWeight", "PackageVolume"}, {"SI", 100.0, 100.0});
    PackageSummary summary;
    GetPackageSummary({key}, key, summary);
    EXPECT_EQ(CStr(summary.WeightAndVolume), "45.3592 KGS; 2.8317 M3");
}

// Without a row for the first container its values stay and the totals have no units; a
// line without weights keeps the unit names.
TEST_F(PackageSummaryTest, MissingRowsAndValuesLeaveTheirPartsEmpty)
{
    const Value weightless = addPackage({"UnitOfMeasureType"}, {"US"});
    PackageSummary summary;
    summary.PhysicalForm = "kept";
    summary.ChemicalForm = "replaced";
    // The physical form survives the call, but the chemical form is overwritten with Null. Only
    // the separators of the totals remain, so the spaces in " ;  " count.
    GetPackageSummary({weightless}, Value(999999), summary);
    EXPECT_EQ(texts(summary), (QStringList{"kept", "<Null>", "<Null>", " ;  ", "<Null>"}));

    GetPackageSummary({weightless}, weightless, summary);
    EXPECT_EQ(CStr(summary.WeightAndVolume), " LBS;  FT3");
}

// More keys than one statement binds: every chunk counts.
TEST_F(PackageSummaryTest, ALongLineIsSummedOverEveryChunkOfKeys)
{
    QList<Value> keys;
    RunInTransaction([&] {
        for (int i = 0; i < 1200; ++i)
            keys << addPackage({"UnitOfMeasureType", "PackageWeight", "PackageVolume"}, {"US", 1.0, 0.5});
    });
    PackageSummary summary;
    // 1200 rows of 1 and 0.5 give 1200 and 600, so a chunk left out would lower both totals.
    GetPackageSummary(keys, keys.first(), summary);
    EXPECT_EQ(CStr(summary.WeightAndVolume), "1200 LBS; 600 FT3");
}

} // namespace
