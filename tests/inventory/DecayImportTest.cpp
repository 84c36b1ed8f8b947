#include "InventoryExchangeFakes.h"
#include "containers/ContainerTestData.h"

#include "containers/clsWastePackage.h"
#include "core/Database.h"
#include "core/Log.h"
#include "core/Progress.h"
#include "core/ValueText.h"
#include "exchange/ExchangeInventoryReader.h"
#include "inventory/DecayImport.h"
#include "platform/ui/ScriptedUi.h"

#include "support/DataDbFixture.h"
#include "support/SqliteWork.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include <gtest/gtest.h>

using namespace ContainerTest;

namespace {

// How a failed save of a container's block begins.
QString decaySaveFailed(const QString& number)
{
    return QStringLiteral("Container %1 was not imported.\n\nThe following error occurred while attempting to save: ").arg(number);
}

// A stored container as the tests meet it: key, number and the key of its one waste description.
struct StoredContainer
{
    Value key;
    QString number;
    Value wasteDescKey;
};

class DecayImportTest : public ::testing::Test
{
protected:
    DecayImportTest()
    {
        genKey = addGenerator("G-1", "Acme Power");
        wasteCode = addCode(QStringLiteral("WASTE CODES"), "Resins");
    }

    // A container with one waste description holding Cs-137 and a container-level Co-60.
    StoredContainer container(const QString& number)
    {
        StoredContainer stored{addContainer(genKey, number, {"Location", "AsOfDate"}, {"Pad 4", "2026-01-15"}), number, Value()};
        stored.wasteDescKey = addWasteDescription(stored.key, genKey, wasteCode);
        addWasteDescriptionNuclide(stored.wasteDescKey, "Cs-137", 2.0);
        addPackageNuclide(stored.key, "Co-60", 1.0);
        return stored;
    }

    static QString header(const StoredContainer& stored, const QString& date = QStringLiteral("06/30/2027"))
    {
        return QStringLiteral("H,%1,x,%2,%3").arg(date, stored.number).arg(stored.key.longValue());
    }
    // A block of the container: a container-level Co-60 and a Cs-137 of its waste description.
    static QStringList block(const StoredContainer& stored, double co60, double cs137)
    {
        return {header(stored), QStringLiteral("Co-60,%1,A").arg(co60),
                QStringLiteral("\"Cs-137\",%1,%2").arg(cs137).arg(stored.wasteDescKey.longValue()), "***"};
    }
    static QStringList file(const QStringList& blocks) { return QStringList{"Decayed by the outside program", "***"} + blocks; }

    bool import(const QStringList& lines)
    {
        InventoryFakes::ProgressScript progress;
        const bool finished = ImportDecayLines(lines, *progress.window()(QString()));
        lastProgress = progress.settings;
        return finished;
    }

    static std::unique_ptr<clsWastePackage> load(const Value& key)
    {
        auto package = std::make_unique<clsWastePackage>();
        package->Load(qint32(key.longValue()), true);
        return package;
    }
    // The nuclides of both levels: "Co-60 0.5" for the container, "WD: Cs-137 0.25" for its
    // waste descriptions.
    static QStringList nuclides(const clsWastePackage& package)
    {
        QStringList lines;
        for (const auto& nuclide : package.Nuclides())
            lines << QStringLiteral("%1 %2").arg(CellText(nuclide.NuclideName())).arg(nuclide.ActivityCi().toDouble());
        for (const auto& wasteDescription : package.WasteDescriptions()) {
            for (const auto& nuclide : wasteDescription.Nuclides())
                lines << QStringLiteral("WD: %1 %2").arg(CellText(nuclide.NuclideName())).arg(nuclide.ActivityCi().toDouble());
        }
        return lines;
    }
    static qint64 storedContainers() { return count(QStringLiteral("SELECT COUNT(*) FROM tblWastePackages")); }
    static Value copyOf(const StoredContainer& stored) { return load(stored.key)->DecayedPackage(); }

    SharedConnectionFixture db;
    ScriptedUi dialogs;
    ScriptedUi::Install installUi{dialogs};
    Value genKey;
    Value wasteCode;
    QList<int> lastProgress;
};

// The bar shows each line's share of the file rounded half to even: 3 of 8 lines is 38, 5 of 8 is 62.
TEST_F(DecayImportTest, ProgressIsTheLinesShareRoundedHalfToEven)
{
    ASSERT_TRUE(import(file({"", "", "", "", "", ""})));
    EXPECT_EQ(lastProgress, QList<int>({38, 50, 62, 75, 88, 100}));
}

TEST_F(DecayImportTest, ABlockMakesADecayedCopyThatTakesTheContainersPlace)
{
    const StoredContainer stored = container("C-1");
    ASSERT_TRUE(import(file(block(stored, 0.5, 0.25))));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(lastProgress, QList<int>({50, 67, 83, 100}));

    const Value copyKey = copyOf(stored);
    ASSERT_FALSE(copyKey.isNull());
    const auto copy = load(copyKey);
    EXPECT_EQ(copy->OriginalPackage(), stored.key);
    EXPECT_EQ(copy->PackageNumber(), Value("C-1"));
    EXPECT_EQ(copy->Location(), Value("Pad 4"));
    EXPECT_EQ(copy->AsOfDate(), Value(QDate(2027, 6, 30)));
    EXPECT_TRUE(copy->DecayedPackage().isNull());
    EXPECT_EQ(nuclides(*copy), QStringList({"Co-60 0.5", "WD: Cs-137 0.25"}));
    ASSERT_EQ(copy->WasteDescriptions().Count(), 1);
    EXPECT_NE(copy->WasteDescriptions().FirstWasteDescription()->WasteDescKey(), stored.wasteDescKey);

    // The container it was made from keeps its own activities and leaves the active ones.
    EXPECT_EQ(nuclides(*load(stored.key)), QStringList({"Co-60 1", "WD: Cs-137 2"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblWastePackages WHERE DecayedPackage IS NULL")), 1);
}

TEST_F(DecayImportTest, ACopyIsUpdatedInPlaceAndASecondImportOverwritesTheFirstCopy)
{
    const StoredContainer stored = container("C-1");
    ASSERT_TRUE(import(file(block(stored, 0.5, 0.25))));
    const Value copyKey = copyOf(stored);

    // The same file again: the keys name the container's waste description, which the
    // copy holds at the same position under a new key.
    ASSERT_TRUE(import(file(block(stored, 0.4, 0.2))));
    EXPECT_EQ(copyOf(stored), copyKey);
    EXPECT_EQ(storedContainers(), 2);
    EXPECT_EQ(nuclides(*load(copyKey)), QStringList({"Co-60 0.4", "WD: Cs-137 0.2"}));

    // A file made from the copy itself.
    const auto copy = load(copyKey);
    const StoredContainer copyStored{copyKey, "C-1", copy->WasteDescriptions().FirstWasteDescription()->WasteDescKey()};
    QStringList lines = block(copyStored, 0.3, 0.1);
    lines[0] = header(copyStored, "12/31/2028");
    ASSERT_TRUE(import(file(lines)));
    EXPECT_EQ(storedContainers(), 2);
    EXPECT_EQ(nuclides(*load(copyKey)), QStringList({"Co-60 0.3", "WD: Cs-137 0.1"}));
    EXPECT_EQ(load(copyKey)->AsOfDate(), Value(QDate(2028, 12, 31)));
    EXPECT_EQ(copyOf(stored), copyKey);
}

TEST_F(DecayImportTest, ABlockWithoutNuclidesLeavesTheCopyWithoutAny)
{
    const StoredContainer stored = container("C-1");
    ASSERT_TRUE(import(file({header(stored), "***"})));
    EXPECT_TRUE(nuclides(*load(copyOf(stored))).isEmpty());
}

// Far more lines than one statement stores, written as the decay export writes them: each line
// is a nuclide of its own, a name met again included, stored in the file's order at its level; a
// line without a name is not stored, nor counted in the copy's total. The same block again
// overwrites them all.
TEST_F(DecayImportTest, EveryNuclideLineIsStoredInItsOrderHoweverManyTheBlockHolds)
{
    const StoredContainer stored = container("C-1");
    const QStringList names{"H-3", "Co-60", "H-3", " "};
    QStringList lines{header(stored)};
    QStringList ofContainer;
    QStringList ofWasteDescription;
    double total = 0;   // eighths, summed exactly in any order
    for (int n = 1; n <= 300; ++n) {
        const QString name = names.at(n % names.size());
        const double activity = n / 8.0;
        const bool wasteDescription = n % 3 == 0;
        const QString link = wasteDescription ? QString::number(stored.wasteDescKey.longValue()) : QStringLiteral("A");
        lines << QStringLiteral("\"%1\",\"%2\",\"%3\"").arg(name, QString::number(activity, 'E', 5), link);
        // A line of no name is kept, as none, with its activity.
        (wasteDescription ? ofWasteDescription : ofContainer) << QStringLiteral("%1 %2").arg(name.trimmed()).arg(activity);
        total += activity;
    }
    lines << "***";

    const auto storedRows = [](const QString& table, const QString& key, const QString& owner, const Value& ownerKey) {
        const RowArray rows = QueryRows(QStringLiteral("SELECT NuclideName, ActivityCi FROM %1 WHERE %2 = ? ORDER BY %3")
                                            .arg(table, owner, key),
                                        {ownerKey});
        QStringList texts;
        for (int row = 0; row < rows.rowCount(); ++row)
            texts << QStringLiteral("%1 %2").arg(rows.at(0, row).isNull() ? QString() : rows.at(0, row).stringValue()).arg(rows.at(1, row).doubleValue());
        return texts;
    };
    for (const char* round : {"first import", "second import"}) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(import(file(lines)));
        EXPECT_TRUE(dialogs.shown().isEmpty());
        const auto copy = load(copyOf(stored));
        EXPECT_EQ(storedRows("tblPackageNuclides", "PackageNuclideKey", "PackageKey", copy->PackageKey()), ofContainer);
        const Value wasteDescKey = copy->WasteDescriptions().FirstWasteDescription()->WasteDescKey();
        EXPECT_EQ(storedRows("tblWasteDescriptionNuclides", "WasteDescNuclideKey", "WasteDescKey", wasteDescKey),
                  ofWasteDescription);
        EXPECT_EQ(QueryRows(QStringLiteral("SELECT TotalActivity FROM tblWastePackages WHERE PackageKey = ?"), {copy->PackageKey()})
                      .at(0, 0),
                  Value(total));
    }
    EXPECT_EQ(storedContainers(), 2);
}

TEST_F(DecayImportTest, OutsideABlockOnlyLinesOfFiveFieldsCount)
{
    const StoredContainer first = container("C-1");
    const StoredContainer second = container("C-2");
    QStringList lines = file({"", "***", "a,b,c,d", "a,b,c,d,e,f", "Co-60,9,A"});
    lines << block(first, 0.5, 0.25);
    // A header of six fields: skipped with its nuclide lines up to the next header.
    lines << QStringLiteral("H,06/30/2027,x,C-2,%1,extra").arg(second.key.longValue()) << "Co-60,9,A" << "***";
    lines << "" << block(second, 0.7, 0.35);

    ASSERT_TRUE(import(lines));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(nuclides(*load(copyOf(first))), QStringList({"Co-60 0.5", "WD: Cs-137 0.25"}));
    EXPECT_EQ(nuclides(*load(copyOf(second))), QStringList({"Co-60 0.7", "WD: Cs-137 0.35"}));
}

TEST_F(DecayImportTest, FieldsBeyondTheThirdOfANuclideLineAreNotRead)
{
    const StoredContainer stored = container("C-1");
    QStringList lines = block(stored, 0.5, 0.25);
    lines[1] += QStringLiteral(",\"x,y\",9,") + QString(100000, u',');
    lines[2] += QStringLiteral(",A");
    ASSERT_TRUE(import(file(lines)));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(nuclides(*load(copyOf(stored))), QStringList({"Co-60 0.5", "WD: Cs-137 0.25"}));
}

// A line of no name, as the decay export writes a stored nuclide of none, comes back in the
// decayed copy with its activity, at either level, and counts in its total.
TEST_F(DecayImportTest, LinesOfNoNameAreKeptInTheCopyWithTheirActivities)
{
    const StoredContainer stored = container("C-1");
    ASSERT_TRUE(import(file({header(stored), "Co-60,0.5,A", "\"\",0.125,A",
                             QStringLiteral(",0.0625,%1").arg(stored.wasteDescKey.longValue()), "***"})));
    const auto copy = load(copyOf(stored));
    EXPECT_EQ(nuclides(*copy), QStringList({" 0.125", "Co-60 0.5", "WD:  0.0625"}));
    EXPECT_EQ(QueryRows("SELECT TotalActivity FROM tblWastePackages WHERE PackageKey = ?", {copyOf(stored)}).at(0, 0),
              Value(0.6875));
}

TEST_F(DecayImportTest, AContainerThatDoesNotMatchStopsTheImportAfterTheBlocksBeforeIt)
{
    const StoredContainer first = container("C-1");
    const StoredContainer second = container("C-2");
    const StoredContainer third = container("C-3");
    const QString mismatch = QStringLiteral("This decay file does not appear to have been created with this installation of Vessimar");
    struct Case {
        const char* name;
        QString header;
    };
    const Case cases[] = {
        {"number in another case", QStringLiteral("H,06/30/2027,x,c-2,%1").arg(second.key.longValue())},
        {"other number", QStringLiteral("H,06/30/2027,x,C-9,%1").arg(second.key.longValue())},
        {"no such container", QStringLiteral("H,06/30/2027,x,C-2,99999")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        QStringList lines = file(block(first, 0.5, 0.25));
        lines << c.header << "Co-60,1,A" << "***" << block(third, 0.5, 0.25);
        EXPECT_FALSE(import(lines));
        EXPECT_EQ(dialogs.messages(), QStringList({mismatch}));
        EXPECT_FALSE(copyOf(first).isNull());
        EXPECT_TRUE(copyOf(second).isNull());
        EXPECT_TRUE(copyOf(third).isNull());
    }
}

TEST_F(DecayImportTest, ALineThatCannotBeReadStopsTheImportBeforeItsBlockIsSaved)
{
    const StoredContainer stored = container("C-1");
    for (const char* line : {"Co-60,0.5", "Co-60,lots,A", "Co-60,0.5,a", "Co-60,0.5,1.5", "\"Co-60,0.5,A"}) {
        SCOPED_TRACE(line);
        dialogs.clear();
        EXPECT_FALSE(import(file({header(stored), "Co-60,0.5,A", QLatin1String(line), "***"})));
        EXPECT_EQ(dialogs.messages(), QStringList({"Line 5 of the decay file cannot be read; the import stopped."}));
        EXPECT_TRUE(copyOf(stored).isNull());
        EXPECT_EQ(storedContainers(), 1);
    }
}

// The as-of date is month/day/year: a day-first date stops the import at its header, never
// stored with day and month swapped; an empty one leaves the copy without a date.
TEST_F(DecayImportTest, TheAsOfDateReadsMonthFirstOrStopsTheImport)
{
    const StoredContainer stored = container("C-1");
    const std::pair<const char*, Value> read[] = {
        {"01/13/2025", Value(QDate(2025, 1, 13))},
        {"1/13/2025", Value(QDate(2025, 1, 13))},
        {"12/01/2025", Value(QDate(2025, 12, 1))},
        {"", Value::null()},
    };
    for (const auto& [date, asOf] : read) {
        SCOPED_TRACE(date);
        dialogs.clear();
        ASSERT_TRUE(import(file({header(stored, QLatin1String(date)), "Co-60,0.5,A", "***"})));
        EXPECT_TRUE(dialogs.messages().isEmpty());
        EXPECT_EQ(load(copyOf(stored))->AsOfDate(), asOf);
    }
    const qint64 containers = storedContainers();
    for (const char* date : {"13/01/2025", "31/12/2025", "13/13/2025", "next year"}) {
        SCOPED_TRACE(date);
        dialogs.clear();
        EXPECT_FALSE(import(file({header(stored, QLatin1String(date)), "Co-60,0.25,A", "***"})));
        EXPECT_EQ(dialogs.messages(), QStringList({"Line 3 of the decay file cannot be read; the import stopped."}));
        EXPECT_EQ(storedContainers(), containers);
        EXPECT_EQ(nuclides(*load(copyOf(stored))), QStringList({"Co-60 0.5"}));
    }
}

TEST_F(DecayImportTest, ALastBlockWithoutItsEndLineIsNotSaved)
{
    const StoredContainer first = container("C-1");
    const StoredContainer second = container("C-2");
    QStringList lines = file(block(first, 0.5, 0.25));
    lines << block(second, 0.5, 0.25).mid(0, 3);
    EXPECT_TRUE(import(lines));
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Container C-2 was not imported: the decay file ends before its closing *** line."}));
    EXPECT_FALSE(copyOf(first).isNull());
    EXPECT_TRUE(copyOf(second).isNull());
}

TEST_F(DecayImportTest, WasteDescriptionsChangedSinceTheExportStopTheImport)
{
    const StoredContainer stored = container("C-1");
    // The container was saved again after the export: its waste description has a new key.
    const auto package = load(stored.key);
    package->Save();
    dialogs.clear();

    EXPECT_FALSE(import(file(block(stored, 0.5, 0.25))));
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Container C-1 was not imported: its waste descriptions have changed since the decay export."}));
    EXPECT_EQ(storedContainers(), 1);
    EXPECT_EQ(nuclides(*load(stored.key)), QStringList({"Co-60 1", "WD: Cs-137 2"}));
}

TEST_F(DecayImportTest, AFailedSaveStopsTheImportWithoutTheLink)
{
    const StoredContainer first = container("C-1");
    const StoredContainer second = container("C-2");
    const StoredContainer third = container("C-3");
    // The link of the second container to its copy fails after the copy's rows are written.
    RunTriggersOnSharedConnection();
    ExecuteSql(QStringLiteral("CREATE TRIGGER refuse_link BEFORE UPDATE OF DecayedPackage ON tblWastePackages"
                              " WHEN OLD.PackageKey = %1 BEGIN SELECT RAISE(ABORT, 'link refused'); END")
                   .arg(second.key.longValue()));

    EXPECT_FALSE(import(file(block(first, 0.5, 0.25) + block(second, 0.5, 0.25) + block(third, 0.5, 0.25))));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(decaySaveFailed("C-2"))) << dialogs.messages()[0].toStdString();
    EXPECT_FALSE(copyOf(first).isNull());
    EXPECT_TRUE(copyOf(second).isNull());
    EXPECT_TRUE(copyOf(third).isNull());
    // The copy of the second container went with its link.
    EXPECT_EQ(storedContainers(), 4);
}

// A file of blocks that name one container again and again was imported block after block, each
// a save of its own. The decay export writes each container once: a block for a container that an
// earlier block of the file gave, itself or through its copy, stops the import there.
TEST_F(DecayImportTest, ABlockForAContainerThatAnEarlierBlockGaveStopsTheImport)
{
    const StoredContainer first = container("C-1");
    const StoredContainer second = container("C-2");
    ASSERT_TRUE(import(file(block(second, 0.5, 0.25))));
    const StoredContainer secondCopy{copyOf(second), "C-2", Value()};
    const auto containerBlock = [](const StoredContainer& stored, double co60) {
        return QStringList{header(stored), QStringLiteral("Co-60,%1,A").arg(co60), "***"};
    };
    const struct {
        const char* why;
        StoredContainer named;
        StoredContainer again;
    } cases[] = {
        {"one container twice, the copy made by the first block", first, first},
        {"a decayed copy, then the container it was made from", secondCopy, second},
        {"a container, then its decayed copy", second, secondCopy},
        {"a decayed copy twice", secondCopy, secondCopy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        dialogs.clear();
        const StoredContainer& other = c.again.number == first.number ? second : first;
        EXPECT_FALSE(import(file(containerBlock(c.named, 0.4) + containerBlock(c.again, 0.3) + containerBlock(other, 0.1))));
        EXPECT_EQ(dialogs.messages(),
                  QStringList{QStringLiteral("Container %1 was not imported: the decay file gives its decayed activities twice.").arg(c.again.number)});
        // The copy both blocks name, the first block's activities in it.
        const Value copy = c.again.key == secondCopy.key ? secondCopy.key : copyOf(c.again);
        EXPECT_EQ(nuclides(*load(copy)), QStringList({"Co-60 0.4"})) << "the first block stays imported";
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblWastePackages WHERE OriginalPackage IS NOT NULL")), 2);
        EXPECT_EQ(TransactionDepth(), 0);
    }
}

// Containers are read many at a time ahead of their blocks. One that an earlier block of the file
// made after that read is read as it stands when its own block comes.
TEST_F(DecayImportTest, AContainerThatAnEarlierBlockMadeIsReadAsItStandsWhenItsBlockComes)
{
    const StoredContainer first = container("C-1");
    const StoredContainer second = container("C-2");
    const StoredContainer third = container("C-3");
    // The three copies come under the next three keys; the last block names the third one's.
    const qint64 nextKey = count(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'tblWastePackages'")) + 1;
    const StoredContainer thirdCopy{Value(nextKey + 2), third.number, third.wasteDescKey};
    EXPECT_FALSE(import(file(block(first, 0.5, 0.25) + block(second, 0.5, 0.25) + block(third, 0.5, 0.25) + block(thirdCopy, 0.4, 0.2))));
    EXPECT_EQ(copyOf(third), thirdCopy.key);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Container C-3 was not imported: the decay file gives its decayed activities twice.")});
    EXPECT_EQ(nuclides(*load(thirdCopy.key)), QStringList({"Co-60 0.5", "WD: Cs-137 0.25"}));
}

// One block of millions of short lines was held and saved line by line, at more than a file's
// size pays for. A file holds no more nuclide lines than one for each 22 bytes of it, the fewest
// the decay export writes one in (a nuclide of no name): one line more stops the import before
// its block is saved.
TEST_F(DecayImportTest, NuclideLinesBeyondWhatTheFilesSizeHoldsStopTheImportBeforeTheirBlock)
{
    const StoredContainer first = container("C-1");
    const StoredContainer second = container("C-2");
    // The shortest line the export writes, and a shorter one.
    const QString exported = QStringLiteral("\"\",\"0.00000E+00\",\"A\"");
    ASSERT_EQ(exported.size() + 2, 22);
    const QString shorter = QStringLiteral("H-3,1,A");
    using InventoryFakes::bytesOf;
    for (const int lines : {40, 400}) {
        SCOPED_TRACE(lines);
        // Line 1, which the import does not read, made as long as puts the file at the ceiling.
        QStringList atCeiling = file(block(first, 0.5, 0.25) + QStringList{header(second)} + QStringList(lines, shorter) + QStringList{"***"});
        const qint64 nuclideLines = 2 + lines;
        atCeiling[0] = QString(int(nuclideLines * 22 - bytesOf(atCeiling) + atCeiling[0].size()), u'x');
        ASSERT_EQ(bytesOf(atCeiling), nuclideLines * 22);
        dialogs.clear();
        ASSERT_TRUE(import(atCeiling));
        EXPECT_TRUE(dialogs.messages().isEmpty());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblPackageNuclides WHERE PackageKey = ?"), {copyOf(second)}), lines);

        QStringList beyond = atCeiling;
        beyond.insert(beyond.size() - 1, shorter);
        const QList<Value> copies{copyOf(first), copyOf(second)};
        const QString firstNuclides = nuclides(*load(copies[0])).join(u' ');
        dialogs.clear();
        EXPECT_FALSE(import(beyond));
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Container C-2 was not imported: the decay file holds more nuclide lines "
                                                                 "than a decay file of its size (%1 bytes) holds (%2).")
                                                      .arg(bytesOf(beyond))
                                                      .arg(nuclideLines)});
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblPackageNuclides WHERE PackageKey = ?"), {copies[1]}), lines)
            << "the block beyond is not saved";
        EXPECT_EQ(nuclides(*load(copies[0])).join(u' '), firstNuclides);

        // The same lines as the export writes them are imported.
        QStringList exportedLines = beyond;
        exportedLines.replaceInStrings(QRegularExpression(QStringLiteral("^H-3,1,A$")), exported);
        dialogs.clear();
        EXPECT_TRUE(import(exportedLines));
        EXPECT_TRUE(dialogs.messages().isEmpty());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblPackageNuclides WHERE PackageKey = ?"), {copies[1]}), lines + 1);
    }
}

// Blocks without nuclide lines, each naming another container, were each a copy saved, at far more
// than their bytes pay for. A file holds no more blocks than one for each 56 bytes, the fewest the
// decay export writes one in, or for each 56 of 1 MiB in a smaller file: the block past them stops
// the import, the blocks before staying imported.
TEST_F(DecayImportTest, BlocksBeyondWhatTheFilesSizeHoldsStopTheImportAtTheFirstOfThem)
{
    const int mostBlocks = int(1024 * 1024 / 56);
    ExecuteSql(QStringLiteral("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k <= %1)"
                              " INSERT INTO tblWastePackages (PackageKey, GenKey, PackageNumber) SELECT k, ?, 'C-' || k FROM n")
                   .arg(mostBlocks),
               {genKey});
    QStringList lines = file({});
    for (int key = 1; key <= mostBlocks + 1; ++key)
        lines << QStringLiteral(",,,C-%1,%1").arg(key) << QStringLiteral("***");
    ASSERT_LT(InventoryFakes::bytesOf(lines), 1024 * 1024);
    EXPECT_FALSE(import(lines));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Container C-%1 was not imported: the decay file holds more blocks than a "
                                                             "decay file of its size (%2 bytes) holds (%3).")
                                                  .arg(mostBlocks + 1)
                                                  .arg(InventoryFakes::bytesOf(lines))
                                                  .arg(mostBlocks)});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblWastePackages WHERE DecayedPackage IS NOT NULL")), mostBlocks);
    EXPECT_TRUE(load(mostBlocks + 1)->DecayedPackage().isNull());
    EXPECT_EQ(TransactionDepth(), 0);
}

// Blocks are committed many at a time; a block whose save fails, in the first batch or a later
// one, is undone alone, and every block before it stays, committed. The bar never goes back
// while the blocks since the last commit are saved again.
TEST_F(DecayImportTest, ABlockThatFailsIsUndoneAloneWhereverItFallsAmongTheCommits)
{
    QList<StoredContainer> stored;
    RunInTransaction([&] {
        for (int n = 1; n <= 300; ++n)
            stored << container(QStringLiteral("C-%1").arg(n));
    });
    RunTriggersOnSharedConnection();
    for (const int failing : {3, 257, 290}) {
        SCOPED_TRACE(failing);
        const StoredContainer& refused = stored.at(failing - 1);
        ExecuteSql(QStringLiteral("CREATE TRIGGER refuse_link BEFORE UPDATE OF DecayedPackage ON tblWastePackages"
                                  " WHEN OLD.PackageKey = %1 BEGIN SELECT RAISE(ABORT, 'link refused'); END")
                       .arg(refused.key.longValue()));
        QStringList blocks;
        for (const StoredContainer& container : stored)
            blocks << block(container, 0.5, 0.25);
        dialogs.clear();
        EXPECT_FALSE(import(file(blocks)));
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages()[0].startsWith(decaySaveFailed(refused.number)));
        EXPECT_TRUE(std::is_sorted(lastProgress.cbegin(), lastProgress.cend()));
        EXPECT_EQ(TransactionDepth(), 0);
        for (int n = 1; n <= 300; ++n)
            ASSERT_EQ(copyOf(stored.at(n - 1)).isNull(), n >= failing) << n;
        ExecuteSql(QStringLiteral("DROP TRIGGER refuse_link"));
        ExecuteSql(QStringLiteral("UPDATE tblWastePackages SET DecayedPackage = NULL"));
        ExecuteSql(QStringLiteral("DELETE FROM tblWastePackages WHERE OriginalPackage IS NOT NULL"));
    }
}

// Cancel in the progress window stops the import at the line it is pressed on; the blocks before
// stay imported, and the log says so.
TEST_F(DecayImportTest, CancelStopsTheImportAndKeepsTheBlocksBefore)
{
    StartLogFile();
    const StoredContainer first = container("C-1");
    const StoredContainer second = container("C-2");
    InventoryFakes::ProgressScript progress;
    progress.cancelAt = 70;
    EXPECT_FALSE(ImportDecayLines(file(block(first, 0.5, 0.25) + block(second, 0.5, 0.25)), *progress.window()(QString())));
    EXPECT_EQ(progress.settings, QList<int>({30, 40, 50, 60, 70}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(copyOf(first).isNull());
    EXPECT_TRUE(copyOf(second).isNull());
    EXPECT_EQ(TransactionDepth(), 0);
    EXPECT_EQ(LogFileLines().filter(QStringLiteral("The decay import was cancelled at line 7 of 10; containers imported before it stay imported: 1.")).size(), 1)
        << LogFileLines().join(u'\n').toStdString();
}

class DecayFileTest : public DecayImportTest
{
protected:
    QStringList log;
    InventoryFakes::ProgressScript progress;
    InventoryFakes::InstalledExchange exchange{log};
};

// The chosen file is read and imported, and the message counts the decayed copies made. The same
// file imported again writes over those copies, makes none, and says so.
TEST_F(DecayFileTest, TheChosenFileImportedTwiceMakesItsCopiesOnceAndSaysSo)
{
    const StoredContainer first = container("C-1");
    const StoredContainer second = container("C-2");
    exchange.file = InventoryFakes::exchangeFileOf(ExchangeFile::Decay, file(block(first, 0.5, 0.25) + block(second, 0.5, 0.25)));
    const QString messages[] = {"Decay import finished\n\nDecayed copies made: 2\nDecayed copies replaced: 0",
                                "Decay import finished\n\nDecayed copies made: 0\nDecayed copies replaced: 2"};
    QList<Value> copies;
    for (const QString& message : messages) {
        dialogs.clear();
        dialogs.answer("/files/containers/result.vsd");
        ImportDecayFile(progress.window());
        EXPECT_EQ(dialogs.messages(), QStringList{message});
        EXPECT_EQ(storedContainers(), 4);
        if (copies.isEmpty())
            copies = {copyOf(first), copyOf(second)};
        EXPECT_EQ(QList<Value>({copyOf(first), copyOf(second)}), copies) << "the copies written over";
    }
    EXPECT_FALSE(copies.first().isNull());
    EXPECT_EQ(log, QStringList(2, "ReadFile /files/containers/result.vsd"));
}

// The file was read before the progress window opened, with no Cancel however long it took. It is
// read under the import's one window; a Cancel pressed meanwhile stops the import at its first
// line, before any block.
TEST_F(DecayFileTest, TheFileIsReadUnderTheImportsWindowWhoseCancelStopsItBeforeAnyBlock)
{
    StartLogFile();
    const StoredContainer stored = container("C-1");
    exchange.file = InventoryFakes::exchangeFileOf(ExchangeFile::Decay, file(block(stored, 0.5, 0.25)));
    const auto read = inventoryExchange().ReadFile;
    QStringList windowsWhileRead;
    inventoryExchange().ReadFile = [&](const QString& path, ProgressSteps* steps) {
        windowsWhileRead = progress.windows;
        progress.cancelAt = 0;
        return read(path, steps);
    };
    dialogs.answer("/x.vsd");
    ImportDecayFile(progress.window());
    EXPECT_EQ(windowsWhileRead, QStringList({"Importing decay file"}));
    EXPECT_EQ(progress.windows, QStringList({"Importing decay file"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(copyOf(stored).isNull());
    EXPECT_EQ(LogFileLines().filter(QStringLiteral("The decay import was cancelled at line 3 of 6")).size(), 1)
        << LogFileLines().join(u'\n').toStdString();
}

// The bar rises as the file is read from disk, a step for each piece of it, before its first line;
// a Cancel pressed then imports nothing.
TEST_F(DecayFileTest, TheBarRisesAsTheFileIsReadBeforeItsFirstLine)
{
    const StoredContainer stored = container("C-1");
    inventoryExchange().ReadFile = ReadInventoryExchangeFile;
    const QString path = db.filePath("large.vsd");
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write(("Decayed\r\n***\r\n" + header(stored) + "\r\n").toLatin1() +
                  QByteArray("\"Co-60\",\"5.00000E-01\",\"A\"\r\n").repeated(150000) + "***\r\n");
    written.close();
    progress.cancelAt = 5;
    dialogs.answer(path);
    ImportDecayFile(progress.window());
    ASSERT_GE(progress.settings.size(), 3);
    EXPECT_TRUE(std::is_sorted(progress.settings.cbegin(), progress.settings.cend()));
    EXPECT_EQ(progress.settings.last(), 5);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(copyOf(stored).isNull());
}

// A container whose stored date cannot be read stops the import at its block: the message names
// the container, the field and its value, and says that the blocks after it were not imported.
TEST_F(DecayFileTest, AContainerWhoseStoredDateCannotBeReadIsNamedAndTheBlocksAfterItAreNotImported)
{
    const StoredContainer first = container("C-1");
    const StoredContainer unreadable = container("C-2");
    const StoredContainer after = container("C-3");
    exchange.file = InventoryFakes::exchangeFileOf(
        ExchangeFile::Decay, file(block(first, 0.5, 0.25) + block(unreadable, 0.5, 0.25) + block(after, 0.5, 0.25)));
    for (const char* stored : {"soon", "2026-02-30", "2026-01-01 25:00:00"}) {
        SCOPED_TRACE(stored);
        ExecuteSql(QStringLiteral("UPDATE tblWastePackages SET DecayedPackage = NULL"));
        ExecuteSql(QStringLiteral("DELETE FROM tblWastePackages WHERE OriginalPackage IS NOT NULL"));
        ExecuteSql(QStringLiteral("UPDATE tblWastePackages SET PackageReceived = ? WHERE PackageKey = ?"), {QString::fromLatin1(stored), unreadable.key});
        dialogs.clear();
        dialogs.answer("/x.vsd");
        ImportDecayFile(progress.window());
        EXPECT_EQ(dialogs.messages(),
                  QStringList{decaySaveFailed("C-2") +
                              QStringLiteral("13 - Type mismatch: tblWastePackages.PackageReceived takes a date, not '%1'.\n\nThe decay "
                                             "import stopped there: 1 containers were decayed before it, and the blocks after it were not "
                                             "imported.")
                                  .arg(QLatin1String(stored))});
        EXPECT_FALSE(copyOf(first).isNull());
        EXPECT_TRUE(copyOf(unreadable).isNull());
        EXPECT_TRUE(copyOf(after).isNull());
        EXPECT_EQ(storedContainers(), 4);
    }
}

TEST_F(DecayFileTest, AFileOfAnotherKindIsRefused)
{
    const StoredContainer stored = container("C-1");
    exchange.file = InventoryFakes::exchangeFileOf(ExchangeFile::Manifest, file(block(stored, 0.5, 0.25)));
    dialogs.answer("/x.vsd");
    ImportDecayFile(progress.window());
    EXPECT_EQ(dialogs.messages(), QStringList({"This file doesn't appear to be a decay file"}));
    EXPECT_TRUE(copyOf(stored).isNull());
}

TEST_F(DecayFileTest, AnImportThatStopsDoesNotReportItFinished)
{
    const StoredContainer stored = container("C-1");
    exchange.file = InventoryFakes::exchangeFileOf(ExchangeFile::Decay, file({header(stored), "Co-60,x,A", "***"}));
    dialogs.answer("/x.vsd");
    ImportDecayFile(progress.window());
    EXPECT_EQ(dialogs.messages(), QStringList({"Line 4 of the decay file cannot be read; the import stopped."}));
}

TEST_F(DecayFileTest, ALineTooLongForADecayFileStopsTheImportBeforeAnything)
{
    const StoredContainer stored = container("C-1");
    exchange.file = ExchangeFile{ExchangeFile::Decay, 0, {}, 7};
    dialogs.answer("/x.vsd");
    ImportDecayFile(progress.window());
    EXPECT_EQ(dialogs.messages(), QStringList({"Line 7 of the decay file cannot be read; the import stopped."}));
    EXPECT_TRUE(copyOf(stored).isNull());
    EXPECT_EQ(storedContainers(), 1);
}

} // namespace

// A database that fills during the import stops it with the full disk named and how many
// containers were decayed before it, which stay decayed; the first error stands, not a later
// commit's.
TEST_F(DecayImportTest, ADatabaseThatFillsNamesTheFullDiskAndTheContainersDecayedBeforeIt)
{
    QList<StoredContainer> stored;
    RunInTransaction([&] {
        for (int n = 1; n <= 600; ++n)
            stored << container(QStringLiteral("C-%1").arg(n));
    });
    QStringList blocks;
    for (const StoredContainer& container : stored)
        blocks << block(container, 0.5, 0.25);
    ExecuteSql(QStringLiteral("PRAGMA max_page_count = %1").arg(count(QStringLiteral("PRAGMA page_count")) + 40));
    QString message;
    try {
        EXPECT_FALSE(import(file(blocks)));
        ASSERT_EQ(dialogs.messages().size(), 1);
        message = dialogs.messages().first();
    } catch (const VsError& error) {
        EXPECT_TRUE(dialogs.messages().isEmpty());
        message = error.description();
    }
    ExecuteSql(QStringLiteral("PRAGMA max_page_count = 1073741823"));
    const qint64 decayed = count(QStringLiteral("SELECT COUNT(*) FROM tblWastePackages WHERE DecayedPackage IS NOT NULL"));
    EXPECT_GT(decayed, 0);
    EXPECT_LT(decayed, 600);
    EXPECT_TRUE(message.contains(QStringLiteral("its disk is full"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("%1 containers were decayed before it").arg(decayed))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("no transaction is active"))) << message.toStdString();
    EXPECT_EQ(TransactionDepth(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblWastePackages WHERE OriginalPackage IS NOT NULL")), decayed)
        << "no copy without its link";
}
