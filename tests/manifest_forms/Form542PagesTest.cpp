// Form 542: the rows of each Form 542 line with its received manifests and waste codes, the
// fixed rows a page, item 11 of each generator, the totals of all pages on page 1, and a
// whole shipment of Forms 540, 541 and 542 as one PDF.
#include "FormLayouts.h"
#include "support/FormPages.h"
#include "SiteFormChecks.h"

#include "core/Database.h"
#include "manifest_forms/ManifestFormLayout.h"
#include "manifest_forms/ManifestPrintout.h"
#include "manifest_editor/Form542AutoFill.h"
#include "manifest_forms/clsManifest542.h"
#include "manifests/clsManifest.h"
#include "manifests/ManifestTypeInfo.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/PdfExport.h"
#include "platform/report/ReportDocumentFile.h"
#include "platform/report/RtfExport.h"
#include "platform/value/ValueConvert.h"

#include "support/DataDbFixture.h"
#include "support/ManifestFormFixture.h"
#include "support/SampleReport.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

using namespace ManifestFormFixture;

namespace {

// Passed by rows() to detailRows together with the line control that closes a detail row. The NRC
// and Barnwell pages are both read with this one height, so a change of row height in either
// layout has to be matched here.
constexpr int kForm542RowHeight = 885;

// A nuclide row of a container as the container editor stores it.
struct StoredNuclide {
    // Matched with regard to case when item 11 is summed: a later case stores "th-232" and expects
    // no source material from it.
    QString name;
    Value activityCi = Value::null();
    // A Value and not a number, because the tests store weights as text, some with a leading "<"
    // such as "<1.25".
    Value weight = Value::null();
    Value weightUnit = Value::null();
    // Written to LowerLimitOfDetection. It takes the row's activity out of item 11 but leaves its
    // weight in.
    bool belowDetectionLimit = false;
};

// Builds a manifest row by row in the test database, runs a layout on its key and reads the
// printed cells back by control name. The add helpers return the key of the row they insert, so a
// test chains them: generator, then line or container, then waste description. All rows must be in
// place before run(), as the layout is given only the manifest key.
class Form542Test : public ::testing::Test
{
protected:
    Value addGenerator(const QString& name, const Columns& columns = {})
    {
        // The number "ID " + name is what the NRC layout prints in txtBlock4, so a test can tell
        // from that cell which generator a row belongs to. The Barnwell tests pass
        // GenSouthCarolinaPermit in columns instead.
        return manifest.addGenerator(Columns{{"GenName", name}, {"GenNumber", "ID " + name}} + columns);
    }

    // A Form 542 line of the generator with received manifests, ... dated
    // 01/15/2026.
    Value addLine(const Value& genKey, int received = 0, const Columns& columns = {})
    {
        const Value lineKey = InsertRow("tbl542Generators", Columns{{"ManifestKey", manifest.key()}, {"GenKey", genKey}} + columns);
        // Ids are padded to two digits, so their order as text and as numbers agrees: R-02 comes
        // before R-11. With received at 0 the loop does nothing and the line has no manifests.
        for (int r = 1; r <= received; ++r)
            InsertRow("tbl542Manifests", {{"F542GenKey", lineKey},
                                          {"ManifestId", QStringLiteral("R-%1").arg(r, 2, 10, QLatin1Char('0'))},
                                          {"ShippingDate", "2026-01-15"}});
        return lineKey;
    }

    // Lines of one row each, of generators named "Gen 01", "Gen 02", ...
    void addLines(int count)
    {
        // Every line gets a generator of its own and neither manifests nor waste codes, so it
        // takes exactly one printed row. Tests rely on this to fill a page to a chosen row.
        for (int n = 1; n <= count; ++n)
            addLine(addGenerator(QStringLiteral("Gen %1").arg(n, 2, 10, QLatin1Char('0'))));
    }

    // A container of the generator on the manifest, with its own nuclide rows.
    Value addContainer(const Value& genKey, const QList<StoredNuclide>& nuclides, const Columns& columns = {})
    {
        // Tied to the manifest and the generator only, with no DOT line. The shipment tests use
        // the builder's own addContainer when they need a container under a DOT line.
        const Value packageKey =
            InsertRow("tblWastePackages", Columns{{"ManifestKey", manifest.key()}, {"GenKey", genKey}} + columns);
        // Fields a test leaves out are stored as Null, not as zero. An empty list makes a
        // container that has no nuclides of its own but can still carry waste descriptions.
        for (const StoredNuclide& n : nuclides)
            InsertRow("tblPackageNuclides", {{"PackageKey", packageKey}, {"NuclideName", n.name}, {"ActivityCi", n.activityCi},
                                             {"Weight", n.weight}, {"WeightUnit", n.weightUnit},
                                             {"LowerLimitOfDetection", n.belowDetectionLimit}});
        return packageKey;
    }

    // Without a GenKey in columns the waste description has no generator of its own and counts for
    // the container's. The returned key is needed to attach rows of tblWasteDescriptionNuclides.
    Value addWasteDescription(const Value& packageKey, const Columns& columns)
    {
        return InsertRow("tblPackageWasteDescriptions", Columns{{"PackageKey", packageKey}} + columns);
    }

    // The layout that ran stays in the layout member, where tests read intTotalPages afterwards.
    // The result is a reference, not a copy, so read what is needed from one run before starting
    // the next.
    const Document& run(const QString& layoutName, const Value& manType = Value())
    {
        return SiteFormChecks::runLayout(layout, layoutName, manifest.key(), manType);
    }

    // Gives one hash per printed row, from control name to text. A cell that is not printed has no
    // entry, so contains() tells a missing cell from an empty one, while value() yields an empty
    // string for both.
    static QList<QHash<QString, QString>> rows(const Page& page)
    {
        return FormPages::detailRows(page, QStringLiteral("linDetailBottom"), kForm542RowHeight);
    }

    // Collects the filled captions of a row from left to right. NRC puts one manifest in each of
    // the five, Barnwell spreads a manifest over two: id, then date. Empty captions are skipped,
    // so the result shows the order of the texts but not which caption held them.
    static QStringList manifestCaptions(const QHash<QString, QString>& row)
    {
        QStringList captions;
        for (int n = 1; n <= 5; ++n)
            if (!row.value(QStringLiteral("lblManifest%1").arg(n)).isEmpty())
                captions << row.value(QStringLiteral("lblManifest%1").arg(n));
        return captions;
    }

    // Declared first so that the connection is made before the builder is constructed and outlives
    // both members below.
    SharedConnectionFixture database;
    // Tests that loop over cases assign a new builder for each one, so that rows of the case
    // before belong to another manifest and do not print.
    ManifestBuilder manifest;
    std::unique_ptr<ManifestFormLayout> layout;
};

// Checks only what the shell hands to its engine; no report is run and no manifest with key 42 is
// needed.
TEST_F(Form542Test, ShellsPassTheirSettings)
{
    struct Case {
        // In the first two cases the layout is the same and just the page count flag differs: the
        // message changes, the progress flag does not.
        const char* layout;
        bool pageCount;
        bool progress;
        const char* message;
    };
    for (const Case& c : {Case{"NRCForm542", false, true, "Preparing NRC Form 542"},
                          Case{"NRCForm542", true, true, "Counting number of 542 pages"},
                          Case{"BarnwellForm542", false, false, "Preparing Barnwell Form 542"}}) {
        const auto shell = CreateManifestFormLayout(QLatin1String(c.layout));
        shell->lngManifestKey = 42;
        shell->blnPageCount = c.pageCount;
        // The cast is to a reference, so an engine of another class throws std::bad_cast and fails
        // the test here, before any field is read.
        auto& engine = dynamic_cast<clsManifest542&>(*shell->engine());
        // Called by hand because nothing runs the layout here. The engine fields checked below are
        // read after this call.
        engine.Configure(*shell, shell->family(), *shell);
        EXPECT_EQ(engine.strProgMsg, c.message) << c.layout;
        EXPECT_EQ(engine.blnShowProgress, c.progress) << c.layout;
        EXPECT_EQ(engine.lngManifestKey, 42);
        EXPECT_EQ(engine.rptCurrent, shell.get());
        EXPECT_EQ(engine.strManType, QString(c.layout).startsWith("NRC") ? "NRC" : "Barnwell");
        EXPECT_TRUE(shell->fixedPageBreaks());
    }
}

TEST_F(Form542Test, WithoutLinesOnePageOfSevenBlankRows)
{
    for (const char* layoutName : {"NRCForm542", "BarnwellForm542"}) {
        const Document& doc = run(QLatin1String(layoutName));
        ASSERT_EQ(doc.pageCount(), 1) << layoutName;
        // An empty form is still padded to the full seven rows of page 1, and its cells are
        // missing altogether, whereas the total prints as a formatted zero.
        const auto detail = rows(doc.page(0));
        EXPECT_EQ(detail.size(), 7) << layoutName;
        for (const auto& row : detail)
            EXPECT_FALSE(row.contains("txtBlock4") || row.contains("txtBlock11Akg")) << layoutName << ": blank rows";
        // The blank page still makes one entry in the table of contents, with an empty text.
        ASSERT_EQ(doc.tableOfContents().size(), 1);
        EXPECT_EQ(doc.tableOfContents().at(0).text, "");
        EXPECT_EQ(doc.page(0).text("txtBlock11AkgTotal"), "0.0000E+00");
        EXPECT_EQ(layout->intTotalPages, 1);
    }
}

// Eleven received manifests: five a row on NRC, two a row (ID over date) on the
// disposal-site layout; the line's cells only on its first row.
TEST_F(Form542Test, ReceivedManifestsTakeContinuationRows)
{
    // Eleven manifests need three rows at five a row (5 + 5 + 1) and six rows at two a row (five
    // pairs and one single). Both fit into the seven rows of page 1.
    addLine(addGenerator("Gen 01"), 11, {{"WasteDescription", "Resin"}});
    const QList<QStringList> nrcRows{
        {"R-01 (01/15/2026)", "R-02 (01/15/2026)", "R-03 (01/15/2026)", "R-04 (01/15/2026)", "R-05 (01/15/2026)"},
        {"R-06 (01/15/2026)", "R-07 (01/15/2026)", "R-08 (01/15/2026)", "R-09 (01/15/2026)", "R-10 (01/15/2026)"},
        {"R-11 (01/15/2026)"}};
    const auto nrc = rows(run("NRCForm542").page(0));
    // Goes over all rows of the page, not just the three expected: QList::value gives an empty
    // list past the end, so rows 4 to 7 must hold no manifest.
    for (int r = 0; r < nrc.size(); ++r)
        EXPECT_EQ(manifestCaptions(nrc[r]), nrcRows.value(r)) << "NRC row " << r + 1;
    EXPECT_EQ(nrc[0].value("txtBlock4"), "ID Gen 01");
    EXPECT_FALSE(nrc[1].contains("txtBlock4") || nrc[1].contains("txtBlock11Cmbq")) << "continuation row";

    const auto barnwell = rows(run("BarnwellForm542").page(0));
    // Row index r holds manifests 2r + 1 and 2r + 2. At r = 5 that is R-11 and a twelfth that does
    // not exist, so only the first pair of captions is expected.
    for (int r = 0; r < 6; ++r) {
        const QString first = QStringLiteral("R-%1").arg(2 * r + 1, 2, 10, QLatin1Char('0'));
        const QString second = QStringLiteral("R-%1").arg(2 * r + 2, 2, 10, QLatin1Char('0'));
        const QStringList expected = r < 5 ? QStringList{first, "    Received: 01/15/2026", second, "    Received: 01/15/2026"}
                                           : QStringList{first, "    Received: 01/15/2026"};
        EXPECT_EQ(manifestCaptions(barnwell[r]), expected) << "Barnwell row " << r + 1;
    }
    EXPECT_TRUE(manifestCaptions(barnwell[6]).isEmpty()) << "the seventh row is blank";
    EXPECT_FALSE(barnwell[1].contains("txtBlock6a")) << "no waste code remains to show the description";
}

// A disposal-site line with three waste codes and one received manifest: the generator
// identification with the first code, one code on each further row, the waste description
// on every row that shows a code.
TEST_F(Form542Test, WasteCodesOnDisposalSiteLayouts)
{
    const Value genKey = addGenerator("Gen 01", {{"GenSouthCarolinaPermit", "SC-0042"}});
    addLine(genKey, 1, {{"WasteDescription", "Dewatered resin"}});
    // Inserted as DAW, RES, FIL but expected in print as DAW, FIL, RES, since "Dry active waste",
    // "Filters" and "Resin" sort that way. The printed order therefore cannot come from the order
    // of insertion.
    for (const auto& [name, description] : {std::pair{"DAW", "Dry active waste"}, std::pair{"RES", "Resin"},
                                            std::pair{"FIL", "Filters"}}) {
        const Value code = InsertRow("tblCodes", {{"CodeType", "WASTE CODES"}, {"CodeName", name}, {"CodeDescription", description}});
        addWasteDescription(addContainer(genKey, {}), {{"WasteDesc1Code", code}});
    }
    // The description "Aa" sorts before the other three, so if the decayed container were counted,
    // OLD would take the first row and push every expected code down by one.
    const Value decayedCode = InsertRow("tblCodes", {{"CodeType", "WASTE CODES"}, {"CodeName", "OLD"}, {"CodeDescription", "Aa"}});
    addWasteDescription(addContainer(genKey, {}, {{"DecayedPackage", 1}}), {{"WasteDesc1Code", decayedCode}});

    const auto detail = rows(run("BarnwellForm542").page(0));
    EXPECT_EQ(detail[0].value("txtBlock4"), "SC-0042\r\nDAW") << "codes by description";
    EXPECT_EQ(detail[1].value("txtBlock4"), "FIL");
    EXPECT_EQ(detail[2].value("txtBlock4"), "RES");
    // The three codes outnumber the single received manifest, so here the codes decide how many
    // rows the line takes: rows 2 and 3 show a code and the description but no manifest.
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(detail[r].value("txtBlock6a"), "Dewatered resin") << "row " << r + 1;
    EXPECT_EQ(manifestCaptions(detail[0]), (QStringList{"R-01", "    Received: 01/15/2026"}));
    EXPECT_TRUE(manifestCaptions(detail[1]).isEmpty());
    EXPECT_FALSE(detail[1].contains("txtBlock5"));
    EXPECT_FALSE(detail[3].contains("txtBlock4")) << "the line ends after its last code";

    EXPECT_EQ(rows(run("NRCForm542").page(0))[0].value("txtBlock4"), "ID Gen 01") << "no codes on NRC";
}

// Page 1 holds 7 rows and each later page 9. The cases sit on the boundaries: 7 and 16 (7 + 9)
// lines end exactly on a full page and must not open another, while 8 and 17 spill one line onto a
// new page.
TEST_F(Form542Test, FixedRowsPerPage)
{
    struct Case {
        int lines;
        QList<int> filledRowsPerPage;
    };
    for (const Case& c : {Case{7, {7}}, Case{8, {7, 1}}, Case{16, {7, 9}}, Case{17, {7, 9, 1}}}) {
        manifest = ManifestBuilder();
        addLines(c.lines);
        const Document& doc = run("NRCForm542");
        ASSERT_EQ(doc.pageCount(), c.filledRowsPerPage.size()) << c.lines << " lines";
        // Runs on across the pages and is incremented only for rows expected to be filled, because
        // the conditional evaluates just one branch. Each generator must thus follow the one
        // before it over a page break, with none skipped or printed twice.
        int line = 0;
        for (int p = 0; p < doc.pageCount(); ++p) {
            const auto detail = rows(doc.page(p));
            EXPECT_EQ(detail.size(), p == 0 ? 7 : 9) << c.lines << " lines, page " << p + 1 << ": the last page is filled";
            for (int r = 0; r < detail.size(); ++r)
                EXPECT_EQ(detail[r].value("txtBlock4"),
                          r < c.filledRowsPerPage[p] ? QStringLiteral("ID Gen %1").arg(++line, 2, 10, QLatin1Char('0')) : QString())
                    << c.lines << " lines, page " << p + 1 << " row " << r + 1;
        }
        EXPECT_EQ(line, c.lines);
        EXPECT_EQ(doc.tableOfContents().size(), c.lines) << "one entry a line, none for a full last page";
    }
}

// The line on the seventh row of page 1 continues on page 2 with its continuation rows.
TEST_F(Form542Test, LineCutByThePageEnd)
{
    // Six one-row lines leave only the last row of page 1 free. The next line needs three rows for
    // its eleven manifests, so R-01 to R-05 print on page 1 and the other six on the first two
    // rows of page 2.
    addLines(6);
    addLine(addGenerator("Gen 07"), 11);
    const Document& doc = run("NRCForm542");
    ASSERT_EQ(doc.pageCount(), 2);
    const auto first = rows(doc.page(0));
    const auto second = rows(doc.page(1));
    EXPECT_EQ(first[6].value("txtBlock4"), "ID Gen 07");
    EXPECT_EQ(manifestCaptions(first[6]).first(), "R-01 (01/15/2026)");
    EXPECT_EQ(second[0].value("txtBlock4"), "ID Gen 07 (continued)") << "the generator is named where its line goes on";
    EXPECT_FALSE(second[1].contains("txtBlock4"));
    EXPECT_EQ(manifestCaptions(second[0]).first(), "R-06 (01/15/2026)");
    EXPECT_EQ(manifestCaptions(second[1]), QStringList{"R-11 (01/15/2026)"});
    EXPECT_TRUE(manifestCaptions(second[2]).isEmpty());
    EXPECT_EQ(second.size(), 9);
}

// On a disposal-site layout the line going on at the top of page 2 names its generator above
// the waste code that row lists.
TEST_F(Form542Test, LineCutByThePageEndNamedAboveItsWasteCode)
{
    addLines(6);
    const Value genKey = addGenerator("Gen 07", {{"GenSouthCarolinaPermit", "SC-0007"}});
    addLine(genKey, 1);
    // Two codes make the line two rows long, and with six rows taken before it the break falls
    // between DAW and FIL. The permit is marked as continued only in the first row of page 2; the
    // row after it is blank.
    for (const char* name : {"DAW", "FIL"}) {
        const Value code = InsertRow("tblCodes", {{"CodeType", "WASTE CODES"}, {"CodeName", name}, {"CodeDescription", name}});
        addWasteDescription(addContainer(genKey, {}), {{"WasteDesc1Code", code}});
    }
    const Document& doc = run("BarnwellForm542");
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(rows(doc.page(0))[6].value("txtBlock4"), "SC-0007\r\nDAW");
    const auto second = rows(doc.page(1));
    EXPECT_EQ(second[0].value("txtBlock4"), "SC-0007 (continued)\r\nFIL");
    EXPECT_FALSE(second[1].contains("txtBlock4"));
}

// Each case gives one generator a container with the listed nuclides and compares five boxes of
// item 11. The Barnwell layout is used because it prints the pounds and millicurie boxes as well.
TEST_F(Form542Test, ItemElevenOfTheGenerator)
{
    struct Case {
        const char* what;
        QList<StoredNuclide> nuclides;
        QString sourceKg;
        QString sourceLb;
        QString snm;
        QString mbq;
        QString mci;
    };
    const QString zero = "0.0000E+00";
    const QList<Case> cases{
        {"a weight after \"<\" counts", {{"U-238", 0.001, "<1.25", "kgs"}}, "1.2500E+00", "2.7558E+00", zero, "3.7000E+01", "1.0000E+00"},
        {"special nuclear material", {{"U-233", 0.0, "1", "gms"}, {"U-235", 0.0, "2", "gms"}, {"Pu-239", 0.0, "<0.5", "gms"},
                                      {"Pu-239", 0.0, "7", "kgs"}},
         zero, zero, "3.5000E+00", zero, zero},
        {"a unit in capitals or a name in other case is not counted",
         {{"U-238", 0.0, "3", "KGS"}, {"U-235", 0.0, "4", "GMS"}, {"th-232", 0.0, "5", "kgs"}}, zero, zero, zero, zero, zero},
        {"below the detection limit: weight counted, activity not",
         {{"Th-232", 1.0, "2", "kgs", true}, {"U-235", 2.0, "6", "gms", true}, {"Co-60", 0.01}},
         "2.0000E+00", "4.4092E+00", "6.0000E+00", "3.7000E+02", "1.0000E+01"},
        {"each activity rounded to five digits before it is summed",
         {{"Co-60", 1.00004 / 37000}, {"Cs-137", 1.00004 / 37000}, {"Fe-55", 1.00004 / 37000}}, zero, zero, zero,
         "3.0000E+00", "8.1084E-02"},
    };
    for (const Case& c : cases) {
        manifest = ManifestBuilder();
        const Value genKey = addGenerator("Gen 01");
        addLine(genKey);
        addContainer(genKey, c.nuclides);
        const auto detail = rows(run("BarnwellForm542").page(0));
        EXPECT_EQ(detail[0].value("txtBlock11Akg"), c.sourceKg) << c.what;
        EXPECT_EQ(detail[0].value("txtBlock11Alb"), c.sourceLb) << c.what;
        EXPECT_EQ(detail[0].value("txtBlock11B"), c.snm) << c.what;
        EXPECT_EQ(detail[0].value("txtBlock11Cmbq"), c.mbq) << c.what;
        EXPECT_EQ(detail[0].value("txtBlock11Cmci"), c.mci) << c.what;
    }
}

// Nuclides and volumes of a waste description count for its own generator, or for the
// container's when it has none; a decayed container is left out.
TEST_F(Form542Test, WasteDescriptionsCountForTheirGenerator)
{
    const Value gen1 = addGenerator("Gen 01");
    const Value gen2 = addGenerator("Gen 02");
    addLine(gen1);
    addLine(gen2);
    // The generators share this one container. Its own 0.001 Ci goes to Gen 01, as does the 0.004
    // Ci of the description without a generator: 0.005 Ci or 185 MBq. Gen 02 gets only the 0.002
    // Ci of its own description, 74 MBq.
    const Value package = addContainer(gen1, {{"Co-60", 0.001}});
    const Value ownGenerator = addWasteDescription(package, {{"GenKey", gen2}, {"WasteVolumeFt3", 10.0}});
    InsertRow("tblWasteDescriptionNuclides", {{"WasteDescKey", ownGenerator}, {"NuclideName", "Cs-137"}, {"ActivityCi", 0.002}});
    const Value noGenerator = addWasteDescription(package, {{"WasteVolumeFt3", 1.23456}});
    InsertRow("tblWasteDescriptionNuclides", {{"WasteDescKey", noGenerator}, {"NuclideName", "Fe-55"}, {"ActivityCi", 0.004}});
    // If this container counted, it would add 37,000 MBq, 9 kg of source material and 100 cubic
    // feet to Gen 02, so each of the three boxes checked for that generator would show it.
    const Value decayed = addContainer(gen2, {{"U-238", 1.0, "9", "kgs"}}, {{"DecayedPackage", package}});
    addWasteDescription(decayed, {{"GenKey", gen2}, {"WasteVolumeFt3", 100.0}});

    const auto detail = rows(run("BarnwellForm542").page(0));
    EXPECT_EQ(detail[0].value("txtBlock11Cmbq"), "1.8500E+02") << "container and waste description without generator";
    EXPECT_EQ(detail[0].value("txtBlock11Dft3"), "1.2346");
    EXPECT_EQ(detail[0].value("txtBlock11Dm3"), "0.0350");
    EXPECT_EQ(detail[1].value("txtBlock11Cmbq"), "7.4000E+01") << "the decayed container left out";
    EXPECT_EQ(detail[1].value("txtBlock11Akg"), "0.0000E+00");
    EXPECT_EQ(detail[1].value("txtBlock11Dft3"), "10.0000");
    EXPECT_EQ(detail[1].value("txtBlock11Dm3"), "0.2832");
}

// Two lines of one generator that name no waste description (as Auto Fill's generator
// grouping, run twice, makes them) print the same item 11; the totals count the generator once
// for 11A to 11D and each line's own weight for 11E.
TEST_F(Form542Test, TotalsOfAllPagesCountEachGeneratorOnce)
{
    // The two generators have 37 and 74 MBq, which gives the expected 111; adding up the three
    // printed lines would give 148. Weight is the exception, 100 + 250 + 1000 = 1350, because it
    // is stored on the line and not derived from the generator's containers.
    const Value gen1 = addGenerator("Gen 01");
    const Value gen2 = addGenerator("Gen 02");
    addLine(gen1, 0, {{"Weight", 100.0}, {"MaximumPackageRadiationLevel", "25"}});
    addLine(gen1, 0, {{"Weight", 250.0}});
    addLine(gen2, 0, {{"Weight", 1000.0}});
    addContainer(gen1, {{"U-238", 0.001, "1", "kgs"}});
    addContainer(gen2, {{"Co-60", 0.002}});
    const Page& page = run("BarnwellForm542").page(0);
    const auto detail = rows(page);
    EXPECT_EQ(detail[0].value("txtBlock11Cmbq"), "3.7000E+01");
    EXPECT_EQ(detail[1].value("txtBlock11Cmbq"), "3.7000E+01");
    EXPECT_EQ(detail[0].value("txtBlock11E"), "100.0000");
    EXPECT_EQ(detail[0].value("txtBlock11F"), "2.5000E+01");
    EXPECT_EQ(detail[1].value("txtBlock11F"), "0.0000E+00");
    EXPECT_EQ(page.text("txtBlock11CmbqTotal"), "1.1100E+02");
    EXPECT_EQ(page.text("txtBlock11CmciTotal"), "3.0000E+00");
    EXPECT_EQ(page.text("txtBlock11AkgTotal"), "1.0000E+00");
    EXPECT_EQ(page.text("txtBlock11ETotal"), "1350.0000") << "every line's weight";
    // find() returns null for a control that was not printed, so this proves the box is absent and
    // not just empty. The label printed in its place is checked next.
    EXPECT_EQ(page.find("txtBlock11FTotal"), nullptr) << "the 11F total is hidden";
    EXPECT_EQ(page.text("lblBlock11FTotal"), "N/A");
}

// Auto Fill by waste description makes a line for each of the generator's two waste
// descriptions. Both lines state the generator's item 11, and the totals of all pages count it
// once: each total of Form 542 reads as the same total of Form 541, in every family. The
// activity of 399,607.4 MBq rounds to 3.9960E+05 on Form 541, so per-line rounding of
// unrounded terms would give 3.9991E+05.
TEST_F(Form542Test, LinesOfOneGeneratorByWasteDescriptionStateFormFiveFortyOnesTotals)
{
    const auto code = [](const char* name, const char* description) {
        return InsertRow("tblCodes", {{"CodeType", "WASTE CODES"}, {"CodeName", name}, {"CodeDescription", description}});
    };
    const Value generator = addGenerator("Gen 1");
    // The first container has 296 MBq, and its volume is taken from the waste description,
    // 7.77777, not from its PackageVolume of 7.5.
    const Value dryActive = addContainer(generator, {{"Co-60", 296.0 / 37000}, {"U-238", 0.0, "1.23456", "kgs"},
                                                     {"U-235", 0.0, "0.5", "gms"}},
                                         {{"PackageNumber", "C-1"}, {"PackageVolume", 7.5}});
    addWasteDescription(dryActive, {{"WasteDesc1Code", code("DAW", "Dry active waste")}, {"WasteVolumeFt3", 7.77777}});
    // 399,607.4 MBq is 10.8002 Ci, or 10.800 at five digits, which is 399,600 MBq; with the 296
    // MBq of the other container that makes 399,896, printed 3.9990E+05. Rounding the
    // megabecquerels themselves gives 399,610, and the sum of 399,906 would print 3.9991E+05.
    const Value resin = addContainer(generator, {{"Cs-137", 399607.4 / 37000}, {"Th-232", 0.0, "2.5", "kgs"},
                                                 {"Pu-239", 0.0, "<0.25", "gms"}},
                                     {{"PackageNumber", "C-2"}, {"PackageVolume", 7.5}});
    // No WasteVolumeFt3 is given; with WasteVolumeGtr85 set, the container's PackageVolume of 7.5
    // counts. The total is 7.77777 + 7.5 = 15.27777, printed 15.2778.
    addWasteDescription(resin, {{"WasteDesc1Code", code("RES", "Ion exchange resin")}, {"WasteVolumeGtr85", true}});
    clsManifest record;
    // Loaded only after the containers and waste descriptions are stored. The appended lines exist
    // in the record alone until Save, and the printout below gets nothing but the manifest key, so
    // without Save it would find no lines.
    record.Load(manifest.key());
    const auto grouping = Form542AutoFill::Grouping::WasteDescription;
    // Append returns 1 here although the record then holds two lines, so its result is not the
    // number of lines; that is checked separately.
    ASSERT_EQ(Form542AutoFill::Append(record, Form542AutoFill::Rows(manifest.key(), grouping), grouping), 1);
    ASSERT_EQ(record.Gen542().Count(), 2);
    record.Save(false);

    // Form 542's line and total boxes beside the Form 541 total each must agree with, text for text.
    struct Total {
        // The stem of the control names: "txt" is put before it for the box of a line, and "Total"
        // after that for the box of all pages.
        const char* form542;
        const char* form541;
        const char* text;
        // Boxes that are compared only for families whose type info has SiteLayout set:
        // millicuries, pounds and cubic feet.
        bool siteOnly;
    };
    const QList<Total> totals{{"Block11Cmbq", "txtAllNucActMBQ", "3.9990E+05", false},
                              {"Block11Cmci", "txtAllNucActMCI", "1.0808E+04", true},
                              {"Block11Akg", "txtSourceKG", "3.7346E+00", false},
                              {"Block11Alb", "txtSourceLB", "8.2333E+00", true},
                              {"Block11B", "txtSNM", "7.5000E-01", false},
                              {"Block11Dm3", "txtManifestVolumeM3", "0.4326", false},
                              {"Block11Dft3", "txtManifestVolumeFT3", "15.2778", true}};
    for (const QString& type : FormLayouts::kTypeOfEachFamily) {
        SCOPED_TRACE(type.toStdString());
        const ManifestTypeInfo info = GetManifestTypeInfo(type, false);
        const Document printout = FormLayouts::printForms(manifest.key(), type, true);
        // Finds a page by a control that it prints, so the test needs no page numbers, which may
        // differ between families. ASSERT macros cannot be used in a function that returns a
        // value, so a miss is recorded with ADD_FAILURE and an empty page is returned.
        const auto firstPageWith = [&printout](const char* control) {
            for (int p = 0; p < printout.pageCount(); ++p) {
                Page page = printout.page(p);
                if (page.find(QLatin1String(control)))
                    return page;
            }
            ADD_FAILURE() << "no page holds " << control;
            return Page();
        };
        const Page form541 = firstPageWith("txtAllNucActMBQ");
        const Page form542 = firstPageWith("txtBlock11CmbqTotal");
        QList<QHash<QString, QString>> lines;
        // Blank filler rows have no activity cell and are passed over, which leaves the two lines
        // of the generator.
        for (const auto& row : rows(form542))
            if (row.contains("txtBlock11Cmbq"))
                lines << row;
        ASSERT_EQ(lines.size(), 2);
        for (const Total& total : totals) {
            if (total.siteOnly && !info.SiteLayout)
                continue;
            const QString box = QStringLiteral("txt") + total.form542;
            // On NRC layouts the total under txtBlock11Dm3 is named txtBlock11DTotal, without the
            // unit; the other totals are named after their box.
            const QString totalBox = box == "txtBlock11Dm3" && info.NRCLayout ? "txtBlock11DTotal" : box + "Total";
            // The site sheets of Form 541 with a weight in tons print no source in pounds.
            if (form541.find(QLatin1String(total.form541)))
                EXPECT_EQ(form541.text(QLatin1String(total.form541)), total.text) << total.form541;
            EXPECT_EQ(form542.text(totalBox), total.text) << qPrintable(totalBox);
            for (const auto& line : lines)
                EXPECT_EQ(line.value(box), total.text) << qPrintable(box);
        }
    }
}

// A line whose generator row is missing still prints, under "N/A".
TEST_F(Form542Test, LineWithoutGenerator)
{
    const Value gone = addGenerator("Gone");
    // The row is deleted after its key was taken, so the line added next refers to a generator
    // that no longer exists. What the line itself stores, its waste code and received manifest,
    // must still print.
    ExecuteSql("DELETE FROM tblGenerators WHERE GenKey = ?", {gone});
    addLine(gone, 1, {{"WasteCode", "P"}});
    addLine(addGenerator("Gen 01", {{"GenPermitNumber", Value::null()}, {"GenContactPhone", "555-0100"},
                                    {"GenAddressLine1", "1 Plant Rd"}, {"GenCity", "Aiken"}, {"GenState", "SC"},
                                    {"GenZipCode", "29801"}}));
    const auto detail = rows(run("NRCForm542").page(0));
    EXPECT_EQ(detail[0].value("txtBlock4"), "N/A");
    EXPECT_EQ(detail[0].value("txtBlock5"), "");
    EXPECT_EQ(detail[0].value("txtBlock6"), "");
    EXPECT_EQ(detail[0].value("txtBlock9"), "P");
    EXPECT_EQ(detail[0].value("txtBlock11Cmbq"), "0.0000E+00");
    EXPECT_EQ(detail[0].value("txtBlock7m3"), "") << "no pre-processed volume";
    EXPECT_EQ(manifestCaptions(detail[0]), QStringList{"R-01 (01/15/2026)"});
    EXPECT_EQ(detail[1].value("txtBlock5"), "Gen 01\r\n555-0100") << "a Null permit left out with its line break";
    EXPECT_EQ(detail[1].value("txtBlock6"), "1 Plant Rd\r\nAiken, SC 29801");
}

TEST_F(Form542Test, HeaderFields)
{
    // GenNumber is Null on purpose: NRC then prints "NA", while Barnwell takes the same box from
    // PermitNumber and is not affected.
    manifest.header({{"GenName", "Collector Inc"}, {"GenNumber", Value::null()}, {"PermitNumber", "SC-77"},
                     {"ShippingDate", "2026-03-04"}, {"ManifestNumber", "MAN-9"}});
    // Only cubic metres are stored. The Barnwell box converts them: 2.5 x 35.31467 = 88.2867.
    addLine(addGenerator("Gen 01"), 0, {{"PreprocessedVolumeM3", 2.5}});
    const Document& nrc = run("NRCForm542");
    EXPECT_EQ(nrc.page(0).text("txtManGenName"), "Collector Inc");
    EXPECT_EQ(nrc.page(0).text("txtManGenNumber"), "NA");
    EXPECT_EQ(nrc.page(0).text("txtShippingDate"), "03/04/2026");
    EXPECT_EQ(nrc.page(0).text("txtManifestNumber"), "MAN-9");
    EXPECT_EQ(nrc.page(0).text("lblManifestTitle1"), "U.S. NUCLEAR REGULATORY COMMISSION");
    EXPECT_EQ(rows(nrc.page(0))[0].value("txtBlock7m3"), "2.5000");
    const Document& barnwell = run("BarnwellForm542");
    EXPECT_EQ(barnwell.page(0).text("txtManGenNumber"), "SC-77") << "the permit number on Barnwell";
    EXPECT_EQ(rows(barnwell.page(0))[0].value("txtBlock7ft3"), "88.2867");

    // Set up by hand because run() always passes the key of the test's manifest. A key with no
    // manifest row must still give a single page with empty header fields, not a failure.
    layout = CreateManifestFormLayout("NRCForm542");
    layout->lngManifestKey = manifest.key() + 1000;
    const Document& missing = layout->run();
    EXPECT_EQ(missing.page(0).text("txtManifestNumber"), "") << "no manifest row";
    EXPECT_EQ(missing.pageCount(), 1);
}

// Page 1 of three reads 1 of 3 and already holds the totals of all pages; the first-page
// bands print on page 1 only, the continuation bands on the later pages.
TEST_F(Form542Test, PagesAndTotalsOfAThreePageForm)
{
    // Does not use addLines because every generator also needs a container with activity.
    // Seventeen lines fill 7 + 9 + 1 rows, hence three pages.
    for (int n = 1; n <= 17; ++n) {
        const Value genKey = addGenerator(QStringLiteral("Gen %1").arg(n, 2, 10, QLatin1Char('0')));
        addLine(genKey);
        addContainer(genKey, {{"Co-60", 0.001}});
    }
    const Document& doc = run("NRCForm542");
    ASSERT_EQ(doc.pageCount(), 3);
    // The total has to be known before page 1 is complete, since that page already prints "3" and
    // the sum over all generators, 17 x 37 = 629 MBq.
    EXPECT_EQ(layout->intTotalPages, 3);
    EXPECT_EQ(doc.page(0).text("lngPageNbr1"), "1");
    EXPECT_EQ(doc.page(0).text("lngPageTotal"), "3");
    EXPECT_EQ(doc.page(0).text("txtBlock11CmbqTotal"), "6.2900E+02") << "17 generators of 37 MBq";
    for (int p = 0; p < 3; ++p) {
        const Page& page = doc.page(p);
        EXPECT_EQ(page.find("txtManifestNumber") != nullptr, p == 0) << "first-page header, page " << p + 1;
        EXPECT_EQ(page.find("txtBlock11CmbqTotal") != nullptr, p == 0) << "totals footer, page " << p + 1;
        EXPECT_EQ(page.find("txtManifestNumber2") != nullptr, p > 0) << "continuation header, page " << p + 1;
        EXPECT_EQ(page.find("lblContinuationFooterForm") != nullptr, p > 0) << "continuation footer, page " << p + 1;
        if (p > 0) {
            EXPECT_EQ(page.text("Field1"), QString::number(p + 1));
            EXPECT_EQ(page.text("Field2"), "3");
        }
    }
}

// The three forms of the manifest in the NRC layouts, as the printing wizard prints them.
Document nrcShipment(qint32 manifestKey)
{
    // Only the key, the manifest type and the three form flags are set here; all other settings of
    // the request keep their defaults.
    ManifestPrintoutRequest request;
    request.lngGetManKey = manifestKey;
    request.manifestType = QStringLiteral("NRC");
    request.form540 = request.form541 = request.form542 = true;
    Document shipment;
    BuildManifestPrintout(request, shipment);
    return shipment;
}

TEST_F(Form542Test, WholeNrcShipmentAsPdf)
{
    // The manifest number doubles as a marker: it is searched for in the PDF text of the Form 540
    // page and of both Form 542 pages.
    manifest.header({{"ManifestNumber", "MAN-2026-042"}});
    const Value dotKey = manifest.addDotLine({{"IdentificationNumber", "ID-1"}, {"DotDescription", "LSA-II"}});
    manifest.addContainer(dotKey, {{"Co-60", 0.001}});
    addLines(8);

    // Form 541 is run on its own first to learn its page count, so the checks below follow from it
    // and hold however many pages that form takes. Form 540 adds one page, and the eight lines of
    // Form 542 add two (7 + 1).
    const auto form541 = CreateManifestFormLayout("NRCForm541");
    form541->lngManifestKey = manifest.key();
    const int pages541 = form541->run().pageCount();

    const Document shipment = nrcShipment(manifest.key());
    ASSERT_EQ(shipment.pageCount(), 1 + pages541 + 2);
    EXPECT_EQ(shipment.page(0).text("txt541Pages"), QString::number(pages541));
    EXPECT_EQ(shipment.page(0).text("txt542Pages"), "2");
    // Page sizes are in twentieths of a point: 20160 x 12240 is the 1008 x 612 points that the PDF
    // is checked for further down.
    for (const Page& page : shipment.pages())
        EXPECT_TRUE(page.width == 20160 && page.height == 12240) << "legal landscape";

    TestFolder folder;
    const QString pdf = folder.filePath("shipment.pdf");
    PdfExport::write(shipment, pdf);
    // Form feeds separate the pages in the extracted text. Empty parts are skipped, so a page
    // without any text would be lost from the list and caught by the size check.
    const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), shipment.pageCount());
    EXPECT_TRUE(pages[0].contains("NRC FORM 540 (01-2020)")) << pages[0].toStdString();
    const QString form541Text = pages.mid(1, pages541).join(QLatin1Char('\f'));
    EXPECT_TRUE(pages[1].contains("NRC FORM 541")) << pages[1].toStdString();
    EXPECT_TRUE(form541Text.contains("NRC FORM 541 (01-2020)")) << form541Text.toStdString();
    EXPECT_FALSE(form541Text.contains("NRC FORM 540") || form541Text.contains("NRC FORM 542"));
    EXPECT_TRUE(pages[1 + pages541].contains("NRC FORM 542 (01-2020)")) << pages[1 + pages541].toStdString();
    EXPECT_TRUE(pages[2 + pages541].contains("NRC FORM 542A (01-2020)")) << pages[2 + pages541].toStdString();
    for (int p : {0, 1 + pages541, 2 + pages541})
        EXPECT_TRUE(pages[p].contains("MAN-2026-042")) << pages[p].toStdString();
    EXPECT_TRUE(pdfInfo(pdf).contains("1008 x 612 pts"));

    // Without Form 542 lines the shipment has no Form 542 and item 7 says so.
    ExecuteSql("DELETE FROM tbl542Generators WHERE ManifestKey = ?", {manifest.key()});
    const Document without = nrcShipment(manifest.key());
    EXPECT_EQ(without.pageCount(), 1 + pages541);
    EXPECT_EQ(without.page(0).text("txt542Pages"), "None");
}

// Records the painter commands of a page and returns their bytes, so two pages can be compared by
// what they draw without rendering pixels. Each call has its own DecodedPictures, so no decoded
// picture carries over from one page to the other.
QByteArray shipmentPageDrawing(const Page& page)
{
    QPicture picture;
    QPainter painter(&picture);
    DecodedPictures pictures;
    PageRenderer(painter, pictures).draw(page);
    // The recording must be ended before its data is read. The bytes are then copied, as the
    // picture goes away on return.
    painter.end();
    return QByteArray(picture.data(), picture.size());
}

// Used to compare saved files byte for byte. A file that cannot be opened is reported as a
// failure, but the function still returns, with empty bytes.
QByteArray shipmentFileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A shipment saved from the preview and opened again holds its pages as the file does and
// expands each when it is used: it draws, exports and saves as the printout it was saved from,
// whose pages were never packed.
TEST_F(Form542Test, OpenedShipmentDrawsExportsAndSavesAsThePrintoutSaved)
{
    manifest.header({{"ManifestNumber", "MAN-2026-042"}});
    manifest.addContainer(manifest.addDotLine({{"IdentificationNumber", "ID-1"}}), {{"Co-60", 0.001}});
    addLines(8);
    const Document shipment = nrcShipment(manifest.key());
    // Guards the test itself: if no page reached 256 operations, none would be packed in the file
    // and the comparisons below would not exercise the expanding of pages.
    qsizetype mostOperations = 0;
    for (const Page& page : shipment.pages())
        mostOperations = qMax(mostOperations, page.ops.size());
    ASSERT_GE(mostOperations, 256) << "form pages that a file keeps packed";

    TestFolder folder;
    const QString file = folder.filePath("shipment.rdf");
    ReportDocumentFile::save(shipment, file);
    const Document opened = ReportDocumentFile::open(file);
    ASSERT_EQ(opened.pageCount(), shipment.pageCount());
    // Compares what the pages draw, one by one, so a difference is reported with its page number.
    for (int p = 0; p < shipment.pageCount(); ++p)
        EXPECT_EQ(shipmentPageDrawing(opened.page(p)), shipmentPageDrawing(shipment.page(p))) << "page " << p + 1;
    EXPECT_EQ(opened.page(0).text("txt542Pages"), "2");
    EXPECT_EQ(RtfExport::toRtf(opened), RtfExport::toRtf(shipment));
    // The two PDFs are compared by their extracted text, not by their bytes.
    PdfExport::write(opened, folder.filePath("opened.pdf"));
    PdfExport::write(shipment, folder.filePath("printed.pdf"));
    EXPECT_EQ(pdfText(folder.filePath("opened.pdf")), pdfText(folder.filePath("printed.pdf")));
    // Saved again, it reads as the printout, and saves as it was read (an empty picture reads
    // back as none, so the first save may differ from the printout's in those bytes alone).
    const QString again = folder.filePath("again.rdf");
    ReportDocumentFile::save(opened, again);
    const Document reopened = ReportDocumentFile::open(again);
    EXPECT_EQ(reopened, shipment);
    const QString third = folder.filePath("third.rdf");
    ReportDocumentFile::save(reopened, third);
    EXPECT_EQ(shipmentFileBytes(third), shipmentFileBytes(again));

    // A page changed is expanded for good; the pages around it still read as saved.
    Document edited = opened;
    edited.editablePage(1).width = 12240;
    EXPECT_EQ(edited.page(1).ops, shipment.page(1).ops);
    EXPECT_EQ(edited.page(1).width, 12240);
    EXPECT_EQ(edited.page(0), shipment.page(0));
    EXPECT_EQ(opened, shipment) << "the opened document is left as read";
}

} // namespace
