/*
 * Exercises a manifest record with all that hangs on it: its row, DOT descriptions, Form 542
 * lines, their references and the container links. The earlier tests check single rules: what a
 * property of each kind makes of a value, what Save refuses, and how Load, the duplicate test and
 * the template copy treat stored columns. The later ones build random trees from fixed seeds and
 * compare the records after each save with the rows in the database. Setters convert in memory,
 * Save writes the whole tree or nothing, and a failed save leaves the records ready for another
 * try.
 */
#include "manifests/ManifestTestData.h"
#include "core/RecordKeys.h"
#include "manifests/clsManifest.h"
#include "platform/value/ValueConvert.h"
#include "platform/error/VsError.h"
#include "support/SqliteWork.h"

#include <QDateTime>
#include <QMap>
#include <QRandomGenerator>

using namespace ManifestTest;

namespace {

using Kind = clsManifest::Kind;

// No manifest is added beforehand, so manifestRows() counts just what a test has stored itself.
class ManifestRecordTest : public ::testing::Test
{
protected:
    SharedConnectionFixture database;

    static qint64 manifestRows() { return count("SELECT COUNT(*) FROM tblManifests"); }

    // Gives the chosen cells of one manifest, or an empty list if the key has no row. The columns
    // text goes into the SQL as it stands, so it may hold expressions such as typeof(ExclusiveUse)
    // as well as names.
    static QList<Value> storedRow(const Value& key, const QString& columns)
    {
        const RowArray rows = QueryRows(QStringLiteral("SELECT %1 FROM tblManifests WHERE ManifestKey = ?").arg(columns), {key});
        QList<Value> cells;
        for (int c = 0; rows.isDimensioned() && c < rows.columnCount(); ++c)
            cells << rows.at(c, 0);
        return cells;
    }
};

} // namespace

// Checks the property table against cFieldLengths: the two text kinds have a width and the others
// have none, and each width must come from the table that cFieldLengths names for the same
// property. A property added with the wrong kind or width table is caught here.
TEST_F(ManifestRecordTest, OneTableGivesEveryPropertyItsKindAndWidth)
{
    QMap<Kind, int> kinds;
    QHash<QString, QString> widthTables;
    for (const cFieldLengths::Column& column : cFieldLengths::Columns())
        widthTables.insert(QString::fromLatin1(column.property), QString::fromLatin1(column.table));
    for (const clsManifest::Property& property : clsManifest::Properties()) {
        ++kinds[property.kind];
        const bool cut = property.kind == Kind::Text || property.kind == Kind::TextNrc;
        EXPECT_EQ(property.width != nullptr, cut) << property.name;
        if (cut)
            EXPECT_EQ(widthTables.value(QString::fromLatin1(property.name)), QString::fromLatin1(property.widthTable))
                << property.name;
    }
    // A new property has to be counted here under its kind. The kinds add up to 1 + 57 + 4 + 14 +
    // 5 + 2 = 83 properties.
    EXPECT_EQ(kinds, (QMap<Kind, int>{{Kind::Key, 1}, {Kind::Text, 57}, {Kind::TextNrc, 4}, {Kind::Memo, 14},
                                       {Kind::Flag, 5}, {Kind::Date, 2}}));
    EXPECT_EQ(QString::fromLatin1(clsManifest::Properties().front().name), "ManifestKey");
    EXPECT_EQ(QString::fromLatin1(clsManifest::Properties().back().name), "MSRCertificationText");
    // One fewer than the 83 properties counted above.
    EXPECT_EQ(clsManifest::SavedFields().size(), 82);
}

// Sets one property by name for each case and reads it back through its field. The record stays in
// memory, so this shows what the setters and getters do, not what a save makes of the values.
TEST_F(ManifestRecordTest, PropertiesFollowTheirKindsRules)
{
    const int numberWidth = objFieldLengths().ManifestNumber();
    const QString longNumber(numberWidth + 7, QLatin1Char('8'));
    const QString longNotes(100000, QLatin1Char('n'));
    struct Case {
        const char* property;
        Value written;
        Value read;
    };
    // Texts are cut to their width, so South Carolina reads So, while memos keep all 100000
    // characters. Null and the empty text become NRC in the NRC kind, but a single space stays. A
    // flag turns exactly Y and T into true and N and F into false; other values stay as they are,
    // and Save judges them. Dates are read month first, so 13/01/2024 gives Null, not January 13.
    const QList<Case> cases{
        {"ManifestNumber", longNumber, longNumber.left(numberWidth)},
        {"ManifestNumber", 12345.5, "12345.5"},
        {"GenName", QString(200, QLatin1Char('g')), QString(objFieldLengths().GenName(), QLatin1Char('g'))},
        {"GenState", "South Carolina", "So"},
        {"CarrierState", Value::null(), Value::null()},
        {"ManifestType", Value::null(), "NRC"},
        {"ManifestType", "", "NRC"},
        {"ManifestType", " ", " "},
        {"ManifestType", "Barnwell", "Barnwell"},
        {"ShippedTo", "", "NRC"},
        {"ViewOnly", "Y", true},
        {"ViewOnly", "T", true},
        {"ViewOnly", "N", false},
        {"ExclusiveUse", "F", false},
        {"ViewOnly", "y", "y"},
        {"ViewOnly", "Yes", "Yes"},
        {"ViewOnly", " Y", " Y"},
        {"ViewOnly", true, true},
        {"EPAManifest", 1, 1},
        {"ViewOnly", Value::null(), Value::null()},
        {"ShippingDate", "03/15/2026", Value(QDate(2026, 3, 15))},
        {"ShippingDate", "13/15/2026", Value::null()},
        {"ShippingDate", "13/01/2024", Value::null()},
        {"ShippingDate", "01/13/2024", Value(QDate(2024, 1, 13))},
        {"ShippingDate", "12/01/2024", Value(QDate(2024, 12, 1))},
        {"Block10Date", "", Value::null()},
        {"Block10Date", Value::null(), Value::null()},
        {"ManifestNotes", longNotes, longNotes},
        {"MSRCertificationText", longNotes, longNotes},
        {"ManifestKey", 42, 42},
    };
    // A fresh manifest for each case keeps one case's value from showing up in the next.
    for (const Case& c : cases) {
        clsManifest manifest;
        const auto field = clsManifest::FieldNamed(QString::fromLatin1(c.property));
        ASSERT_TRUE(field) << c.property;
        ASSERT_TRUE(manifest.Let(QString::fromLatin1(c.property), c.written));
        EXPECT_EQ(manifest.Get(*field), c.read) << c.property << " set to " << ::testing::PrintToString(c.written);
    }
    clsManifest manifest;
    EXPECT_FALSE(manifest.Let(QStringLiteral("manifestnumber"), "X")) << "names are exact";
    manifest.setManifestNumber("M-7");
    EXPECT_EQ(manifest.ManifestNumber(), Value("M-7"));
}

// ViewOnly starts as Null while the other four flags start as false. The four properties of the
// NRC kind read NRC although nothing was set; the other texts are Null.
TEST_F(ManifestRecordTest, ABlankRecord)
{
    clsManifest manifest;
    EXPECT_TRUE(manifest.ManifestKey().isNull());
    EXPECT_TRUE(manifest.ViewOnly().isNull());
    for (const Value& flag : {manifest.ExclusiveUse(), manifest.EPAManifest(), manifest.RadiationLevelsInMilliSv(),
                              manifest.EnvirocareHazardCheck()})
        EXPECT_EQ(flag, Value(false));
    for (const Value& nrc : {manifest.ManifestType(), manifest.ShippedTo(), manifest.IntermediateFacilityId(),
                             manifest.IntermediateFacilityProcMethod()})
        EXPECT_EQ(nrc, Value("NRC"));
    EXPECT_TRUE(manifest.GenName().isNull());
    EXPECT_TRUE(manifest.MSRTitle1().isNull());
}

// The first save inserts the row and gives the record its key; the second finds that key and
// updates the same row instead of adding another.
TEST_F(ManifestRecordTest, NewManifestSavedTwiceIsOneRowWithTheStoredValues)
{
    clsManifest manifest;
    manifest.setManifestNumber("  M-100 ");
    manifest.setCarrierName("   ");
    manifest.setShippedTo("Processor");
    manifest.setIntermediateFacilityId("IF-1");
    manifest.setIntermediateFacilityProcMethod("Compaction");
    manifest.setShippingDate(QDate(2026, 12, 1));
    manifest.setExclusiveUse("Y");
    manifest.Save(true);
    ASSERT_FALSE(manifest.ManifestKey().isNull());
    const Value key = manifest.ManifestKey();
    EXPECT_EQ(count("SELECT MAX(ManifestKey) FROM tblManifests"), key.longValue()) << "the key of the inserted row";

    manifest.setTruckNumber("T-9");
    manifest.Save(true);
    EXPECT_EQ(manifestRows(), 1);
    EXPECT_EQ(manifest.ManifestKey(), key);
    // The row differs from memory on purpose: the number is trimmed, the blank carrier is Null,
    // the unset ViewOnly is false, and ManifestType is Null although its getter says NRC. T-9
    // comes from the second save, which leaves the other columns as the first wrote them.
    EXPECT_EQ(storedRow(key, "ManifestNumber, CarrierName, ShippedTo, IntermediateFacilityId, IntermediateFacilityProcMethod,"
                             " ShippingDate, ExclusiveUse, ViewOnly, ManifestType, TruckNumber"),
              (QList<Value>{"M-100", Value::null(), "Processor", "IF-1", "Compaction", Value(QDate(2026, 12, 1)), true, false,
                            Value::null(), "T-9"}));
    EXPECT_EQ(manifest.ManifestNumber(), Value("  M-100 ")) << "memory keeps what was set";
    EXPECT_EQ(manifest.CarrierName(), Value("   "));
    EXPECT_EQ(manifest.ManifestType(), Value("NRC"));

    clsManifest loaded;
    loaded.Load(qint32(key.longValue()));
    EXPECT_EQ(loaded.ShippedTo(), Value("Processor"));
    EXPECT_EQ(loaded.ViewOnly(), Value(false));
}

// The setter keeps a text it cannot read as a flag, so Save has to check it. The error names the
// property and quotes the value, and no row, key or open transaction may be left behind.
TEST_F(ManifestRecordTest, FlagsThatAreNoBooleanStopTheSaveBeforeItsTransaction)
{
    for (const Value& bad : {Value("Yes"), Value("y"), Value(" "), Value("1")}) {
        clsManifest manifest;
        manifest.setManifestNumber("M-1");
        manifest.setEPAManifest(bad);
        try {
            manifest.Save(true);
            ADD_FAILURE() << "saved with EPAManifest " << ::testing::PrintToString(bad);
        } catch (const VsError& error) {
            EXPECT_TRUE(error.description().contains("EPAManifest")) << error.description().toStdString();
            EXPECT_TRUE(error.description().contains(CStr(bad))) << error.description().toStdString();
        }
        EXPECT_EQ(manifestRows(), 0);
        EXPECT_TRUE(manifest.ManifestKey().isNull());
        BeginTransaction();   // no transaction was left open
        RollbackTransaction();
    }
    struct Case {
        Value flag;
        bool stored;
    };
    // Save takes true and FALSE as texts in either letter case, any of these numbers with nonzero
    // as true, and the empty text and Null as false. The number 2 is therefore accepted, while the
    // text 1 is refused above.
    for (const Case& c : QList<Case>{{"true", true}, {"FALSE", false}, {2, true}, {0, false}, {"", false}, {Value::null(), false}}) {
        clsManifest manifest;
        manifest.setRadiationLevelsInMilliSv(c.flag);
        manifest.Save(false);
        EXPECT_EQ(storedRow(manifest.ManifestKey(), "RadiationLevelsInMilliSv"), QList<Value>{c.stored})
            << ::testing::PrintToString(c.flag);
    }
}

// The width is applied on reading and not on loading, so Stored gives the whole number and
// ManifestNumber() the cut one. The type names are matched exactly: DURATEK in capitals and
// Duratek with a trailing space are not mapped.
TEST_F(ManifestRecordTest, LoadStoresColumnsRawAndMapsTheDuratekNames)
{
    const int width = objFieldLengths().ManifestNumber();
    const QString longNumber(width + 10, QLatin1Char('7'));
    struct Case {
        const char* stored;
        const char* read;
    };
    for (const Case& c : QList<Case>{{"Duratek Cons.", "EnergySolutions BPF"}, {"Duratek", "EnergySolutions TN"},
                                     {"DURATEK", "DURATEK"}, {"Duratek ", "Duratek "}, {"Envirocare", "Envirocare"}}) {
        const Value key = insert("tblManifests", {"ManifestNumber", "ManifestType", "ViewOnly"}, {longNumber, c.stored, true});
        clsManifest manifest;
        manifest.Load(qint32(key.longValue()));
        EXPECT_EQ(manifest.ManifestType(), Value(c.read));
        EXPECT_EQ(manifest.Stored(clsManifest::kManifestNumber), Value(longNumber)) << "whole in memory";
        EXPECT_EQ(manifest.ManifestNumber(), Value(longNumber.left(width)));
        EXPECT_EQ(manifest.ViewOnly(), Value(true));
        // Loading and saving is enough to replace a mapped name in the row. The name with the
        // trailing space is written back with its space, as a value that was loaded and not
        // changed is not trimmed.
        manifest.Save(true);
        EXPECT_EQ(storedRow(key, "ManifestType"), QList<Value>{QString::fromLatin1(c.read)})
            << "the mapped name is stored, an untouched one kept as it is";
    }
}

TEST_F(ManifestRecordTest, LoadOfAMissingRowLeavesABlankRecordWithTheKeysChildren)
{
    const Value key = addManifest();
    addDescription(key);
    clsManifest manifest;
    manifest.setManifestNumber("kept?");
    // With foreign keys on, the delete would either be refused or take the description along.
    // Switching them off for a moment leaves a description whose manifest is gone.
    ExecuteSql("PRAGMA foreign_keys = OFF");
    ExecuteSql("DELETE FROM tblManifests");
    ExecuteSql("PRAGMA foreign_keys = ON");
    // The old number is blanked, and yet the description is found, because the children are loaded
    // by the key passed in and not by the key of a row that was read.
    manifest.Load(qint32(key.longValue()));
    EXPECT_TRUE(manifest.ManifestKey().isNull());
    EXPECT_TRUE(manifest.ManifestNumber().isNull());
    EXPECT_EQ(manifest.DOT().Count(), 1);
}

// The manifest's row has to go in before its lines, which carry its key. So when the first line is
// refused, rows are already written, and the rollback must take them back together with the keys
// given to the records.
TEST_F(ManifestRecordTest, FailedSaveLeavesNoRowAndTheRecordAsItWasSoARetryStoresIt)
{
    clsManifest manifest;
    manifest.setManifestNumber("M-RETRY");
    const auto description = manifest.DOT().Item(0, false);
    const auto line = manifest.Gen542().Item(0, false);
    const auto reference = line->Man542().Item(0, true);
    // The refusal depends on triggers running on this connection.
    RunTriggersOnSharedConnection();
    ExecuteSql("CREATE TRIGGER refuseLines BEFORE INSERT ON tbl542Generators BEGIN SELECT RAISE(ABORT, 'refused'); END");

    EXPECT_THROW(manifest.Save(true), VsError);
    EXPECT_EQ(manifestRows(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblDOTDescriptions"), 0);
    EXPECT_TRUE(manifest.ManifestKey().isNull());
    // The children must have their temporary keys back. If they kept keys of rows that were rolled
    // back, the next save could take them for stored records and look for rows that do not exist.
    EXPECT_EQ(description->DOTKey(), Value(1));
    EXPECT_EQ(line->F542GenKey(), Value(1));
    EXPECT_EQ(reference->F542ManKey(), Value(1));

    ExecuteSql("DROP TRIGGER refuseLines");
    manifest.Save(true);
    EXPECT_EQ(manifestRows(), 1);
    EXPECT_EQ(storedRow(manifest.ManifestKey(), "ManifestNumber"), QList<Value>{"M-RETRY"});
    // After the retry each record holds the key of its own row, and the reference hangs under the
    // line's new key, not under the temporary 1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblDOTDescriptions WHERE ManifestKey = ? AND DOTKey = ?",
                    {manifest.ManifestKey(), description->DOTKey()}),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl542Manifests WHERE F542ManKey = ? AND F542GenKey = ?",
                    {reference->F542ManKey(), line->F542GenKey()}),
              1);
}

// With false, Save writes the manifest and its descriptions but leaves ManifestKey and DOTKey of
// the containers alone, even though both lists hold the container. Saving again with true sets the
// links.
TEST_F(ManifestRecordTest, SaveWithoutPackagesLeavesContainerLinks)
{
    const Value generator = ContainerTest::addGenerator("G-1", "Plant");
    const Value loose = ContainerTest::addContainer(generator, "C-1");
    clsManifest manifest;
    manifest.Packages().Item(qint32(loose.longValue()), true)->setPackageKey(loose);
    const auto description = manifest.DOT().Item(0, false);
    description->Packages().Item(qint32(loose.longValue()), true)->setPackageKey(loose);
    manifest.Save(false);
    EXPECT_EQ(storedRow(manifest.ManifestKey(), "ManifestKey").size(), 1);
    EXPECT_EQ(column("SELECT ManifestKey, DOTKey FROM tblWastePackages WHERE PackageKey = ?", {loose}),
              QList<Value>{Value::null()});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblDOTDescriptions WHERE ManifestKey = ?", {manifest.ManifestKey()}), 1);

    manifest.Save(true);
    // The second column is DOTKey. It must be the key the description got when it was stored, not
    // its temporary one.
    EXPECT_EQ(QueryRows("SELECT ManifestKey, DOTKey FROM tblWastePackages WHERE PackageKey = ?", {loose}).at(1, 0),
              description->DOTKey());
}

// A duplicate is another row with the same number in the database's comparison, which ignores
// letter case here. The record's own row does not count once it has a key, and a Null number has
// no duplicates.
TEST_F(ManifestRecordTest, DuplicateNumbersByTheDatabasesTextComparison)
{
    insert("tblManifests", {"ManifestNumber", "ViewOnly"}, {"m-5", true});
    clsManifest manifest;
    EXPECT_FALSE(manifest.IsDuplicate()) << "a Null number";
    manifest.setManifestNumber("M-5");
    EXPECT_TRUE(manifest.IsDuplicate()) << "a view-only row in another letter case counts";
    manifest.setManifestNumber("M-6");
    EXPECT_FALSE(manifest.IsDuplicate());
    manifest.Save(true);
    EXPECT_FALSE(manifest.IsDuplicate()) << "its own row";
    // This second row is inserted past the record, and from then on M-6 is held by a row other
    // than the manifest's own.
    insert("tblManifests", {"ManifestNumber"}, {"M-6"});
    EXPECT_TRUE(manifest.IsDuplicate());
}

// Counts the steps SQLite takes, not the time, so the result does not depend on the machine. A
// test that walked through the view-only copies would take more steps after 2000 more are added.
TEST_F(ManifestRecordTest, ViewOnlyCopiesOfTheNumberCostTheDuplicateTestNothing)
{
    const auto addViewOnlyManifests = [](int copies) {
        addViewOnlyCopies(QStringLiteral("tblManifests"), {"ManifestNumber"}, {"M-1"}, copies);
    };
    // Some copies are there before the first count, so that the baseline already covers the case
    // of a number shared with view-only rows.
    addViewOnlyManifests(10);
    clsManifest stored;
    stored.setManifestNumber("M-1");
    stored.Save(false);
    // This record has no key and uses a small m, so the duplicate test has no own row to leave out
    // and must still match regardless of letter case at the same cost.
    clsManifest incoming;
    incoming.setManifestNumber("m-1");

    for (clsManifest* manifest : {&stored, &incoming}) {
        SCOPED_TRACE(manifest == &stored ? "the stored manifest" : "a new manifest");
        const auto work = [&] {
            manifest->IsDuplicate();   // statements prepared and cached before the count
            return SqliteStepsOf([&] { EXPECT_TRUE(manifest->IsDuplicate()); });
        };
        // The baseline is taken anew for each record. In the first round the copies grow from 10
        // to 2010, in the second from 2010 to 4010.
        const qint64 beforeMoreCopies = work();
        addViewOnlyManifests(2000);
        EXPECT_EQ(work(), beforeMoreCopies);
    }
}

// The template carries a number, a shipping date and a shipment number too, but these belong to
// one shipment and must not reach the manifest. The other columns given here are copied raw,
// without cutting or blanking.
TEST_F(ManifestRecordTest, CopyFromTemplateTakesTheHeaderColumnsAsTheyStand)
{
    const Value templateKey =
        insert("tblManifestTemplates",
               {"TemplateName", "GenName", "ManifestNumber", "ShippingDate", "ShipmentNumber", "ExclusiveUse", "ManifestType",
                "ShippedTo", "IntermediateFacilityProcMethod", "ManifestNotes", "CarrierState"},
               {"Weekly", "Plant One", "T-1", QDate(2026, 1, 2), "S-1", true, "Envirocare", "Site", "Melt", "{\\rtf1 notes}",
                QString(5, QLatin1Char('X'))});
    clsManifest manifest;
    manifest.setManifestNumber("M-1");
    manifest.setBlock10Name("Signer");
    // One past the template's key is a key without a row, so the record must stay as it is.
    manifest.CopyFromTemplate(qint32(templateKey.longValue()) + 1);
    EXPECT_TRUE(manifest.GenName().isNull()) << "no template, no change";

    manifest.CopyFromTemplate(qint32(templateKey.longValue()));
    EXPECT_EQ(manifest.GenName(), Value("Plant One"));
    EXPECT_EQ(manifest.ManifestNumber(), Value("M-1"));
    EXPECT_TRUE(manifest.ShippingDate().isNull());
    EXPECT_TRUE(manifest.ShipmentNumber().isNull());
    EXPECT_EQ(manifest.ExclusiveUse(), Value(true));
    // The copy turns Envirocare into EnergySolutions, whereas loading a manifest leaves Envirocare
    // alone; the two name mappings are not the same.
    EXPECT_EQ(manifest.ManifestType(), Value("EnergySolutions"));
    EXPECT_EQ(manifest.ShippedTo(), Value("Site"));
    EXPECT_EQ(manifest.IntermediateFacilityProcMethod(), Value("Melt"));
    EXPECT_EQ(manifest.ManifestNotes(), Value("{\\rtf1 notes}"));
    // Stored shows the value without the cut that reading through the getter applies, so all five
    // characters are still there.
    EXPECT_EQ(manifest.Stored(clsManifest::kCarrierState), Value("XXXXX")) << "copied whole";
    EXPECT_EQ(manifest.Block10Name(), Value("Signer")) << "nothing blanked first";

    manifest.Save(true);
    EXPECT_EQ(storedRow(manifest.ManifestKey(), "ShippedTo, IntermediateFacilityProcMethod"), (QList<Value>{"Site", "Melt"}));
}

// Fills up one table's key range in each round and saves a manifest that adds one row to each of
// the first four tables. The next key would be 2147483648, one more than a signed 32-bit integer
// holds.
TEST_F(ManifestRecordTest, ASaveThatWouldGiveAnyOfItsRowsAKeyBeyondTheRangeIsRefusedWhole)
{
    const QStringList tables{"tblManifests", "tblDOTDescriptions", "tbl542Generators", "tbl542Manifests", "tblWastePackages"};
    for (const QString& full : tables) {
        SCOPED_TRACE(full.toStdString());
        // SQLite keeps the last key given out for an AUTOINCREMENT table in sqlite_sequence. The
        // table may or may not have an entry yet, so the old one is deleted before the full one is
        // inserted.
        ExecuteSql("DELETE FROM sqlite_sequence WHERE name = ?", {full});
        ExecuteSql("INSERT INTO sqlite_sequence (name, seq) VALUES (?, 2147483647)", {full});
        clsManifest manifest;
        manifest.setManifestNumber("M-FULL");
        const auto description = manifest.DOT().Item(0, false);
        const auto reference = manifest.Gen542().Item(0, false)->Man542().Item(0, true);

        if (full == "tblWastePackages") {
            // A table the save does not add to leaves it alone.
            manifest.Save(true);
            EXPECT_EQ(manifestRows(), 1);
            ExecuteSql("DELETE FROM tblManifests");
            continue;
        }
        try {
            manifest.Save(true);
            ADD_FAILURE() << "saved";
        } catch (const VsError& error) {
            EXPECT_EQ(error.description(), QStringLiteral("No new record can be added to %1: its next key would lie beyond "
                                                          "2147483647, the largest key Vessimar holds.")
                                               .arg(full));
        }
        // Whichever table is full, none may keep a row, including those that are written before
        // the full one.
        for (const QString& table : tables)
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ") + table), 0) << table.toStdString();
        EXPECT_TRUE(manifest.ManifestKey().isNull());
        // The records are back at their temporary keys, as after any other failed save.
        EXPECT_EQ(description->DOTKey(), Value(1));
        EXPECT_EQ(reference->F542ManKey(), Value(1));
        // Takes the forced number away, so that the next round can add rows to this table again.
        ExecuteSql("DELETE FROM sqlite_sequence WHERE name = ?", {full});
    }
}

// A manifest only opened and saved keeps every stored value of its row and of its DOT
// descriptions, Form 542 lines and their manifest references byte for byte and of its kind,
// where the program reads it (a day number as its date) and where it cannot (a word for a date
// or a flag, a blob in a text column, a word in a number column); a changed value is written.
TEST_F(ManifestRecordTest, AnUntouchedSaveKeepsEveryStoredValueAndAChangedOneIsWritten)
{
    const Value genKey = ContainerTest::addGenerator("G-1", "Acme");
    const Value key = addManifest("M-HAND");
    const Value line = addLine(key, genKey);
    addDescription(key);
    addReference(line, "M-0");
    const Value dayNumbered = addReference(line, "M-00");
    // The values are written with plain SQL because the setters would convert them. They put the
    // wrong kind of value into columns on all four tables, alongside some that the program can
    // read, such as a day number.
    const char* const edits[] = {
        "UPDATE tblManifests SET ShippingDate = 46000, Block10Date = 'someday', ExclusiveUse = 'yes', EPAManifest = -1,"
        " RadiationLevelsInMilliSv = 'True', TruckNumber = X'FF00', ShipmentNumber = ' 7 '",
        "UPDATE tblDOTDescriptions SET Label = X'C0FFEE', SortOrder = '3', WeightAndVolume = 12.5",
        "UPDATE tbl542Generators SET Weight = 'heavy', WasteDescription = X'80'",
        "UPDATE tbl542Manifests SET ShippingDate = 'someday' WHERE ManifestID = 'M-0'",
        "UPDATE tbl542Manifests SET ShippingDate = 45000.5 WHERE ManifestID = 'M-00'",
    };
    for (const char* edit : edits)
        ExecuteSql(QString::fromLatin1(edit));
    // Compares the rows as stored bytes, so that a value rewritten in another kind, such as the
    // number 3 for the text '3', also counts as a change.
    const auto manifestBytes = [] {
        return StoredBytesOf({"tblManifests", "tblDOTDescriptions", "tbl542Generators", "tbl542Manifests"});
    };
    const QStringList before = manifestBytes();

    clsManifest manifest;
    manifest.Load(qint32(key.longValue()));
    // Day numbers count from December 30, 1899, so 46000 is December 9, 2025. The half day in
    // 45000.5 below gives noon on March 15, 2023.
    EXPECT_EQ(manifest.ShippingDate(), Value(QDateTime(QDate(2025, 12, 9), QTime(0, 0))));
    EXPECT_EQ(manifest.Block10Date(), Value("someday"));
    EXPECT_EQ(manifest.RadiationLevelsInMilliSv(), Value(true));
    EXPECT_EQ(manifest.Gen542().Item(qint32(line.longValue()), false)->Man542().Item(qint32(dayNumbered.longValue()), false)->ShippingDate(),
              Value(QDateTime(QDate(2023, 3, 15), QTime(12, 0))));
    // ExclusiveUse still holds the word 'yes', which would stop a save if it had been set. Since
    // it was only loaded, the save goes through and leaves it alone.
    manifest.Save(true);
    EXPECT_EQ(manifestBytes(), before);

    manifest.setExclusiveUse(false);
    manifest.setBlock10Date("12/14/2026");
    manifest.Save(true);
    // Just the two changed properties have new values: the flag is now an integer and the word
    // someday has become a date. ShippingDate is still the integer 46000 and TruckNumber still the
    // blob.
    EXPECT_EQ(storedRow(key, "typeof(ExclusiveUse), ExclusiveUse, Block10Date, typeof(ShippingDate), TruckNumber = X'FF00'"),
              (QList<Value>{"integer", false, QDateTime(QDate(2026, 12, 14), QTime(0, 0)), "integer", 1}));
}

namespace {

// A value as text with its kind, so that a number stored as text or a date as a day number shows.
QString kindAndText(const Value& value)
{
    // The type's number goes in front, so the number 7 and the text 7 give different strings, and
    // Null cannot be taken for an empty text.
    return value.isNull() ? QStringLiteral("null") : QString::number(int(value.type())) + u':' + CStr(value);
}

QString rowText(const QList<Value>& values)
{
    QStringList cells;
    for (const Value& value : values)
        cells << kindAndText(value);
    return cells.join(u'|');
}

// The rows of the manifest's DOT descriptions, Form 542 lines and references as the database holds
// them, each its key (a reference its line's key too) and its saved columns, sorted.
QStringList storedChildRows(const Value& manifestKey)
{
    QStringList rows;
    // Runs one query for the given key and adds each row behind a letter that tells the three
    // tables apart. A query without rows leaves the list as it is.
    const auto take = [&rows](const QString& kind, const QString& sql, const Value& key) {
        const RowArray stored = QueryRows(sql, {key});
        for (int row = 0; stored.isDimensioned() && row < stored.rowCount(); ++row) {
            QList<Value> values;
            for (int c = 0; c < stored.columnCount(); ++c)
                values << stored.at(c, row);
            rows << kind + rowText(values);
        }
    };
    // The columns come from SavedColumns so that they stand in the same order as SavedValues in
    // heldChildRows; the two lists are compared as text, cell by cell.
    take(QStringLiteral("D "), QStringLiteral("SELECT DOTKey, ") + clsDotDescription::SavedColumns().join(u',')
                                   + QStringLiteral(" FROM tblDOTDescriptions WHERE ManifestKey = ?"), manifestKey);
    take(QStringLiteral("F "), QStringLiteral("SELECT F542GenKey, ") + cls542Generator::SavedColumns().join(u',')
                                   + QStringLiteral(" FROM tbl542Generators WHERE ManifestKey = ?"), manifestKey);
    // A reference row does not hold the manifest's key, so it is found through its line. The
    // columns are spelled out here and have to follow the order of the reference's SavedValues.
    take(QStringLiteral("L "), QStringLiteral("SELECT m.F542ManKey, m.F542GenKey, m.ManifestID, m.ShippingDate FROM tbl542Manifests m"
                                              " JOIN tbl542Generators g ON g.F542GenKey = m.F542GenKey WHERE g.ManifestKey = ?"),
         manifestKey);
    // Both sides are sorted as text, because the order of a list and the order in which the
    // database returns rows need not agree.
    rows.sort();
    return rows;
}

// The same rows as the manifest's records hold them after its save: each under the key the save gave it.
QStringList heldChildRows(const clsManifest& manifest)
{
    QStringList rows;
    for (const clsDotDescription& description : manifest.DOT())
        rows << QStringLiteral("D ") + rowText(QList<Value>{description.DOTKey()} + description.SavedValues());
    for (const cls542Generator& line : manifest.Gen542()) {
        rows << QStringLiteral("F ") + rowText(QList<Value>{line.F542GenKey()} + line.SavedValues());
        // The key is taken from the line that holds the reference, so a reference stored under
        // another line would show up as a difference.
        for (const cls542Manifest& reference : line.Man542())
            rows << QStringLiteral("L ") + rowText(QList<Value>{reference.F542ManKey(), line.F542GenKey()} + reference.SavedValues());
    }
    rows.sort();
    return rows;
}

// Random DOT descriptions, Form 542 lines and references added to the manifest, some fields left blank.
void addRandomChildren(clsManifest& manifest, QRandomGenerator& random, const QList<Value>& generators)
{
    // Gives Null one time in three and otherwise the stem with a number below 1000, such as UN417.
    const auto text = [&random](const char* stem) {
        return random.bounded(3) == 0 ? Value::null() : Value(QString::fromLatin1(stem) + QString::number(random.bounded(1000)));
    };
    // Adds 0 to 39 descriptions. The count is drawn once, at the start of the loop, and then
    // counted down.
    for (int d = random.bounded(40); d > 0; --d) {
        const auto description = manifest.DOT().Item(0, true);
        description->setDotDescription(text("LSA "));
        description->setIdentificationNumber(text("UN"));
        // One description in four has its SortOrder set to Null; the others keep the one they got
        // when they were added.
        if (random.bounded(4) == 0)
            description->setSortOrder(Value::null());
    }
    for (int l = random.bounded(6); l > 0; --l) {
        const auto line = manifest.Gen542().Item(0, true);
        line->setGenKey(generators.at(random.bounded(int(generators.size()))));
        line->setWasteDescription(text("Resin "));
        // Half the weights are Null, the rest have one decimal at most: a draw of 1234 gives
        // 123.4.
        line->setWeight(random.bounded(2) == 0 ? Value::null() : Value(random.bounded(10000) / 10.0));
        // Up to 69 references go to one line, so that long runs of new rows occur as well as none
        // at all.
        for (int r = random.bounded(70); r > 0; --r) {
            const auto reference = line->Man542().Item(0, true);
            reference->setManifestID(text("M-"));
            reference->setShippingDate(random.bounded(2) == 0 ? Value::null() : Value(QDateTime(QDate(2026, 1, 1).addDays(random.bounded(300)), QTime())));
        }
    }
}

// How a test adds a reference at the end of its line's list: as a record at once, or as values
// the line holds until its list is read or saved.
enum class EndReferences { OneByOne, AsValues };

// Runs of references, blank ones and ones holding values a save writes in every way it writes them
// (a blank or padded text, a date, a text that is no date), some with a reference added as a record
// after them, added to random new lines of 300 manifests, saved; then more added beside the stored
// ones, some removed, a new line added, saved again; now and then the lists are read between. What
// each step leaves: the references' count of each line, the stored rows, and, where read, the rows
// as the records hold them and the values they hold.
QStringList endReferenceSequences(EndReferences how, const QList<Value>& generators)
{
    // The seed is fixed, so both ways of adding go through the same sequence. That works only as
    // long as each draw is made in the same order in both, which is why the values are drawn
    // before the code branches on how.
    QRandomGenerator random(542);
    QStringList seen;
    // Null stands in the list several times to make it more frequent, so that references blank in
    // both fields come up often enough.
    const QList<Value> manifestIds{Value::null(), Value::null(), Value::null(), QString(), QStringLiteral("  "), QStringLiteral("1"),
                                   QStringLiteral(" M-7 "), QStringLiteral("M-8")};
    const QList<Value> shippingDates{Value::null(), Value::null(), QString(), QStringLiteral("03/15/2023"), QStringLiteral("someday"),
                                     QDateTime(QDate(2026, 2, 3), QTime()), QDateTime(QDate(2023, 3, 15), QTime(12, 0))};
    const auto addReferences = [&](cls542Generator& line) {
        for (int run = random.bounded(4); run > 0; --run) {
            for (int r = random.bounded(80); r > 0; --r) {
                // Both ways start from a record filled through the setters, so they pass on the
                // same converted values and can differ only in how the list takes them.
                cls542Manifest values;
                values.setManifestID(manifestIds.at(random.bounded(int(manifestIds.size()))));
                values.setShippingDate(shippingDates.at(random.bounded(int(shippingDates.size()))));
                if (how == EndReferences::AsValues) {
                    // A reference with neither an ID nor a date goes in through AddBlank, which
                    // needs no values, and the others through Add.
                    if (values.ManifestID().isNull() && values.ShippingDate().isNull())
                        line.Man542().AddBlank();
                    else
                        line.Man542().Add(values);
                } else {
                    const auto reference = line.Man542().Item(0, true);
                    reference->setManifestID(values.ManifestID());
                    reference->setStoredShippingDate(values.ShippingDate());
                }
            }
            // Half the runs end with a reference added as a record, so the next run of values
            // starts behind a record and not behind other values.
            if (random.bounded(2) == 0)
                line.Man542().Item(0, true)->setManifestID(QStringLiteral("M-%1").arg(random.bounded(100)));
        }
        // The count is noted right after adding, so it has to include references that the line
        // still holds as values.
        seen << QString::number(line.Man542().Count());
    };
    // These rows are not sorted, so the order of the references in their list is compared too,
    // along with the line key that each reference holds itself.
    const auto heldValues = [](const clsManifest& manifest) {
        QStringList rows;
        for (const cls542Generator& line : manifest.Gen542())
            for (const cls542Manifest& reference : line.Man542())
                rows << rowText(QList<Value>{reference.F542ManKey(), reference.F542GenKey()} + reference.HeldValues());
        return rows;
    };
    // Within this function the name hides the ManifestTest helper that inserts a line's row
    // straight into the database; this one adds a record to the manifest.
    const auto addLine = [&](clsManifest& manifest) {
        const auto line = manifest.Gen542().Item(0, true);
        line->setGenKey(generators.at(random.bounded(int(generators.size()))));
        addReferences(*line);
    };
    // One transaction over all 300 manifests saves a commit to the file for each of them.
    BeginTransaction();
    for (int sequence = 0; sequence < 300; ++sequence) {
        clsManifest manifest;
        manifest.Let(QStringLiteral("ManifestNumber"), QStringLiteral("B-%1").arg(sequence));
        for (int l = random.bounded(4); l > 0; --l)
            addLine(manifest);
        manifest.Save(false);
        seen << storedChildRows(manifest.ManifestKey());
        // Half the time the records are not read after the save, so the additions below meet lists
        // that have been read since and lists that have not.
        if (random.bounded(2) == 0)
            seen << heldChildRows(manifest) << heldValues(manifest);
        for (cls542Generator& line : manifest.Gen542()) {
            addReferences(line);
            // For one line in three, a random reference is removed, which may be a stored one or
            // one that was just added. Its keys are collected first, so the list is not changed
            // while it is being walked.
            if (random.bounded(3) == 0) {
                QList<qint32> keys;
                for (const cls542Manifest& reference : line.Man542())
                    keys << RecordKey(reference.F542ManKey());
                if (!keys.isEmpty())
                    line.Man542().Remove(keys.at(random.bounded(int(keys.size()))));
            }
        }
        addLine(manifest);
        manifest.Save(false);
        // After the second save the records are read in each sequence, so the rows can be checked
        // against them as well as against the other way of adding.
        seen << storedChildRows(manifest.ManifestKey()) << heldChildRows(manifest) << heldValues(manifest);
    }
    CommitTransaction();
    return seen;
}

} // namespace

// A manifest's DOT descriptions, Form 542 lines and references, added, saved, then some removed,
// some added beside the stored ones (references to stored lines and to new ones) and saved
// again, over 2,000 random manifests: each save leaves one row for each record, under the key
// the record then holds, with what the record holds. New rows go in several to a statement, those
// under a manifest or line just inserted without looking for rows under its key.
TEST_F(ManifestRecordTest, RandomChildrenSavedNewAndBesideStoredOnesAreEachOneRowUnderTheKeyTheyHold)
{
    // The Null comes first, so some of the random lines have no generator.
    QList<Value> generators{Value::null()};
    for (int g = 1; g <= 3; ++g)
        generators << insert(QStringLiteral("tblGenerators"), {"GenNumber"}, {QStringLiteral("G-%1").arg(g)});
    // The seed is fixed, so a failing sequence number fails again on the next run with the same
    // tree.
    QRandomGenerator random(1281);
    // One transaction over all, each save's its own within it, so that the file is written once.
    BeginTransaction();
    for (int sequence = 0; sequence < 2000; ++sequence) {
        SCOPED_TRACE(sequence);
        clsManifest manifest;
        manifest.Let(QStringLiteral("ManifestNumber"), QStringLiteral("R-%1").arg(sequence));
        addRandomChildren(manifest, random, generators);
        manifest.Save(false);
        ASSERT_EQ(storedChildRows(manifest.ManifestKey()), heldChildRows(manifest));

        // The keys are gathered in one loop and removed in another, because removing a description
        // while walking the list would change the list under the loop.
        QList<qint32> removed;
        for (const clsDotDescription& description : manifest.DOT())
            if (random.bounded(3) == 0)
                removed << RecordKey(description.DOTKey());
        for (const qint32 key : removed)
            manifest.DOT().Remove(key);
        // The same list now takes line keys. Left uncleared, description keys would be removed
        // from the lines too, since both tables number from their own start and the values
        // overlap.
        removed.clear();
        for (cls542Generator& line : manifest.Gen542()) {
            if (random.bounded(4) == 0)
                removed << RecordKey(line.F542GenKey());
            // New references can also land on a line that is about to be removed. They go with it,
            // and the save must not store them.
            for (int r = random.bounded(3); r > 0; --r)
                line.Man542().Item(0, true)->setManifestID(QStringLiteral("Added"));
        }
        for (const qint32 key : removed)
            manifest.Gen542().Remove(key);
        // The new records stand beside stored ones with real keys, so this save has to insert,
        // keep and delete rows in one go.
        addRandomChildren(manifest, random, generators);
        manifest.Save(false);
        ASSERT_EQ(storedChildRows(manifest.ManifestKey()), heldChildRows(manifest));
    }
    CommitTransaction();
}

// References held as values at the end of their line's list until the list is read or saved leave,
// step by step, the rows, keys, counts and values that the same references added one record at a
// time leave.
TEST_F(ManifestRecordTest, ReferencesHeldAsValuesAtTheEndOfTheirListAreSavedAndReadAsThoseAddedOneByOne)
{
    QList<QStringList> runs;
    for (const EndReferences how : {EndReferences::OneByOne, EndReferences::AsValues}) {
        // Each way runs on a fresh database, so the keys start from the same number and the stored
        // rows can be compared key for key.
        OpenFreshDataDatabase(database, how == EndReferences::OneByOne ? QStringLiteral("one_by_one.mdb") : QStringLiteral("as_values.mdb"));
        QList<Value> generators{Value::null()};
        // The generators are inserted in the same order in both databases, so a line drawn with
        // the same index gets the same GenKey.
        for (int g = 1; g <= 3; ++g)
            generators << insert(QStringLiteral("tblGenerators"), {"GenNumber"}, {QStringLiteral("G-%1").arg(g)});
        runs << endReferenceSequences(how, generators);
    }
    // With equal lengths, the entries at one position come from the same step, and the loop cannot
    // run past the end of the shorter list.
    ASSERT_EQ(runs.at(0).size(), runs.at(1).size());
    for (qsizetype step = 0; step < runs.at(0).size(); ++step)
        ASSERT_EQ(runs.at(0).at(step), runs.at(1).at(step)) << "step " << step;
}
