/*
 * Stores containers, waste descriptions and nuclides as plain rows, loads them through
 * clsWastePackage and checks what the objects then hold. Two tests look at a single Load: the
 * order of children, the texts joined from other tables, and references that match no row. The
 * last compares LoadWastePackages with one Load per key by the text lines describe() gives. SetUp
 * adds the generators and the code whose keys the tests store in their rows.
 */
#include "ContainerTestData.h"

#include "containers/clsWastePackage.h"

#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

using namespace ContainerTest;

namespace {

class ContainerLoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        genKey = addGenerator("G-1", "Acme");
        otherGen = addGenerator("G-2", "Beta Labs");
        resinCode = addCode(QStringLiteral("WASTE CODES"), "Resins");
    }

    static qint32 key(const Value& v) { return qint32(v.longValue()); }

    SharedConnectionFixture database;
    Value genKey;
    Value otherGen;
    Value resinCode;
};

} // namespace

TEST_F(ContainerLoadTest, WasteDescriptionsLoadInKeyOrderWithTheirTextsAndNuclidesByName)
{
    const Value package = addContainer(genKey, "C-1");
    // The generator differs from the container's own G-1, so the G-2 expected below must come from
    // the waste description's row.
    const Value second = addWasteDescription(package, otherGen, resinCode, {"ChemicalForm", "BarnwellCode2AH"}, {"Oxide", true});
    const Value third = addWasteDescription(package, genKey, Value::null());
    // Ignoring case, the order is Co-60, cs-137, Sr-90; comparing bytes would put the lower-case
    // cs-137 last.
    addWasteDescriptionNuclide(second, "Sr-90", 0.5);
    addWasteDescriptionNuclide(second, "Co-60", 1.5);
    const Value lastNuclide = addWasteDescriptionNuclide(second, "cs-137", 2.5);
    addPackageNuclide(package, "Zn-65", 1.0);
    addPackageNuclide(package, "Am-241", 2.0);
    addPackageNuclide(package, "Fe-55", 3.0);

    clsWastePackage container;
    container.Load(key(package), true);
    ASSERT_EQ(container.WasteDescriptions().Count(), 2);
    const auto wd = container.WasteDescriptions().FirstWasteDescription();
    EXPECT_EQ(wd->WasteDescKey(), second);
    EXPECT_EQ(wd->PackageKey(), package);
    EXPECT_EQ(wd->GenNumber(), Value("G-2"));
    EXPECT_EQ(wd->GenName(), Value("Beta Labs"));
    EXPECT_EQ(wd->WasteDesc1(), Value("Resins"));
    EXPECT_EQ(wd->ChemicalForm(), Value("Oxide"));
    EXPECT_TRUE(wd->BarnwellCode2AH());
    EXPECT_FALSE(wd->BarnwellCode2AG());
    EXPECT_EQ(wd->Status(), 0);
    EXPECT_EQ(container.WasteDescriptions().Item(key(third))->WasteDesc1(), Value::null());

    QStringList names;
    for (const clsWasteDescriptionNuclide& nuclide : wd->Nuclides()) {
        names << nuclide.NuclideName().stringValue();
        EXPECT_EQ(nuclide.Status(), 0);
        EXPECT_EQ(nuclide.WasteDescKey(), second);
    }
    EXPECT_EQ(names, (QStringList{"Co-60", "cs-137", "Sr-90"}));
    names.clear();
    for (const clsPackageNuclide& nuclide : container.Nuclides())
        names << nuclide.NuclideName().stringValue();
    EXPECT_EQ(names, (QStringList{"Am-241", "Fe-55", "Zn-65"}));
    // Item(0) adds a nuclide, so this stands after the checks of the list. Sr-90 comes last by
    // name but was inserted first; counting on from its key would reuse the key of Co-60.
    EXPECT_EQ(wd->Nuclides().Item(0)->key(), Value(lastNuclide.longValue() + 1)) << "new keys go on from the largest loaded";
}

TEST_F(ContainerLoadTest, AWasteDescriptionWithADanglingCodeOrGeneratorStillLoads)
{
    const Value package = addContainer(genKey, "C-2");
    // No code row has key 987654 and no generator row has 424242. A load that kept just the rows
    // with a match in those tables would lose these waste descriptions, and the count of 3 would
    // fail.
    const Value danglingCode = addWasteDescription(package, genKey, 987654);
    const Value noCode = addWasteDescription(package, Value::null(), Value::null());
    const Value danglingGenerator = addWasteDescription(package, 424242, resinCode);
    addWasteDescriptionNuclide(danglingCode, "Co-60", 1.0);

    clsWastePackage container;
    container.Load(key(package), true);
    ASSERT_EQ(container.WasteDescriptions().Count(), 3);
    const auto dangling = container.WasteDescriptions().Item(key(danglingCode));
    ASSERT_NE(dangling, nullptr);
    EXPECT_EQ(dangling->WasteDesc1Code(), Value(987654));
    EXPECT_TRUE(dangling->WasteDesc1().isNull());
    EXPECT_EQ(dangling->Nuclides().Count(), 1);
    EXPECT_TRUE(container.WasteDescriptions().Item(key(noCode))->WasteDesc1().isNull());
    const auto orphan = container.WasteDescriptions().Item(key(danglingGenerator));
    // The two lookups are independent: the missing generator leaves its number Null while the code
    // still gives Resins.
    EXPECT_TRUE(orphan->GenNumber().isNull());
    EXPECT_EQ(orphan->WasteDesc1(), Value("Resins"));
}

TEST_F(ContainerLoadTest, LoadingManyGivesWhatLoadingEachGives)
{
    QList<qint32> keys;
    const Value full = addContainer(genKey, "C-FULL", {"Overpack", "AsOfDate"}, {true, QDate(2026, 1, 1)});
    for (int w = 0; w < 3; ++w) {
        // Covers three mixes: generator and code both found for w = 0, no generator for w = 1, and
        // a code without a row for w = 2.
        const Value wd = addWasteDescription(full, w == 1 ? Value::null() : genKey, w == 2 ? Value(5555) : resinCode);
        for (const char* name : {"Co-60", "Cs-137", "Ni-63"})
            addWasteDescriptionNuclide(wd, name, 0.25 * (w + 1));
    }
    addPackageNuclide(full, "H-3", 4.0);
    const Value bare = addContainer(otherGen, "C-BARE");
    const Value onlyNuclides = addContainer(genKey, "C-NUC");
    addPackageNuclide(onlyNuclides, "C-14", 0.1);
    const Value emptyDescriptions = addContainer(genKey, "C-WD");
    addWasteDescription(emptyDescriptions, genKey, resinCode);
    const Value orphan = addContainer(31337, "C-ORPHAN");
    addPackageNuclide(orphan, "Co-60", 9.0);
    // 77777 belongs to no container and stands at index 2, where the error text is checked below;
    // the first container is listed twice.
    keys << key(full) << key(bare) << 77777 << key(onlyNuclides) << key(emptyDescriptions) << key(orphan) << key(full);

    // Enough further containers that the keys span two chunks.
    BeginTransaction();
    // Seven keys are listed already, so 520 more make 527. Each round makes four inserts, 2080 in
    // all, which the transaction commits together.
    for (int n = 0; n < 520; ++n) {
        const Value filler = addContainer(n % 2 ? genKey : otherGen, QStringLiteral("F-%1").arg(n));
        addPackageNuclide(filler, "Co-60", double(n));
        addWasteDescriptionNuclide(addWasteDescription(filler, genKey, resinCode), "Cs-137", double(n));
        keys << key(filler);
    }
    CommitTransaction();

    for (const bool details : {true, false}) {
        SCOPED_TRACE(details ? "with details" : "without details");
        const auto many = LoadWastePackages(keys, details);
        // Results are matched to keys by position, so a missing or repeated key must still take
        // its place in the list.
        ASSERT_EQ(many.size(), keys.size());
        for (qsizetype at = 0; at < keys.size(); ++at) {
            clsWastePackage one;
            one.Load(keys.at(at), details);
            ASSERT_EQ(describe(*many.at(at)), describe(one)) << "key " << keys.at(at);
        }
        EXPECT_NE(many.first(), many.last()) << "a key asked for twice gives two objects";
        EXPECT_EQ(many.at(2)->wpErr(), QStringLiteral("Container not found"));
        EXPECT_EQ(many.at(0)->WasteDescriptions().Count(), details ? 3 : 0);
        // The last key is that of filler 519, which has one nuclide; without details the child
        // lists stay empty.
        EXPECT_EQ(many.last()->Nuclides().Count(), details ? 1 : 0);
    }
}
