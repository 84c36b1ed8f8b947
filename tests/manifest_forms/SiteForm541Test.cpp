// The five Form 541 site layouts: sections and named controls as the printed forms have them,
// runs of every manifest type they print, weights in the site's unit, and the printed PDF.
#include "Form541PageFixture.h"
#include "SiteFormChecks.h"

#include "manifests/ManifestTypeInfo.h"

#include "support/TestFolder.h"

#include <QRegularExpression>

using namespace ManifestFormFixture;

namespace {

// Holds the Form 541 reports to one table of sheets, from which the expected control names,
// section heights, units and weights are worked out. The design tests create a layout and read it
// without running it. The run tests fill a manifest with equal containers of one row each, run it
// on a layout, and read the pages, the fixture's rows and its layout member after that run.
// Geometry and weight unit vary independently, so a change to one sheet must be checked against
// both flags.
struct SiteForm541Sheet {
    const char* layout;
    bool envirocareGeometry;  // concentration column; otherwise the ATG sheet
    // Decides the ending of the weight boxes' names, TON or LB, as well as the printed figure: a
    // container of 2000 lb shows 1.0000 or 2000.0000.
    bool tons;
    // What the layout shows before a run. The engine puts the title of the manifest type in its
    // place.
    const char* storedTitle;
    const char* revision;
    const char* note1A;  // the heading of Note 1A and of Note 2A
    const char* note2A;
};

// WCS is the mixed case: it has the concentration column of the Envirocare geometry but weighs in
// pounds. Don't derive one flag from the other.
const QList<SiteForm541Sheet> kSiteForm541Sheets{
    {"EnvirocareForm541", true, true, "Envirocare of Utah, Inc.", "04-03",
     "Note 1A:  Bulk Packaging Description Codes. (Choose one code as may be applicable.)",
     "NOTE 2A:  Specific Waste Descriptions  (Choose all applicable codes.)"},
    {"EnergySolutionsForm541", true, true, "EnergySolutions, LLC", "03-06",
     "Note 1A:  Bulk Packaging Description Codes. (Choose one code as may be applicable.)",
     "NOTE 2A:  Specific Waste Descriptions  (Choose all applicable codes.)"},
    {"WCSForm541", true, false, "Waste Control Specialists", "03-06",
     "Note 1A:  Bulk Packaging Description Codes. (Choose one code as may be applicable.)",
     "NOTE 2A:  Specific Waste Descriptions  (Choose all applicable codes.)"},
    {"GTSForm541", false, false, "GTS DURATEK", "10-96", "Note 1A:  Process Requested", "NOTE 2A:  Burial/Disposition Site"},
    {"RACEForm541", false, false, "Radiological Assistance, Consulting, and Engineering, LLC.", "10-96",
     "Note 1A:  Process Requested", "NOTE 2A:  End Disposition"}};

// The controls the engine fills by name, with the section that must hold them.
QMap<QString, QString> form541NamedControls(const SiteForm541Sheet& sheet)
{
    // Maps a control's name to its section, so the test can tell a missing control from one placed
    // where the engine's section doesn't hold it.
    QMap<QString, QString> t;
    for (const char* name : {"lblManifestTitle2", "lblManifestNumber2", "Field1", "Field2"})
        t.insert(QLatin1String(name), "PageNumHeader");
    const QString unit = sheet.tons ? "TON" : "LB";
    QStringList header{"lblManifestTitle1", "lblManifestNumber1", "lngPageNbr1", "lngPageTotal", "lblShipperName",
                       "lblShipperIdNumber", "lblNbrOfPkgs", "txtManifestVolumeM3", "txtManifestVolumeFT3",
                       "txtManifestWeightKG", "txtManifestWeight" + unit, "txtSourceKG", "txtSource" + unit,
                       "txtSNM", "txtAllNucActMBQ", "txtAllNucActMCI"};
    // Gives a weight and a count for each stem, such as txtU233Weight and txtU233Count.
    for (const char* stem : {"U233", "U235", "Pu"})
        header << QStringLiteral("txt%1Weight").arg(stem) << QStringLiteral("txt%1Count").arg(stem);
    // Four nuclides, activity or LLD, and two units make sixteen names, for example txtC14LLDMCI.
    for (const char* stem : {"H3", "C14", "Tc99", "I129"})
        for (const char* kind : {"Act", "LLD"})
            for (const char* u : {"MBQ", "MCI"})
                header << QStringLiteral("txt%1%2%3").arg(stem, kind, u);
    for (const QString& name : header)
        t.insert(name, "ManifestKeyHeader");
    QStringList detail{"txtPkgId", "txtContDesc", "txtPkgVolumeM3", "txtPkgVolumeFT3", "txtPkgWeightKG",
                       "txtPkgWeight" + unit, "txtRadLevelAtSurfaceSV", "txtRadLevelAtSurfaceREM",
                       "txtSurfaceContaminationMBQ", "txtSurfaceContaminationDPM", "txtBetaGammaMBQ", "txtBetaGammaDPM",
                       "txtWasteDesc", "txtWasteVolumeM3", "txtWasteVolumeFT3", "txtMedia", "txtChemDesc",
                       "txtChelAgentPerc", "txtFormClass"};
    QStringList lineLabels{"lblNucName", "lblWeight", "lblActivityMBQ", "lblActivityMCI"};
    // The fifth label of a nuclide line exists just where there is a concentration column.
    if (sheet.envirocareGeometry)
        lineLabels << "lblConcentration";
    // Five lines with four labels give 20 names, or 25 with the concentration, running from
    // lblNucName1 to the fifth line.
    for (int n = 1; n <= 5; ++n)
        for (const QString& label : lineLabels)
            detail << label + QString::number(n);
    // Adds nine rules, three for each number: lineSub1, lineTtl1a and lineTtl1b, then the same for
    // 2 and 3.
    for (int n = 1; n <= 3; ++n)
        detail << QStringLiteral("lineSub%1").arg(n) << QStringLiteral("lineTtl%1a").arg(n)
               << QStringLiteral("lineTtl%1b").arg(n);
    for (const QString& name : detail)
        t.insert(name, "Detail");
    return t;
}

// The data field of a header total: the box's name with "dat" in place of "txt" (the
// manifest's volume and weight add the containers').
QString totalField(const QString& box)
{
    // txtManifestWeightKG loses its first three letters, "Manifest" becomes "Pkg", and the result
    // is datPkgWeightKG. A name without "Manifest" just changes its prefix, so txtSNM gives
    // datSNM.
    return QStringLiteral("dat") + QString(box.mid(3)).replace(QLatin1String("Manifest"), QLatin1String("Pkg"));
}

TEST(SiteForm541Layouts, SectionsAndNamedControlsAsTheFormHasThem)
{
    SharedConnectionFixture database;
    using SK = Section::Kind;
    for (const SiteForm541Sheet& sheet : kSiteForm541Sheets) {
        SCOPED_TRACE(sheet.layout);
        const auto layout = CreateManifestFormLayout(QLatin1String(sheet.layout));
        EXPECT_EQ(layout->printWidth(), 18750);
        const bool env = sheet.envirocareGeometry;
        // The heights go by geometry and not by site, so the three Envirocare-type sheets must
        // agree with each other, as must GTS and RACE.
        SiteFormChecks::expectSections(*layout, {{"PageHeader", SK::PageHeader, 0, ""},
                                                 {"PageNumHeader", SK::GroupHeader, env ? 2445 : 2700, "PageNum"},
                                                 {"ManifestKeyHeader", SK::GroupHeader, env ? 3690 : 3870, "datManifestKey"},
                                                 {"Detail", SK::Detail, env ? 840 : 780, ""},
                                                 {"ManifestKeyFooter", SK::GroupFooter, env ? 180 : 270, ""},
                                                 {"PageNumFooter", SK::GroupFooter, env ? 2190 : 2250, ""},
                                                 {"PageFooter", SK::PageFooter, 0, ""}});

        const auto named = form541NamedControls(sheet);
        for (auto it = named.begin(); it != named.end(); ++it)
            EXPECT_NE(layout->section(it.value()).findControl(it.key()), nullptr)
                << it.key().toStdString() << " in " << it.value().toStdString();
        // The other weight unit's boxes and the other geometry's column stay out.
        const QString unit = sheet.tons ? "TON" : "LB";
        const QString otherUnit = sheet.tons ? "LB" : "TON";
        // A leftover box of the other unit would stay on the form without being expected by the
        // table, so its absence is checked for the manifest, source and package weights.
        for (const QString& name : {"txtManifestWeight" + otherUnit, "txtSource" + otherUnit, "txtPkgWeight" + otherUnit})
            EXPECT_EQ(layout->findControl(name), nullptr) << name.toStdString();
        EXPECT_EQ(layout->findControl("lblConcentration1") != nullptr, env);

        // Every header total adds each container once.
        for (const auto& control : layout->section("ManifestKeyHeader").controls()) {
            const ReportControl& box = *control;
            const QString& name = box.name();
            // Skips labels, lines and the page boxes. lngPageNbr1 and lngPageTotal count pages
            // instead of adding containers and are checked further down.
            if (box.kind() != ReportControl::Kind::TextBox || !name.startsWith("txt"))
                continue;
            EXPECT_EQ(box.summaryType(), ReportControl::SummaryType::GrandTotal) << name.toStdString();
            // The report has a row for each waste line, so a plain sum would repeat a container's
            // figures. With this key a container of 2000 lb spread over three rows adds 2000 and
            // not 6000.
            EXPECT_EQ(box.summaryDistinctField(), "datPackageKey") << name.toStdString();
            EXPECT_EQ(box.dataField(), totalField(name)) << name.toStdString();
        }
        // These amounts are shown with an exponent, so that 12.5 reads 1.2500E+01 and very small
        // masses don't round to zero.
        for (const QString& snm : QStringList{"txtU233Weight", "txtU235Weight", "txtPuWeight", "txtSNM", "txtSourceKG", "txtSource" + unit})
            EXPECT_EQ(layout->control(snm).outputFormat(), "0.0000E+00") << snm.toStdString();
        // Running makes the count the number of the current page. The pair below has the same
        // summary without it and gives the total.
        for (const char* page : {"lngPageNbr1", "Field1"}) {
            EXPECT_EQ(layout->control(QLatin1String(page)).summaryType(), ReportControl::SummaryType::PageCount);
            EXPECT_TRUE(layout->control(QLatin1String(page)).summaryRunning()) << page;
        }
        for (const char* total : {"lngPageTotal", "Field2"}) {
            EXPECT_EQ(layout->control(QLatin1String(total)).summaryType(), ReportControl::SummaryType::PageCount);
            EXPECT_FALSE(layout->control(QLatin1String(total)).summaryRunning()) << total;
        }

        EXPECT_EQ(layout->control("lblManifestTitle1").text(), sheet.storedTitle);
        EXPECT_EQ(layout->control("lblManifestTitle2").text(), sheet.storedTitle);
        EXPECT_EQ(layout->control("lblFooterFormNumber").text(), QStringLiteral("FORM 541 (%1)").arg(sheet.revision));
        EXPECT_EQ(layout->control("lblContinuationFooterForm").text(), QStringLiteral("FORM 541A (%1)").arg(sheet.revision));
        // Compares the heading alone, since the list of codes follows in the same text.
        EXPECT_TRUE(layout->control("lblNote1A").text().startsWith(QLatin1String(sheet.note1A)));
        EXPECT_TRUE(layout->control("lblNote2A").text().startsWith(QLatin1String(sheet.note2A)));
    }
}

// The Envirocare sheet's detail row: the columns and the nuclide lines where the engine
// looks for them.
TEST(SiteForm541Layouts, EnvirocareDetailColumns)
{
    SharedConnectionFixture database;
    const auto layout = CreateManifestFormLayout("EnvirocareForm541");
    const Section& detail = layout->section("Detail");
    const QList<std::pair<const char*, QRect>> boxes{
        {"txtPkgId", {45, 30, 1550, 690}},           {"txtContDesc", {1620, 30, 1350, 690}},
        {"txtPkgVolumeM3", {3060, 0, 810, 450}},     {"txtPkgVolumeFT3", {3060, 450, 810, 360}},
        {"txtPkgWeightKG", {3870, 0, 990, 450}},     {"txtPkgWeightTON", {3870, 450, 990, 360}},
        {"txtRadLevelAtSurfaceSV", {4860, 0, 900, 450}}, {"txtRadLevelAtSurfaceREM", {4860, 450, 900, 360}},
        {"txtSurfaceContaminationMBQ", {5760, 0, 810, 450}}, {"txtSurfaceContaminationDPM", {5760, 450, 810, 360}},
        {"txtBetaGammaMBQ", {6570, 0, 900, 450}},    {"txtBetaGammaDPM", {6570, 450, 900, 360}},
        {"txtWasteDesc", {7560, 30, 1260, 690}},      {"txtWasteVolumeM3", {8910, 0, 900, 450}},
        {"txtWasteVolumeFT3", {8910, 450, 900, 360}}, {"txtMedia", {9990, 30, 990, 690}},
        {"txtChemDesc", {11160, 30, 1080, 690}},      {"txtChelAgentPerc", {12240, 0, 630, 810}},
        {"txtFormClass", {18000, 0, 720, 810}},      {"lblNucName4", {12960, 495, 900, 165}},
        {"lblWeight2", {13590, 175, 1350, 165}},     {"lblConcentration5", {15060, 655, 900, 165}},
        {"lblActivityMBQ3", {16020, 335, 930, 165}}, {"lblActivityMCI1", {17010, 15, 930, 165}}};
    for (const auto& [name, rect] : boxes)
        EXPECT_EQ(detail.control(QLatin1String(name)).rect(), rect) << name;
    // The rules have no height and lie at the top of the section in the design. Their ends keep
    // them within a column: lineSub2 runs from 16110 to 16920, inside the MBQ labels that span
    // 16020 to 16950.
    EXPECT_EQ(detail.control("lineTtl1b").line(), QLine(12960, 0, 14040, 0));
    EXPECT_EQ(detail.control("lineSub2").line(), QLine(16110, 0, 16920, 0));
    EXPECT_EQ(detail.control("lineTtl3a").line(), QLine(17100, 0, 17910, 0));
    const Section& header = layout->section("ManifestKeyHeader");
    // Activity and LLD of a nuclide share one cell of the header, so moving one of the boxes means
    // moving the other with it.
    EXPECT_EQ(header.control("txtH3ActMBQ").rect(), header.control("txtH3LLDMBQ").rect()) << "stacked";
    EXPECT_EQ(header.control("txtI129LLDMCI").rect(), QRect(12600, 1980, 1440, 270));
    EXPECT_EQ(header.control("txtManifestWeightTON").rect(), QRect(9000, 990, 900, 270));
}

// Adds just the containers. The manifest, the layout, run() and rows() come from the base fixture.
class SiteForm541Run : public Form541PageFixture
{
protected:
    // Containers of one row each, 2000 lb apiece.
    void addContainers(int count)
    {
        // No DOT line and no further container values are given, so the weight is the one figure
        // that matters. It equals one short ton, which keeps the converted numbers round.
        for (int c = 0; c < count; ++c)
            manifest.addContainer(Value(), {}, {{"PackageWeight", 2000.0}});
    }
};

// Six rows on page 1 and nine after: 16 containers and the totals row take three pages,
// weights in the site's unit, every page inside the engine's margins.
TEST_F(SiteForm541Run, PagesWeightsAndMargins)
{
    addContainers(16);
    for (const SiteForm541Sheet& sheet : kSiteForm541Sheets) {
        SCOPED_TRACE(sheet.layout);
        const Document& doc = run(QLatin1String(sheet.layout));
        // 6 + 9 = 15 rows fill two pages, so the sixteenth container and the totals go to a third.
        // Fatal, because page(2) is read below.
        ASSERT_EQ(doc.pageCount(), 3);
        EXPECT_EQ(layout->intTotalPages, doc.pageCount());
        EXPECT_EQ(rows(0).size(), 6);
        // Continuation pages hold more rows than the first, which also carries the manifest
        // header.
        EXPECT_EQ(rows(1).size(), 9);
        const Page& first = doc.page(0);
        EXPECT_EQ(first.text("lngPageTotal"), "3");
        // The continuation header has its own total box, and it must agree with the one on page 1.
        EXPECT_EQ(doc.page(2).text("Field2"), "3");
        EXPECT_EQ(first.text("lblNbrOfPkgs"), "16");
        const QString unit = sheet.tons ? "TON" : "LB";
        // 16 containers of 2000 lb make 32000 lb, or 16 tons. The package line below checks the
        // conversion for one container, so a wrong sum and a wrong factor can be told apart.
        EXPECT_EQ(first.text("txtManifestWeight" + unit), sheet.tons ? "16.0000" : "32000.0000");
        EXPECT_EQ(rows(0).value(0).value("txtPkgWeight" + unit), sheet.tons ? "1.0000" : "2000.0000");
        // Left margin 720, the other three 576. The remaining width of 20160 - 720 - 576 = 18864
        // still takes the layouts' print width of 18750.
        SiteFormChecks::expectInsideMargins(doc, QRect(720, 576, 20160 - 720 - 576, 12240 - 2 * 576), sheet.layout);
    }
}

// Every manifest type that prints on these layouts runs without a missing control.
TEST_F(SiteForm541Run, EveryTypeOfTheseLayoutsRuns)
{
    // One container more than the six rows of page 1, which is the smallest number that also runs
    // the continuation page.
    addContainers(7);
    // Also covers ATG, whose layout isn't in the table of sheets above.
    const QList<std::pair<const char*, const char*>> matrix{
        {"Envirocare", "EnvirocareForm541"}, {"EnergySolutions", "EnergySolutionsForm541"}, {"WCS", "WCSForm541"},
        {"ATG", "ATGForm541"},           {"EnergySolutions TN", "GTSForm541"},        {"Duratek", "GTSForm541"},
        {"RACE", "RACEForm541"},          {"UniTech - ORSC", "RACEForm541"}};
    // The run lambda names a reference as its return type to avoid copying the document. The check
    // captures this because it reads the layout left by that run.
    SiteFormChecks::expectTypesRun(
        matrix, [this](const QString& layoutName, const QString& type) -> const Document& { return run(layoutName, type); },
        [this](const ManifestTypeInfo& info, const Document& doc) {
            EXPECT_EQ(layout->intTotalPages, 2);
            EXPECT_EQ(doc.page(0).text("lblManifestTitle1"), info.ManifestTitle);
            EXPECT_EQ(doc.page(1).text("lblManifestTitle2"), info.ManifestTitle);
        });
}

TEST_F(SiteForm541Run, PrintedPdfOfEverySiteLayout)
{
    addContainers(7);
    TestFolder folder;
    for (const SiteForm541Sheet& sheet : kSiteForm541Sheets) {
        SCOPED_TRACE(sheet.layout);
        const QStringList pages = SiteFormChecks::printedPages(
            run(QLatin1String(sheet.layout)), folder.filePath(QStringLiteral("%1.pdf").arg(sheet.layout)), 2);
        ASSERT_EQ(pages.size(), 2);
        // pdftotext lays the words out by position: any run of spaces between them.
        QStringList first{QStringLiteral("FORM 541 \\(%1\\)").arg(sheet.revision), "CONTAINER AND WASTE DESCRIPTION",
                          "Note 1A:", "NOTE 2A:", "P-00006"};
        // These are regular expressions, so the brackets around the unit are escaped. "pCi/gm"
        // belongs to the concentration column and can be expected on this geometry alone.
        if (sheet.envirocareGeometry)
            first << "pCi/gm" << "Bulk Packaging Description Codes" << "A\\s+Gondola" << "L\\s+Asbestos"
                  << (sheet.tons ? "\\(ton\\)" : "\\(lb\\)") << (sheet.tons ? "ton" : "lb");
        else
            first << "Process Requested" << "O\\s+Other";
        for (const QString& text : first)
            EXPECT_TRUE(pages[0].contains(QRegularExpression(text))) << text.toStdString() << "\n" << pages[0].toStdString();
        // A plain string search, unlike the patterns above, so the brackets stand unescaped.
        EXPECT_TRUE(pages[1].contains(QStringLiteral("FORM 541A (%1)").arg(sheet.revision)));
        EXPECT_TRUE(pages[1].contains("P-00007"));
    }
    // RACE prints Richland without a code of its own.
    const QString race = SiteFormChecks::printedPages(run("RACEForm541"), folder.filePath("race.pdf"), 2).join(QLatin1Char('\f'));
    // Both pages are joined into one text first, so it doesn't matter on which page the codes are
    // printed.
    EXPECT_TRUE(race.contains(QRegularExpression("BAR\\s+Barnwell, SC")));
    // \s also matches line breaks, so "BAR" at the end of one line with Richland at the start of
    // the next would fail too. The check after it makes sure Richland is printed at all, as this
    // one would also pass without it.
    EXPECT_FALSE(race.contains(QRegularExpression("BAR\\s+Richland")));
    EXPECT_TRUE(race.contains("Richland, WA"));
}

} // namespace
