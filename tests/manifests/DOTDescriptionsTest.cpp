/*
 * Exercises the list of a manifest's DOT descriptions, in memory and against tblDOTDescriptions
 * and tblWastePackages. New descriptions get temporary keys and the next sort order, and a save
 * replaces those keys with the keys of the inserted rows. The list is matched to the table on
 * saving: rows no longer listed are deleted, and containers are linked to their descriptions' rows
 * unless packages are left out. Other tests cover how texts are cut and blanks read, and how the
 * two sorts order and renumber the list.
 */
#include "manifests/ManifestTestData.h"
#include "manifests/clsDOTDescriptions.h"
#include "platform/value/ValueConvert.h"
#include "schema/cFieldLengths.h"

using namespace ManifestTest;

namespace {

// Adds helpers around the manifestKey of the base fixture, the manifest whose rows most of these
// tests save and read back.
class DOTDescriptionsTest : public ManifestFixture
{
protected:
    // Passing false for savePackages stores the descriptions but leaves the container links as
    // they are.
    void save(clsDOTDescriptions& descriptions, bool savePackages = true)
    {
        saveCommitted([&](NewKeys& newKeys) { descriptions.Save(manifestKey, ParentRow::Stored, savePackages, newKeys); });
    }

    // Sorted by key, so a row inserted later is expected after the rows already there; tests rely
    // on this when they read keys by position.
    QList<Value> storedKeys()
    {
        return column("SELECT DOTKey FROM tblDOTDescriptions WHERE ManifestKey = ? ORDER BY DOTKey", {manifestKey});
    }

    // Keeps the list's own order, so a test can compare it with the order of the stored rows.
    static QList<Value> keysInOrder(const clsDOTDescriptions& descriptions)
    {
        QList<Value> keys;
        for (const clsDotDescription& description : descriptions)
            keys << description.DOTKey();
        return keys;
    }
};

} // namespace

// Key 0 asks for a new description whatever the second argument is. For other keys that argument
// decides whether a missing description is added or nullptr comes back.
TEST_F(DOTDescriptionsTest, TemporaryKeysAndSortOrdersOfNewDescriptions)
{
    clsDOTDescriptions descriptions;
    // An empty list answers 1, and a new description takes one more, so the first one gets order
    // 2.
    EXPECT_EQ(descriptions.HighestSortOrder(), 1);
    const auto first = descriptions.Item(0, false);
    EXPECT_EQ(first->DOTKey(), Value(1));
    EXPECT_EQ(first->Status(), 2);
    EXPECT_EQ(first->SortOrder(), Value(2));
    const auto second = descriptions.Item(0, true);
    EXPECT_EQ(second->DOTKey(), Value(2));
    EXPECT_EQ(second->SortOrder(), Value(3));
    // Looks up an existing key and must return the same object, not a copy.
    EXPECT_EQ(descriptions.Item(2, false), second);

    EXPECT_EQ(descriptions.Item(5, false), nullptr);
    EXPECT_EQ(descriptions.Count(), 2);
    // Listed under 5 although its own DOTKey stays empty until it is set, and unlike a description
    // made with key 0 it has Status 0.
    const auto added = descriptions.Item(5, true);
    EXPECT_TRUE(added->DOTKey().isEmpty()) << "the caller sets it";
    EXPECT_EQ(added->Status(), 0);
    EXPECT_EQ(descriptions.Count(), 3);
    // The list key 5 counts even with no DOTKey set, so the next temporary key is 6, not 3.
    EXPECT_EQ(descriptions.Item(0, false)->DOTKey(), Value(6));

    // Removing a key that is not listed changes nothing; the count of 4 includes the description
    // just made under key 6.
    descriptions.Remove(99);
    EXPECT_EQ(descriptions.Count(), 4);
    descriptions.Remove(5);
    EXPECT_EQ(descriptions.Count(), 3);
}

// The highest order is kept as descriptions are added; each other change of the list makes
// it read the list again.
TEST_F(DOTDescriptionsTest, HighestSortOrderFollowsTheOrdersGivenAfterAddingAndEachChangeOfTheList)
{
    clsDOTDescriptions descriptions;
    // As an import fills each new description after adding it: a text order counts, one that
    // reads as no number is passed over.
    descriptions.Item(0, true)->setSortOrder(QStringLiteral("7"));
    // This description was given order 8, one above the "7", before the text replaced it.
    descriptions.Item(0, true)->setSortOrder(QStringLiteral("x"));
    // "x" is passed over, so the highest is the 7 and this one gets 8.
    const auto eighth = descriptions.Item(0, true);
    EXPECT_EQ(eighth->SortOrder(), Value(8));
    eighth->setSortOrder(3);
    EXPECT_EQ(descriptions.HighestSortOrder(), 7) << "the newest description's own order is read";

    // Key 1 held the "7"; what remains is "x" and 3.
    descriptions.Remove(1);
    EXPECT_EQ(descriptions.HighestSortOrder(), 3) << "the highest left with its description";
    // Sorting renumbers the two remaining descriptions 1 and 2, so the highest drops from 3 to 2.
    descriptions.ReSort();
    EXPECT_EQ(descriptions.HighestSortOrder(), 2);
    descriptions.RemoveAll();
    EXPECT_EQ(descriptions.HighestSortOrder(), 1);

    ExecuteSql("INSERT INTO tblDOTDescriptions (DOTKey, ManifestKey, SortOrder) VALUES (40, ?, 12), (41, ?, 5)",
               {manifestKey, manifestKey});
    // Adds a description under key 40 in memory only, with order 30. Loading then finds a stored
    // row with the same key, whose order 12 must win.
    descriptions.Item(40, true)->setSortOrder(30);
    EXPECT_EQ(descriptions.HighestSortOrder(), 30);
    descriptions.Load(manifestKey);
    EXPECT_EQ(descriptions.HighestSortOrder(), 12) << "a listed description takes its stored order";
}

// A file's order beyond the whole numbers still puts a new description last, under an order
// that is a whole number.
TEST_F(DOTDescriptionsTest, ANewDescriptionGoesLastAfterAStoredOrderBeyondTheWholeNumbers)
{
    // The largest 32-bit integer, 2 to the power 32 plus 1, which would wrap to 1 if cut to 32
    // bits, and a value far beyond any integer type.
    for (const double stored : {2147483647.0, 4294967297.0, 1e300}) {
        // Each round inserts key 40 again, so the row of the round before has to go first.
        ExecuteSql("DELETE FROM tblDOTDescriptions");
        ExecuteSql("INSERT INTO tblDOTDescriptions (DOTKey, ManifestKey, SortOrder) VALUES (40, ?, ?)", {manifestKey, stored});
        clsDOTDescriptions descriptions;
        descriptions.Load(manifestKey);
        // The highest is held one below the 32-bit maximum, so that adding one for the new
        // description gives 2147483647 and does not overflow.
        EXPECT_EQ(descriptions.HighestSortOrder(), 2147483646) << stored;
        EXPECT_EQ(descriptions.Item(0, true)->SortOrder(), Value(2147483647)) << stored;
    }
}

TEST_F(DOTDescriptionsTest, TemporaryKeysLieAboveEveryLoadedKeyEvenAfterRemoveAll)
{
    const Value otherManifest = addManifest("M-2");
    ExecuteSql("INSERT INTO tblDOTDescriptions (DOTKey, ManifestKey, SortOrder) VALUES (40, ?, 1), (41, ?, 2), (10, ?, 1), (11, ?, 2)",
               {manifestKey, manifestKey, otherManifest, otherManifest});
    clsDOTDescriptions descriptions;
    descriptions.Load(manifestKey);
    EXPECT_EQ(keysInOrder(descriptions), (QList<Value>{40, 41}));
    // One above the highest loaded key, 41.
    EXPECT_EQ(descriptions.Item(0, false)->DOTKey(), Value(42));

    clsDOTDescriptions reloaded;
    reloaded.Load(manifestKey);
    // Clearing the list does not forget the highest key seen. After loading 10 and 11 the next
    // temporary key is still 42, not 12, so it cannot match a key loaded earlier.
    reloaded.RemoveAll();
    reloaded.Load(qint32(otherManifest.longValue()));
    EXPECT_EQ(reloaded.Item(0, false)->DOTKey(), Value(42));
}

TEST_F(DOTDescriptionsTest, DescriptionTextsReadAsTheRecordsRulesGive)
{
    clsDOTDescriptions descriptions;
    const auto description = descriptions.Item(0, false);
    // Only the pair \r\n becomes a space, and one space for each pair; a lone \r or \n stays.
    description->setDotDescription("Radioactive material\r\nLSA-II\rUN3321\nliquid");
    EXPECT_EQ(description->DotDescription(), Value("Radioactive material LSA-II\rUN3321\nliquid"));
    // Null reads back as empty text here, whereas Label, further down, stays Null.
    description->setDotDescription(Value::null());
    EXPECT_EQ(description->DotDescription(), Value(""));
    // In "a\r\r\nb\n\r" only the middle \r\n is a pair; the first \r and the reversed \n\r are
    // kept. The last text shrinks from 103 characters to 53, and the expected text is cut to the
    // field's width after the breaks are replaced.
    const struct {
        QString text;
        QString read;
    } breaks[] = {
        {"no break", "no break"},
        {"\r\n\r\n\r\n", "   "},
        {"ends\r\n", "ends "},
        {"a\r\r\nb\n\r", "a\r b\n\r"},
        {"LSA" + QStringLiteral("\r\n").repeated(50), "LSA" + QString(50, u' ')},
    };
    for (const auto& b : breaks) {
        description->setDotDescription(b.text);
        EXPECT_EQ(CStr(description->DotDescription()), b.read.left(objFieldLengths().DotDescription())) << b.text.toStdString();
    }

    // Widths come from objFieldLengths(), so the test follows the column if its length changes.
    const int width = objFieldLengths().IdentificationNumber();
    const QString longNumber(width + 5, QLatin1Char('9'));
    description->setIdentificationNumber(longNumber);
    EXPECT_EQ(description->IdentificationNumber(), Value(longNumber.left(width)));
    const QString longForm(objFieldLengths().PhysicalForm() + 3, QLatin1Char('S'));
    description->setPhysicalForm(longForm);
    EXPECT_EQ(description->PhysicalForm(), Value(longForm.left(objFieldLengths().PhysicalForm())));
    EXPECT_EQ(description->Label(), Value("")) << "unset reads as empty text";
    description->setLabel(Value::null());
    EXPECT_TRUE(description->Label().isNull());

    // Zero, empty text, Null and an unset value all mean no sort order, and all read as Null.
    for (const Value& zero : {Value(0), Value(0.0), Value(""), Value::null(), Value()}) {
        description->setSortOrder(zero);
        EXPECT_TRUE(description->SortOrder().isNull()) << "SortOrder " << ::testing::PrintToString(zero);
    }
}

TEST_F(DOTDescriptionsTest, SaveStoresCutTrimmedTextsAndBlanksAsNull)
{
    clsDOTDescriptions descriptions;
    const auto description = descriptions.Item(0, false);
    description->setDotDescription(Value::null());
    description->setWasteDescription("  Dry active waste  ");
    description->setLabel("   ");
    description->setIdentificationNumber(QString(80, QLatin1Char('7')));
    // 7 characters before the filler, 400 of filler and the closing brace make the 408 expected
    // below.
    description->setDotDescriptionRTF(QStringLiteral("{\\rtf1 ") + QString(400, QLatin1Char('x')) + "}");
    description->setSortOrder(0);
    save(descriptions);

    // The result is addressed by column first and row second, so at(1, 0) is the WasteDescription
    // of the only row.
    const RowArray row = QueryRows("SELECT DotDescription, WasteDescription, Label, IdentificationNumber, DotDescriptionRTF,"
                                   " SortOrder, TransportationIndex FROM tblDOTDescriptions WHERE ManifestKey = ?",
                                   {manifestKey});
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_TRUE(row.at(0, 0).isNull());
    EXPECT_EQ(row.at(1, 0), Value("Dry active waste"));
    EXPECT_TRUE(row.at(2, 0).isNull());
    EXPECT_EQ(row.at(3, 0), Value(QString(objFieldLengths().IdentificationNumber(), QLatin1Char('7'))));
    EXPECT_EQ(CStr(row.at(4, 0)).size(), 408) << "the rich text is not cut";
    EXPECT_TRUE(row.at(5, 0).isNull());
    EXPECT_TRUE(row.at(6, 0).isNull()) << "an unset text is stored Null";
    EXPECT_EQ(description->WasteDescription(), Value("  Dry active waste  ")) << "memory keeps what was set";
}

// One container starts on a description that is removed, one on a description that stays and one
// on none, so a single save shows a link cleared, kept and made.
TEST_F(DOTDescriptionsTest, SaveDeletesUnlistedRowsAndLinksContainersToTheirRows)
{
    const Value generator = ContainerTest::addGenerator("G-1", "Plant");
    const Value stale = addDescription(manifestKey, {"IdentificationNumber"}, {"stale"});
    const Value kept = addDescription(manifestKey, {"IdentificationNumber"}, {"kept"});
    const Value otherManifest = addManifest("M-2");
    const Value foreign = addDescription(otherManifest);
    const Value onStale = ContainerTest::addContainer(generator, "C-1", {"ManifestKey", "DOTKey"}, {manifestKey, stale});
    const Value onKept = ContainerTest::addContainer(generator, "C-2", {"ManifestKey", "DOTKey"}, {manifestKey, kept});
    const Value loose = ContainerTest::addContainer(generator, "C-3", {"ManifestKey"}, {manifestKey});

    clsDOTDescriptions descriptions;
    descriptions.Load(manifestKey);
    ASSERT_EQ(descriptions.Count(), 2);
    // Loading also fills each description with the containers that point at it.
    EXPECT_EQ(descriptions.Item(qint32(kept.longValue()), false)->Packages().Count(), 1);
    // Takes the description off the list only; its row goes when the list is saved.
    descriptions.Remove(qint32(stale.longValue()));
    const auto added = descriptions.Item(0, false);
    // The container is added under its key but must also be given that key, just as a description
    // added by key has no DOTKey of its own yet.
    added->Packages().Item(qint32(loose.longValue()), true)->setPackageKey(loose);
    save(descriptions);

    const QList<Value> keys = storedKeys();
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys.at(0), kept);
    EXPECT_EQ(added->DOTKey(), keys.at(1)) << "the new row's key, from the insert";
    EXPECT_EQ(descriptions.Item(qint32(keys.at(1).longValue()), false), added) << "held under its new key";
    // In package order: the container of the deleted row is cleared to Null, the second keeps its
    // link, and the loose one gets the key of the inserted row.
    EXPECT_EQ(column("SELECT DOTKey FROM tblWastePackages WHERE PackageKey IN (?, ?, ?) ORDER BY PackageKey",
                     {onStale, onKept, loose}),
              (QList<Value>{Value::null(), kept, keys.at(1)}));
    // The delete is limited to the saved manifest, so another manifest's description survives
    // although it is not in the list.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblDOTDescriptions WHERE DOTKey = ?", {foreign}), 1);

    // Saving an empty list deletes all descriptions of the manifest and clears the links of its
    // containers.
    clsDOTDescriptions empty;
    save(empty);
    EXPECT_TRUE(storedKeys().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblWastePackages WHERE ManifestKey = ? AND DOTKey IS NOT NULL", {manifestKey}), 0);
}

TEST_F(DOTDescriptionsTest, SaveWithoutPackagesLeavesContainerLinksAndGivesTheNewKey)
{
    const Value generator = ContainerTest::addGenerator("G-1", "Plant");
    const Value stale = addDescription(manifestKey);
    const Value container = ContainerTest::addContainer(generator, "C-1", {"ManifestKey", "DOTKey"}, {manifestKey, stale});

    clsDOTDescriptions descriptions;
    descriptions.Load(manifestKey);
    descriptions.Remove(qint32(stale.longValue()));
    const auto added = descriptions.Item(0, false);
    added->Packages().Item(qint32(container.longValue()), true)->setPackageKey(container);
    save(descriptions, false);

    EXPECT_EQ(storedKeys(), QList<Value>{added->DOTKey()});
    EXPECT_NE(added->DOTKey(), stale);
    // The container keeps the old key even though that row is gone, and the container added to the
    // new description is not linked to it.
    EXPECT_EQ(column("SELECT DOTKey FROM tblWastePackages WHERE PackageKey = ?", {container}), QList<Value>{stale});
}

TEST_F(DOTDescriptionsTest, SavedDescriptionsKeepTheirOwnRowsThroughLaterSavesAndSorts)
{
    // Another manifest's row takes key 1, so the first save gives key 2, which is also the
    // next temporary key of a list that kept its saved description under 1.
    addDescription(addManifest("M-2"));

    clsDOTDescriptions descriptions;
    descriptions.Item(0, false)->setIdentificationNumber("B");
    save(descriptions);
    // With the first description now held under key 2, new temporary keys must start above it, or
    // one of them would replace the saved description.
    descriptions.Item(0, false)->setIdentificationNumber("A");
    descriptions.Item(0, false)->setIdentificationNumber("C");
    save(descriptions);
    ASSERT_EQ(storedKeys().size(), 3);
    EXPECT_EQ(keysInOrder(descriptions), storedKeys());

    descriptions.AutoSort();
    ASSERT_EQ(descriptions.Count(), 3) << "a saved description stays in the sorted list";
    save(descriptions);
    // Read by SortOrder, which proves that the orders given by the sort reached the table, not
    // just the list in memory.
    EXPECT_EQ(column("SELECT IdentificationNumber FROM tblDOTDescriptions WHERE ManifestKey = ? ORDER BY SortOrder",
                     {manifestKey}),
              (QList<Value>{"A", "B", "C"}));
}

// On a table that never held a line the inserted rows take the keys 1, 2, ... that the
// temporary keys also run through; listed out of key order, a description's temporary key
// is the key of a row inserted for another one before it, and still it gets a row of its own.
TEST_F(DOTDescriptionsTest, NewDescriptionsListedOutOfKeyOrderEachGetARowOfTheirOwn)
{
    const Value generator = ContainerTest::addGenerator("G-1", "Plant");
    clsDOTDescriptions descriptions;
    // Temporary keys 1 to 4 go to RB-001, RB-002, RB-004 and RB-003, so sorting lists them as 1,
    // 2, 4, 3. RB-003 is then inserted as row 3, which is also the temporary key of RB-004, still
    // to be saved. Taking that key for a stored row would overwrite RB-003.
    for (const char* number : {"RB-001", "RB-002", "RB-004", "RB-003"}) {
        const auto description = descriptions.Item(0, false);
        description->setIdentificationNumber(number);
        const Value container = ContainerTest::addContainer(generator, number, {"ManifestKey"}, {manifestKey});
        description->Packages().Item(qint32(container.longValue()), true)->setPackageKey(container);
    }
    descriptions.AutoSort();
    save(descriptions);

    // Each container is numbered like its description, so a wrong link shows as a number out of
    // place; the left join keeps an unlinked container in the result as Null.
    EXPECT_EQ(column("SELECT d.IdentificationNumber FROM tblWastePackages p"
                     " LEFT JOIN tblDOTDescriptions d ON d.DOTKey = p.DOTKey"
                     " WHERE p.ManifestKey = ? ORDER BY p.PackageNumber",
                     {manifestKey}),
              (QList<Value>{"RB-001", "RB-002", "RB-003", "RB-004"}));
    EXPECT_EQ(keysInOrder(descriptions),
              column("SELECT DOTKey FROM tblDOTDescriptions WHERE ManifestKey = ? ORDER BY SortOrder", {manifestKey}));
}

TEST_F(DOTDescriptionsTest, RowDeletedByAnotherUserIsInsertedAgain)
{
    const Value stored = addDescription(manifestKey, {"Label"}, {"Yellow II"});
    clsDOTDescriptions descriptions;
    descriptions.Load(manifestKey);
    // Deletes the row behind the loaded list, so the save finds no row to update and has to insert
    // one from memory under another key.
    ExecuteSql("DELETE FROM tblDOTDescriptions WHERE DOTKey = ?", {stored});
    save(descriptions);
    const QList<Value> keys = storedKeys();
    ASSERT_EQ(keys.size(), 1);
    EXPECT_NE(keys.at(0), stored);
    EXPECT_EQ(descriptions.Item(qint32(keys.at(0).longValue()), false)->Label(), Value("Yellow II"));
}

TEST_F(DOTDescriptionsTest, AutoSortOrdersByIdentificationNumberWithBlanksFirst)
{
    clsDOTDescriptions descriptions;
    // Sorting an empty list must be harmless.
    descriptions.AutoSort();
    EXPECT_EQ(descriptions.Count(), 0);

    const QList<Value> numbers{"UN3321", Value::null(), "un2912", ""};
    for (const Value& number : numbers)
        descriptions.Item(0, false)->setIdentificationNumber(number);
    descriptions.AutoSort();
    // Null and "" both count as blank and keep the order they were added in, keys 2 and 4. Then
    // un2912 comes before UN3321, so case is ignored; by character code the capital U would come
    // first.
    EXPECT_EQ(keysInOrder(descriptions), (QList<Value>{2, 4, 3, 1}));
    QList<Value> sortOrders;
    for (const clsDotDescription& description : descriptions)
        sortOrders << description.SortOrder();
    EXPECT_EQ(sortOrders, (QList<Value>{1, 2, 3, 4}));
}

TEST_F(DOTDescriptionsTest, ReSortOrdersBySortOrderWithNullFirst)
{
    clsDOTDescriptions descriptions;
    // The 0 reads as Null, so keys 2 and 4 have no order and come first as they were added,
    // followed by 2 and 5.
    const QList<Value> orders{5, Value::null(), 2, 0};
    for (const Value& order : orders)
        descriptions.Item(0, false)->setSortOrder(order);
    descriptions.ReSort();
    EXPECT_EQ(keysInOrder(descriptions), (QList<Value>{2, 4, 3, 1}));
    // The orders are renumbered from 1, so the highest is the count of 4 and no longer the 5 that
    // was set.
    EXPECT_EQ(descriptions.HighestSortOrder(), 4);
}
