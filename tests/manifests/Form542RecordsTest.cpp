/*
 * Exercises the Form 542 lines of a manifest and the references under each line, in memory and
 * against the test database. A new record gets a temporary key from a counter in its list; a save
 * replaces that key with the one of the inserted row and files the record under it. The saved list
 * stands for all lines of one manifest, so stored lines that are absent from it are deleted, while
 * the rows of other manifests stay.
 */
#include "manifests/ManifestTestData.h"
#include "manifests/cls542Generators.h"

using namespace ManifestTest;

namespace {

class Form542RecordsTest : public ManifestFixture
{
protected:
    void save(cls542Generators& lines)
    {
        // ParentRow::Stored says that the manifest's row is already there, unlike a manifest
        // inserted in the same save. The new keys are gathered in newKeys while the save runs.
        saveCommitted([&](NewKeys& newKeys) { lines.Save(manifestKey, ParentRow::Stored, newKeys); });
    }
};

} // namespace

// Key 0 asks for a new record under the next counter value, even with false as the second
// argument. For another key that is absent, false gives nullptr and true gives a blank record
// filed under that key.
TEST_F(Form542RecordsTest, TemporaryKeysOfLinesAndReferences)
{
    cls542Generators lines;
    const auto first = lines.Item(0, false);
    EXPECT_EQ(first->F542GenKey(), Value(1));
    EXPECT_TRUE(first->GenKey().isNull());
    EXPECT_EQ(first->Man542().Item(0, false)->F542ManKey(), Value(1));
    EXPECT_EQ(first->Man542().Item(0, true)->F542ManKey(), Value(2));

    EXPECT_EQ(lines.Item(99, false), nullptr);
    EXPECT_EQ(lines.Count(), 1);
    // The line is filed under 99 although its own F542GenKey stays Null. The counter moves past
    // 99, so the next new line gets 100.
    const auto added = lines.Item(99, true);
    EXPECT_TRUE(added->F542GenKey().isNull());
    EXPECT_EQ(lines.Item(99, false), added);
    EXPECT_EQ(lines.Item(0, false)->F542GenKey(), Value(100));
    // Removing an absent key does nothing; the lines under 1, 99 and 100 remain.
    lines.Remove(12345);
    EXPECT_EQ(lines.Count(), 3);
    lines.RemoveAll();
    EXPECT_EQ(lines.Item(0, false)->F542GenKey(), Value(101)) << "RemoveAll keeps the counter";
}

TEST_F(Form542RecordsTest, LoadTakesEveryLineWithItsReferencesEvenWithoutAGenerator)
{
    const Value generator = ContainerTest::addGenerator("G-7", "Plant Seven");
    ExecuteSql("INSERT INTO tbl542Generators (F542GenKey, ManifestKey, GenKey, PreprocessedVolumeM3, WasteCode, Weight)"
               " VALUES (40, ?, ?, 1.25, 'C', 310.5), (57, ?, 4242, NULL, 'P', NULL)",
               {manifestKey, generator, manifestKey});
    addReference(40, "R-1", QDate(2026, 3, 4));
    addReference(40, "R-2");
    addReference(57, "R-3");

    cls542Generators lines;
    lines.Load(manifestKey);
    ASSERT_EQ(lines.Count(), 2);
    const auto line = lines.Item(40, false);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->ManifestKey(), Value(manifestKey));
    EXPECT_EQ(line->GenNumber(), Value("G-7"));
    EXPECT_EQ(line->GenName(), Value("Plant Seven"));
    EXPECT_EQ(line->PreprocessedVolumeM3(), Value(1.25));
    EXPECT_EQ(line->Weight(), Value(310.5));
    ASSERT_EQ(line->Man542().Count(), 2);

    const auto orphan = lines.Item(57, false);
    ASSERT_NE(orphan, nullptr) << "a line whose generator row is missing is loaded";
    EXPECT_TRUE(orphan->GenNumber().isNull());
    EXPECT_TRUE(orphan->GenName().isNull());
    EXPECT_EQ(orphan->Man542().Count(), 1);
    EXPECT_EQ(lines.Item(0, false)->F542GenKey(), Value(58));
    lines.Remove(58);
    save(lines);
    EXPECT_EQ(column("SELECT F542GenKey FROM tbl542Generators WHERE ManifestKey = ? ORDER BY F542GenKey", {manifestKey}),
              (QList<Value>{40, 57})) << "the line without a generator survives the save";
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl542Manifests"), 3);
}

// Dates are read month first: 03/04/2026 is March 4. 13/01/2026 would be a date if read day first,
// but it is not tried that way and gives Null.
TEST_F(Form542RecordsTest, ReferenceShippingDateIsADateOrNull)
{
    cls542Manifest reference;
    const QList<std::pair<Value, Value>> cases{
        {"03/04/2026", Value(QDate(2026, 3, 4))},
        {QDate(2025, 12, 31), Value(QDate(2025, 12, 31))},
        {"13/45/2026", Value::null()},
        {"13/01/2026", Value::null()},
        {"   ", Value::null()},
        {"soon", Value::null()},
        {Value::null(), Value::null()},
    };
    for (const auto& [written, read] : cases) {
        reference.setShippingDate(written);
        EXPECT_EQ(reference.ShippingDate(), read) << ::testing::PrintToString(written);
    }
}

// The new line's temporary key 1 is also the stored key of the other manifest's line. A save that
// took the number for a stored key would overwrite the row described as 'other'.
TEST_F(Form542RecordsTest, SaveWritesNewLinesWithoutTouchingAnotherManifestsRows)
{
    const Value otherManifest = addManifest("M-2");
    const Value generator = ContainerTest::addGenerator("G-1", "Plant");
    ExecuteSql("INSERT INTO tbl542Generators (F542GenKey, ManifestKey, GenKey, WasteDescription) VALUES (1, ?, ?, 'other')",
               {otherManifest, generator});
    addReference(1, "OTHER-REF");

    cls542Generators lines;
    const auto line = lines.Item(0, false);
    ASSERT_EQ(line->F542GenKey(), Value(1)) << "the same number as the other manifest's line";
    line->setGenKey(generator);
    line->setWasteDescription("  Resin  ");
    line->setWasteCode("   ");
    // In doubles this sum is 0.30000000000000004, not 0.3, so a save that went through a shortened
    // decimal text would fail the comparison below.
    line->setWeight(0.1 + 0.2);
    const auto reference = line->Man542().Item(0, true);
    reference->setManifestID("   ");
    reference->setShippingDate("06/30/2026");
    save(lines);

    const RowArray stored = QueryRows("SELECT F542GenKey, WasteDescription, WasteCode, Weight FROM tbl542Generators"
                                      " WHERE ManifestKey = ?",
                                      {manifestKey});
    ASSERT_EQ(stored.rowCount(), 1);
    EXPECT_NE(stored.at(0, 0), Value(1));
    // The record itself must carry the new key after the save, because the caller goes on working
    // with the same object, and its references are looked up under that key.
    EXPECT_EQ(line->F542GenKey(), stored.at(0, 0));
    EXPECT_EQ(lines.Item(qint32(stored.at(0, 0).longValue()), false), line) << "held under its new key";
    EXPECT_EQ(stored.at(1, 0), Value("Resin"));
    EXPECT_TRUE(stored.at(2, 0).isNull());
    EXPECT_EQ(stored.at(3, 0), Value(0.1 + 0.2)) << "a number keeps every digit";
    EXPECT_EQ(column("SELECT WasteDescription FROM tbl542Generators WHERE F542GenKey = 1"), QList<Value>{"other"});

    const RowArray references = QueryRows("SELECT F542ManKey, ManifestId, ShippingDate FROM tbl542Manifests WHERE F542GenKey = ?",
                                          {line->F542GenKey()});
    ASSERT_EQ(references.rowCount(), 1);
    EXPECT_EQ(reference->F542ManKey(), references.at(0, 0));
    EXPECT_TRUE(references.at(1, 0).isNull());
    EXPECT_EQ(references.at(2, 0), Value(QDate(2026, 6, 30)));
    EXPECT_EQ(column("SELECT ManifestId FROM tbl542Manifests WHERE F542GenKey = 1"), QList<Value>{"OTHER-REF"});
}

// A list that was not loaded is empty, and saving it still deletes the manifest's stored lines. It
// knows nothing of the reference R-1, which goes because its line goes; R-2 hangs on another
// manifest's line and stays.
TEST_F(Form542RecordsTest, EmptyListDeletesTheLinesAndTheirReferencesGoByCascade)
{
    const Value line = addLine(manifestKey, 1);
    addReference(line, "R-1");
    const Value otherLine = addLine(addManifest("M-2"), 1);
    addReference(otherLine, "R-2");

    cls542Generators lines;
    save(lines);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl542Generators WHERE ManifestKey = ?", {manifestKey}), 0);
    EXPECT_EQ(column("SELECT ManifestId FROM tbl542Manifests"), QList<Value>{"R-2"});
}

// The second save has to update the first line and reference and insert the second pair. Both
// levels are checked, as each list has its own counter and its own saved records.
TEST_F(Form542RecordsTest, SavedLinesAndReferencesKeepTheirRowsThroughASecondSave)
{
    // Another manifest's line and reference take key 1, so the first save gives key 2,
    // which is also the next temporary key of a list that kept its saved records under 1.
    addReference(addLine(addManifest("M-2"), 1), "X");

    cls542Generators lines;
    const auto first = lines.Item(0, false);
    first->setWasteDescription("first");
    first->Man542().Item(0, true)->setManifestID("A");
    save(lines);
    // This is a new line beside the saved one, so its temporary key must not be the key the first
    // line is now filed under.
    lines.Item(0, false)->setWasteDescription("second");
    first->Man542().Item(0, true)->setManifestID("B");
    save(lines);

    EXPECT_EQ(column("SELECT WasteDescription FROM tbl542Generators WHERE ManifestKey = ? ORDER BY F542GenKey", {manifestKey}),
              (QList<Value>{"first", "second"}));
    EXPECT_EQ(column("SELECT ManifestId FROM tbl542Manifests WHERE F542GenKey = ? ORDER BY F542ManKey", {first->F542GenKey()}),
              (QList<Value>{"A", "B"}));
}

// A search by generator alone gives the first match in list order, here the line without a
// description. With a waste text, the generator key and the exact description must both match.
TEST_F(Form542RecordsTest, FindingLinesByGeneratorAndWaste)
{
    cls542Generators lines;
    lines.Item(0, false);   // no generator: never found
    const auto first = lines.Item(0, false);
    first->setGenKey(7);
    const auto second = lines.Item(0, false);
    second->setGenKey(7);
    second->setWasteDescription("Resin");
    // A description set to an empty text is not Null, so a search for an empty text finds this
    // line, but not the first line of generator 7, whose description was not set.
    const auto blank = lines.Item(0, false);
    blank->setGenKey(8);
    blank->setWasteDescription("");

    EXPECT_EQ(lines.FindGenKey(7), first);
    EXPECT_EQ(lines.FindGenKey(9), nullptr);
    EXPECT_EQ(lines.FindGenKeyAndWaste(7, "Resin"), second);
    EXPECT_EQ(lines.FindGenKeyAndWaste(7, "resin"), nullptr) << "letter case counts";
    EXPECT_EQ(lines.FindGenKeyAndWaste(7, ""), nullptr) << "a Null description never matches";
    EXPECT_EQ(lines.FindGenKeyAndWaste(8, ""), blank);
}
