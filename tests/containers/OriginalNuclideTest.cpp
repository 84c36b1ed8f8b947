#include "ContainerTestData.h"

#include "containers/clsPackageNuclide.h"
#include "containers/clsWasteDescriptionNuclide.h"

#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

using namespace ContainerTest;

namespace {

class OriginalNuclideTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        genKey = addGenerator("G-1", "Acme");
        source = addContainer(genKey, "C-SRC");
        copy = addContainer(genKey, "C-SRC", {"OriginalPackage"}, {source});
    }

    template <class Nuclide>
    static Nuclide named(const Value& name)
    {
        Nuclide nuclide;
        nuclide.setNuclideName(name);
        return nuclide;
    }

    SharedConnectionFixture database;
    Value genKey;
    Value source;
    Value copy;
};

} // namespace

TEST_F(OriginalNuclideTest, AContainerNuclideIsFoundByContainerAndName)
{
    const Value stored = addNuclide(QStringLiteral("tblPackageNuclides"), QStringLiteral("PackageKey"), source, "Co-60", 3.5,
                                    "g", true);
    const auto asked = named<clsPackageNuclide>("Co-60");
    const clsPackageNuclide original = asked.OriginalNuclide(qint32(source.longValue()));
    EXPECT_EQ(original.PackageNuclideKey(), stored);
    EXPECT_EQ(original.PackageKey(), source);
    EXPECT_EQ(original.ActivityCi(), Value(3.5));
    EXPECT_EQ(original.WeightUnit(), Value("gms"));
    EXPECT_TRUE(original.ActivatedMetal());
    EXPECT_EQ(original.Status(), 1);
    EXPECT_EQ(asked.Status(), 1) << "the record asked stays as it was";

    const clsPackageNuclide missing = named<clsPackageNuclide>("Cs-137").OriginalNuclide(qint32(source.longValue()));
    EXPECT_TRUE(missing.NuclideName().isNull());
    EXPECT_FALSE(missing.ActivatedMetal() || missing.LowerLimitOfDetection());
    EXPECT_TRUE(named<clsPackageNuclide>("Co-60").OriginalNuclide(qint32(copy.longValue())).NuclideName().isNull());
}

TEST_F(OriginalNuclideTest, AWasteDescriptionNuclideIsFoundInTheSourcesMatchingDescription)
{
    const Value resins = addCode(QStringLiteral("WASTE CODES"), "Resins");
    const Value otherGen = addGenerator("G-2", "Beta");
    struct Case {
        const char* what;
        Value sourceGen;
        Value sourceCode;
        Value copyGen;
        Value copyCode;
        bool found;
    };
    const QList<Case> cases{
        {"same generator and code", genKey, resins, genKey, resins, true},
        {"no generator on either side", Value::null(), resins, Value::null(), resins, true},
        {"no first code on either side", genKey, Value::null(), genKey, Value::null(), true},
        {"neither on either side", Value::null(), Value::null(), Value::null(), Value::null(), true},
        {"another generator", otherGen, resins, genKey, resins, false},
        {"a generator against none", genKey, resins, Value::null(), resins, false},
        {"a code against none", genKey, resins, genKey, Value::null(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExecuteSql(QStringLiteral("DELETE FROM tblPackageWasteDescriptions"));
        const Value sourceWd = addWasteDescription(source, c.sourceGen, c.sourceCode);
        addWasteDescriptionNuclide(sourceWd, "Ni-63", 7.25);
        const Value copyWd = addWasteDescription(copy, c.copyGen, c.copyCode);

        const clsWasteDescriptionNuclide original =
            named<clsWasteDescriptionNuclide>("Ni-63").OriginalNuclide(qint32(copyWd.longValue()));
        EXPECT_EQ(original.NuclideName(), c.found ? Value("Ni-63") : Value::null());
        EXPECT_EQ(original.ActivityCi(), c.found ? Value(7.25) : Value::null());
        if (c.found) {
            EXPECT_EQ(original.WasteDescKey(), sourceWd);
        }
        EXPECT_TRUE(named<clsWasteDescriptionNuclide>("Pu-239").OriginalNuclide(qint32(copyWd.longValue())).NuclideName().isNull())
            << "a name the source lacks";
    }
}
