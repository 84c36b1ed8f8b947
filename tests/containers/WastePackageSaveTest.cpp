/*
 * Checks what clsWastePackage::Save writes, refuses and leaves alone in the container row, its
 * waste descriptions, their nuclides and the container's own nuclides. A test fills an object
 * through setters or Load, saves it, then reads the tables by SQL and the object by its getters.
 * Save first checks number and generator, adding an unknown generator before its transaction;
 * inside the transaction it writes the container, replaces the child rows and runs the caller's
 * steps, and after success the object holds the stored values and new keys. Messages go to the
 * ScriptedUi of the fixture, where tests read them. Failure tests compare text snapshots of tables
 * and object taken before and after the save.
 */
#include "ContainerTestData.h"

#include "containers/clsWastePackage.h"
#include "platform/error/VsError.h"
#include "platform/value/ValueConvert.h"
#include "platform/ui/ScriptedUi.h"

#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

using namespace ContainerTest;

namespace {

// Opens the message of a save that failed while writing. The refusals for a blank number or an
// unknown generator come without it.
const QString kSaveFailed = QStringLiteral("The following error occurred while attempting to save: ");

qint32 key(const Value& v)
{
    return qint32(v.longValue());
}

// Every row of the tables a container save touches, as text, to compare whole databases.
QStringList databaseRows()
{
    QStringList lines;
    // Each line starts with its table's name, so equal cells in two tables stay apart. Sorting by
    // the first column gives two snapshots of the same rows the same order, so the lists can be
    // compared directly.
    for (const char* table : {"tblGenerators", "tblWastePackages", "tblPackageWasteDescriptions", "tblWasteDescriptionNuclides",
                              "tblPackageNuclides"}) {
        const RowArray rows = QueryRows(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(table)));
        for (int row = 0; row < rows.rowCount(); ++row) {
            QStringList cells{QLatin1String(table)};
            // A RowArray is addressed by column first, then row.
            for (int column = 0; column < rows.columnCount(); ++column)
                cells << QString::fromStdString(testing::PrintToString(rows.at(column, row)));
            lines << cells.join(QStringLiteral(" | "));
        }
    }
    return lines;
}

// The values keep the order of the query, so a caller that compares the list with another one has
// to put an ORDER BY in its SQL.
QList<Value> firstColumn(const QString& sql, const QList<Value>& params = {})
{
    const RowArray rows = QueryRows(sql, params);
    QList<Value> values;
    for (int row = 0; row < rows.rowCount(); ++row)
        values << rows.at(0, row);
    return values;
}

// Gives each test one generator, one waste code and a recorder for messages. Tests that count
// generators rely on there being a single one at the start.
class WastePackageSaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        genKey = addGenerator("G-100", "Acme Power");
        resinCode = addCode(QStringLiteral("WASTE CODES"), "Resins");
    }

    // A stored container with two waste descriptions (two nuclides and one) and three
    // container nuclides.
    Value storedContainer()
    {
        const Value package = addContainer(genKey, "C-001", {"PackageWeight", "Location"}, {812.5, "Yard 2"});
        const Value firstWd = addWasteDescription(package, genKey, resinCode, {"ChemicalForm"}, {"Oxide"});
        // The second description has neither generator nor waste code, so saves of this container
        // also have to carry Null keys through.
        const Value secondWd = addWasteDescription(package, Value::null(), Value::null());
        addWasteDescriptionNuclide(firstWd, "Co-60", 1.5);
        addWasteDescriptionNuclide(firstWd, "Cs-137", 0.25);
        addWasteDescriptionNuclide(secondWd, "Sr-90", 0.5);
        for (const char* name : {"Am-241", "Fe-55", "Ni-63"})
            addPackageNuclide(package, name, 0.125);
        return package;
    }

    SharedConnectionFixture database;
    ScriptedUi scripted;
    // Declared after scripted on purpose: members are destroyed in reverse order, so the
    // installation ends before the ScriptedUi it refers to is gone.
    ScriptedUi::Install installed{scripted};
    Value genKey;
    Value resinCode;
};

} // namespace

TEST_F(WastePackageSaveTest, ABlankNumberOrAGeneratorThatCannotBeFoundOrAddedIsRefusedBeforeAnythingIsWritten)
{
    // Lies 100 past the only generator stored, so the key is a valid number that names no row.
    const Value unknownGenerator = genKey.longValue() + 100;
    struct Case {
        const char* name;
        Value number;
        Value genKey;
        Value genNumber;
        QString message;
    };
    const QList<Case> cases{
        {"blank number with a generator", "   ", genKey, Value::null(), "Package Number not populated, Package cannot be saved."},
        {"Null number", Value::null(), genKey, Value::null(), "Package Number not populated, Package cannot be saved."},
        {"no generator at all", "C-9", Value::null(), Value::null(), "Generator name and number are invalid"},
        {"a key naming no generator", "C-9", unknownGenerator, Value::null(), "Generator name and number are invalid"},
        {"a text key naming no generator", "C-9", "abc", Value::null(), "Generator name and number are invalid"},
    };
    // One snapshot serves all the cases, because none of them may write anything. A row left
    // behind by one case would also fail the cases after it.
    const QStringList before = databaseRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder belongs to the fixture and keeps its messages from case to case. Without
        // clearing it, the second case would find two messages instead of one.
        scripted.clear();
        clsWastePackage package;
        package.setPackageNumber(c.number);
        package.setGenKey(c.genKey);
        package.setGenNumber(c.genNumber);
        package.Nuclides().Item(0)->setNuclideName("Co-60");
        // Taken after the setters and before Save, so it holds the values as entered. A refused
        // save must not even trim the blank number in memory.
        const QStringList object = describe(package);

        EXPECT_FALSE(package.Save());
        EXPECT_EQ(scripted.messages(), QStringList{c.message});
        // Stops the test here if nothing was shown, because first() on an empty list is not
        // allowed.
        ASSERT_EQ(scripted.shown().size(), 1);
        EXPECT_EQ(scripted.shown().first().buttons, MsgButtons::OK);
        EXPECT_EQ(scripted.shown().first().icon, MsgIcon::None);
        EXPECT_EQ(describe(package), object);
        EXPECT_EQ(databaseRows(), before);
    }
}

TEST_F(WastePackageSaveTest, ANewContainerAddsItsGeneratorByNumberAndNameAndIsReloadedUnderItsNewKey)
{
    clsWastePackage package;
    package.setPackageNumber(" C-NEW ");
    package.setGenNumber("G-200");
    package.setGenName("Brand New Utility");
    package.setLocation("   ");
    // Item(0) adds a new item on each call and returns it. The result has to be kept to set more
    // values on the same description; a second call would make another one.
    const auto wd = package.WasteDescriptions().Item(0);
    wd->setChemicalForm("Resin");
    wd->Nuclides().Item(0)->setNuclideName("Co-60");
    package.Nuclides().Item(0)->setNuclideName("Cs-137");
    // One second is taken off so that a time stored without milliseconds still passes. A save at
    // 10:30:05.700 read back as 10:30:05 would lie before a start of 10:30:05.600, but not before
    // 10:30:04.600.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);

    EXPECT_TRUE(package.Save());
    EXPECT_TRUE(scripted.shown().isEmpty());
    // The generator is looked up in the table by its number, so the check does not depend on what
    // the object says about its own key.
    const Value newGenerator = QueryRows(QStringLiteral("SELECT GenKey FROM tblGenerators WHERE GenNumber = 'G-200'")).at(0, 0);
    EXPECT_FALSE(newGenerator.isNull());
    EXPECT_EQ(package.GenKey(), newGenerator);
    EXPECT_EQ(package.GenName(), Value("Brand New Utility"));
    EXPECT_EQ(package.PackageNumber(), Value("C-NEW")) << "stored trimmed";
    EXPECT_TRUE(package.Location().isNull()) << "blank stored as Null";
    EXPECT_EQ(package.PackageKey(), QueryRows(QStringLiteral("SELECT max(PackageKey) FROM tblWastePackages")).at(0, 0));
    ASSERT_TRUE(package.PackageLastUpdated().isDate());
    EXPECT_GE(package.PackageLastUpdated().dateValue(), started);
    EXPECT_LE(package.PackageLastUpdated().dateValue(), QDateTime::currentDateTime());

    ASSERT_EQ(package.WasteDescriptions().Count(), 1);
    // Fetched again instead of reading through wd, because a successful save reloads the children
    // and the item filled above may no longer be the one in the collection.
    const auto stored = package.WasteDescriptions().FirstWasteDescription();
    EXPECT_EQ(stored->PackageKey(), package.PackageKey());
    EXPECT_EQ(stored->Status(), 0);
    EXPECT_EQ(stored->Nuclides().Count(), 1);
    EXPECT_EQ(package.Nuclides().Count(), 1);
}

// Children are not updated in place: the save deletes the stored ones and inserts the items held
// in memory. The test therefore checks three things: the counts are unchanged, no old key
// survives, and the object knows the new keys.
TEST_F(WastePackageSaveTest, SavingAStoredContainerReplacesItsChildRowsByExactlyItsItemsUnderNewKeys)
{
    const Value package = storedContainer();
    // Three rows at this point, two for the first description and one for the second. The same
    // number after the save could still be the old rows, which is why the old keys are looked for
    // as well.
    const qint64 otherRowsBefore = count(QStringLiteral("SELECT count(*) FROM tblWasteDescriptionNuclides"));
    // The old keys have to be read before the save, since afterwards no row holds them.
    const QList<Value> oldWdKeys = firstColumn(QStringLiteral("SELECT WasteDescKey FROM tblPackageWasteDescriptions"));
    const QList<Value> oldNuclideKeys = firstColumn(QStringLiteral("SELECT PackageNuclideKey FROM tblPackageNuclides"));

    clsWastePackage container;
    // Loaded with its children. The save makes the child tables match the items in memory, so the
    // two descriptions and all the nuclides have to be there to be written back.
    container.Load(key(package), true);
    container.setPackageWeight(900.0);
    EXPECT_TRUE(container.Save());

    EXPECT_EQ(container.PackageKey(), package) << "the container keeps its key";
    EXPECT_EQ(container.PackageWeight(), Value(900.0));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblWastePackages")), 1);
    // Sorted by key because the list is compared further down, item by item, with the descriptions
    // in the order the object holds them.
    const QList<Value> wdKeys =
        firstColumn(QStringLiteral("SELECT WasteDescKey FROM tblPackageWasteDescriptions WHERE PackageKey = ? ORDER BY 1"), {package});
    // The size is asserted before the loop, as an empty list would pass the loop without checking
    // a single key.
    ASSERT_EQ(wdKeys.size(), 2);
    ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM tblPackageWasteDescriptions")), 2);
    for (const Value& wdKey : wdKeys)
        EXPECT_FALSE(oldWdKeys.contains(wdKey));
    const QList<Value> nuclideKeys = firstColumn(QStringLiteral("SELECT PackageNuclideKey FROM tblPackageNuclides"));
    ASSERT_EQ(nuclideKeys.size(), 3);
    for (const Value& nuclideKey : nuclideKeys)
        EXPECT_FALSE(oldNuclideKeys.contains(nuclideKey));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblWasteDescriptionNuclides")), otherRowsBefore)
        << "the old waste descriptions' nuclides went by the cascade";
    // No nuclide may still hang on a deleted description. Together with the unchanged count, this
    // shows that the three rows present belong to the new descriptions.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblWasteDescriptionNuclides WHERE WasteDescKey IN (?, ?)"),
                    {oldWdKeys.at(0), oldWdKeys.at(1)}),
              0);

    // The reload brought every key in memory up to date.
    QList<Value> loadedWdKeys;
    for (const clsWasteDescription& wd : container.WasteDescriptions())
        loadedWdKeys << wd.WasteDescKey();
    EXPECT_EQ(loadedWdKeys, wdKeys);
    const auto first = container.WasteDescriptions().FirstWasteDescription();
    EXPECT_EQ(first->ChemicalForm(), Value("Oxide"));
    EXPECT_EQ(first->Nuclides().Count(), 2);
    // The nuclides have to carry the new key of their description, not the one they were first
    // loaded with.
    for (const clsWasteDescriptionNuclide& nuclide : first->Nuclides())
        EXPECT_EQ(nuclide.WasteDescKey(), first->WasteDescKey());
}

TEST_F(WastePackageSaveTest, NuclidesWithoutANameAreNotWrittenAtEitherLevel)
{
    clsWastePackage package;
    package.setPackageNumber("C-2");
    package.setGenKey(genKey);
    // Each round adds one container nuclide and one description with two nuclides. Only the first
    // of the four names is not blank, so the container level keeps one row and the description
    // level one Co-60 and four H-3.
    for (const Value& name : {Value("Co-60"), Value(""), Value("   "), Value::null()}) {
        package.Nuclides().Item(0)->setNuclideName(name);
        const auto wd = package.WasteDescriptions().Item(0);
        wd->Nuclides().Item(0)->setNuclideName(name);
        // Added after the nuclide that may be blank, so that a save which stopped at the first
        // blank name, instead of skipping it, would lose this one.
        wd->Nuclides().Item(0)->setNuclideName("H-3");
    }

    EXPECT_TRUE(package.Save());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblPackageNuclides")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblPackageNuclides WHERE NuclideName = 'Co-60'")), 1);
    // All four descriptions are stored. A nuclide without a name is left out by itself and does
    // not take its description with it.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblPackageWasteDescriptions")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblWasteDescriptionNuclides")), 5) << "four H-3 and one Co-60";

    // The next save keeps them: a blank name was never stored as Null to be lost later.
    EXPECT_TRUE(package.Save());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblPackageNuclides WHERE NuclideName = 'Co-60'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblWasteDescriptionNuclides")), 5);
}

// More nuclides than one statement stores: a value refused after whole statements of them
// have gone in leaves none stored; once mended, all of them land in their order.
TEST_F(WastePackageSaveTest, NuclidesBeyondOneStatementAreStoredInTheirOrderOrNotAtAll)
{
    clsWastePackage package;
    package.setPackageNumber("C-MANY");
    package.setGenKey(genKey);
    const auto wasteDescription = package.WasteDescriptions().Item(0);
    QList<Value> names;
    for (int n = 1; n <= 200; ++n) {
        names << QStringLiteral("N-%1").arg(n);
        package.Nuclides().Item(0)->setNuclideName(names.constLast());
        wasteDescription->Nuclides().Item(0)->setNuclideName(names.constLast());
    }
    // Nuclide 201 exists only at the container level, after 200 good ones, which is why the two
    // expected lists below differ by one name.
    const auto last = package.Nuclides().Item(0);
    last->setNuclideName("N-201");
    // ActivityCi is stored as a real number, and this text cannot be turned into one.
    last->setActivityCi("abc");

    EXPECT_FALSE(package.Save());
    // The container row and the description's 200 good nuclides have to go as well, not just the
    // list that held the bad value.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblWastePackages")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblWasteDescriptionNuclides")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblPackageNuclides")), 0);

    // The item taken before the failed save can still be used, because a failed save leaves the
    // object and its items as they were.
    last->setActivityCi(0.5);
    ASSERT_TRUE(package.Save());
    // Sorting by key gives the order of insertion, so equality with names shows that splitting the
    // rows over several statements neither reordered, dropped nor repeated any. Sorting by name
    // would put N-10 before N-2 and hide the order.
    EXPECT_EQ(firstColumn(QStringLiteral("SELECT NuclideName FROM tblWasteDescriptionNuclides ORDER BY WasteDescNuclideKey")), names);
    EXPECT_EQ(firstColumn(QStringLiteral("SELECT NuclideName FROM tblPackageNuclides ORDER BY PackageNuclideKey")),
              names + QList<Value>{"N-201"});
}

// A text longer than its column is kept only where the container's own stored row holds it: a
// new nuclide's key in memory may be another container's row's, which keeps nothing for it.
TEST_F(WastePackageSaveTest, ANewNuclideKeepsNoTextOfAnotherContainersRowUnderItsKey)
{
    const Value other = storedContainer();
    const QString tooLong = QStringLiteral("pounds avoirdupois");
    clsWastePackage package;
    package.setPackageNumber("C-NEW");
    package.setGenNumber("G-300");
    package.setGenName("Added Before The Failure");
    const auto nuclide = package.Nuclides().Item(0);
    nuclide->setNuclideName("Fe-55");
    nuclide->setWeightUnit(tooLong);
    // A nuclide not yet saved already has a key in memory. That key is no proof of a stored row of
    // its own, and the clash set up below depends on it.
    ASSERT_FALSE(nuclide->key().isNull());
    const Value otherRow = QueryRows(QStringLiteral("SELECT min(PackageNuclideKey) FROM tblPackageNuclides WHERE PackageKey = ?"), {other})(0, 0);
    // Moves a row of the other container to the new nuclide's key and gives it the same long text.
    // A check that looked for the stored text by key alone would find it there and let it pass;
    // the container has to be compared too.
    ExecuteSql(QStringLiteral("UPDATE tblPackageNuclides SET PackageNuclideKey = ?, WeightUnit = ? WHERE PackageNuclideKey = ?"),
               {nuclide->key(), tooLong, otherRow});

    EXPECT_FALSE(package.Save());
    ASSERT_EQ(scripted.messages().size(), 1);
    // The message has to name this column, which shows that the save failed over the long text and
    // not over the clash of keys.
    EXPECT_TRUE(scripted.messages().first().contains(QLatin1String("tblPackageNuclides.WeightUnit"))) << scripted.messages().first().toStdString();
}

// Each case spoils one value, saves, compares tables and object with the snapshots, then mends the
// value and saves the same object again. The second save matters as much as the first: it shows
// that the failure left no half-changed keys in memory.
TEST_F(WastePackageSaveTest, AFailureAtAnyStageLeavesTheDatabaseAndTheObjectAsTheyWereAndARetrySaves)
{
    struct Case {
        const char* name;
        bool stored;                                     // an existing container, else a new one
        std::function<void(clsWastePackage&)> spoil;     // makes the save fail
        std::function<void(clsWastePackage&)> mend;      // makes the next save work
        const char* named;                               // what the message names
    };
    // The pointer leads into the package's own collection, so it is fetched anew by each step that
    // needs it and not kept across a save.
    const auto firstWdNuclide = [](clsWastePackage& package) {
        return &*package.WasteDescriptions().FirstWasteDescription()->Nuclides().begin();
    };
    // The cases fail at different depths: container row, description, description nuclide and
    // container nuclide. The deeper ones fail after rows above them have been written, so they
    // need the rollback. For the deleted row the mend clears the package key, which turns the
    // retry into an insert of a new container.
    const QList<Case> cases{
        {"an activity that is no number", true,
         [&](clsWastePackage& p) { firstWdNuclide(p)->setActivityCi("abc"); },
         [&](clsWastePackage& p) { firstWdNuclide(p)->setActivityCi("1.5E-3"); }, "tblWasteDescriptionNuclides.ActivityCi"},
        {"a new container with an activity that is no number", false,
         [&](clsWastePackage& p) { firstWdNuclide(p)->setActivityCi("abc"); },
         [&](clsWastePackage& p) { firstWdNuclide(p)->setActivityCi(2.0); }, "tblWasteDescriptionNuclides.ActivityCi"},
        {"a container row deleted meanwhile", true,
         [](clsWastePackage& p) { ExecuteSql(QStringLiteral("DELETE FROM tblWastePackages WHERE PackageKey = ?"), {p.PackageKey()}); },
         [](clsWastePackage& p) { p.setPackageKey(Value::null()); }, "No current record"},
        {"a text longer than its column", true,
         [](clsWastePackage& p) { p.WasteDescriptions().FirstWasteDescription()->setChemicalForm(QString(31, QLatin1Char('x'))); },
         [](clsWastePackage& p) { p.WasteDescriptions().FirstWasteDescription()->setChemicalForm("Oxide"); },
         "tblPackageWasteDescriptions.ChemicalForm"},
        {"a nuclide text longer than its column", true,
         [&](clsWastePackage& p) { firstWdNuclide(p)->setConcentration_pCiGm(QString(21, QLatin1Char('9'))); },
         [&](clsWastePackage& p) { firstWdNuclide(p)->setConcentration_pCiGm("1.5E+03"); },
         "tblWasteDescriptionNuclides.Concentration_pCiGm"},
        {"a container nuclide text longer than its column", true,
         [](clsWastePackage& p) { (*p.Nuclides().begin()).setWeightUnit("pounds"); },
         [](clsWastePackage& p) { (*p.Nuclides().begin()).setWeightUnit("g"); }, "tblPackageNuclides.WeightUnit"},
        {"a key that is no number", true, [](clsWastePackage& p) { p.setDOTKey("first"); },
         [](clsWastePackage& p) { p.setDOTKey(Value::null()); }, "tblWastePackages.DOTKey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only containers are cleared. Generators stay, including the one added by the
        // new-container case, so their number is read again for each case instead of being fixed.
        ExecuteSql(QStringLiteral("DELETE FROM tblWastePackages"));
        scripted.clear();
        clsWastePackage package;
        if (c.stored) {
            package.Load(key(storedContainer()), true);
        } else {
            package.setPackageNumber("C-NEW");
            package.setGenNumber("G-300");
            package.setGenName("Added Before The Failure");
            package.WasteDescriptions().Item(0)->Nuclides().Item(0)->setNuclideName("Co-60");
            package.Nuclides().Item(0)->setNuclideName("Fe-55");
        }
        c.spoil(package);
        // Taken after spoil, because the deleted-row case changes the database in that step. A
        // snapshot from before would blame the save for the missing row.
        const QStringList rowsBefore = databaseRows();
        const QStringList objectBefore = describe(package);
        const long generatorsBefore = count(QStringLiteral("SELECT count(*) FROM tblGenerators"));

        EXPECT_FALSE(package.Save());
        ASSERT_EQ(scripted.messages().size(), 1);
        EXPECT_TRUE(scripted.messages().first().startsWith(kSaveFailed)) << scripted.messages().first().toStdString();
        EXPECT_TRUE(scripted.messages().first().contains(QLatin1String(c.named))) << scripted.messages().first().toStdString();
        EXPECT_EQ(scripted.shown().first().icon, MsgIcon::None);
        // Includes the keys of a new container: had the failed save left its rolled-back key in
        // the object, the retry would look for a row that does not exist.
        EXPECT_EQ(describe(package), objectBefore);
        QStringList rowsAfter = databaseRows();
        if (!c.stored) {
            // The generator is added before the transaction and stays.
            ASSERT_EQ(rowsAfter.size(), rowsBefore.size() + 1);
            EXPECT_TRUE(rowsAfter.filter(QStringLiteral("Added Before The Failure")).size() == 1);
            // With the generator's row taken out, the remaining rows can be compared with the same
            // snapshot as in the other cases.
            rowsAfter.removeIf([](const QString& row) { return row.contains(QLatin1String("Added Before The Failure")); });
        }
        EXPECT_EQ(rowsAfter, rowsBefore);

        c.mend(package);
        // Drops the message of the failed save, so that the check for an empty list speaks of the
        // retry alone.
        scripted.clear();
        EXPECT_TRUE(package.Save()) << scripted.messages().join('\n').toStdString();
        EXPECT_TRUE(scripted.shown().isEmpty());
        // One container in every case: a stored one is updated, and the new and the deleted one
        // are inserted once.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblWastePackages")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblGenerators")), generatorsBefore + (c.stored ? 0 : 1))
            << "the retry found the generator the failed save added";
        // A stored container comes from storedContainer with two descriptions; the new one was
        // given a single description above.
        EXPECT_EQ(package.WasteDescriptions().Count(), c.stored ? 2 : 1);
    }
}

// Save can be given a function that it calls with the container's key before the transaction ends.
// Here it marks a source container as bulked into the new one, which must never point to a
// container that was not stored.
TEST_F(WastePackageSaveTest, TheCallersStepsRunInTheSaveTransactionSoAllOfItLandsOrNone)
{
    const Value source = addContainer(genKey, "SRC-1");
    // Reads the mark from the table each time, so it shows what the database holds after a
    // rollback or commit.
    const auto bulkedInto = [&] {
        return QueryRows(QStringLiteral("SELECT BulkedIntoPackageKey FROM tblWastePackages WHERE PackageKey = ?"), {source}).at(0, 0);
    };
    const auto markSource = [&](qint32 bulkKey) {
        ExecuteSql(QStringLiteral("UPDATE tblWastePackages SET BulkedIntoPackageKey = ? WHERE PackageKey = ?"), {bulkKey, source});
    };
    clsWastePackage bulk;
    bulk.setPackageNumber("BULK-1");
    bulk.setGenKey(genKey);

    // This text is refused while the container row itself is being written, so the steps must
    // leave no mark on the source.
    bulk.setPackageWeight("heavy");
    EXPECT_FALSE(bulk.Save(markSource)) << "a failure before the steps";
    bulk.setPackageWeight(" 1200.5 ");
    // The steps make their update and then throw. Both that update and the container already
    // inserted have to be undone, and Save has to report the failure by returning false instead of
    // letting the VsError out.
    EXPECT_FALSE(bulk.Save([&](qint32 bulkKey) {
        markSource(bulkKey);
        throw VsError(VsErrorNumber::NoCurrentRecord, QStringLiteral("No current record."));
    })) << "a failure inside the steps";
    EXPECT_TRUE(bulkedInto().isNull());
    // The one row left is the source container.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblWastePackages")), 1);
    // The key given during the failed save is not kept, so the save below inserts a new row
    // instead of updating one that was rolled back.
    EXPECT_TRUE(bulk.PackageKey().isNull());

    EXPECT_TRUE(bulk.Save(markSource));
    EXPECT_FALSE(bulk.PackageKey().isNull());
    EXPECT_EQ(bulkedInto(), bulk.PackageKey());
    // The text with spaces around it, as entered above, comes back as a number.
    EXPECT_EQ(bulk.PackageWeight(), Value(1200.5));
}

// Many values are entered in another kind than their column holds: text for numbers and flags, a
// number for a text column, a date as typed. The test reads the SQLite storage class along with
// the value, since SQLite itself lets a column hold values of differing kinds.
TEST_F(WastePackageSaveTest, EveryValueIsStoredAsTheKindOfItsColumn)
{
    clsWastePackage package;
    package.setPackageNumber("C-KINDS");
    package.setGenKey(genKey);
    package.setPackageWeight("12.5");
    package.setPackageVolume(7);
    package.setPackageTypeCode("7");
    package.setPercentOrActual("P");   // the total stands as entered
    package.setTotalActivity("  ");
    package.setRadLevelAtSurface(12.5);
    package.setAsOfDate("12/14/2026");
    package.setPackageReceived(QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
    package.setOverpack("Y");
    const auto wd = package.WasteDescriptions().Item(0);
    wd->setBarnwellCode2AG(true);
    wd->setWasteVolumeFt3(" 3.5 ");
    wd->setSorptionCode("12");
    wd->setChelatingAgentPercentage(5.5);
    const auto nuclide = wd->Nuclides().Item(0);
    nuclide->setNuclideName("Co-60");
    nuclide->setActivityCi("1.5E-3");
    nuclide->setActivatedMetal(true);
    nuclide->setWeight(2.0);
    nuclide->setConcentration_pCiGm(" 2.5 ");
    ASSERT_TRUE(package.Save()) << scripted.messages().join('\n').toStdString();

    // The storage class and the stored value as text.
    const auto stored = [](const QString& table, const QString& column) {
        // Each table holds a single row here, so no WHERE is needed. Joining with an empty text
        // turns a number into text, as in 7.0 for the volume entered as 7, while Null stays Null;
        // typeof reads the value before that.
        const RowArray row = QueryRows(QStringLiteral("SELECT typeof(%2), %2 || '' FROM %1").arg(table, column));
        return std::pair(row.at(0, 0), row.at(1, 0));
    };
    const QString packages = QStringLiteral("tblWastePackages");
    const QString wds = QStringLiteral("tblPackageWasteDescriptions");
    const QString nuclides = QStringLiteral("tblWasteDescriptionNuclides");
    // Besides the values entered, the list checks some that were not: ViewOnly and BarnwellCode2AH
    // are stored as 0, WasteWeightLbs as Null. The weight entered as 2.0 becomes the text 2 in the
    // nuclide's text column, without a decimal part.
    const QList<std::tuple<QString, QString, Value, Value>> expected{
        {packages, "PackageWeight", "real", "12.5"},
        {packages, "PackageVolume", "real", "7.0"},
        {packages, "PackageTypeCode", "integer", "7"},
        {packages, "TotalActivity", "null", Value::null()},
        {packages, "RadLevelAtSurface", "text", "12.5"},
        {packages, "AsOfDate", "text", "2026-12-14"},
        {packages, "PackageReceived", "text", "2026-12-14 10:30:00"},
        {packages, "Overpack", "integer", "1"},
        {packages, "ViewOnly", "integer", "0"},
        {packages, "GenKey", "integer", CStr(genKey)},
        {wds, "PackageKey", "integer", CStr(package.PackageKey())},
        {wds, "BarnwellCode2AG", "integer", "1"},
        {wds, "BarnwellCode2AH", "integer", "0"},
        {wds, "WasteVolumeFt3", "real", "3.5"},
        {wds, "WasteWeightLbs", "null", Value::null()},
        {wds, "SorptionCode", "integer", "12"},
        {wds, "ChelatingAgentPercentage", "text", "5.5"},
        {nuclides, "ActivityCi", "real", "0.0015"},
        {nuclides, "ActivatedMetal", "integer", "1"},
        {nuclides, "Weight", "text", "2"},
        {nuclides, "Concentration_pCiGm", "text", "2.5"},
    };
    for (const auto& [table, column, kind, text] : expected) {
        SCOPED_TRACE((table + '.' + column).toStdString());
        EXPECT_EQ(stored(table, column), std::pair(kind, text));
    }
    // The time of the save is not known beforehand, so the column is compared with the object's
    // own value in the text form used for SQL.
    EXPECT_EQ(stored(packages, QStringLiteral("PackageLastUpdated")),
              std::pair(Value("text"), Value(package.PackageLastUpdated().toSqlVariant().toString())));
}

namespace {

// Values a database from elsewhere holds in a container's rows that the program cannot read,
// reads one way only, or would write otherwise: each column and the SQL that stores it.
struct HandEditedValue {
    const char* table;
    const char* column;
    // Put into an UPDATE as it stands, quotes included, so the literal decides the kind: '12.5' is
    // given as text, 46000 as an integer and X'80' as a blob.
    const char* sql;
};

// For the container's flags, the test below expects 'yes' to read as false, and -1 and 'True' to
// read as true. Writing back what the getter returns would therefore change the stored value in
// each of these cases.
const HandEditedValue kHandEdited[] = {
    {"tblWastePackages", "AsOfDate", "'someday'"},
    {"tblWastePackages", "PackageReceived", "46000"},   // a day number: 9 Dec 2025
    {"tblWastePackages", "Overpack", "'yes'"},
    {"tblWastePackages", "ViewOnly", "-1"},
    {"tblWastePackages", "CreatedFromBulking", "'True'"},
    {"tblWastePackages", "HICInfo", "X'FF00FE41'"},
    {"tblWastePackages", "Location", "' Yard 2 '"},
    {"tblWastePackages", "PackageWeight", "'12.5'"},
    {"tblWastePackages", "PackageVolume", "'heavy'"},
    {"tblPackageWasteDescriptions", "BarnwellCode2AG", "'yes'"},
    {"tblPackageWasteDescriptions", "WasteVolumeGtr85", "2"},
    {"tblPackageWasteDescriptions", "SolidificationStabilizer", "NULL"},
    {"tblPackageWasteDescriptions", "ChemicalForm", "X'C0FFEE'"},
    {"tblWasteDescriptionNuclides", "ActivatedMetal", "'yes'"},
    {"tblWasteDescriptionNuclides", "LowerLimitOfDetection", "-1"},
    {"tblWasteDescriptionNuclides", "WeightUnit", "X'80'"},
    {"tblPackageNuclides", "ActivatedMetal", "'no'"},
    {"tblPackageNuclides", "LowerLimitOfDetection", "'False'"},
};

// Every row of the container's tables as stored, but the keys a save gives anew, the time of
// the last save and the columns named.
QStringList containerBytes(const QStringList& leftOut = {})
{
    // PackageKey is not left out: the container keeps its key, so a child row written under
    // another container would show up as a difference.
    return StoredBytes(QStringLiteral("tblWastePackages"), leftOut + QStringList{QStringLiteral("PackageLastUpdated")})
         + StoredBytes(QStringLiteral("tblPackageWasteDescriptions"), leftOut + QStringList{QStringLiteral("WasteDescKey")})
         + StoredBytes(QStringLiteral("tblWasteDescriptionNuclides"),
                       leftOut + QStringList{QStringLiteral("WasteDescNuclideKey"), QStringLiteral("WasteDescKey")})
         + StoredBytes(QStringLiteral("tblPackageNuclides"), leftOut + QStringList{QStringLiteral("PackageNuclideKey")});
}

} // namespace

// A container only opened and saved keeps every stored value byte for byte and of its kind,
// where the program reads it (a day number as its date) and where it cannot (a word for a date
// or a flag, a blob in a text column); a value the user changes is written as the program
// writes it, and the others stay as they were.
TEST_F(WastePackageSaveTest, AnUntouchedSaveKeepsEveryStoredValueAndAChangedOneIsWritten)
{
    // The total equals the 1.5 and 0.5 of the two nuclides added next, so a save that works out
    // the total from them arrives at the value already stored.
    const Value package = addContainer(genKey, "C-HAND", {"TotalActivity"}, {2.0});
    const Value wd = addWasteDescription(package, genKey, resinCode);
    addWasteDescriptionNuclide(wd, "Co-60", 1.5);
    addPackageNuclide(package, "Cs-137", 0.5);
    // Without a WHERE each UPDATE changes the whole table, which here means the one row just added
    // to it.
    for (const HandEditedValue& value : kHandEdited)
        ExecuteSql(QStringLiteral("UPDATE %1 SET %2 = %3").arg(value.table, value.column, value.sql));
    const QStringList changed{QStringLiteral("AsOfDate"), QStringLiteral("Overpack"), QStringLiteral("BarnwellCode2AG")};
    // Taken after the edits, so it holds the odd values. The second snapshot leaves out the
    // columns changed later and is compared after the second save.
    const QStringList before = containerBytes();
    const QStringList othersBefore = containerBytes(changed);

    clsWastePackage loaded;
    loaded.Load(key(package), true);
    // Day numbers count from 30 December 1899. 1 January 2025 is day 45658, and 342 days later,
    // day 46000, is 9 December 2025.
    EXPECT_EQ(loaded.PackageReceived(), Value(QDateTime(QDate(2025, 12, 9), QTime(0, 0))));
    EXPECT_EQ(loaded.AsOfDate(), Value("someday"));
    // The getter gives false although the column holds 'yes'. The first save must keep that word
    // all the same, so the object has to know more than the value it shows.
    EXPECT_FALSE(loaded.Overpack());
    EXPECT_TRUE(loaded.ViewOnly());
    EXPECT_TRUE(loaded.CreatedFromBulking());
    EXPECT_EQ(loaded.PercentOrActual(), Value("A"));
    ASSERT_TRUE(loaded.Save()) << scripted.messages().join('\n').toStdString();
    EXPECT_EQ(containerBytes(), before);

    // The second save starts from the object as the first one left it, so this also shows that the
    // stored odd values are still known after a save.
    loaded.setAsOfDate("12/14/2026");
    loaded.setOverpack(true);
    // Setting the flag to false counts as a change even though the stored word is not a proper
    // flag: 'yes' is replaced by 0.
    loaded.WasteDescriptions().At(0)->setBarnwellCode2AG(false);
    ASSERT_TRUE(loaded.Save()) << scripted.messages().join('\n').toStdString();
    const auto stored = [](const char* table, const char* column) {
        return QueryRows(QStringLiteral("SELECT typeof(%2) || ':' || %2 FROM %1").arg(QLatin1String(table), QLatin1String(column))).at(0, 0);
    };
    EXPECT_EQ(stored("tblWastePackages", "AsOfDate"), Value("text:2026-12-14"));
    EXPECT_EQ(stored("tblWastePackages", "Overpack"), Value("integer:1"));
    EXPECT_EQ(stored("tblPackageWasteDescriptions", "BarnwellCode2AG"), Value("integer:0"));
    // The same rows were written again because of the three changes, and their other columns must
    // still hold the odd values.
    EXPECT_EQ(containerBytes(changed), othersBefore);
}

// A save onto a database that is full says so in words, not as a bare code of the engine, and
// changes nothing.
TEST_F(WastePackageSaveTest, ASaveOntoAFullDatabaseSaysTheDiskIsFull)
{
    clsWastePackage package;
    package.Load(key(storedContainer()), true);
    // The added rows need more room than the pages already in the database can give, so that the
    // save has to make the file grow.
    for (int n = 0; n < 2000; ++n)
        package.Nuclides().Item(0)->setNuclideName(QStringLiteral("Co-60"));
    const QStringList rowsBefore = databaseRows();
    // Setting the limit to the present number of pages forbids all growth. SQLite then reports a
    // full database, its error 13, just as it does when the disk has no room left.
    ExecuteSql(QStringLiteral("PRAGMA max_page_count = %1").arg(count(QStringLiteral("PRAGMA page_count"))));
    EXPECT_FALSE(package.Save());
    // The limit is lifted right after the save and before the checks, so the connection is not
    // left unable to grow if one of them fails.
    ExecuteSql(QStringLiteral("PRAGMA max_page_count = 1073741823"));
    EXPECT_EQ(scripted.messages(),
              QStringList{kSaveFailed
                          + QStringLiteral("13 - The database could not be written: its disk is full, or the database has reached its "
                                           "largest size (database or disk is full).")});
    EXPECT_EQ(databaseRows(), rowsBefore);
}
