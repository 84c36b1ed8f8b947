/*
 * Drives the manifest import window from the file dialog to the stored rows. A test writes or
 * exports a file, opens the window on it through browse, ticks rows or answers the view-only
 * question, clicks Import, and then compares the scripted messages and the database with what it
 * expects. The tests share one data database connection and the global objOptions, so the order
 * matters: answers are queued before the click that asks for them, and an export is made before
 * the database is switched to the receiving site.
 */
#include "containers/ContainerTestData.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ctlAutoFill.h"
#include "core/Database.h"
#include "core/RecordKeys.h"
#include "core/ValueHelpers.h"
#include "core/ValueText.h"
#include "core/cOptions.h"
#include "exchange/ExchangeFileReader.h"
#include "exchange/ExchangeTestData.h"
#include "exchange/windows/frmManifestImport.h"
#include "manifest_forms/ManifestFormLayout.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/zip/cZip.h"

#include "support/CompletingBoxes.h"
#include "support/DataDbFixture.h"
#include "support/EscapeAtOnce.h"
#include "support/FormPages.h"
#include "ImportWindowTesting.h"
#include "support/FindControl.h"
#include "support/WindowInput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace ContainerTest;

namespace {

// Builds an M record of 65 quoted fields: the number, "NRC", 62 empty fields each with its comma,
// and a last empty one without a comma.
QString manifestRecord(const QString& number)
{
    return QStringLiteral("M\"%1\",\"NRC\",").arg(number) + QStringLiteral("\"\",").repeated(62) + QStringLiteral("\"\"");
}

class frmManifestImportTest : public ::testing::Test
{
protected:
    SharedConnectionFixture database;
    ScriptedUi dialogs;
    // Declared after dialogs because it is built from it: members are constructed in this order
    // and destroyed in reverse, so the scripted answers outlive their installation.
    ScriptedUi::Install installUi{dialogs};
    // Passed to each window that browse opens. The tests expect 1 after a completed import and 0
    // when nothing was selected.
    int refreshes = 0;

    // With calculation on, importing a non-secure file asks whether to calculate activities. A
    // test that does not script an answer to that question turns the option off before it clicks
    // Import.
    frmManifestImportTest()
    {
        objOptions->setCalcConcentration(true);
        objOptions->setNuclideEntryUnitType("Concentration");
    }

    QString writeManifests(const QString& name, const QString& security, const QStringList& numbers,
                           const QString& version = QStringLiteral("5.6")) const
    {
        QStringList lines = {"Version:" + version, "Comment:Outbound", security};
        for (const QString& number : numbers)
            lines << manifestRecord(number);
        return WriteExchangeLines(database.filePath(name), lines);
    }

    QString zipped(const QString& name, const QStringList& members) const
    {
        cZip zip;
        zip.setZipFile(database.filePath(name));
        for (const QString& member : members)
            zip.AddFileSpec(member);
        zip.Zip();
        // The packed files are deleted once the archive is written, so that only the archive is
        // left in the folder. The paths passed in are of no use to the caller afterwards.
        for (const QString& member : members)
            QFile::remove(member);
        return database.filePath(name);
    }

    // The QPointer turns null when its window is destroyed, so a test may end with delete window
    // whether or not the window still exists.
    QPointer<frmManifestImport> browse(const QString& path) { return OpenImportWindowOn<frmManifestImport>(dialogs, path, refreshes); }

    static ListView* list(QWidget* window) { return FindControl<ListView>(window, "lvwManifests"); }
    // Types the answer and leaves the combo; whether the answer was refused.
    static bool answerQuestion(QWidget* window, const QString& text)
    {
        auto* combo = FindControl<ctlAutoFill>(window, "cboNonSecure");
        combo->setText(text);
        bool cancel = false;
        // The slot has written its verdict into cancel by the time emit returns, which is why it
        // can be returned at once: false for an accepted answer, true for a refused one.
        emit combo->SelectionMade(cancel);
        return cancel;
    }
    // Each container as stored: number, manifest, activity and whether it is view-only.
    static QStringList containers()
    {
        QStringList rows;
        // The LEFT JOIN keeps containers that are on no manifest. Such a container without
        // nuclides reads "C-001||", while one imported from a secure file reads
        // "C-002|MS-200|1.5|view-only".
        const RowArray stored = QueryRows(
            "SELECT p.PackageNumber, m.ManifestNumber, (SELECT sum(ActivityCi) FROM tblPackageNuclides n WHERE n.PackageKey = p.PackageKey), "
            "p.ViewOnly FROM tblWastePackages p LEFT JOIN tblManifests m ON m.ManifestKey = p.ManifestKey ORDER BY p.PackageNumber");
        for (int row = 0; row < stored.rowCount(); ++row)
            rows << CellText(stored.at(0, row)) + '|' + CellText(stored.at(1, row)) + '|' + CellText(stored.at(2, row))
                    + (ToBoolean(stored.at(3, row), false) ? "|view-only" : "");
        return rows;
    }
    // The numbers that one generator holds more than once.
    static int sharedNumbers()
    {
        // Counts the pairs of generator and number, not the surplus rows: a number held three
        // times by one generator adds 1. Zero means that no generator holds a number twice.
        return count("SELECT count(*) FROM (SELECT 1 FROM tblWastePackages GROUP BY GenKey, PackageNumber HAVING count(*) > 1)");
    }
    static QStringList stored()
    {
        QStringList manifests;
        // Sorting by ViewOnly as well gives two manifests of one number a fixed order, the
        // changeable one before the view-only one, which the MS-200 test relies on.
        const RowArray rows = QueryRows("SELECT ManifestNumber, ViewOnly FROM tblManifests ORDER BY ManifestNumber, ViewOnly");
        for (int row = 0; row < rows.rowCount(); ++row)
            manifests << CStr(rows.at(0, row)) + (ToBoolean(rows.at(1, row), false) ? "|view-only" : "|changeable");
        return manifests;
    }
};

// M2 is already held, so its row starts unticked, and the file lists M3, M2, M1. After the sort M1
// is the top row and is unticked by hand, which leaves M3 as the only ticked one. Were ticks
// matched to file records by row position, the tick on the third row would bring in M1 instead;
// the stored M2 and M3 show that a row stays tied to its own manifest.
TEST_F(frmManifestImportTest, NonSecureFileAsksAndImportsTheTickedRowsAfterSorting)
{
    addManifest("M2");
    QPointer<frmManifestImport> window = browse(writeManifests("out.mc", "NONSECURE", {"M3", "M2", "M1"}));
    EXPECT_EQ(FindControl<QLabel>(window, "lblVersion")->text(), "5.6");
    EXPECT_FALSE(FindControl<QLabel>(window, "imgSecure")->isVisible());
    EXPECT_TRUE(FindControl<QLabel>(window, "lblNonSecure")->isVisible());
    ASSERT_EQ(list(window)->topLevelItemCount(), 3);
    EXPECT_EQ(list(window)->topLevelItem(1)->text(1), "Duplicate");
    EXPECT_EQ(list(window)->topLevelItem(1)->checkState(0), Qt::Unchecked);

    emit list(window)->ColumnClick(0);
    EXPECT_EQ(list(window)->topLevelItem(0)->text(0), "M1");
    list(window)->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    // Queued before the click because the question is asked, and has to be answered, while the
    // click is still being handled.
    dialogs.answer(MsgResult::No);
    ClickImportButton(window, "cmdImport");
    EXPECT_EQ(MessageHeads(dialogs.messages()), QStringList({"Would you like to automatically calculate activities?", "Import completed"}));
    EXPECT_EQ(stored(), QStringList({"M2|changeable", "M3|changeable"})) << "not answered: changeable";
    EXPECT_EQ(refreshes, 1);
}

TEST_F(frmManifestImportTest, ListingAndImportShowTheirProgressAndStopAtCancel)
{
    QStringList numbers;
    for (int n = 1; n <= 300; ++n)
        numbers << QStringLiteral("M%1").arg(n);
    // The file is marked SECURE so that no calculation question comes up, although the fixture
    // leaves calculation on. The lambda lets the helper read how many manifests are stored at the
    // moment it asks.
    ExpectProgressAndCancelOfListingAndImport<frmManifestImport>(
        dialogs, writeManifests("many.mc", "SECURE", numbers), "lvwManifests", 300,
        [] { return int(QueryRows("SELECT count(*) FROM tblManifests").at(0, 0).longValue()); }, refreshes);
}

TEST_F(frmManifestImportTest, EscapeAtOnceKeepsTheAnswer)
{
    QPointer<frmManifestImport> window = browse(writeManifests("out.mc", "NONSECURE", {"M1"}));
    // The answer has to be accepted first, since the test is about Escape leaving it in place. No
    // import follows, so the window is deleted by hand.
    EXPECT_FALSE(answerQuestion(window, "No"));
    EXPECT_TRUE(EscapeAtOnceKeepsTheComboTexts(window));
    EXPECT_EQ(FindControl<ctlAutoFill>(window, "cboNonSecure")->Text(), "No");
    delete window;
}

TEST_F(frmManifestImportTest, TheAnswerDecidesViewOnlyInAnyCase)
{
    const struct {
        const char* answer;
        const char* expected;
    } cases[] = {{"No", "M1|view-only"}, {"no", "M1|view-only"}, {"Yes", "M1|changeable"}};
    for (const auto& c : cases) {
        // Each case starts without manifests. Otherwise the M1 stored by the case before would be
        // listed as a duplicate and left unticked, and the import would store nothing.
        ExecuteSql("DELETE FROM tblManifests");
        dialogs.clear();
        QPointer<frmManifestImport> window = browse(writeManifests("out.mc", "NONSECURE", {"M1"}));
        EXPECT_FALSE(answerQuestion(window, c.answer));
        // Calculation is off only while Import runs, so that no question without a scripted answer
        // comes up; it is turned on again at the end of the pass.
        objOptions->setCalcConcentration(false);
        ClickImportButton(window, "cmdImport");
        EXPECT_EQ(stored(), QStringList({c.expected})) << c.answer;
        objOptions->setCalcConcentration(true);
    }

    QPointer<frmManifestImport> window = browse(writeManifests("out.mc", "NONSECURE", {"M9"}));
    // Cleared after browsing, so that the refusal is the only message left to compare.
    dialogs.clear();
    EXPECT_TRUE(answerQuestion(window, "Maybe"));
    EXPECT_EQ(dialogs.messages(), QStringList({"You must select either Yes or No"}));
    delete window;
}

// Typed key by key, the answer shows the one its keys begin, or the keys as typed, in their
// order, and leaving it decides the import.
TEST_F(frmManifestImportTest, TheAnswerTypedKeyByKeyShowsItOrTheKeysInTheirOrder)
{
    QPointer<frmManifestImport> window = browse(writeManifests("out.mc", "NONSECURE", {"M1"}));
    // No answer begins with yx, so the keys stay as typed, while n is completed to No. The second
    // entry replaces the first and is what the import goes by: M1 ends up view-only.
    EXPECT_TRUE(TypedKeyByKeyShow(window, {{"cboNonSecure", "yx", "yx"}, {"cboNonSecure", "n", "No"}}));
    EXPECT_TRUE(ValidateControls(window));
    objOptions->setCalcConcentration(false);
    ClickImportButton(window, "cmdImport");
    EXPECT_EQ(stored(), QStringList({"M1|view-only"}));
    EXPECT_EQ(MessageHeads(dialogs.messages()), QStringList({"Import completed"}));
}

// Every completing box of the window shows the keys typed into it or the entry they name.
TEST_F(frmManifestImportTest, TheAnswerShowsTheKeysOrTheAnswerTheyName)
{
    QPointer<frmManifestImport> window = browse(writeManifests("out.mc", "NONSECURE", {"M1"}));
    EXPECT_TRUE(CompletingBoxesShowTheKeysOrTheirEntry(window, {{"cboNonSecure", "No", "N"}}));
    delete window;
}

// Typed key by key and left by Tab, a click elsewhere or Enter, the answer shows the one its
// keys name or begin with the completion in place, and the import follows what it shows, with no
// refusal.
TEST_F(frmManifestImportTest, TheAnswerTypedAndLeftDecidesTheImportAsShown)
{
    // Each case pairs the keys, the way of leaving the combo and the text it should then show with
    // the row the import should store.
    const struct {
        KeysLeftBy typed;
        const char* expected;
    } cases[] = {
        {{"no", LeaveBy::Tab, "No"}, "M1|view-only"},
        {{"y", LeaveBy::Click, "Yes"}, "M1|changeable"},
        {{"ye", LeaveBy::Enter, "Yes"}, "M1|changeable"},
    };
    objOptions->setCalcConcentration(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ExecuteSql("DELETE FROM tblManifests");
        QPointer<frmManifestImport> window = browse(writeManifests("out.mc", "NONSECURE", {"M1"}));
        // Cleared between opening the window and typing, so that the check for no dialogs covers
        // the typing and leaving alone.
        dialogs.clear();
        EXPECT_EQ(TypeKeyByKeyAndLeave(window, "cboNonSecure", c.typed, "lvwManifests"), c.typed.shown);
        EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        ClickImportButton(window, "cmdImport");
        EXPECT_EQ(stored(), QStringList({c.expected}));
    }
}

TEST_F(frmManifestImportTest, SecureZippedFileShowsTheKeyAsksNothingAndLeavesNoCopy)
{
    const QString archive = zipped("secure.zip", {writeManifests("secure.mc", "SECURE", {"M5"})});
    QDir().mkpath(objOptions->ManDir());   // Browse makes the manifest folder; it holds no copy either
    // Taken after the manifest folder exists and after zipped has deleted secure.mc. The folder
    // made by Browse therefore cannot show up as a difference, and an unpacked copy left behind
    // would.
    const QStringList before = QDir(database.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QPointer<frmManifestImport> window = browse(archive);
    EXPECT_EQ(QDir(database.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_TRUE(QDir(objOptions->ManDir()).isEmpty());
    EXPECT_TRUE(FindControl<QLabel>(window, "imgSecure")->isVisible());
    EXPECT_FALSE(FindControl<ctlAutoFill>(window, "cboNonSecure")->isVisible());
    ClickImportButton(window, "cmdImport");
    EXPECT_EQ(MessageHeads(dialogs.messages()), QStringList({"Import completed"})) << "no calculation question for a secure file";
    EXPECT_EQ(stored(), QStringList({"M5|view-only"}));
}

// One window meets all the refused files in turn. After each it must show exactly one message, an
// empty list, a disabled Import button and no view-only question.
TEST_F(frmManifestImportTest, RefusedFilesGiveTheirMessageAndOfferNoImport)
{
    const QString first = writeManifests("a.mc", "NONSECURE", {"M1"});
    const QString second = writeManifests("b.mc", "NONSECURE", {"M2"});
    const QString manyManifests = WriteExchangeLines(database.filePath("many.mc"), QStringList{"Version:5.6", "Comment:", "NONSECURE"} +
                                                                                      QStringList(20000, "M\"1\""));
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {zipped("two.zip", {first, second}), "Invalid manifest export"},
        {writeManifests("old.mc", "NONSECURE", {"M1"}, "2.0"), "Vessimar cannot import manifests exported with versions prior to 2.1"},
        {database.filePath("VsData.mdb"), "This file doesn't appear to be a manifest export"},
        {manyManifests, QStringLiteral("The file %1 holds more records than an exchange file of its size (%2 bytes) holds, from the "
                                       "M record on line 10595 on, and is not read.")
                            .arg(manyManifests)
                            .arg(QFileInfo(manyManifests).size())},
    };
    QPointer<frmManifestImport> window = new frmManifestImport;
    // The window has to be shown: isVisible is false for every child of a hidden window, so the
    // check that the combo is hidden would otherwise pass without proving anything.
    window->show();
    for (const auto& refused : cases) {
        dialogs.clear();
        dialogs.answer(refused.path);
        ClickImportButton(window, "cmdBrowse");
        EXPECT_EQ(dialogs.messages(), QStringList({refused.message}));
        EXPECT_EQ(list(window)->topLevelItemCount(), 0);
        EXPECT_FALSE(FindControl<QPushButton>(window, "cmdImport")->isEnabled());
        EXPECT_FALSE(FindControl<ctlAutoFill>(window, "cboNonSecure")->isVisible());
    }
    delete window;
}

TEST_F(frmManifestImportTest, AllDuplicatesImportNothing)
{
    addManifest("M1");
    QPointer<frmManifestImport> window = browse(writeManifests("out.mc", "NONSECURE", {"M1"}));
    // Calculation is still on here, yet the only message is the one about an empty selection. The
    // selection is therefore checked before the calculation question is asked, and the window
    // stays open without a refresh.
    ClickImportButton(window, "cmdImport");
    EXPECT_EQ(dialogs.messages(), QStringList({"No manifests selected for import"}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(refreshes, 0);
    delete window;
}

// A manifest exported with its generator in full, taken into a database that does not know
// the generator: Form 542 printed there finds the generator's address and telephones.
TEST_F(frmManifestImportTest, AGeneratorTheImportAddsTakesTheDetailsOfTheFile)
{
    const Value full = ExchangeTest::AddFullGenerator(7);
    const Value manifest = addManifest("M7", {"ManifestType"}, {"NRC"});
    addContainer(full, "A7", {"ManifestKey"}, {manifest});
    // ExportArchive gets true together with manifest keys; the package tests pass false with
    // container keys.
    const QString archive = ExchangeTest::ExportArchive({manifest.longValue()}, true, database.filePath("full.zip"));
    ExpectGeneratorDetailsOfTheFile<frmManifestImport>(database, dialogs, archive, refreshes);
}

// Site B exports its manifest; site A already holds two of its containers, of the same
// generator and numbers. The import stores those two again under new numbers beside the
// originals, and its closing message says so, number by number, with what it added.
TEST_F(frmManifestImportTest, TheMessageCountsWhatWasAddedAndNamesEachRenamedContainer)
{
    objOptions->setCalcConcentration(false);
    const Value generator = addGenerator("G-1", "One");
    const Value manifest = addManifest("MAN-ES-01", {"ManifestType"}, {"NRC"});
    // Each container gets one nuclide of its own and one waste description with one nuclide, which
    // gives the 3 waste descriptions and 3 x (1 + 1) = 6 nuclides of the closing message.
    for (const char* number : {"DAW-001", "DAW-002", "DAW-003"}) {
        const Value container = addContainer(generator, number, {"ManifestKey"}, {manifest});
        addPackageNuclide(container, "Co-60", 0.001);
        const Value waste = addWasteDescription(container, Value::null(), Value::null());
        addWasteDescriptionNuclide(waste, "Cs-137", 0.002);
    }
    const QString archive = ExchangeTest::ExportArchive({manifest.longValue()}, true, database.filePath("site-b.zip"));

    // From here on the queries run against site A, so the archive has to be written before this
    // line, and keys obtained from site B no longer apply.
    OpenSiteHolding(database, "site-a.mdb", {"DAW-001", "DAW-003"});
    dialogs.clear();
    QPointer<frmManifestImport> window = browse(archive);
    ClickImportButton(window, "cmdImport");
    // Only the numbers site A already holds change, by adding a hyphen and the manifest number:
    // DAW-001 becomes DAW-001-MAN-ES-01, while DAW-002 is free there and keeps its number. All
    // three containers still count as added.
    EXPECT_EQ(dialogs.messages(), QStringList{"Import completed\n\n"
                                              "Containers added: 3\n"
                                              "Waste descriptions: 3\n"
                                              "Nuclides: 6\n\n"
                                              "Containers stored under a new number (number in the file -> number stored): 2\n"
                                              "DAW-001 -> DAW-001-MAN-ES-01\n"
                                              "DAW-003 -> DAW-003-MAN-ES-01"});
    EXPECT_EQ(count("SELECT count(*) FROM tblWastePackages WHERE PackageNumber IN ('DAW-001', 'DAW-003')"), 2)
        << "the containers held before stay";
    EXPECT_EQ(count("SELECT count(*) FROM tblWastePackages WHERE PackageNumber LIKE '%-MAN-ES-01'"), 2);
    delete window;
}

// The cells of a column over every detail row of a form's run on the manifest.
QStringList formColumn(const QString& layoutName, const Value& manifestKey, const QString& rowRule, const QString& column)
{
    const std::unique_ptr<ManifestFormLayout> layout = CreateManifestFormLayout(layoutName);
    // The key is set before run, which lays out the document for that manifest.
    layout->lngManifestKey = RecordKey(manifestKey);
    const Document& document = layout->run();
    // Rows ruled by linDetailBottom are as high as the layout's Detail section; rows found by
    // another rule are read with the fixed height.
    const int rowHeight = rowRule == "linDetailBottom" ? layout->section("Detail").height() : 540;
    QStringList cells;
    for (int page = 0; page < document.pageCount(); ++page)
        for (const auto& row : FormPages::detailRows(document.page(page), rowRule, rowHeight))
            if (!row.value(column).isEmpty())
                cells << row.value(column);
    return cells;
}

// Site B exports manifest MB-100 of five containers, each on a DOT line named by its number;
// site A holds containers of those numbers and imports the file twice, the second time ticking the
// manifest marked "Duplicate". The second import puts the manifest and its five containers in
// place of those the first stored: the database holds what the first import left, no generator's
// number twice, the activity once, and the message says what took the place of what. Forms 540
// and 541 of the imported manifest name each container by the number it is stored under.
TEST_F(frmManifestImportTest, AManifestImportedTwiceIsStoredOnceUnderTheNumbersItsFormsName)
{
    objOptions->setCalcConcentration(false);
    const Value generator = addGenerator("G-1", "One");
    const Value sent = addManifest("MB-100", {"ManifestType"}, {"NRC"});
    // The five activities add up to 1.0 + 1.01 + 1.012 + 1.02 + 1.02 = 5.062, the total expected
    // after the first import and again after the second. A doubled import would show 10.124.
    const double curies[] = {1.0, 1.01, 1.012, 1.02, 1.02};
    QStringList fileNumbers;
    for (int n = 1; n <= 5; ++n) {
        const QString number = QStringLiteral("C-00%1").arg(n);
        // SortOrder follows the container numbers, so that the forms can be expected to name the
        // containers from C-001 to C-005 in that order.
        const Value dot = insert("tblDOTDescriptions", {"ManifestKey", "IdentificationNumber", "DotDescription", "SortOrder"},
                                 {sent, number, "LSA-II", n});
        addPackageNuclide(addContainer(generator, number, {"ManifestKey", "DOTKey"}, {sent, dot}), "Co-60", curies[n - 1]);
        fileNumbers << number;
    }
    const QString archive = ExchangeTest::ExportArchive({sent.longValue()}, true, database.filePath("site-b.zip"));

    OpenSiteHolding(database, "site-a.mdb", fileNumbers);
    const auto activity = [] {
        // Rounded to six decimals so that the small errors of a floating-point sum do not upset
        // the exact comparison with 5.062.
        return QueryRows("SELECT round(sum(ActivityCi), 6) FROM tblPackageNuclides").at(0, 0).toDouble();
    };
    const QString renamed = "Containers stored under a new number (number in the file -> number stored): 5\n";

    dialogs.clear();
    QPointer<frmManifestImport> window = browse(archive);
    ClickImportButton(window, "cmdImport");
    EXPECT_EQ(dialogs.messages(), QStringList{"Import completed\n\nContainers added: 5\nWaste descriptions: 0\nNuclides: 5\n\n" + renamed +
                                              "C-001 -> C-001-MB-100\nC-002 -> C-002-MB-100\nC-003 -> C-003-MB-100\n"
                                              "C-004 -> C-004-MB-100\nC-005 -> C-005-MB-100"});
    const QStringList once = containers();
    // The five containers site A held plus the five imported under new numbers. The held ones have
    // no activity, so the total is that of the file alone.
    EXPECT_EQ(once.size(), 10);
    EXPECT_EQ(activity(), 5.062);

    dialogs.clear();
    window = browse(archive);
    ASSERT_EQ(list(window)->topLevelItemCount(), 1);
    EXPECT_EQ(list(window)->topLevelItem(0)->text(1), "Duplicate");
    // A duplicate starts unticked, so replacing the stored manifest takes this deliberate tick.
    list(window)->topLevelItem(0)->setCheckState(0, Qt::Checked);
    ClickImportButton(window, "cmdImport");
    // Ends in a line break because four of the five lines are followed by another; chopped(1)
    // takes it off for the last.
    const QString inPlace = ", in place of the stored container of that number\n";
    EXPECT_EQ(dialogs.messages(), QStringList{"Import completed\n\n"
                                              "Manifests put in place of the stored manifests of the same number: MB-100\n"
                                              "Containers added: 0\n"
                                              "Containers put in place of stored containers of the same generator and number: 5\n"
                                              "Waste descriptions: 0\nNuclides: 5\n\n" + renamed +
                                              "C-001 -> C-001-MB-100" + inPlace + "C-002 -> C-002-MB-100" + inPlace + "C-003 -> C-003-MB-100" +
                                              inPlace + "C-004 -> C-004-MB-100" + inPlace + "C-005 -> C-005-MB-100" + inPlace.chopped(1)});
    EXPECT_EQ(containers(), once) << "what the first import left";
    EXPECT_EQ(sharedNumbers(), 0);
    EXPECT_EQ(activity(), 5.062);
    EXPECT_EQ(count("SELECT count(*) FROM tblManifests"), 1);

    // Read again because sent is a key of site B's database. The check above has shown that there
    // is just one manifest to find.
    const Value imported = QueryRows("SELECT ManifestKey FROM tblManifests").at(0, 0);
    const QStringList storedNumbers = {"C-001-MB-100", "C-002-MB-100", "C-003-MB-100", "C-004-MB-100", "C-005-MB-100"};
    EXPECT_EQ(formColumn("NRCForm540", imported, "linRowBottom", "txtIdentificationNumber"), storedNumbers);
    QStringList withGenerator;   // Form 541 names a container's generator after its number
    for (const QString& number : storedNumbers)
        withGenerator << number + "/G-1";
    // first(5) needs a column of at least five filled cells and leaves any further ones out of the
    // comparison.
    EXPECT_EQ(formColumn("NRCForm541", imported, "linDetailBottom", "txtPkgId").first(5), withGenerator);
}

// Site B exports manifest MS-200 as secure, and once more as not secure; site A holds an ordinary
// container of one of its numbers. A's second import of the secure file, its row ticked, leaves the
// view-only manifest it took the first time as it stands, adds nothing and says so. The changeable
// copy then taken beside it shares no container number with it.
TEST_F(frmManifestImportTest, ASecureManifestImportedTwiceIsHeldOnceAndLeftAsItStands)
{
    objOptions->setCalcConcentration(false);
    const Value generator = addGenerator("G-1", "One");
    const Value sent = addManifest("MS-200", {"ManifestType"}, {"NRC"});
    for (const char* number : {"C-001", "C-002"})
        addPackageNuclide(addContainer(generator, number, {"ManifestKey"}, {sent}), "Co-60", 1.5);
    // Exports the same manifest under either security setting. Both archives are made while site
    // B's database is open, since the exporter finds the manifest by its key there.
    const auto exported = [&](bool secure, const QString& name) {
        cExports exports;
        exports.AddManifest(sent.longValue());
        exports.setSecureManifest(secure);
        exports.setFileName(database.filePath(name));
        exports.Run();
        return database.filePath(name);
    };
    const QString secure = exported(true, "secure.zip");
    const QString changeable = exported(false, "changeable.zip");

    OpenSiteHolding(database, "site-a.mdb", {"C-001"});
    dialogs.clear();
    QPointer<frmManifestImport> window = browse(secure);
    ClickImportButton(window, "cmdImport");
    EXPECT_EQ(dialogs.messages(), QStringList{"Import completed\n\nContainers added: 2\nWaste descriptions: 0\nNuclides: 2\n\n"
                                              "Containers stored under a new number (number in the file -> number stored): 1\n"
                                              "C-001 -> C-001-MS-200"});
    const QStringList once = containers();
    // The held C-001 is on no manifest and has no activity. Only the imported C-001 had to be
    // renamed; C-002 was free and keeps its number.
    EXPECT_EQ(once, QStringList({"C-001||", "C-001-MS-200|MS-200|1.5|view-only", "C-002|MS-200|1.5|view-only"}));

    dialogs.clear();
    window = browse(secure);
    ASSERT_EQ(list(window)->topLevelItemCount(), 1);
    EXPECT_EQ(list(window)->topLevelItem(0)->text(1), "View-only");
    EXPECT_EQ(list(window)->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // Ticked on purpose: the import has to leave a view-only manifest alone even when the user
    // asks for it, not merely because its row starts unticked.
    list(window)->topLevelItem(0)->setCheckState(0, Qt::Checked);
    ClickImportButton(window, "cmdImport");
    EXPECT_EQ(dialogs.messages(), QStringList{"Import completed\n\n"
                                              "Manifests already held as view-only, left as they stand and not imported: MS-200\n"
                                              "Containers added: 0\nWaste descriptions: 0\nNuclides: 0"});
    EXPECT_EQ(containers(), once) << "what the first import left";
    EXPECT_EQ(stored(), QStringList({"MS-200|view-only"}));

    dialogs.clear();
    window = browse(changeable);
    EXPECT_EQ(list(window)->topLevelItem(0)->text(1), "View-only");
    list(window)->topLevelItem(0)->setCheckState(0, Qt::Checked);
    ClickImportButton(window, "cmdImport");
    // C-001 is held by the site's own container and C-001-MS-200 by the view-only manifest, so the
    // next name tried is C-001-MS-200-2. C-002 is taken only by the view-only manifest, so
    // C-002-MS-200 is still free.
    EXPECT_EQ(dialogs.messages(), QStringList{"Import completed\n\nContainers added: 2\nWaste descriptions: 0\nNuclides: 2\n\n"
                                              "Containers stored under a new number (number in the file -> number stored): 2\n"
                                              "C-001 -> C-001-MS-200-2\nC-002 -> C-002-MS-200"});
    EXPECT_EQ(stored(), QStringList({"MS-200|changeable", "MS-200|view-only"})) << "a view-only manifest is never replaced";
    EXPECT_EQ(sharedNumbers(), 0);
}

// A file that holds one changeable manifest number twice: the second row is listed as a duplicate
// of the first, unticked. Left so, the first alone is stored; ticked, it takes the first's place
// as it would a stored manifest's, and the message says that it replaced the one before it in the
// file, not a stored one.
TEST_F(frmManifestImportTest, AManifestNumberHeldTwiceInTheFileIsListedAsADuplicateAndSaidSo)
{
    objOptions->setCalcConcentration(false);
    // The third number differs from the first only in its case, so the test also shows that
    // numbers are compared regardless of case.
    const QString file = writeManifests("twice.mc", "NONSECURE", {"M1", "M2", "m1"});
    for (const bool tickSecond : {false, true}) {
        SCOPED_TRACE(tickSecond ? "second ticked" : "as listed");
        // Each pass gets its own database. With the first pass's manifests still stored, the
        // second would list every row as a duplicate.
        OpenFreshDataDatabase(database, tickSecond ? "ticked.mdb" : "listed.mdb");
        dialogs.clear();
        QPointer<frmManifestImport> window = browse(file);
        ASSERT_EQ(list(window)->topLevelItemCount(), 3);
        EXPECT_EQ(list(window)->topLevelItem(2)->text(1), "Duplicate");
        EXPECT_EQ(list(window)->topLevelItem(2)->checkState(0), Qt::Unchecked);
        if (tickSecond)
            ClickImportButton(window, "cmdSelectAll");
        ClickImportButton(window, "cmdImport");
        const QStringList messages = dialogs.messages();
        // An ASSERT, because the lines below call first(), which needs a list that is not empty.
        ASSERT_EQ(MessageHeads(messages), QStringList{"Import completed"});
        EXPECT_EQ(messages.first().contains("Manifests put in place of a manifest of the same number earlier in the file: m1\n"), tickSecond)
            << messages.first().toStdString();
        EXPECT_FALSE(messages.first().contains("stored manifests")) << messages.first().toStdString();
        // Left as listed, M1 stays; with all rows ticked, m1 is stored last and takes its place.
        // Either way it comes before M2, as the query sorts numbers regardless of case.
        EXPECT_EQ(stored(), QStringList({tickSecond ? "m1|changeable" : "M1|changeable", "M2|changeable"}));
        delete window;
    }
}

} // namespace
