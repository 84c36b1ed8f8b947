#include "ContainerTestData.h"

#include "containers/clsWastePackage.h"

#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

using namespace ContainerTest;

namespace {

long storedGeneratorCount()
{
    return long(QueryRows(QStringLiteral("SELECT count(*) FROM tblGenerators")).at(0, 0).longValue());
}

class WastePackageDuplicateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        genKey = addGenerator("G-1", "Acme");
        otherGen = addGenerator("G-2", "Beta Labs");
    }

    SharedConnectionFixture database;
    Value genKey;
    Value otherGen;
};

} // namespace

TEST_F(WastePackageDuplicateTest, ANewContainerDuplicatesAnActiveOrOldContainerOfItsGeneratorWithTheSameWholeNumber)
{
    addContainer(genKey, "VIEW-1", {"ViewOnly"}, {true});
    addContainer(otherGen, "OTHER-1");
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

    const Value later = addContainer(genKey, "C-1");
    EXPECT_TRUE(package.IsDuplicate());
    EXPECT_EQ(package.DuplicateKey(), later);
}

TEST_F(WastePackageDuplicateTest, AMissingGeneratorKeyIsFoundByNumberAndNameWithoutAddingOne)
{
    const Value existing = addContainer(otherGen, "C-5");

    clsWastePackage found;
    found.setPackageNumber("C-5");
    found.setGenNumber(" G-2 ");
    found.setGenName("Beta Labs");
    EXPECT_TRUE(found.IsDuplicate());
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
