// The site layout shells and the five Form 540 site layouts: the shells' table, the layouts'
// sections and named controls, runs of every manifest type they print, and the printed PDF.
#include "manifest_forms/ManifestFormLayout.h"
#include "manifest_forms/clsManifest540.h"
#include "manifest_forms/clsManifest541.h"
#include "manifest_forms/clsManifest542.h"
#include "manifests/ManifestTypeInfo.h"

#include "support/DataDbFixture.h"
#include "support/ManifestFormFixture.h"
#include "support/TestFolder.h"

#include "SiteFormChecks.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ManifestFormFixture;

namespace {

// Compares the Form 540 reports with hand-written tables at three stages: the family row found by
// layout name, the layout as created before a run, and the pages a run makes from rows in the test
// database. expectedControls() and kSheets supply what a layout holds at design time. The run
// tests build a manifest through the fixture's builder, call run() with a layout name, then read
// the returned document and the fixture's layout member. isGtsSheet() splits the expectations
// throughout, because two of the five layouts share a sheet with other boxes and measures.
const QStringList kSiteForm540Layouts{"EnvirocareForm540", "EnergySolutionsForm540", "WCSForm540", "GTSForm540",
                                      "RACEForm540"};

// RACE counts as a GTS sheet: both have truck and trailer boxes where the other three layouts have
// block 10 and the signature footer, and both have the narrower print width.
bool isGtsSheet(const QString& layout)
{
    return layout == QLatin1String("GTSForm540") || layout == QLatin1String("RACEForm540");
}

// Looks up a family by its layout name and checks the row, then the engine the row creates, then,
// for Form 540, what the row hands to an engine in Configure().
TEST(SiteFormShells, SixteenRowsOfTheOneShell)
{
    enum Form { F540, F541, F542 };
    // A row ties a layout name to the engine class it must create and to the manifest type used
    // when a run names none.
    struct Row {
        const char* layout;
        Form form;
        const char* defaultType;
        const char* title;
    };
    // Five sites with three forms each make fifteen rows, and ATG adds a Form 542 to make sixteen.
    // The empty titles of GTSForm540 and RACEForm540 are expected values, not gaps in the table.
    const QList<Row> rows{
        {"EnvirocareForm540", F540, "Envirocare", "Envirocare Form 540"},
        {"EnvirocareForm541", F541, "Envirocare", "Envirocare Form 541"},
        {"EnvirocareForm542", F542, "Envirocare", "Envirocare Form 542"},
        {"GTSForm540", F540, "EnergySolutions TN", ""},
        {"GTSForm541", F541, "EnergySolutions TN", "GTS Form 541"},
        {"GTSForm542", F542, "EnergySolutions TN", "GTS Form 542"},
        {"RACEForm540", F540, "RACE", ""},
        {"RACEForm541", F541, "RACE", "RACE Form 541"},
        {"RACEForm542", F542, "RACE", "RACE Form 542"},
        {"EnergySolutionsForm540", F540, "EnergySolutions", "EnergySolutions Form 540"},
        {"EnergySolutionsForm541", F541, "EnergySolutions", "EnergySolutions Form 541"},
        {"EnergySolutionsForm542", F542, "EnergySolutions", "EnergySolutions Form 542"},
        {"WCSForm540", F540, "WCS", "WCS Form 540"},
        {"WCSForm541", F541, "WCS", "WCS Form 541"},
        {"WCSForm542", F542, "WCS", "WCS Form 542"},
        {"ATGForm542", F542, "ATG", "ATG Form 542"}};
    for (const Row& row : rows) {
        const ManifestFormFamily* family = FindManifestFormFamily(QLatin1String(row.layout));
        // Has to be fatal, since the lines below dereference the family.
        ASSERT_NE(family, nullptr) << row.layout;
        EXPECT_EQ(family->defaultManType, row.defaultType) << row.layout;
        EXPECT_EQ(family->title, row.title) << row.layout;
        EXPECT_EQ(family->layout, row.layout);
        EXPECT_TRUE(family->preparingText.isEmpty()) << row.layout << ": site rows give no progress text";
        // The engine is owned here and goes away at the end of the pass, so no state passes from
        // one row to the next.
        const std::unique_ptr<ManifestFormEngine> engine = family->createEngine();
        // Three comparisons pin down one class: for GTSForm541 the casts to clsManifest540 and
        // clsManifest542 must give null and the cast to clsManifest541 must not.
        EXPECT_EQ(dynamic_cast<clsManifest540*>(engine.get()) != nullptr, row.form == F540) << row.layout;
        EXPECT_EQ(dynamic_cast<clsManifest541*>(engine.get()) != nullptr, row.form == F541) << row.layout;
        EXPECT_EQ(dynamic_cast<clsManifest542*>(engine.get()) != nullptr, row.form == F542) << row.layout;

        // What the shell copies into a new engine; the site Form 540 rows pass the consignee
        // choice on unchanged and leave the engine's progress setting as it is.
        if (row.form != F540)
            continue;
        // Both values are tried because a shell that forced the choice one way would still pass
        // with the value it forces.
        for (const bool useDefault : {true, false}) {
            ManifestFormSettings settings;
            settings.blnUseDefaultConsignee = useDefault;
            Report layout;
            // A new engine for each value, so the second pass can't succeed on what the first one
            // left behind.
            clsManifest540 configured;
            configured.Configure(settings, *family, layout);
            EXPECT_EQ(configured.blnUseDflt, useDefault) << row.layout;
            // Measured against a freshly built engine instead of a literal, so the check still
            // holds if the engine's default changes.
            EXPECT_EQ(configured.blnShowProgress, clsManifest540().blnShowProgress) << row.layout;
            // The test sets nothing but the consignee choice in the settings, and the engine must
            // still end up with the row's default type.
            EXPECT_EQ(configured.strManType, row.defaultType) << row.layout;
        }
    }
}

// Where the page-count box holds no number, the shell counts the pages the run produced.
TEST(SiteFormShells, PageCountWithoutANumberInTheBox)
{
    // Declared before the layout, so it is destroyed after it. Keep this order wherever a layout
    // or a manifest lives beside the connection.
    SharedConnectionFixture database;
    const auto layout = CreateManifestFormLayout("BarnwellForm542");
    ReportControl& total = layout->control("lngPageTotal");
    // The summary has to go as well as the text: while the box still summed pages, a run could put
    // a number back into it and the fallback would not be reached.
    total.setSummary(ReportControl::SummaryType::None, false);
    total.setText(QString());
    const Document& doc = layout->run();
    EXPECT_EQ(layout->intTotalPages, doc.pageCount());
    // Guards the comparison above, which would also hold if both counts were zero.
    EXPECT_GE(doc.pageCount(), 1);
}

// A named control of a layout as the printed form has it.
struct NamedControl {
    ReportControl::Kind kind;
    QString section;
    // Left, top, width and height in the order QRect takes them, measured from the top of the
    // section and not of the page: rtfBlock20Text has top 50 although its footer comes last on the
    // sheet.
    QRect rect;
    double pointSize = 0;   // 0: the form gives none
    bool bold = false;
    // An empty name is an expectation too. The test compares this field for each control listed,
    // so a box left without a field here must be unbound in the layout.
    QString dataField;
    ReportControl::SummaryType summary = ReportControl::SummaryType::None;
    // Tells a page number from a page total. Both use the PageCount summary, but txtPageNumber is
    // running and txtPageCount1 is not.
    bool running = false;
};

using ControlTable = QMap<QString, NamedControl>;

// The named controls of the Envirocare, EnergySolutions and WCS layouts, then the changes of
// the GTS and RACE layouts.
ControlTable expectedControls(const QString& layout)
{
    using K = ReportControl::Kind;
    using S = ReportControl::SummaryType;
    const QString pnh = QStringLiteral("PageNumHeader");
    const QString mkh = QStringLiteral("ManifestKeyHeader");
    const QString detail = QStringLiteral("Detail");
    const QString pnf = QStringLiteral("PageNumFooter");
    // Values follow the order of the struct: kind, section, place, size, bold, field, summary,
    // running. The page boxes write {} for the field to reach the summary behind it. Check boxes
    // and rich text have no size, which turns off their font check.
    ControlTable t{
        {"lblManifestTitle2", {K::Label, pnh, {11520, 720, 4410, 270}, 8, true}},
        {"txtManifestNumber2", {K::TextBox, pnh, {16200, 1080, 2340, 180}, 6}},
        {"txtPageNumber", {K::TextBox, pnh, {16650, 1530, 360, 180}, 6, false, {}, S::PageCount, true}},
        {"txtPageCount1", {K::TextBox, pnh, {17370, 1530, 540, 180}, 6, false, {}, S::PageCount}},
        {"lblManifestTitle1", {K::Label, mkh, {2160, 630, 4230, 270}, 8, true}},
        {"txtShipperShipmentIdNumber", {K::TextBox, mkh, {10440, 720, 1350, 180}, 6, true}},
        {"txtPageCount2", {K::TextBox, mkh, {14940, 720, 270, 180}, 6, false, {}, S::PageCount}},
        {"txtShipperNameAndFacility", {K::TextBox, mkh, {6570, 800, 3510, 660}, 5.5, true}},
        {"chkCollector", {K::CheckBox, mkh, {10350, 900, 1710, 270}}},
        {"txt541Pages", {K::TextBox, mkh, {14760, 900, 450, 180}, 6}},
        {"txt542Pages", {K::TextBox, mkh, {14760, 1080, 450, 180}, 6}},
        {"chkProcessor", {K::CheckBox, mkh, {10350, 1170, 1710, 270}}},
        {"txtManifestNumber", {K::TextBox, mkh, {16110, 1170, 2430, 270}, 8, true}},
        {"txtAddPages", {K::TextBox, mkh, {14760, 1260, 450, 180}, 6, true}},
        {"chkGenType", {K::CheckBox, mkh, {10350, 1440, 1710, 270}}},
        {"lblPermitTitle", {K::Label, mkh, {6570, 1530, 2250, 180}, 6}},
        {"txtConsigneeNameAndAddress", {K::TextBox, mkh, {12150, 1620, 3900, 810}, 7, true}},
        {"txtPermitNumber", {K::TextBox, mkh, {6750, 1710, 1800, 180}, 6, true}},
        {"txtShipmentNumber", {K::TextBox, mkh, {9000, 1710, 1170, 180}, 6, true}},
        {"txtGenType", {K::TextBox, mkh, {10980, 1710, 1080, 180}, 6, true}},
        {"txtConsigneeContactName", {K::TextBox, mkh, {16110, 1710, 2460, 180}, 7, true}},
        {"txtGenEmergencyContactPhone", {K::TextBox, mkh, {360, 1785, 6030, 450}, 9.75, true}},
        {"txtGenContact", {K::TextBox, mkh, {6750, 2160, 3420, 180}, 6, true}},
        {"txtGenContactPhone", {K::TextBox, mkh, {10350, 2250, 1620, 180}, 6, true}},
        {"txtConsigneePhone", {K::TextBox, mkh, {16110, 2250, 2460, 180}, 7, true}},
        {"txtGenEmergencyContact", {K::TextBox, mkh, {450, 2430, 5940, 180}, 6, true}},
        {"txtCarrierNameAndAddress", {K::TextBox, mkh, {6570, 2690, 3510, 660}, 5.5, true}},
        {"txtCarrierEPAId", {K::TextBox, mkh, {10350, 2700, 1620, 180}, 6, true}},
        {"txtTotalPkgs", {K::TextBox, mkh, {5220, 2880, 450, 180}, 6, true}},
        {"chkExclUseYes", {K::CheckBox, mkh, {270, 2970, 990, 180}}},
        {"chkExclUseNo", {K::CheckBox, mkh, {270, 3150, 990, 180}}},
        {"txtShippingDate", {K::TextBox, mkh, {10350, 3150, 1620, 180}, 6, true}},
        {"chkEPAManifestYes", {K::CheckBox, mkh, {2160, 3330, 720, 180}}},
        {"chkEPAManifestNo", {K::CheckBox, mkh, {2160, 3510, 720, 180}}},
        {"txtCarrierContactName", {K::TextBox, mkh, {6660, 3600, 3510, 180}, 6, true}},
        {"txtCarrierPhone", {K::TextBox, mkh, {10350, 3690, 1620, 180}, 6, true}},
        {"txtEPAManifestNumber", {K::TextBox, mkh, {3240, 3780, 1800, 180}, 6, true}},
        {"rtfDotDescription", {K::RichText, detail, {180, 10, 4500, 530}, 0, false, "DotDescription"}},
        {"txtLabel", {K::TextBox, detail, {4860, 30, 1440, 485}, 7, true, "Label"}},
        {"txtTransportationIndex", {K::TextBox, detail, {6570, 30, 630, 485}, 7, true, "TransportationIndex"}},
        {"txtPhysicalAndChemicalForm", {K::TextBox, detail, {7380, 30, 2070, 485}, 7, true}},
        {"txtTotalActivityMBQ", {K::TextBox, detail, {12450, 60, 1110, 420}, 8.25, true}},
        {"txtTotalActivityMCI", {K::TextBox, detail, {13620, 60, 1110, 420}, 8.25, true}},
        {"txtLSA_SCO_Class", {K::TextBox, detail, {14850, 30, 990, 485}, 7, true, "tmpLSA_SCO_Class"}},
        {"txtWeightAndVolume", {K::TextBox, detail, {16110, 30, 1080, 485}, 7, true, "WeightAndVolume"}},
        {"txtIdentificationNumber", {K::TextBox, detail, {17415, 30, 1170, 485}, 7, true, "IdentificationNumber"}},
        {"rtfBlock20Text", {K::RichText, pnf, {8460, 50, 10080, 1900}}},
    };
    // Eight labels in two rows of four. For n = 5 the name is lblNuc6, the left edge lefts[1] =
    // 10350 and the top 300. Columns are 720 apart and labels 630 wide, which leaves a gap of 90.
    const int lefts[] = {9630, 10350, 11070, 11790};
    for (int n = 0; n < 8; ++n)
        t.insert(QStringLiteral("lblNuc%1").arg(n + 1),
                 {K::Label, detail, {lefts[n % 4], n < 4 ? 30 : 300, 630, 180}, 6.5, true});

    // The Envirocare, EnergySolutions and WCS layouts are complete after these five boxes. What
    // follows the return applies to GTS and RACE alone.
    if (!isGtsSheet(layout)) {
        t.insert("txtBlock10Name", {K::TextBox, mkh, {12150, 4050, 2520, 260}, 5.5, true});
        t.insert("txtBlock10Title", {K::TextBox, mkh, {14850, 4050, 2520, 260}, 5.5, true});
        t.insert("txtBlock10Date", {K::TextBox, mkh, {17460, 4050, 1080, 270}, 6, true});
        t.insert("lblSigned", {K::Label, pnf, {180, 180, 3960, 180}, 6, true});
        t.insert("txtAuthSigFooter", {K::TextBox, pnf, {180, 360, 3960, 1620}, 6, true});
        return t;
    }
    t.insert("txtTruckNumber", {K::TextBox, mkh, {8820, 2835, 1395, 165}, 6, true});
    t.insert("txtTrailerNumber", {K::TextBox, mkh, {8820, 3135, 1395, 165}, 6, true});
    // Makes room for the truck and trailer boxes, which lie at the same height: 6570 + 2160 =
    // 8730, just short of their left edge at 8820. With the former width of 3510 the carrier box
    // would run under them. Names used with [] must already be in the table, because QMap adds an
    // empty entry for a key it doesn't find.
    t["txtCarrierNameAndAddress"].rect.setWidth(2160);
    t["txtConsigneeNameAndAddress"].rect.setWidth(3780);
    t["lblPermitTitle"].rect.setWidth(2070);
    t["txtPageCount1"].rect.setWidth(450);
    // The wider label box ends at 4860 + 1530 = 6390 and so stays clear of txtTransportationIndex,
    // which starts at 6570.
    t["txtLabel"].rect.setWidth(1530);
    t["rtfBlock20Text"].rect = QRect(8460, 90, 10080, 1890);
    // Iterating a QMap this way yields its values, and the reference lets them be changed in
    // place. The two activity boxes go from 8.25 to 8 points. Comparing with == is exact here
    // because 8.25 has an exact binary form.
    for (NamedControl& control : t)
        if (control.pointSize == 8.25)
            control.pointSize = 8;
    // These four are plain in the shared table and differ on this sheet in weight, not in size.
    for (const char* name : {"txtManifestNumber2", "txtPageCount2", "txt541Pages", "txt542Pages"})
        t[QLatin1String(name)].bold = true;
    // Holds for both sheets. RACE also drops this number to 6 points below, while GTS keeps 8.
    t["txtManifestNumber"].rect.setHeight(180);
    if (layout == QLatin1String("RACEForm540")) {
        t["txtManifestNumber"].pointSize = 6;
        // The RACE titles grow to the left and keep their right edge: 1620 + 4770 and 2160 + 4230
        // both give 6390. The second title likewise still ends at 15930.
        t["lblManifestTitle1"].rect = QRect(1620, 630, 4770, 270);
        t["lblManifestTitle2"].rect = QRect(11070, 720, 4860, 270);
    }
    return t;
}

const char* kindName(ReportControl::Kind kind)
{
    // Indexed by the enumerator's value, so the names must stand in the order of
    // ReportControl::Kind, with an entry for each kind passed in.
    static const char* const names[] = {"label", "textBox", "checkBox", "richText", "line", "rectangle", "image", "subReport"};
    return names[int(kind)];
}

// Reads the layouts as created, without a run, so texts and places here are the design's and not
// what an engine sets later.
TEST(SiteForm540Layouts, SectionsAndNamedControlsAsTheFormHasThem)
{
    SharedConnectionFixture database;
    using SK = Section::Kind;
    for (const QString& name : kSiteForm540Layouts) {
        SCOPED_TRACE(name.toStdString());
        const auto layout = CreateManifestFormLayout(name);
        const bool gts = isGtsSheet(name);
        EXPECT_EQ(layout->printWidth(), gts ? 18660 : 18750);
        EXPECT_TRUE(layout->fixedPageBreaks());

        // A row holds name, kind, height and, for the group headers, the field that starts a new
        // group. The page group lies outside the manifest group, so their footers follow in
        // reverse order.
        SiteFormChecks::expectSections(*layout, {{"PageHeader", SK::PageHeader, 0, ""},
                                                 {"PageNumHeader", SK::GroupHeader, gts ? 2610 : 2520, "PageNum"},
                                                 {"ManifestKeyHeader", SK::GroupHeader, 4950, "datManifestKey"},
                                                 {"Detail", SK::Detail, 540, ""},
                                                 {"ManifestKeyFooter", SK::GroupFooter, 210, ""},
                                                 {"PageNumFooter", SK::GroupFooter, gts ? 2295 : 2205, ""},
                                                 {"PageFooter", SK::PageFooter, 0, ""}});

        const ControlTable expected = expectedControls(name);
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            const NamedControl& want = it.value();
            // Searched in the expected section and not in the whole layout, so a control that
            // exists but sits in another section fails.
            const ReportControl* control = layout->section(want.section).findControl(it.key());
            // A missing control ends the whole test, including the layouts still to come, because
            // the checks below need the pointer.
            ASSERT_NE(control, nullptr) << it.key().toStdString() << " in " << want.section.toStdString();
            // One side is made a std::string so that the characters are compared and not two
            // pointers. A failure then shows the names of the kinds instead of numbers.
            EXPECT_EQ(kindName(control->kind()), std::string(kindName(want.kind))) << it.key().toStdString();
            EXPECT_EQ(control->rect(), want.rect) << it.key().toStdString();
            if (want.pointSize > 0) {
                EXPECT_EQ(control->font().family, "Arial") << it.key().toStdString();
                EXPECT_EQ(control->font().pointSize, want.pointSize) << it.key().toStdString();
                EXPECT_EQ(control->font().bold, want.bold) << it.key().toStdString();
            }
            EXPECT_EQ(control->dataField(), want.dataField) << it.key().toStdString();
            EXPECT_EQ(control->summaryType(), want.summary) << it.key().toStdString();
            EXPECT_EQ(control->summaryRunning(), want.running) << it.key().toStdString();
        }
        // Controls of other families stay out: the NRC box and labels, the other sheet's boxes.
        QStringList absent{"txtTotalActivity", "lblNuc9", "lblNuc12", "imgSeal", "imgSeal2"};
        absent << (gts ? QStringList{"txtBlock10Name", "lblSigned", "txtAuthSigFooter"}
                       : QStringList{"txtTruckNumber", "txtTrailerNumber"});
        // Here the whole layout is searched, since a stray control would be wrong in whichever
        // section it turned up.
        for (const QString& other : absent)
            EXPECT_EQ(layout->findControl(other), nullptr) << other.toStdString();

        // The boxes the engine fills only for some styles are empty at design time.
        for (const char* box : {"txtBlock10Name", "txtBlock10Title", "txtBlock10Date", "txtAuthSigFooter",
                                "txtTruckNumber", "txtTrailerNumber"})
            if (const ReportControl* control = layout->findControl(QLatin1String(box)))
                EXPECT_EQ(control->text(), "") << box;
        // The same caption on all five layouts before a run. The run replaces it where the
        // manifest type has its own, as with "WCS Generator Certification ID".
        EXPECT_EQ(layout->control("lblPermitTitle").text(), "USER PERMIT NUMBER");
    }
}

// storedTitle is the text in the layout file's design, which a run overwrites with the title of
// the manifest type. The revision appears in the footers of the first page and of the
// continuation.
struct SiteSheet {
    const char* layout;
    const char* storedTitle;
    const char* revision;
};

// TwoPagesWithTitleRevisionPermitCaptionAndSiteBoxes reads the revision from here by the index of
// its own list, so both lists must keep the same order.
const QList<SiteSheet> kSheets{{"EnvirocareForm540", "Envirocare of Utah, Inc.", "04-03"},
                               {"EnergySolutionsForm540", "Energy Solutions, LLC", "03-06"},
                               {"WCSForm540", "Waste Control Specialists", "03-06"},
                               {"GTSForm540", "GTS DURATEK", "10-96"},
                               {"RACEForm540", "Radiological Assistance, Consulting, and Engineering, LLC.", "10-96"}};

TEST(SiteForm540Layouts, StoredTitlesAndRevisions)
{
    SharedConnectionFixture database;
    for (const SiteSheet& sheet : kSheets) {
        const auto layout = CreateManifestFormLayout(QLatin1String(sheet.layout));
        EXPECT_EQ(layout->control("lblManifestTitle1").text(), sheet.storedTitle) << sheet.layout;
        EXPECT_EQ(layout->control("lblManifestTitle2").text(), sheet.storedTitle) << sheet.layout;
        // A layout holds both footer captions at once, such as "FORM 540 (04-03)" and "FORM 540A
        // (04-03)". A run then prints one on page 1 and the other on page 2.
        EXPECT_EQ(layout->control("lblFooterFormNumber").text(), QStringLiteral("FORM 540 (%1)").arg(sheet.revision));
        EXPECT_EQ(layout->control("lblContinuationFooterForm").text(), QStringLiteral("FORM 540A (%1)").arg(sheet.revision));
    }
}

// GoogleTest builds a new fixture for each test, so containers added in one test don't reach the
// next. Within a test the manifest keeps its rows from run to run, which lets one manifest be
// printed on several layouts.
class SiteForm540Run : public ::testing::Test
{
protected:
    // Seven single-row DOT lines of a container each: six on page 1, the seventh on page 2.
    void addSevenLines()
    {
        // The result of addDotLine() goes straight into addContainer(), so each container belongs
        // to its own line. The numbers ID-1 to ID-7 later show on which page a line came out.
        for (int n = 1; n <= 7; ++n)
            manifest.addContainer(
                manifest.addDotLine({{"IdentificationNumber", QStringLiteral("ID-%1").arg(n)}, {"DotDescription", "LSA-II"}}));
    }

    // Leaves the layout in the fixture's member so that a test can read intTotalPages after the
    // run. Callers take what they need from the returned document before they run again. Without a
    // subType the run falls back on the family's default type.
    const Document& run(const QString& layoutName, const Value& subType = Value())
    {
        return SiteFormChecks::runLayout(layout, layoutName, manifest.key(), subType);
    }

    // Stands first among the members: the connection is there before the manifest builder is
    // constructed and is closed after the layout and the builder are gone.
    SharedConnectionFixture database;
    ManifestBuilder manifest{QStringLiteral("SITE-540-7")};
    std::unique_ptr<ManifestFormLayout> layout;
};

// The Form 540 engine's margins.
const QRect kForm540Inside(720, 432, 20160 - 2 * 720, 12240 - 2 * 432);

TEST_F(SiteForm540Run, TwoPagesWithTitleRevisionPermitCaptionAndSiteBoxes)
{
    manifest.header({{"TruckNumber", "TR-77"}, {"TrailerNumber", "TL-12"}});
    addSevenLines();
    // An empty pagesCaption means that the caption must print as empty text on the continuation
    // page.
    struct Case {
        const char* layout;
        const char* defaultType;
        const char* permitCaption;
        const char* pageCaption;
        const char* pagesCaption;
    };
    // Keep the order of kSheets, which supplies the revision for the same index.
    const QList<Case> cases{{"EnvirocareForm540", "Envirocare", "Utah Generator Site Access Permit No.", "Page", ""},
                            {"EnergySolutionsForm540", "EnergySolutions", "Utah Generator Site Access Permit No.", "Page", ""},
                            {"WCSForm540", "WCS", "WCS Generator Certification ID", "Page", ""},
                            {"GTSForm540", "EnergySolutions TN", "USER PERMIT NUMBER", "PAGE", "PAGE(S)"},
                            {"RACEForm540", "RACE", "USER PERMIT NUMBER", "PAGE", "PAGE(S)"}};
    for (int i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.layout);
        const Document& doc = run(QLatin1String(c.layout));
        // Fatal, because page(1) below needs a second page.
        ASSERT_EQ(doc.pageCount(), 2);
        const Page& first = doc.page(0);
        const Page& second = doc.page(1);
        // Taken from the catalogue for the layout's default type, so this proves that the run
        // replaced the stored title: GTSForm540 is designed with "GTS DURATEK" but prints the
        // title of EnergySolutions TN.
        const QString title = GetManifestTypeInfo(QLatin1String(c.defaultType), false).ManifestTitle;
        EXPECT_EQ(first.text("lblManifestTitle1"), title);
        EXPECT_EQ(second.text("lblManifestTitle2"), title);
        EXPECT_EQ(first.text("lblPermitTitle"), c.permitCaption);
        EXPECT_EQ(first.text("lblFooterFormNumber"), QStringLiteral("FORM 540 (%1)").arg(kSheets[i].revision));
        EXPECT_EQ(second.text("lblContinuationFooterForm"), QStringLiteral("FORM 540A (%1)").arg(kSheets[i].revision));
        // A first page with the continuation's form number, or the reverse, would have both
        // footers showing, so absence is checked along with presence.
        EXPECT_EQ(first.find("lblContinuationFooterForm"), nullptr);
        EXPECT_EQ(second.find("lblFooterFormNumber"), nullptr);
        EXPECT_EQ(first.text("txtPageCount2"), "2");
        // Seven packages although six lines fit on this page: the total is for the whole manifest,
        // not for the page it stands on.
        EXPECT_EQ(first.text("txtTotalPkgs"), "7");
        EXPECT_EQ(second.text("lblPageCaption"), c.pageCaption);
        EXPECT_EQ(second.text("txtPageNumber"), "2");
        EXPECT_EQ(second.text("txtPageCount1"), "2");
        EXPECT_EQ(second.text("lblPagesCaption"), c.pagesCaption);
        EXPECT_EQ(second.text("txtManifestNumber2"), "SITE-540-7");
        EXPECT_NE(first.find("txtTotalActivityMBQ"), nullptr);
        EXPECT_NE(first.find("txtTotalActivityMCI"), nullptr);
        if (isGtsSheet(QLatin1String(c.layout))) {
            EXPECT_EQ(first.text("txtTruckNumber"), "TR-77");
            EXPECT_EQ(first.text("txtTrailerNumber"), "TL-12");
        } else {
            // Asks just for the box and not for its text, as this manifest has no signature data.
            EXPECT_NE(first.find("txtAuthSigFooter"), nullptr);
            EXPECT_EQ(first.text("lblReceipt7"), "No Violations Detected on this Shipment");
        }
        EXPECT_EQ(layout->intTotalPages, 2);
        SiteFormChecks::expectInsideMargins(doc, kForm540Inside, c.layout);
    }
}

// The Envirocare and EnergySolutions styles fill block 10 and the signature footer; a WCS
// manifest keeps the caption over an empty box and empty block 10 boxes.
TEST_F(SiteForm540Run, Block10AndTheSignatureFooter)
{
    manifest.header({{"Block10Name", "J. Doe"}, {"Block10Title", "RSO"}, {"Block10Date", "03/04/2026"},
                     {"SignOrigName", "Acme Nuclear"}, {"SignOrigCity", "Clive"}, {"SignOrigState", "UT"},
                     {"SignOrigPhone", "555-0100"}});
    addSevenLines();
    for (const char* signedLayout : {"EnvirocareForm540", "EnergySolutionsForm540"}) {
        const Page& first = run(QLatin1String(signedLayout)).page(0);
        // The engine adds a second line to the name, parted by a carriage return and a line feed,
        // while title and date print as stored.
        EXPECT_EQ(first.text("txtBlock10Name"), "J. Doe\r\nSee consignee block below") << signedLayout;
        EXPECT_EQ(first.text("txtBlock10Title"), "RSO") << signedLayout;
        EXPECT_EQ(first.text("txtBlock10Date"), "03/04/2026") << signedLayout;
        // Start and end are fixed by the name and the phone. How city and state are set between
        // them is left open.
        EXPECT_TRUE(first.text("txtAuthSigFooter").startsWith("Acme Nuclear")) << signedLayout;
        EXPECT_TRUE(first.text("txtAuthSigFooter").endsWith("555-0100")) << signedLayout;
        EXPECT_EQ(first.text("lblSigned"), "The original signed manifest resides with:") << signedLayout;
    }
    // Same manifest with the same header values, so the empty boxes come from the WCS style and
    // not from missing data.
    const Page& wcs = run("WCSForm540").page(0);
    EXPECT_EQ(wcs.text("lblSigned"), "The original signed manifest resides with:");
    for (const char* box : {"txtAuthSigFooter", "txtBlock10Name", "txtBlock10Title", "txtBlock10Date"})
        EXPECT_EQ(wcs.text(box), "") << box;

    // The old header values can't be taken back one by one, so a new builder replaces the
    // manifest, and run() uses its key from here on. The lines have to be added again.
    manifest = ManifestBuilder();
    addSevenLines();
    const Page first = run("EnvirocareForm540").page(0);
    // Two outcomes differ here: WCS above prints the caption over an empty box, while a manifest
    // without signature data has no caption on the page at all.
    EXPECT_EQ(first.find("lblSigned"), nullptr) << "hidden without a signature block";
}

TEST_F(SiteForm540Run, EmptyTruckAndTrailerAndTheGtsDefaultType)
{
    addSevenLines();
    // The header was never filled in this test, and the two boxes must come out empty and not with
    // some placeholder.
    for (const char* layoutName : {"GTSForm540", "RACEForm540"}) {
        const Page& first = run(QLatin1String(layoutName)).page(0);
        EXPECT_EQ(first.text("txtTruckNumber"), "") << layoutName;
        EXPECT_EQ(first.text("txtTrailerNumber"), "") << layoutName;
    }
    // An unset value, a null and an empty string must all count as "no type given". Each has to
    // lead to the default of the GTS row, EnergySolutions TN, whose title is expected here.
    for (const Value& subType : {Value(), Value::null(), Value("")})
        EXPECT_EQ(run("GTSForm540", subType).page(0).text("lblManifestTitle1"), "EnergySolutions Services, Inc.");
}

// Every manifest type that prints on these layouts runs without a missing control, with the
// catalogue's title and permit caption; generic types of each style among them.
TEST_F(SiteForm540Run, EveryTypeOfTheseLayoutsRuns)
{
    addSevenLines();
    const QList<std::pair<const char*, const char*>> generics{
        {"Site Envirocare", "Envirocare"}, {"Site EnergySolutions", "EnergySolutions"}, {"Site WCS", "WCS"},
        {"Site Duratek", "Duratek"}, {"Site TN", "EnergySolutions TN"}, {"Site RACE", "RACE"}};
    // Titles and permit captions are made from the manifest's own name, for example "Site WCS
    // title". A run that took the title of the style instead would fail. The rows must be stored
    // before the runs that look them up.
    for (const auto& [name, style] : generics)
        InsertRow("tblGenericManifests", {{"ManifestName", name}, {"ManifestTitle", QStringLiteral("%1 title").arg(name)},
                                          {"ManifestStyle", style}, {"PermitTitle", QStringLiteral("%1 permit").arg(name)}});
    // Several types share a layout: GTSForm540 serves EnergySolutions TN, Duratek and the two
    // generic types of those styles.
    const QList<std::pair<const char*, const char*>> matrix{
        {"Envirocare", "EnvirocareForm540"}, {"EnergySolutions", "EnergySolutionsForm540"}, {"WCS", "WCSForm540"},
        {"EnergySolutions TN", "GTSForm540"}, {"Duratek", "GTSForm540"}, {"RACE", "RACEForm540"},
        {"UniTech - ORSC", "RACEForm540"}, {"Site Envirocare", "EnvirocareForm540"},
        {"Site EnergySolutions", "EnergySolutionsForm540"}, {"Site WCS", "WCSForm540"}, {"Site Duratek", "GTSForm540"},
        {"Site TN", "GTSForm540"}, {"Site RACE", "RACEForm540"}};
    // The return type is spelled out because a lambda without it would return the document by
    // value and hand over a copy.
    SiteFormChecks::expectTypesRun(
        matrix, [this](const QString& layoutName, const QString& type) -> const Document& { return run(layoutName, type); },
        [](const ManifestTypeInfo& info, const Document& doc) {
            EXPECT_EQ(doc.page(0).text("lblManifestTitle1"), info.ManifestTitle);
            EXPECT_EQ(doc.page(0).text("lblPermitTitle"), info.PermitTitle);
        });
}

TEST_F(SiteForm540Run, PrintedPdfOfEverySiteLayout)
{
    manifest.header({{"TruckNumber", "TR-77"}});
    addSevenLines();
    // Outside the loop, so one folder serves all the sheets. Each PDF is named after its layout
    // and doesn't overwrite another.
    TestFolder folder;
    for (const SiteSheet& sheet : kSheets) {
        SCOPED_TRACE(sheet.layout);
        const QStringList pages = SiteFormChecks::printedPages(
            run(QLatin1String(sheet.layout)), folder.filePath(QStringLiteral("%1.pdf").arg(sheet.layout)), 2);
        ASSERT_EQ(pages.size(), 2);
        const QString& first = pages[0];
        // ID-6 is the last line that fits on the first page, and ID-7 is looked for on the second.
        // Together they fix the page break in the printed file.
        for (const QString& text : {QStringLiteral("FORM 540 (%1)").arg(sheet.revision), QStringLiteral("SHIPPING PAPER"),
                                    QStringLiteral("EMERGENCY TELEPHONE NUMBER"), QStringLiteral("FORM 541 AND 541A"),
                                    QStringLiteral("This is to certify that the herein-named materials"),
                                    QStringLiteral("FOR CONSIGNEE USE ONLY"), QStringLiteral("ID-6")})
            EXPECT_TRUE(first.contains(text)) << text.toStdString() << "\n" << first.toStdString();
        const QString& second = pages[1];
        EXPECT_TRUE(second.contains(QStringLiteral("FORM 540A (%1)").arg(sheet.revision))) << second.toStdString();
        EXPECT_TRUE(second.contains("SHIPPING PAPER (CONTINUATION)"));
        EXPECT_TRUE(second.contains("ID-7"));
        if (isGtsSheet(QLatin1String(sheet.layout))) {
            EXPECT_TRUE(first.contains("TR-77"));
            EXPECT_TRUE(second.contains("PAGE(S)"));
        } else {
            EXPECT_TRUE(first.contains("Unexpected Exposure Rates Detected"));
        }
        // Compares two truth values and so checks both ways: GTS must print this caption, and the
        // others must not, RACE included although it shares the sheet.
        EXPECT_EQ(first.contains("SOUTH CAROLINA TRANSPORT PERMIT NO"), QLatin1String(sheet.layout) == "GTSForm540");
    }
}

} // namespace
