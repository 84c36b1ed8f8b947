#include "containers/ContainerTestData.h"
#include "controls/windows/ListView.h"
#include "core/Log.h"
#include "core/ValueHelpers.h"
#include "core/cOptions.h"
#include "exchange/ExchangeFileReader.h"
#include "exchange/ExchangeTestData.h"
#include "exchange/windows/frmPackageImport.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/zip/cUnzip.h"
#include "platform/zip/cZip.h"

#include "support/CraftedZip.h"
#include "support/DataDbFixture.h"
#include "support/ExpandingTexts.h"
#include "ImportWindowTesting.h"
#include "support/FindControl.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace ContainerTest;

namespace {

// A container record of the exchange layout with only a generator and a number.
QString containerRecord(const QString& genNumber, const QString& genName, const QString& number)
{
    return QStringLiteral("C\"\",\"%1\",\"%2\",\"%3\",").arg(genNumber, genName, number) + QStringLiteral("\"\",").repeated(22)
           + QStringLiteral("\"\", \"\"");
}

// The same of a generator the fixture adds.
QString packageRecord(const QString& genNumber, const QString& number)
{
    return containerRecord(genNumber, genNumber == QLatin1String("G-1") ? QStringLiteral("One") : QStringLiteral("Two"), number);
}

// The same with a total activity (field 9) and a GTS 1A code name (field 21).
QString packageRecord(const QString& genNumber, const QString& number, const QString& total, const QString& gts1A)
{
    const QString empty = QStringLiteral("\"\",");
    return QStringLiteral("C\"\",\"%1\",\"%2\",\"%3\",").arg(genNumber, genNumber == QLatin1String("G-1") ? "One" : "Two", number) +
           empty.repeated(4) + QStringLiteral("\"%1\",").arg(total) + empty.repeated(11) + QStringLiteral("\"%1\",").arg(gts1A) +
           empty.repeated(5) + QStringLiteral("\"\", \"\"");
}

QString nuclideRecord(const QString& name, const QString& activity)
{
    return QStringLiteral("N\"%1\",\"N\",\"%2\",\"\",\"N\",\"\",\"\",\"A\"").arg(name, activity);
}

class frmPackageImportTest : public ::testing::Test
{
protected:
    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installUi{dialogs};
    int refreshes = 0;
    Value g1 = addGenerator("G-1", "One");
    Value g2 = addGenerator("G-2", "Two");

    frmPackageImportTest()
    {
        objOptions->setCalcConcentration(false);
    }

    QString writeExchange(const QString& name, const QString& version, const QStringList& records) const
    {
        return WriteExchangeLines(database.filePath(name), QStringList{"Version:" + version, "Comment:From the north site"} + records);
    }

    QPointer<frmPackageImport> browse(const QString& path) { return OpenImportWindowOn<frmPackageImport>(dialogs, path, refreshes); }

    static ListView* list(QWidget* window) { return FindControl<ListView>(window, "lvwPackages"); }
    static QStringList rows(QWidget* window)
    {
        QStringList shown;
        for (int n = 0; n < list(window)->topLevelItemCount(); ++n) {
            const QTreeWidgetItem* row = list(window)->topLevelItem(n);
            shown << QStringLiteral("%1|%2|%3|%4").arg(row->text(0), row->text(1), row->text(2),
                                                       row->checkState(0) == Qt::Checked ? "x" : "-");
        }
        return shown;
    }
    // Exports A1, A2 and A3 of G-1, each of 0.001 Ci of Co-60, and opens a site that holds A1.
    QString sendThreeToASiteHoldingA1() const
    {
        QList<qint64> sent;
        for (const char* number : {"A1", "A2", "A3"}) {
            const Value container = addContainer(g1, number);
            addPackageNuclide(container, "Co-60", 0.001);
            sent << container.longValue();
        }
        const QString archive = ExchangeTest::ExportArchive(sent, false, database.filePath("north.zip"));
        OpenSiteHolding(database, "south.mdb", {"A1"});
        return archive;
    }
    static QStringList storedNumbers()
    {
        QStringList numbers;
        const RowArray found = QueryRows("SELECT PackageNumber FROM tblWastePackages ORDER BY PackageNumber");
        for (int row = 0; row < found.rowCount(); ++row)
            numbers << CStr(found.at(0, row));
        return numbers;
    }
};

TEST_F(frmPackageImportTest, ShowsTheFileWithDuplicatesUntickedAndRenamesFollowTheDuplicateTest)
{
    addContainer(g1, "A1");
    QPointer<frmPackageImport> window = browse(writeExchange("in.int", "5.6", {packageRecord("G-1", "A1"), packageRecord("G-2", "B2")}));
    ASSERT_EQ(dialogs.shown().size(), 1) << "only the file dialog";
    EXPECT_EQ(dialogs.shown()[0].title, "Pick file to import");
    EXPECT_EQ(FindControl<QLabel>(window, "lblVersion")->text(), "5.6");
    EXPECT_EQ(FindControl<QLabel>(window, "lblComments")->text(), "From the north site");
    EXPECT_EQ(rows(window), QStringList({"G-1|A1|Duplicate|-", "G-2|B2||x"}));
    EXPECT_TRUE(FindControl<QPushButton>(window, "cmdImport")->isEnabled());

    list(window)->setCurrentItem(list(window)->topLevelItem(0));
    dialogs.answer(std::nullopt);
    ClickImportButton(window, "cmdChangePkgNum");
    EXPECT_EQ(dialogs.shown().back().title, "Change Container ID");
    EXPECT_EQ(rows(window)[0], "G-1|A1|Duplicate|-") << "a cancelled rename changes nothing";

    dialogs.answer("A9");
    ClickImportButton(window, "cmdChangePkgNum");
    EXPECT_EQ(rows(window)[0], "G-1|A9||x");
    addContainer(g2, "B7");
    list(window)->setCurrentItem(list(window)->topLevelItem(1));
    dialogs.answer("B7");
    ClickImportButton(window, "cmdChangePkgNum");
    EXPECT_EQ(rows(window)[1], "G-2|B7|Duplicate|-");
    delete window;
}

TEST_F(frmPackageImportTest, SortedListImportsExactlyTheTickedRowsUnderTheirShownNumbers)
{
    QPointer<frmPackageImport> window =
        browse(writeExchange("in.int", "5.6", {packageRecord("G-1", "C3"), packageRecord("G-2", "A1"), packageRecord("G-1", "B2")}));
    ASSERT_EQ(list(window)->topLevelItemCount(), 3);
    emit list(window)->ColumnClick(1);
    EXPECT_EQ(list(window)->topLevelItem(0)->text(1), "A1");
    list(window)->topLevelItem(0)->setCheckState(0, Qt::Unchecked);   // A1
    list(window)->setCurrentItem(list(window)->topLevelItem(2));        // C3
    dialogs.answer("Z9");
    ClickImportButton(window, "cmdChangePkgNum");

    ClickImportButton(window, "cmdImport");
    EXPECT_EQ(MessageHeads(dialogs.messages()), QStringList({"Import completed"})) << "no calculation question with the preference off";
    EXPECT_EQ(storedNumbers(), QStringList({"B2", "Z9"}));
    EXPECT_EQ(refreshes, 1);
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull()) << "the window closes itself";
}

TEST_F(frmPackageImportTest, AllDuplicatesOrNoneTickedImportsNothing)
{
    addContainer(g1, "A1");
    addContainer(g2, "B2");
    QPointer<frmPackageImport> window = browse(writeExchange("in.int", "5.6", {packageRecord("G-1", "A1"), packageRecord("G-2", "B2")}));
    EXPECT_EQ(rows(window), QStringList({"G-1|A1|Duplicate|-", "G-2|B2|Duplicate|-"}));
    ClickImportButton(window, "cmdImport");
    EXPECT_EQ(dialogs.messages(), QStringList({"No packages selected for import"}));
    ClickImportButton(window, "cmdSelectAll");
    ClickImportButton(window, "cmdSelectNone");
    ClickImportButton(window, "cmdImport");
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(refreshes, 0);
    EXPECT_TRUE(window->isVisible());
    delete window;
}

TEST_F(frmPackageImportTest, RefusedFilesEmptyTheListAndDisableTheImport)
{
    QPointer<frmPackageImport> window = browse(writeExchange("good.int", "5.6", {packageRecord("G-1", "A1")}));
    ASSERT_EQ(list(window)->topLevelItemCount(), 1);
    // Version 2.1 passes the window's check; the reader has no column map for it and says so.
    const QString version21 = writeExchange("v21.int", "2.1", {packageRecord("G-1", "A1")});
    const QString longCode = writeExchange("long.int", "5.6", {packageRecord("G-1", "A1", "", "GTS-1A-0042")});
    const QString longLine = writeExchange("line.int", "5.6", {QString(ExchangeFileReader::kLongestRecordBytes + 1, u'x')});
    const QString manyContainers =
        writeExchange("many.int", "5.6", QStringList(30000, "C\"\",\"1\",\"\",\"1\""));
    // An entry stated to expand past deflate's own limit, as no writer makes one.
    CraftedZip::Entry padded{"export.int", ExpandingTexts::paddedContainers(10)};
    padded.deflated = true;
    padded.statedSize = quint64(16) << 20;
    const QString expanding = database.writeFile(QStringLiteral("expanding.zip"), CraftedZip::archive({padded}));
    cUnzip listed;
    listed.setZipFile(expanding);
    listed.Directory();

    const struct {
        QString path;
        QString message;
    } cases[] = {
        {writeExchange("old.int", "2.0", {packageRecord("G-1", "A1")}),
         "Vessimar cannot import containers exported with versions prior to 2.1"},
        {version21, version21 + ": this program cannot read C records of an exchange file of version \"2.1\"."},
        {longCode, longCode + ", line 3: The field GTS1Aname is too small to accept the amount of data you attempted to add "
                              "(11 characters, the field holds 10)."},
        {longLine, longLine + ", line 3: the line is longer than any line of an exchange file (8388608 bytes); the file is not read."},
        {manyContainers, QStringLiteral("The file %1 holds more records than an exchange file of its size (%2 bytes) holds, from the "
                                        "C record on line 24969 on, and is not read.")
                             .arg(manyContainers)
                             .arg(QFileInfo(manyContainers).size())},
        {expanding, QStringLiteral("The entry export.int of the archive %1 would expand to %2 bytes from %3, more than %4: no entry may "
                                   "expand to more than 1032 times the bytes it is packed in, or 65536 bytes for a small one.")
                        .arg(expanding)
                        .arg(listed.FileSize(1))
                        .arg(listed.FilePackedSize(1))
                        .arg(std::max(65536LL, 1032 * listed.FilePackedSize(1)))},
        {writeExchange("man.mc", "5.6", {"M\"M7\",\"NRC\"," + QStringLiteral("\"\",").repeated(62) + "\"\""}),
         "This file doesn't appear to be a container export"},
    };
    for (const auto& refused : cases) {
        dialogs.clear();
        dialogs.answer(refused.path);
        ClickImportButton(window, "cmdBrowse");
        EXPECT_EQ(dialogs.messages(), QStringList({refused.message}));
        EXPECT_EQ(FindControl<QLabel>(window, "lblFilename")->text(), refused.path);
        EXPECT_EQ(list(window)->topLevelItemCount(), 0);
        EXPECT_FALSE(FindControl<QPushButton>(window, "cmdImport")->isEnabled());
    }

    // A cancelled file dialog changes nothing.
    dialogs.clear();
    dialogs.answer(std::nullopt);
    ClickImportButton(window, "cmdBrowse");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(FindControl<QLabel>(window, "lblFilename")->text(), cases[6].path);
    delete window;
}

TEST_F(frmPackageImportTest, ListingAndImportShowTheirProgressAndStopAtCancel)
{
    QStringList records;
    for (int n = 1; n <= 300; ++n)
        records << packageRecord(n % 2 ? "G-1" : "G-2", QStringLiteral("A%1").arg(n));
    ExpectProgressAndCancelOfListingAndImport<frmPackageImport>(
        dialogs, writeExchange("many.int", "5.6", records), "lvwPackages", 300,
        [] { return int(QueryRows("SELECT count(*) FROM tblWastePackages").at(0, 0).longValue()); }, refreshes);
}

// A file of some megabytes was read, and its lines found, under a still bar whose Cancel nobody
// looked at before its first record. The bar moves as it is read, plain or zipped, and a Cancel
// pressed then stops the listing before its records: no list, nothing to import, nothing stored.
TEST_F(frmPackageImportTest, ACancelWhileALargeFileIsReadStopsTheListingBeforeItsRecords)
{
    StartLogFile();
    QStringList records;
    // Each with its own total activity, as an export's are, so that the archive packs no further
    // than an export does.
    for (int n = 1; n <= 40000; ++n)
        records << packageRecord("G-1", QStringLiteral("A%1").arg(n), QString::number(double(n * 7919 % 100003) / 1000), QString());
    const QString plain = writeExchange("large.int", "5.6", records);
    cZip zip;
    zip.setZipFile(database.filePath("large.zip"));
    zip.AddFileSpec(plain);
    zip.Zip();
    for (const QString& path : {plain, zip.ZipFile()}) {
        SCOPED_TRACE(path.toStdString());
        auto* window = new frmPackageImport;
        window->show();
        {
            ProgressWatch reading(1);
            dialogs.answer(path);
            ClickImportButton(window, "cmdBrowse");
            EXPECT_TRUE(reading.cancelled);
            // The records take the bar from a quarter on.
            EXPECT_LT(reading.furthest, 25) << "stopped while the file was read";
        }
        EXPECT_EQ(list(window)->topLevelItemCount(), 0);
        EXPECT_FALSE(FindControl<QPushButton>(window, "cmdImport")->isEnabled());
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(" / ").toStdString();
        delete window;
    }
    EXPECT_EQ(storedNumbers(), QStringList());
    EXPECT_EQ(LogFileLines().filter(QStringLiteral("The listing of the file was cancelled.")).size(), 2);
}

TEST_F(frmPackageImportTest, FailedImportShowsItsErrorOnceAndStaysOpen)
{
    QPointer<frmPackageImport> window = browse(writeExchange("in.int", "5.6", {packageRecord("G-1", "A1"), packageRecord("G-2", "B2")}));
    list(window)->setCurrentItem(list(window)->topLevelItem(1));
    dialogs.answer(" ");
    ClickImportButton(window, "cmdChangePkgNum");
    ClickImportButton(window, "cmdImport");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains("Package Number not populated")) << dialogs.messages()[0].toStdString();
    EXPECT_TRUE(storedNumbers().isEmpty());
    EXPECT_EQ(refreshes, 0);
    EXPECT_TRUE(window->isVisible());
    delete window;
}

TEST_F(frmPackageImportTest, CalculationQuestionFollowsTheEntryUnit)
{
    objOptions->setCalcConcentration(true);
    objOptions->setNuclideEntryUnitType("Activity");
    QPointer<frmPackageImport> window = browse(writeExchange("in.int", "5.6", {packageRecord("G-1", "A1")}));
    dialogs.answer(MsgResult::No);
    ClickImportButton(window, "cmdImport");
    ASSERT_GE(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].title, "Auto-calc?");
    EXPECT_EQ(dialogs.shown()[1].text, "Would you like to automatically calculate pCI/gm concentrations?");
    EXPECT_EQ(storedNumbers(), QStringList({"A1"}));
}

// A site sent a container entered in percent: its total is not the sum of its nuclides, and
// it stays the total that the reports read.
TEST_F(frmPackageImportTest, AContainerEnteredInPercentKeepsTheSendersTotal)
{
    QPointer<frmPackageImport> window = browse(writeExchange(
        "in.int", "5.6", {packageRecord("G-1", "A1", "10", ""), nuclideRecord("Co-60", "6"), nuclideRecord("Cs-137", "3")}));
    ClickImportButton(window, "cmdImport");
    EXPECT_EQ(MessageHeads(dialogs.messages()), QStringList({"Import completed"}));
    const RowArray stored = QueryRows("SELECT TotalActivity, PercentOrActual FROM tblWastePackages WHERE PackageNumber = 'A1'");
    ASSERT_TRUE(stored.isDimensioned());
    EXPECT_EQ(stored.at(0, 0).toDouble(), 10);
    EXPECT_EQ(stored.at(1, 0), Value("P"));
    delete window;
}

// A site code name that no number can hold is a name like any other.
TEST_F(frmPackageImportTest, ACodeNameNoNumberHoldsStopsNoImport)
{
    insert("tblCodes", {"CodeType", "CodeName", "CodeDescription"}, {"GTS1A", "1E999", "Far"});
    QPointer<frmPackageImport> window = browse(writeExchange("in.int", "5.6", {packageRecord("G-1", "A1", "", "A1")}));
    ClickImportButton(window, "cmdImport");
    EXPECT_EQ(MessageHeads(dialogs.messages()), QStringList({"Import completed"}));
    EXPECT_EQ(count("SELECT count(*) FROM tblWastePackages p JOIN tblCodes c ON c.CodeKey = p.GTS1ACode "
                    "WHERE p.PackageNumber = 'A1' AND c.CodeName = 'A1' AND c.CodeType = 'GTS1A'"),
              1);
    delete window;
}

// A file naming a generator, a container and a code that a site's converted database stores in
// Windows-1252 bytes ('é' as E9) finds each: the container is listed as a duplicate, and ticked
// it replaces the stored one in place, its number keeping its bytes; the new ones are imported
// under the stored generator and code, which no second row repeats and which keep their bytes.
TEST_F(frmPackageImportTest, AGeneratorAndAContainerStoredInBytesThatAreNotUtf8AreFoundByTheFile)
{
    const Value site = ExecuteInsert("INSERT INTO tblGenerators (GenNumber, GenName) VALUES ('G-9', CAST(X'436166E9' AS TEXT))");
    const Value stored = ExecuteInsert("INSERT INTO tblWastePackages (GenKey, PackageNumber) VALUES (?, CAST(X'41E9' AS TEXT))", {site});
    const Value code = ExecuteInsert("INSERT INTO tblCodes (CodeType, CodeName, CodeDescription) VALUES ('GTS1A', CAST(X'47E9' AS TEXT), 'Far')");
    const QStringList before = StoredBytesOf({"tblGenerators", "tblCodes"});
    const QString cafe = QStringLiteral(u"Caf\u00E9");
    QPointer<frmPackageImport> window =
        browse(writeExchange("in.int", "5.6",
                             {containerRecord("G-9", cafe, QStringLiteral(u"A\u00E9")), containerRecord("G-9", cafe, "B1"),
                              packageRecord("G-1", "C1", "", QStringLiteral(u"G\u00E9"))}));
    EXPECT_EQ(rows(window), QStringList({QStringLiteral(u"G-9|A\u00E9|Duplicate|-"), "G-9|B1||x", "G-1|C1||x"}));
    list(window)->topLevelItem(0)->setCheckState(0, Qt::Checked);
    ClickImportButton(window, "cmdImport");
    EXPECT_EQ(MessageHeads(dialogs.messages()), QStringList({"Import completed"}));
    EXPECT_EQ(StoredBytesOf({"tblGenerators", "tblCodes"}), before);
    EXPECT_EQ(count("SELECT count(*) FROM tblWastePackages WHERE PackageKey = ? AND hex(PackageNumber) = '41E9'", {stored}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tblWastePackages WHERE hex(PackageNumber) LIKE '41%'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tblWastePackages WHERE PackageNumber = 'B1' AND GenKey = ?", {site}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tblWastePackages WHERE PackageNumber = 'C1' AND GTS1ACode = ?", {code}), 1);
    delete window;
}

// A container exported with its generator in full, taken into a database that does not know
// the generator: the generator's address, contacts and permits arrive with it.
TEST_F(frmPackageImportTest, AGeneratorTheImportAddsTakesTheDetailsOfTheFile)
{
    const Value full = ExchangeTest::AddFullGenerator(7);
    const QString archive = ExchangeTest::ExportArchive({addContainer(full, "A7").longValue()}, false, database.filePath("full.zip"));
    ExpectGeneratorDetailsOfTheFile<frmPackageImport>(database, dialogs, archive, refreshes);
}

// Containers exported from one site into another that holds two of their numbers: one duplicate
// ticked takes the stored one's place, the other renamed is stored beside it, and the closing
// message counts what was added and replaced and names the renamed container by both numbers.
TEST_F(frmPackageImportTest, TheMessageCountsWhatWasStoredAndNamesEachRenamedContainer)
{
    QList<qint64> sent;
    for (const char* number : {"A1", "A2", "A3"}) {
        const Value container = addContainer(g1, number);
        addPackageNuclide(container, "Co-60", 0.001);
        const Value waste = addWasteDescription(container, Value::null(), Value::null());
        addWasteDescriptionNuclide(waste, "Cs-137", 0.002);
        addWasteDescriptionNuclide(waste, "Fe-55", 0.003);
        sent << container.longValue();
    }
    const QString archive = ExchangeTest::ExportArchive(sent, false, database.filePath("north.zip"));

    OpenSiteHolding(database, "south.mdb", {"A1", "A2"});
    dialogs.clear();
    QPointer<frmPackageImport> window = browse(archive);
    ASSERT_EQ(rows(window), QStringList({"G-1|A1|Duplicate|-", "G-1|A2|Duplicate|-", "G-1|A3||x"}));
    list(window)->topLevelItem(0)->setCheckState(0, Qt::Checked);
    list(window)->setCurrentItem(list(window)->topLevelItem(1));
    dialogs.answer("A2-NORTH");
    ClickImportButton(window, "cmdChangePkgNum");
    dialogs.clear();
    ClickImportButton(window, "cmdImport");
    EXPECT_EQ(dialogs.messages(), QStringList{"Import completed\n\n"
                                              "Containers added: 2\n"
                                              "Containers put in place of stored containers of the same generator and number: 1\n"
                                              "Waste descriptions: 3\n"
                                              "Nuclides: 9\n\n"
                                              "Containers stored under a new number (number in the file -> number stored): 1\n"
                                              "A2 -> A2-NORTH"});
    EXPECT_EQ(storedNumbers(), QStringList({"A1", "A2", "A2-NORTH", "A3"}));
    delete window;
}

// A container file imported twice, every row ticked both times: the second import puts each
// container in place of the one the first stored, so the database holds what the first left, with
// each activity once, and the message says the three took the place of stored ones.
TEST_F(frmPackageImportTest, AFileImportedTwiceLeavesWhatItsFirstImportLeft)
{
    const QString archive = sendThreeToASiteHoldingA1();
    const auto stored = [] {
        QStringList rows;
        const RowArray found = QueryRows("SELECT p.GenKey, p.PackageNumber, (SELECT sum(ActivityCi) FROM tblPackageNuclides n "
                                         "WHERE n.PackageKey = p.PackageKey) FROM tblWastePackages p ORDER BY p.PackageNumber");
        for (int row = 0; row < found.rowCount(); ++row)
            rows << CStr(found.at(0, row)) + '|' + CStr(found.at(1, row)) + '|' + CStr(NzValue(found.at(2, row), 0));
        return rows;
    };
    const QString messages[] = {"Import completed\n\nContainers added: 2\n"
                                "Containers put in place of stored containers of the same generator and number: 1\n"
                                "Waste descriptions: 0\nNuclides: 3",
                                "Import completed\n\nContainers added: 0\n"
                                "Containers put in place of stored containers of the same generator and number: 3\n"
                                "Waste descriptions: 0\nNuclides: 3"};
    QStringList once;
    for (const QString& message : messages) {
        dialogs.clear();
        QPointer<frmPackageImport> window = browse(archive);
        ClickImportButton(window, "cmdSelectAll");
        ClickImportButton(window, "cmdImport");
        EXPECT_EQ(dialogs.messages(), QStringList{message});
        if (once.isEmpty())
            once = stored();
        EXPECT_EQ(stored(), once);
    }
    EXPECT_EQ(once.size(), 3);
}

// A container of a generator saved with a number of blanks, imported a second time, is listed as
// the duplicate the import puts it in place of.
TEST_F(frmPackageImportTest, AContainerOfAGeneratorOfNoNumberImportedAgainIsListedAsADuplicate)
{
    // What the generators window stores for a number typed as blanks and no name.
    ExecuteSql(QStringLiteral("UPDATE tblGenerators SET GenNumber = NULL, GenName = NULL WHERE GenKey = ?"), {g1});
    const QString archive = ExchangeTest::ExportArchive({addContainer(g1, "A1").longValue()}, false, database.filePath("blank.zip"));
    OpenFreshDataDatabase(database, "fresh.mdb");

    for (const QString& shown : {QStringLiteral("|A1||x"), QStringLiteral("|A1|Duplicate|-")}) {
        dialogs.clear();
        QPointer<frmPackageImport> window = browse(archive);
        EXPECT_EQ(rows(window), QStringList{shown});
        ClickImportButton(window, "cmdSelectAll");
        ClickImportButton(window, "cmdImport");
        EXPECT_EQ(QueryRows("SELECT count(*) FROM tblWastePackages").at(0, 0).longValue(), 1);
    }
}

// Site B sends three containers; site A holds A1 and, on a manifest it took as view-only, A2 of
// the same generator. The window marks A2 as held view-only and leaves it unticked; imported
// ticked all the same, A2 is left out and its view-only container stays as it stands, so no
// number is held twice, and the message names it.
TEST_F(frmPackageImportTest, AContainerHeldViewOnlyIsLeftAsItStands)
{
    const QString archive = sendThreeToASiteHoldingA1();
    const Value held = QueryRows("SELECT GenKey FROM tblGenerators").at(0, 0);
    addPackageNuclide(addContainer(held, "A2", {"ViewOnly"}, {true}), "Co-60", 0.5);

    dialogs.clear();
    QPointer<frmPackageImport> window = browse(archive);
    EXPECT_EQ(rows(window), QStringList({"G-1|A1|Duplicate|-", "G-1|A2|View-only|-", "G-1|A3||x"}));
    ClickImportButton(window, "cmdSelectAll");
    ClickImportButton(window, "cmdImport");
    EXPECT_EQ(dialogs.messages(), QStringList{"Import completed\n\n"
                                              "Containers already held as view-only, left as they stand and not imported: A2\n"
                                              "Containers added: 1\n"
                                              "Containers put in place of stored containers of the same generator and number: 1\n"
                                              "Waste descriptions: 0\nNuclides: 2"});
    EXPECT_EQ(storedNumbers(), QStringList({"A1", "A2", "A3"}));
    const RowArray viewOnly = QueryRows("SELECT p.ViewOnly, n.ActivityCi FROM tblWastePackages p JOIN tblPackageNuclides n "
                                        "ON n.PackageKey = p.PackageKey WHERE p.PackageNumber = 'A2'");
    EXPECT_TRUE(ToBoolean(viewOnly.at(0, 0), false));
    EXPECT_EQ(viewOnly.at(1, 0).toDouble(), 0.5);
}

// Containers 1, 2 and 3 of a file, into an empty database: the user gives row 1 the number 2,
// which row 2 keeps. Stored as one, the later would take the earlier's place and one container
// would be lost, under a message that says it took the place of a stored one. The import is refused
// before anything is stored, whatever the letter case; once row 2 is renamed too, all three are
// added.
TEST_F(frmPackageImportTest, ARenameOntoANumberAnotherTickedRowTakesIsRefusedBeforeAnythingIsStored)
{
    QPointer<frmPackageImport> window = browse(writeExchange("in.int", "5.6", {packageRecord("G-1", "1"), packageRecord("G-1", "2"),
                                                                              packageRecord("G-1", "3"), packageRecord("G-2", "1")}));
    const auto rename = [&](int row, const QString& number) {
        list(window)->setCurrentItem(list(window)->topLevelItem(row));
        dialogs.answer(number);
        ClickImportButton(window, "cmdChangePkgNum");
    };
    rename(0, "2");
    dialogs.clear();
    ClickImportButton(window, "cmdImport");
    EXPECT_EQ(dialogs.messages(), QStringList{"More than one ticked container of generator G-1 would be stored as container 2, and the "
                                              "later would take the place of the earlier. Change the number of one of them, or untick "
                                              "it, and import again."});
    EXPECT_EQ(storedNumbers(), QStringList());
    ASSERT_FALSE(window.isNull()) << "the window stays open";

    rename(2, "x");
    rename(0, "X");
    dialogs.clear();
    ClickImportButton(window, "cmdImport");
    EXPECT_EQ(MessageHeads(dialogs.messages()), QStringList{"More than one ticked container of generator G-1 would be stored as "
                                                            "container x, and the later would take the place of the earlier. "
                                                            "Change the number of one of them, or untick it, and import again."})
        << "the database tells numbers apart regardless of case";

    rename(0, "4");
    dialogs.clear();
    ClickImportButton(window, "cmdImport");
    EXPECT_EQ(dialogs.messages(), QStringList{"Import completed\n\nContainers added: 4\nWaste descriptions: 0\nNuclides: 0\n\n"
                                              "Containers stored under a new number (number in the file -> number stored): 2\n"
                                              "1 -> 4\n3 -> x"})
        << "container 1 of G-2 shares its number with no container of its own generator";
    EXPECT_EQ(storedNumbers(), QStringList({"1", "2", "4", "x"}));
}

} // namespace
