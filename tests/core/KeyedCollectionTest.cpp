#include "core/KeyedCollection.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct Record {
    QString name;
};

using Records = KeyedCollection<Record>;

Records::Pointer record(const QString& name)
{
    return std::make_shared<Record>(Record{name});
}

template <class Key>
QStringList namesInOrder(const KeyedCollection<Record, Key>& records)
{
    QStringList names;
    for (const Record& r : records)
        names << r.name;
    return names;
}

} // namespace

TEST(KeyedCollection, KeepsInsertionOrderAndFindsKeysInAnyLetterCase)
{
    Records records;
    records.Add(QStringLiteral("KEY12"), record(QStringLiteral("twelve")));
    records.Append(record(QStringLiteral("unkeyed")));
    records.Add(QStringLiteral("Co-60"), record(QStringLiteral("cobalt")));
    records.Add(QStringLiteral("KEY3"), record(QStringLiteral("three")));

    EXPECT_EQ(records.Count(), 4);
    EXPECT_EQ(namesInOrder(records), (QStringList{"twelve", "unkeyed", "cobalt", "three"}));
    EXPECT_EQ(records.Item(QStringLiteral("key12"))->name, QStringLiteral("twelve"));
    EXPECT_EQ(records.Item(QStringLiteral("CO-60"))->name, QStringLiteral("cobalt"));
    EXPECT_EQ(records.Item(QStringLiteral("KEY1")), nullptr);
    EXPECT_EQ(records.Item(QString()), nullptr);
}

TEST(KeyedCollection, ADuplicateKeyInAnyLetterCaseRaisesAndAddsNothing)
{
    Records records;
    records.Add(QStringLiteral("KEY5"), record(QStringLiteral("first")));
    try {
        records.Add(QStringLiteral("key5"), record(QStringLiteral("second")));
        FAIL() << "a duplicate key was accepted";
    } catch (const VsError& error) {
        EXPECT_EQ(error.number(), VsErrorNumber::DuplicateKey);
    }
    EXPECT_EQ(namesInOrder(records), QStringList{"first"});
    EXPECT_EQ(records.Item(QStringLiteral("KEY5"))->name, QStringLiteral("first"));
}

TEST(KeyedCollection, RemovingKeepsTheOrderOfTheRestAndAnItemACallerHolds)
{
    Records records;
    records.Add(QStringLiteral("A"), record(QStringLiteral("a")));
    records.Add(QStringLiteral("B"), record(QStringLiteral("b")));
    const Records::Pointer unkeyed = record(QStringLiteral("unkeyed"));
    records.Append(unkeyed);
    records.Add(QStringLiteral("C"), record(QStringLiteral("c")));
    const Records::Pointer held = records.Item(QStringLiteral("B"));

    records.Remove(QStringLiteral("b"));
    records.Remove(QStringLiteral("absent"));
    EXPECT_EQ(namesInOrder(records), (QStringList{"a", "unkeyed", "c"}));
    EXPECT_EQ(held->name, QStringLiteral("b"));
    EXPECT_EQ(records.Item(QStringLiteral("B")), nullptr);

    records.RemoveItem(unkeyed.get());
    records.RemoveItem(held.get());
    EXPECT_EQ(namesInOrder(records), (QStringList{"a", "c"}));

    // The key of a removed item is free again.
    records.Add(QStringLiteral("B"), record(QStringLiteral("b again")));
    EXPECT_EQ(namesInOrder(records), (QStringList{"a", "c", "b again"}));

    records.RemoveAll();
    EXPECT_EQ(records.Count(), 0);
    EXPECT_EQ(records.Item(QStringLiteral("A")), nullptr);
}

TEST(KeyedCollection, ReKeyMovesItemsToNewKeysAllAtOnceInTheirPlaces)
{
    Records records;
    const auto first = record("first");
    const auto second = record("second");
    records.Add("KEY1", first);
    records.Add("KEY2", second);
    records.Add("KEY3", record("third"));

    // The first takes the key the second leaves.
    records.ReKey({{first.get(), "KEY2"}, {second.get(), "KEY7"}});
    EXPECT_EQ(namesInOrder(records), (QStringList{"first", "second", "third"}));
    EXPECT_EQ(records.Item("key2"), first);
    EXPECT_EQ(records.Item("KEY7"), second);
    EXPECT_EQ(records.Item("KEY1"), nullptr);

    try {
        records.ReKey({{first.get(), "KEY3"}});
        ADD_FAILURE() << "two items under KEY3";
    } catch (const VsError& error) {
        EXPECT_EQ(error.number(), VsErrorNumber::DuplicateKey);
    }
    EXPECT_EQ(records.Item("KEY2"), first) << "a refused re-key changes nothing";
    EXPECT_EQ(records.Item("KEY3")->name, "third");

    // Two listed items taking one key are refused too; an item may keep its own key.
    EXPECT_THROW(records.ReKey({{first.get(), "KEY9"}, {second.get(), "key9"}}), VsError);
    EXPECT_EQ(records.Item("KEY7"), second);
    EXPECT_EQ(records.Item("KEY9"), nullptr);
    records.ReKey({{first.get(), "KEY2"}, {second.get(), "KEY1"}});
    EXPECT_EQ(records.Item("KEY2"), first);
    EXPECT_EQ(records.Item("KEY1"), second);
    EXPECT_EQ(records.Item("KEY7"), nullptr);
}

TEST(KeyedCollection, NumberKeysFindTheirItemsAndFreeTheirKeysWhenTheItemLeaves)
{
    KeyedCollection<Record, qint32> records;
    const auto twelve = record("twelve");
    records.Add(12, twelve);
    records.Append(record("unkeyed"));
    records.Add(-3, record("minus three"));

    EXPECT_EQ(records.Item(12), twelve);
    EXPECT_EQ(records.Item(-3)->name, "minus three");
    EXPECT_EQ(records.Item(0), nullptr);
    EXPECT_THROW(records.Add(12, record("again")), VsError);

    // Taken out as an item, not by its key: the key is free again.
    records.RemoveItem(twelve.get());
    EXPECT_EQ(records.Item(12), nullptr);
    records.Add(12, record("twelve again"));
    EXPECT_EQ(namesInOrder(records), (QStringList{"unkeyed", "minus three", "twelve again"}));

    records.ReKey({{records.Item(-3).get(), 7}});
    EXPECT_EQ(records.Item(7)->name, "minus three");
    EXPECT_EQ(records.Item(-3), nullptr);
}

TEST(KeyedCollection, ACopyHoldsTheSameItemsAndChangesApartFromTheOriginal)
{
    Records empty;
    Records emptyCopy(empty);
    emptyCopy.Add("A", record("a"));
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.begin(), empty.end());
    EXPECT_EQ(empty.Item("A"), nullptr);

    Records original;
    const auto a = record("a");
    original.Add("A", a);
    original.Append(record("unkeyed"));
    Records copy = original;
    EXPECT_EQ(copy.Item("a"), a) << "the copy shares the items";

    copy.Add("B", record("b"));
    copy.Remove("A");
    EXPECT_EQ(namesInOrder(original), (QStringList{"a", "unkeyed"}));
    EXPECT_EQ(original.Item("A"), a);
    EXPECT_EQ(original.Item("B"), nullptr);
    EXPECT_EQ(namesInOrder(copy), (QStringList{"unkeyed", "b"}));

    copy = original;
    EXPECT_EQ(namesInOrder(copy), (QStringList{"a", "unkeyed"}));
    copy = empty;
    EXPECT_EQ(copy.Count(), 0);
}
