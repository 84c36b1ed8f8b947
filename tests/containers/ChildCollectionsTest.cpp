/*
 * Checks how the collections of nuclides and waste descriptions hand out temporary keys, find and
 * remove their members, and refuse keys that do not fit. Each collection keeps a counter of the
 * largest key seen; Item(0) and unkeyed additions take the next number from it, and loaded or
 * added keys push it up. Because the counter survives removal, a number is not handed out twice.
 * Members are shared pointers, so one that is removed stays usable for whoever still holds it.
 */
#include "containers/clsPackageNuclides.h"
#include "containers/clsWasteDescriptionNuclides.h"
#include "containers/clsWasteDescriptions.h"
#include "platform/error/VsError.h"

#include <gtest/gtest.h>

namespace {

// Both nuclide collections must keep the same rules, so each typed test below runs once for either
// class.
template <class Collection>
class NuclideCollectionTest : public ::testing::Test
{
};
using NuclideCollections = ::testing::Types<clsPackageNuclides, clsWasteDescriptionNuclides>;
TYPED_TEST_SUITE(NuclideCollectionTest, NuclideCollections);

qint64 keyOf(const NuclideRecord& nuclide)
{
    return nuclide.key().longValue();
}

constexpr qint64 kLargestKey = 2147483647;   // keys are 32-bit in the database

// Passes only if the action throws a VsError numbered Overflow. A VsError with another number
// fails the comparison, and a different exception type escapes to fail the calling test.
template <class Action>
void expectOverflow(Action action)
{
    try {
        action();
        ADD_FAILURE() << "no overflow";
    } catch (const VsError& error) {
        EXPECT_EQ(error.number(), VsErrorNumber::Overflow);
    }
}

} // namespace

TYPED_TEST(NuclideCollectionTest, TemporaryKeysGoOnFromTheLargestKeySeen)
{
    TypeParam nuclides;
    EXPECT_EQ(nuclides.Count(), 0);
    EXPECT_EQ(nuclides.Item(5), nullptr);

    // Zero asks for a new nuclide instead of a lookup: it gets key 1 and status 2, whereas a
    // loaded row starts with status 0.
    const auto first = nuclides.Item(0);
    EXPECT_EQ(keyOf(*first), 1);
    EXPECT_EQ(first->Status(), 2);
    EXPECT_EQ(nuclides.Item(1), first) << "found under KEY1";

    // The load takes rows as Item(key, true), then sets their keys.
    for (const qint32 loaded : {7, 3}) {
        // The key passed in moves the counter even though the nuclide's own key is still Null.
        // Loading 7 and then 3 leaves the counter at 7, so the next temporary key is 8.
        const auto nuclide = nuclides.Item(loaded, true);
        EXPECT_TRUE(nuclide->key().isNull());
        EXPECT_EQ(nuclide->Status(), 0);
        nuclide->setKey(loaded);
    }
    EXPECT_EQ(keyOf(*nuclides.Item(0)), 8);

    nuclides.RemoveAll();
    EXPECT_EQ(nuclides.Count(), 0);
    EXPECT_EQ(keyOf(*nuclides.Item(0)), 9) << "RemoveAll keeps the counter";
}

TYPED_TEST(NuclideCollectionTest, AddedNuclidesKeepTheirKeysOrTakeTheNextTextKey)
{
    TypeParam nuclides;
    for (int n = 0; n < 4; ++n)
        nuclides.Item(0);

    auto unkeyed = std::make_shared<typename TypeParam::Pointer::element_type>();
    unkeyed->setNuclideName("H-3");
    // Four temporary nuclides have brought the counter to 4, so this one is filed under KEY5 while
    // its own key stays Null.
    nuclides.AddNucObj(unkeyed);
    EXPECT_TRUE(unkeyed->key().isNull());
    EXPECT_EQ(nuclides.Item(5), unkeyed) << "under KEY5";

    auto keyed = std::make_shared<typename TypeParam::Pointer::element_type>();
    keyed->setKey(12);
    nuclides.AddNucObj(keyed);
    EXPECT_EQ(keyOf(*nuclides.Item(0)), 13);

    auto duplicate = std::make_shared<typename TypeParam::Pointer::element_type>();
    duplicate->setKey(12);
    const int before = nuclides.Count();
    // The refused duplicate must leave no trace: the count is the same and key 12 still leads to
    // the first nuclide.
    EXPECT_THROW(nuclides.AddNucObj(duplicate), VsError);
    EXPECT_EQ(nuclides.Count(), before);
    EXPECT_EQ(nuclides.Item(12), keyed);

    nuclides.Remove(99);
    EXPECT_EQ(nuclides.Count(), before);
    const auto held = nuclides.Item(12);
    nuclides.Remove(12);
    EXPECT_EQ(nuclides.Count(), before - 1);
    EXPECT_EQ(nuclides.Item(12), nullptr);
    EXPECT_EQ(held->key(), Value(12)) << "a removed nuclide lives on while held";

    // A Null key is written as -1 here so that the unkeyed nuclide also shows its place in the
    // order.
    QList<qint64> order;
    for (const auto& nuclide : nuclides)
        order << (nuclide.key().isNull() ? -1 : keyOf(nuclide));
    EXPECT_EQ(order, (QList<qint64>{1, 2, 3, 4, -1, 13})) << "insertion order";
}

// A key past 32 bits used to wrap the counter round, so later temporary keys could clash
// with real ones.
TYPED_TEST(NuclideCollectionTest, KeysBeyond32BitsAreRefusedAndTheCounterNeverWraps)
{
    using Nuclide = typename TypeParam::Pointer::element_type;
    TypeParam nuclides;
    nuclides.Item(0);
    // The values are 2147483648, one above the 32-bit range, 1e30, far beyond it, and -2147483649,
    // one below it. None may move the counter, so the next key is still 2.
    for (const Value& tooLarge : {Value(kLargestKey + 1), Value(1e30), Value(-kLargestKey - 2)}) {
        auto nuclide = std::make_shared<Nuclide>();
        nuclide->setKey(tooLarge);
        expectOverflow([&] { nuclides.AddNucObj(nuclide); });
    }
    EXPECT_EQ(nuclides.Count(), 1);
    EXPECT_EQ(keyOf(*nuclides.Item(0)), 2);

    auto largest = std::make_shared<Nuclide>();
    largest->setKey(kLargestKey);
    nuclides.AddNucObj(largest);
    EXPECT_EQ(nuclides.Item(qint32(kLargestKey)), largest);
    // With the counter at its limit there is no next number, so both ways of asking for one fail
    // and the count stays at 3.
    expectOverflow([&] { nuclides.Item(0); });
    expectOverflow([&] { nuclides.AddNucObj(std::make_shared<Nuclide>()); });
    EXPECT_EQ(nuclides.Count(), 3);
}

TEST(WasteDescriptions, KeysBeyond32BitsAreRefusedAndTheCounterNeverWraps)
{
    clsWasteDescriptions wds;
    auto tooLarge = std::make_shared<clsWasteDescription>();
    tooLarge->setWasteDescKey(kLargestKey + 1);
    expectOverflow([&] { wds.AddWdObj(tooLarge); });
    EXPECT_EQ(wds.Count(), 0);
    // The refused key left the counter at zero, so the first temporary key is 1.
    EXPECT_EQ(wds.Item(0)->WasteDescKey(), Value(1));

    auto largest = std::make_shared<clsWasteDescription>();
    largest->setWasteDescKey(kLargestKey);
    wds.AddWdObj(largest);
    expectOverflow([&] { wds.Item(0); });
    expectOverflow([&] { wds.AddWdObj(std::make_shared<clsWasteDescription>()); });
    EXPECT_EQ(wds.Count(), 2);
}

TEST(WasteDescriptions, AreFoundByTheirKeyValueAndKeepTheCounter)
{
    clsWasteDescriptions wds;
    EXPECT_EQ(wds.Count(), 0);
    EXPECT_EQ(wds.FirstWasteDescription(), nullptr);
    EXPECT_EQ(wds.Item(5), nullptr);

    const auto first = wds.Item(0);
    EXPECT_EQ(first->WasteDescKey(), Value(1));
    EXPECT_EQ(first->Status(), 2);
    EXPECT_EQ(wds.FirstWasteDescription(), first);

    const auto added = wds.Item(9, true);
    EXPECT_TRUE(added->WasteDescKey().isNull());
    EXPECT_EQ(wds.Item(9), nullptr) << "not found until its key is set";
    added->setWasteDescKey(9);
    EXPECT_EQ(wds.Item(9), added);
    // Loading key 9 raised the counter from 1 to 9, which makes this one 10.
    EXPECT_EQ(wds.Item(0)->WasteDescKey(), Value(10));

    auto imported = std::make_shared<clsWasteDescription>();
    imported->setWasteDescKey(12);
    wds.AddWdObj(imported);
    EXPECT_EQ(wds.Item(12), imported);
    EXPECT_EQ(wds.Item(0)->WasteDescKey(), Value(13));

    auto unkeyed = std::make_shared<clsWasteDescription>();
    wds.AddWdObj(unkeyed);   // under KEY14, its key still Null
    EXPECT_TRUE(unkeyed->WasteDescKey().isNull());
    auto clash = std::make_shared<clsWasteDescription>();
    clash->setWasteDescKey(14);
    const int before = wds.Count();
    // No description has the key value 14, yet the addition fails because the text key KEY14 is
    // already taken by the unkeyed one.
    EXPECT_THROW(wds.AddWdObj(clash), VsError);
    EXPECT_EQ(wds.Count(), before);

    wds.Remove(99);
    EXPECT_EQ(wds.Count(), before);
    wds.Remove(1);
    EXPECT_EQ(wds.Count(), before - 1);
    EXPECT_EQ(first->WasteDescKey(), Value(1)) << "a removed waste description lives on while held";
    // With key 1 gone, the next in insertion order is the description loaded as 9.
    EXPECT_EQ(wds.FirstWasteDescription(), added);

    wds.RemoveAll();
    EXPECT_EQ(wds.Count(), 0);
    // The counter stood at 14 after the unkeyed addition, and RemoveAll does not reset it.
    EXPECT_EQ(wds.Item(0)->WasteDescKey(), Value(15));
}

TEST(WasteDescriptions, TwoEqualKeysFindTheFirst)
{
    clsWasteDescriptions wds;
    const auto first = wds.Item(4, true);
    const auto second = wds.Item(5, true);
    first->setWasteDescKey(4);
    // The second was loaded as 5 but now carries 4. Lookup goes by the present key value in
    // insertion order, so it is hidden behind the first until Remove(4) takes that one away, and
    // that one alone.
    second->setWasteDescKey(4);
    EXPECT_EQ(wds.Item(4), first);
    wds.Remove(4);
    EXPECT_EQ(wds.Item(4), second);
}
