// The six Form 542 site layouts: sections and named controls as the printed forms have them,
// runs of every manifest type they print, the block 11 totals, and the printed PDF.
#include "manifest_forms/ManifestFormLayout.h"
#include "manifests/ManifestTypeInfo.h"

#include "support/DataDbFixture.h"
#include "support/ManifestFormFixture.h"
#include "support/TestFolder.h"

#include "support/FormPages.h"
#include "SiteFormChecks.h"

#include <gtest/gtest.h>

using namespace ManifestFormFixture;

namespace {

// One row of the table that drives the tests here. The three ATG-style rows share geometry and the
// absence of some blocks, so most expectations branch on atgGeometry and few on the layout name.
struct SiteForm542Sheet {
    const char* layout;
    bool atgGeometry;      // no blocks 6A, 11E, 11F; wide blocks 6 and 8
    // The text in both title labels before a run. A run for a given type is checked against the
    // catalogue's title instead.
    const char* storedTitle;
    // Fills both footers: "04-03" must read "FORM 542 (04-03)" on the first sheet and "FORM 542A
    // (04-03)" on the continuation.
    const char* revision;
    // Empty where the sheet has no block 11E. The value also selects the expected figures: a line
    // of 2000.0 prints as 1.0000 under "(tons)" and as 2000.0000 under "(lbs)".
    const char* weightUnit;  // the caption under "E. WEIGHT"
};

const QList<SiteForm542Sheet> kSiteForm542Sheets{
    {"EnvirocareForm542", false, "Envirocare of Utah, Inc.", "04-03", "(tons)"},
    {"EnergySolutionsForm542", false, "EnergySolutions, LLC", "03-06", "(tons)"},
    {"WCSForm542", false, "Waste Control Specialists", "03-06", "(lbs)"},
    {"ATGForm542", true, "Allied Technology Group", "10-96", ""},
    {"GTSForm542", true, "GTS DURATEK", "10-96", ""},
    {"RACEForm542", true, "Radiological Assistance, Consulting, and Engineering, LLC", "10-96", ""}};

// A named control as the printed form has it.
struct Form542Control {
    // The control is searched for in this section alone, so one that moved to another section
    // fails even if its rectangle is unchanged.
    QString section;
    // In units of 1/20 point, relative to the section: a page 20160 wide comes out 1008 points
    // wide in the PDF.
    QRect rect;
    double pointSize;
    bool bold;
    QString dataField;
    // The defaults describe a plain control, so the table names summary settings just for page
    // counters and totals.
    ReportControl::SummaryType summary = ReportControl::SummaryType::None;
    bool running = false;
    QString format;
    QString distinctField;
};

// Builds the expected controls of one sheet, keyed by control name. The fixed table comes first,
// then the repeated labels, the block 11 boxes with their totals, and block 6A. A control left out
// of the map is not checked by the loop that reads it, so absence needs a check of its own.
QMap<QString, Form542Control> form542Controls(const SiteForm542Sheet& sheet)
{
    using S = ReportControl::SummaryType;
    const QString layout = QLatin1String(sheet.layout);
    const bool atg = sheet.atgGeometry;
    // Decides the place of the shipping date alone: GTS and RACE have it further left and lower,
    // at 7470, 2430 instead of 9810, 2250.
    const bool gtsOrRace = layout == "GTSForm542" || layout == "RACEForm542";
    // RACE starts both titles 540 units further left and makes them 540 wider, so the right edge
    // stays put: 10260 + 4950 and 10800 + 4410 both give 15210.
    const bool race = layout == "RACEForm542";
    const QString pnh = "PageNumHeader", mkh = "ManifestKeyHeader", detail = "Detail", pnf = "PageNumFooter";
    // Page counters come in pairs: the running PageCount is the current page, the other one the
    // number of pages. Conditions on the layout name mark where a sheet departs from its own
    // group. For example, txtManifestNumber is 6 point on ATG and GTS, but 8 point on RACE as on
    // the three other sheets.
    QMap<QString, Form542Control> t{
        {"lblManifestTitle2", {pnh, race ? QRect(10260, 90, 4950, 270) : QRect(10800, 90, 4410, 270), 8, true, {}}},
        {"txtManifestNumber2",
         {pnh, QRect(15480, 270, layout == "ATGForm542" || race ? 3060 : 2340, 180), 6, true, "datManifestNumber"}},
        {"Field1", {pnh, QRect(16020, 720, 270, layout == "ATGForm542" ? 270 : 180), layout == "ATGForm542" ? 8.0 : 6.0,
                    layout == "ATGForm542", {}, S::PageCount, true}},
        {"Field2", {pnh, QRect(16830, 720, 360, layout == "ATGForm542" ? 270 : 180), layout == "ATGForm542" ? 8.0 : 6.0,
                    layout == "ATGForm542", {}, S::PageCount}},
        {"lblManifestTitle1", {mkh, race ? QRect(2250, 540, 4950, 270) : QRect(2790, 540, 4410, 270), 8, true, {}}},
        {"txtManGenName", {mkh, QRect(7470, 1260, 4590, 140), 6, true, "datManGenName"}},
        {"txtManGenNumber", {mkh, QRect(7470, 1890, 4590, 180), 6, true, "datManGenNumber"}},
        {"txtShippingDate", {mkh, gtsOrRace ? QRect(7470, 2430, 2250, 180) : QRect(9810, 2250, 2250, 180), 6, true,
                             "datShippingDate"}},
        {"txtManifestNumber", {mkh, QRect(15750, 990, 2340, atg && !race ? 180 : 270), atg && !race ? 6.0 : 8.0, true,
                               "datManifestNumber"}},
        {"lngPageNbr1", {mkh, QRect(16380, 2250, 270, 270), 8, true, {}, S::PageCount, true}},
        {"lngPageTotal", {mkh, QRect(17190, 2250, 360, 270), 8, true, {}, S::PageCount}},
        {"txtBlock4", {detail, QRect(90, 90, 990, 690), 6, true, "datBlock4"}},
        {"txtBlock5", {detail, QRect(1260, 90, 2070, 690), 6, true, "datBlock5"}},
        {"txtBlock6", {detail, QRect(3510, 90, atg ? 2790 : 1440, 690), 6, true, "datBlock6"}},
        {"txtBlock7m3", {detail, QRect(6390, 90, 810, 690), 6, true, "datBlock7m3"}},
        {"txtBlock7ft3", {detail, QRect(7290, 90, 720, 690), 6, true, "datBlock7ft3"}},
        {"txtBlock9", {detail, QRect(atg ? 11250 : 9630, 90, 900, 690), 6, true, "datBlock9"}},
        {"txtBlock10", {detail, QRect(atg ? 12330 : 10710, 90, 810, 690), 6, true, "datBlock10"}},
    };
    // Five unbound labels stacked without gaps, 150 units each: the first starts at 90, the fifth
    // at 690 and ends at 840, inside the Detail height of 885.
    for (int n = 1; n <= 5; ++n)
        t.insert(QStringLiteral("lblManifest%1").arg(n),
                 {detail, QRect(8100, 90 + 150 * (n - 1), atg ? 3060 : 1440, 150), 6, true, {}});
    // One column of block 11, which yields two controls: the box in the Detail section and its
    // total in the page footer.
    struct Block11 {
        const char* box;
        const char* field;
        // The plain and the ATG positions stand side by side, and atgGeometry picks one of them.
        // Totals have their own positions, though in these rows they equal those of the boxes
        // above.
        int left, atgLeft, width, totalLeft, atgTotalLeft;
        const char* format;
    };
    // On the ATG sheets the columns up to 11C sit 1620 units further right and the two of 11D
    // 1710, which makes room for the wider blocks 6 and 8.
    QList<Block11> block11{{"txtBlock11Akg", "datBlock11Akg", 11610, 13230, 720, 11610, 13230, "0.0000E+00"},
                           {"txtBlock11Alb", "datBlock11Alb", 12330, 13950, 720, 12330, 13950, "0.0000E+00"},
                           {"txtBlock11B", "datBlock11B", 13050, 14670, 720, 13050, 14670, "0.0000E+00"},
                           {"txtBlock11Cmbq", "datBlock11Cmbq", 13770, 15390, 720, 13770, 15390, "0.0000E+00"},
                           {"txtBlock11Cmci", "datBlock11Cmci", 14490, 16110, 720, 14490, 16110, "0.0000E+00"},
                           {"txtBlock11Dm3", "datBlock11Dm3", 15210, 16920, 810, 15210, 16920, "0.0000"},
                           {"txtBlock11Dft3", "datBlock11Dft3", 16110, 17820, 810, 16110, 17820, "0.0000"}};
    // Added for the other sheets alone, so the zeros given as ATG positions are not used.
    if (!atg)
        block11 << Block11{"txtBlock11E", "datBlock11E", 17010, 0, 720, 17010, 0, "0.0000"}
                << Block11{"txtBlock11F", "datBlock11F", 17730, 0, 900, 17730, 0, "0.0000E+00"};
    for (const Block11& b : block11) {
        // The engine formats 11F itself; the other sums come exact and each box rounds them.
        const QLatin1String box(b.box);
        // An empty format on a plain box means that its output format is not compared, so nothing
        // is claimed here about the format of 11F.
        t.insert(box, {detail, QRect(atg ? b.atgLeft : b.left, 90, b.width, 180), 5.5, true, b.field, S::None, false,
                       box == "txtBlock11F" ? QString() : QString::fromLatin1(b.format)});
        // The weight of 11E counts every line; the rest each generator once.
        const char* distinct = box == "txtBlock11E" ? "datF542GenKey" : "datGenKey";
        // The total takes the name of its box plus "Total" and the same data field. The distinct
        // field sets what counts once: with datGenKey, two lines of one generator add a single
        // amount.
        t.insert(box + "Total", {pnf, QRect(atg ? b.atgTotalLeft : b.totalLeft, 90, b.width, 180), 5.5, true, b.field,
                                 S::GrandTotal, false, b.format, distinct});
    }
    // The ATG sheets have no room for 6A: their block 6 runs from 3510 to 6300, across the 5040 to
    // 6210 that 6A takes here.
    if (!atg)
        t.insert("txtBlock6a", {detail, QRect(5040, 90, 1170, 690), 6, true, "datBlock6a"});
    return t;
}

// Reads the layouts as created, without running them, so texts and visibility are the stored ones.
// The tests of SiteForm542Run cover what a run changes.
TEST(SiteForm542Layouts, SectionsAndNamedControlsAsTheFormHasThem)
{
    SharedConnectionFixture database;
    using SK = Section::Kind;
    for (const SiteForm542Sheet& sheet : kSiteForm542Sheets) {
        SCOPED_TRACE(sheet.layout);
        const auto layout = CreateManifestFormLayout(QLatin1String(sheet.layout));
        // Fits between the side margins of the landscape page with 15 units to spare: 20160 - 2 *
        // 720 = 18720.
        EXPECT_EQ(layout->printWidth(), 18705);
        EXPECT_TRUE(layout->fixedPageBreaks());
        // The heights bear on the page break. ManifestKeyHeader, seven Detail rows and both group
        // footers add up to 3690 + 7 * 885 + 150 + 990 = 11025, within the 11088 units between the
        // margins; an eighth row would make 11910. Changing a height here can therefore upset the
        // tests that expect seven lines on page 1.
        SiteFormChecks::expectSections(*layout, {{"PageHeader", SK::PageHeader, 0, ""},
                                                 {"PageNumHeader", SK::GroupHeader, 2070, "PageNum"},
                                                 {"ManifestKeyHeader", SK::GroupHeader, 3690, "datManifestKey"},
                                                 {"Detail", SK::Detail, 885, ""},
                                                 {"ManifestKeyFooter", SK::GroupFooter, 150, ""},
                                                 {"PageNumFooter", SK::GroupFooter, 990, ""},
                                                 {"PageFooter", SK::PageFooter, 0, ""}});

        const auto expected = form542Controls(sheet);
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            const std::string name = it.key().toStdString();
            const Form542Control& want = it.value();
            const ReportControl* control = layout->section(want.section).findControl(it.key());
            // Ends the test at once, later sheets included, because the lines below dereference
            // the control.
            ASSERT_NE(control, nullptr) << name << " in " << want.section.toStdString();
            EXPECT_EQ(control->rect(), want.rect) << name;
            EXPECT_EQ(control->font().family, "Arial") << name;
            EXPECT_EQ(control->font().pointSize, want.pointSize) << name;
            EXPECT_EQ(control->font().bold, want.bold) << name;
            EXPECT_EQ(control->dataField(), want.dataField) << name;
            EXPECT_EQ(control->summaryType(), want.summary) << name;
            EXPECT_EQ(control->summaryRunning(), want.running) << name;
            // A grand total has its format compared even if the expected one is empty; a plain
            // control is compared just when the table gives a format.
            if (want.summary == ReportControl::SummaryType::GrandTotal || !want.format.isEmpty())
                EXPECT_EQ(control->outputFormat(), want.format) << name;
            if (want.summary == ReportControl::SummaryType::GrandTotal)
                EXPECT_EQ(control->summaryDistinctField(), want.distinctField) << name;
        }
        // The loop above sees expected controls only and would not notice a surplus one. Comparing
        // presence with the geometry in both directions also proves that the ATG sheets lack these
        // six.
        const QStringList siteBlocks{"txtBlock6a", "txtBlock11E", "txtBlock11F", "txtBlock11ETotal", "txtBlock11FTotal",
                                     "lblBlock11FTotal"};
        for (const QString& name : siteBlocks)
            EXPECT_EQ(layout->findControl(name) != nullptr, !sheet.atgGeometry) << name.toStdString();
        if (!sheet.atgGeometry) {
            // The maximum radiation total exists but is hidden, and the "N/A" label starts at the
            // same corner, 17730, 90.
            EXPECT_FALSE(layout->control("txtBlock11FTotal").isVisible());
            const ReportControl& notApplicable = layout->control("lblBlock11FTotal");
            EXPECT_EQ(notApplicable.text(), "N/A");
            EXPECT_EQ(notApplicable.rect(), QRect(17730, 90, 810, 180));
        }
        const ReportControl& totals = layout->control("lblTotals");
        EXPECT_EQ(totals.text(), "TOTALS OF ALL PAGES (FORMS 542 AND 542A)");
        // The caption ends before the first total on either geometry: 8190 + 4860 = 13050 against
        // 13230, and 6300 + 4860 = 11160 against 11610.
        EXPECT_EQ(totals.rect(), QRect(sheet.atgGeometry ? 8190 : 6300, 90, 4860, 360));
        EXPECT_EQ(totals.font().pointSize, 10);

        EXPECT_EQ(layout->control("lblManifestTitle1").text(), sheet.storedTitle);
        EXPECT_EQ(layout->control("lblManifestTitle2").text(), sheet.storedTitle);
        EXPECT_EQ(layout->control("lblFooterFormNumber").text(), QStringLiteral("FORM 542 (%1)").arg(sheet.revision));
        EXPECT_EQ(layout->control("lblContinuationFooterForm").text(), QStringLiteral("FORM 542A (%1)").arg(sheet.revision));
        for (const char* unit : {"lblHead11EUnit", "lblHead11EUnit2"}) {
            // A missing caption reads as an empty string, which is what the ATG rows expect, so
            // one comparison covers both absence and wording.
            const ReportControl* caption = layout->findControl(QLatin1String(unit));
            EXPECT_EQ(caption ? caption->text() : QString(), sheet.weightUnit) << unit;
        }
        // Block 5 names the permit number and block 8 runs in one wide column on the ATG sheet.
        EXPECT_EQ(layout->control("lblHead5").text().contains("PERMIT NUMBER (IF APPLICABLE)"), sheet.atgGeometry);
        // The line breaks are part of the stored text: five lines for the wide column, eight for
        // the narrow one.
        EXPECT_EQ(layout->control("lblHead8").text(),
                  sheet.atgGeometry ? "8.\nMANIFEST NUMBER(S) UNDER\nWHICH WASTE (OR MATERIAL)\nRECEIVED AND DATE\nOF RECEIPT"
                                    : "8.\nMANIFEST\nNUMBER(S)\nUNDER WHICH\nWASTE (OR\nMATERIAL)\nRECEIVED AND\nDATE OF RECEIPT");
    }
}

// Gives each test its own manifest and the means to fill, run and read it. Rows must be inserted
// before run, since a run prints the manifest as it then stands.
class SiteForm542Run : public ::testing::Test
{
protected:
    // Returns the key that addLine and the package rows take as GenKey. The number derives from
    // the name, so "Gen 1" gets "ID Gen 1".
    Value addGenerator(const QString& name)
    {
        return manifest.addGenerator({{"GenName", name}, {"GenNumber", "ID " + name}});
    }

    // Adds one Form 542 line. Several lines may share a generator, which is how the totals test
    // tells a count by line from a count by generator.
    Value addLine(const Value& genKey, const Columns& columns = {})
    {
        return InsertRow("tbl542Generators", Columns{{"ManifestKey", manifest.key()}, {"GenKey", genKey}} + columns);
    }

    // Eight lines of their own generators, without received manifests: seven on page 1.
    void addEightLines()
    {
        // Equal weights keep the totals easy to follow: 8 * 2000 = 16000 pounds, or 8 tons.
        for (int n = 1; n <= 8; ++n)
            addLine(addGenerator(QStringLiteral("Gen %1").arg(n)), {{"Weight", 2000.0}});
    }

    // Each call replaces the fixture's layout, so read the returned document before the next run.
    // An empty manType leaves the type to the layout.
    const Document& run(const QString& layoutName, const Value& manType = Value())
    {
        return SiteFormChecks::runLayout(layout, layoutName, manifest.key(), manType);
    }

    // Gives the texts of each printed line by control name. The 885 is the Detail height, so it
    // has to change together with that section.
    static QList<QHash<QString, QString>> rows(const Page& page)
    {
        return FormPages::detailRows(page, QStringLiteral("linDetailBottom"), 885);
    }

    // Members are built in this order and destroyed in reverse: the connection exists before the
    // manifest is added, and the layout goes before both.
    SharedConnectionFixture database;
    ManifestBuilder manifest{QStringLiteral("SITE-542-8")};
    std::unique_ptr<ManifestFormLayout> layout;
};

// The Form 542 engine's margins.
const QRect kForm542Inside(720, 576, 20160 - 2 * 720, 12240 - 2 * 576);

// Eight lines: seven on page 1, the eighth on page 2, with the site's weight unit and "N/A"
// in place of the maximum radiation total.
TEST_F(SiteForm542Run, TwoPagesOfEightLinesWithTheSiteWeight)
{
    addEightLines();
    for (const SiteForm542Sheet& sheet : kSiteForm542Sheets) {
        SCOPED_TRACE(sheet.layout);
        const Document& doc = run(QLatin1String(sheet.layout));
        // Must stop here on failure, since page(1) is read below.
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_EQ(layout->intTotalPages, 2);
        const Page& first = doc.page(0);
        const Page& second = doc.page(1);
        // The two sheets use different controls for the page numbers: lngPageTotal from
        // ManifestKeyHeader on page 1, Field1 and Field2 from PageNumHeader on page 2.
        EXPECT_EQ(first.text("lngPageTotal"), "2");
        EXPECT_EQ(second.text("Field1"), "2");
        EXPECT_EQ(second.text("Field2"), "2");
        EXPECT_EQ(second.text("txtManifestNumber2"), "SITE-542-8");
        EXPECT_EQ(rows(first).size(), 7);
        // value(0) gives an empty row if page 2 has no lines, so the check fails without an index
        // out of range.
        EXPECT_TRUE(rows(second).value(0).value("txtBlock5").startsWith("Gen 8"));
        if (sheet.atgGeometry) {
            EXPECT_EQ(first.find("lblBlock11FTotal"), nullptr);
        } else {
            const bool tons = QLatin1String(sheet.weightUnit) == "(tons)";
            EXPECT_EQ(rows(first).value(0).value("txtBlock11E"), tons ? "1.0000" : "2000.0000");
            // Page 1 holds seven lines, yet its total covers all eight: 8 * 1.0000 tons or 8 *
            // 2000 pounds. A total of the page alone would give 7.0000 or 14000.0000.
            EXPECT_EQ(first.text("txtBlock11ETotal"), tons ? "8.0000" : "16000.0000");
            EXPECT_EQ(first.text("lblBlock11FTotal"), "N/A");
            // The hidden total must leave no drawing operation, or it would print over the "N/A".
            EXPECT_EQ(first.find("txtBlock11FTotal"), nullptr);
            EXPECT_EQ(first.text("lblHead11EUnit"), sheet.weightUnit);
            EXPECT_EQ(second.text("lblHead11EUnit2"), sheet.weightUnit);
        }
        SiteFormChecks::expectInsideMargins(doc, kForm542Inside, sheet.layout);
    }
}

// Two lines of one generator that name no waste description: 11E adds both lines' weights,
// 11A to 11D count the generator once.
TEST_F(SiteForm542Run, WeightTotalCountsEveryLineTheRestEachGeneratorOnce)
{
    const Value gen = addGenerator("Gen 1");
    addLine(gen, {{"Weight", 2000.0}});
    addLine(gen, {{"Weight", 1000.0}});
    const Value package = InsertRow("tblWastePackages", {{"ManifestKey", manifest.key()}, {"GenKey", gen}});
    // One kilogram and 0.001 Ci, which is 1 mCi or 37 MBq. These are the expected totals; adding
    // them once per line would double them to 2 kg, 74 MBq and 2 mCi.
    InsertRow("tblPackageNuclides", {{"PackageKey", package}, {"NuclideName", "U-238"}, {"ActivityCi", 0.001},
                                     {"Weight", "1"}, {"WeightUnit", "kgs"}});
    // One layout of each geometry, as their totals are separate controls at different positions.
    for (const char* layoutName : {"WCSForm542", "GTSForm542"}) {
        SCOPED_TRACE(layoutName);
        const Page& page = run(QLatin1String(layoutName)).page(0);
        EXPECT_EQ(page.text("txtBlock11AkgTotal"), "1.0000E+00");
        EXPECT_EQ(page.text("txtBlock11CmbqTotal"), "3.7000E+01");
        EXPECT_EQ(page.text("txtBlock11CmciTotal"), "1.0000E+00");
        // 2000 + 1000 pounds, so both lines count although they share a generator. GTSForm542 has
        // no 11E to compare.
        if (QLatin1String(layoutName) == "WCSForm542")
            EXPECT_EQ(page.text("txtBlock11ETotal"), "3000.0000");
    }
}

// Every manifest type that prints on these layouts runs without a missing control, under
// the catalogue's title.
TEST_F(SiteForm542Run, EveryTypeOfTheseLayoutsRuns)
{
    // Eight lines are needed for the second page, which expectTypesRun demands and the title check
    // reads.
    addEightLines();
    // Eight types on six layouts: GTSForm542 and RACEForm542 each serve two types, so their titles
    // must follow the type and not the layout.
    const QList<std::pair<const char*, const char*>> matrix{
        {"Envirocare", "EnvirocareForm542"}, {"EnergySolutions", "EnergySolutionsForm542"}, {"WCS", "WCSForm542"},
        {"ATG", "ATGForm542"},           {"EnergySolutions TN", "GTSForm542"},        {"Duratek", "GTSForm542"},
        {"RACE", "RACEForm542"},          {"UniTech - ORSC", "RACEForm542"}};
    // The spelled-out return type of the first lambda matters: with a deduced one it would return
    // a copy, while expectTypesRun keeps the address of the document.
    SiteFormChecks::expectTypesRun(
        matrix, [this](const QString& layoutName, const QString& type) -> const Document& { return run(layoutName, type); },
        [](const ManifestTypeInfo& info, const Document& doc) {
            EXPECT_EQ(doc.page(0).text("lblManifestTitle1"), info.ManifestTitle);
            EXPECT_EQ(doc.page(1).text("lblManifestTitle2"), info.ManifestTitle);
        });
}

// Checks the text of the written file, which the tests on drawing operations do not reach.
TEST_F(SiteForm542Run, PrintedPdfOfEverySiteLayout)
{
    addEightLines();
    TestFolder folder;
    for (const SiteForm542Sheet& sheet : kSiteForm542Sheets) {
        SCOPED_TRACE(sheet.layout);
        const QStringList pages = SiteFormChecks::printedPages(
            run(QLatin1String(sheet.layout)), folder.filePath(QStringLiteral("%1.pdf").arg(sheet.layout)), 2);
        // printedPages reports a wrong count without ending the test, so this has to stop it
        // before pages[1] is read.
        ASSERT_EQ(pages.size(), 2);
        // Page 1 must show the 542 footer and the seventh generator, page 2 the 542A footer and
        // the eighth. "FORM 542 (" does not occur within "FORM 542A (", so the first sheet's
        // footer cannot be matched by the continuation's.
        QStringList first{QStringLiteral("FORM 542 (%1)").arg(sheet.revision), "MANIFEST INDEX AND REGIONAL COMPACT TABULATION",
                          "WASTE COLLECTOR/PROCESSOR", "SHIPPER USE ONLY", "TOTALS OF ALL PAGES (FORMS 542 AND 542A)",
                          "AS PROCESSED/COLLECTED TOTAL", "(mCi)", "(ft3)", "Gen 7"};
        QStringList second{QStringLiteral("FORM 542A (%1)").arg(sheet.revision),
                           "MANIFEST INDEX AND REGIONAL COMPACT TABULATION (CONTINUATION)", "Gen 8"};
        if (!sheet.atgGeometry) {
            first << sheet.weightUnit << "N/A" << "(NOMENCLATURE)";
            second << sheet.weightUnit;
        }
        for (const QString& text : first)
            EXPECT_TRUE(pages[0].contains(text)) << text.toStdString() << "\n" << pages[0].toStdString();
        for (const QString& text : second)
            EXPECT_TRUE(pages[1].contains(text)) << text.toStdString() << "\n" << pages[1].toStdString();
        // The loops above prove presence only; these two lines also prove that the ATG sheets
        // print neither a weight unit nor the "(NOMENCLATURE)" caption.
        EXPECT_EQ(pages[0].contains("(tons)") || pages[0].contains("(lbs)"), !sheet.atgGeometry);
        EXPECT_EQ(pages[0].contains("(NOMENCLATURE)"), !sheet.atgGeometry);
    }
}

} // namespace
