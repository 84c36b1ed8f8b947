// Form 540's first-page blocks and the activity totals of its rows.
#include "FormLayouts.h"
#include "support/FormPages.h"

#include "core/Database.h"
#include "core/cOptions.h"
#include "manifest_forms/ManifestFormLayout.h"
#include "manifests/ManifestTypeInfo.h"

#include "support/DataDbFixture.h"
#include "support/ManifestFormFixture.h"

#include <gtest/gtest.h>

using namespace ManifestFormFixture;

namespace {

// Runs a new layout for each call, so settings made for one case cannot reach the next. A test
// builds its manifest first and passes it in, since the layout finds its data by the manifest key
// alone.
class Form540DataTest : public ::testing::Test
{
protected:
    // Page 1 of the layout run for the manifest.
    Page firstPage(const QString& layoutName, const ManifestBuilder& manifest,
                   const std::function<void(ManifestFormLayout&)>& settings = {})
    {
        const auto layout = CreateManifestFormLayout(layoutName);
        layout->lngManifestKey = manifest.key();
        // Settings come after the key and before the run, as they must be in place when the pages
        // are produced. An empty function is skipped, because calling it would throw.
        if (settings)
            settings(*layout);
        return layout->run().page(0);
    }

    SharedConnectionFixture database;
};

// Two rows of 0.000123456 Ci: each is rounded to five significant digits before it is
// summed, so the MBq total is 9.1358E+00 where the plain sum would give 9.1357E+00.
TEST_F(Form540DataTest, EachNuclideRowIsRoundedBeforeItIsSummed)
{
    // The same nuclide is stored twice for one package, once on the container and once on its
    // waste description. This gives the two rows that the total must add.
    ManifestBuilder manifest;
    const Value line = manifest.addDotLine({{"IdentificationNumber", "ID-1"}});
    const Value package = manifest.addContainer(line, {{"Co-60", 0.000123456}});
    manifest.addWasteDescription(package, {{"Co-60", 0.000123456}});

    struct Case {
        const char* layout;
        bool curieParenthesis;
        QHash<QString, QString> cells;
    };
    // In MBq each row is 0.000123456 x 37000 = 4.567872, rounded to 4.5679, and twice that is
    // 9.1358. In mCi each is 0.123456, rounded to 0.12346, which gives 0.24692. The parenthesis
    // option adds a curie line on the NRC layout but only wraps the mCi figure on the Barnwell
    // one.
    const QList<Case> cases{
        {"NRCForm540", false, {{"txtTotalActivity", "9.1358E+00"}}},
        {"NRCForm540", true, {{"txtTotalActivity", "9.1358E+00\r\n(2.469E-04 Ci)"}}},
        {"BarnwellForm540", false, {{"txtTotalActivityMBQ", "9.1358E+00"}, {"txtTotalActivityMCI", "2.4692E-01"}}},
        {"BarnwellForm540", true, {{"txtTotalActivityMBQ", "9.1358E+00"}, {"txtTotalActivityMCI", "(2.4692E-01)"}}},
    };
    ASSERT_TRUE(objOptions);
    for (const Case& c : cases) {
        // Set before every run, so that a case does not depend on the value the previous one left
        // in the shared options.
        objOptions->setCurieParenthesis540(c.curieParenthesis);
        const auto rows = FormPages::detailRows(firstPage(QLatin1String(c.layout), manifest));
        // Stops the test here, since the checks below index the first row.
        ASSERT_FALSE(rows.isEmpty());
        for (auto cell = c.cells.begin(); cell != c.cells.end(); ++cell)
            EXPECT_EQ(rows[0].value(cell.key()), cell.value()) << c.layout << " " << c.curieParenthesis;
        EXPECT_EQ(rows[0].value("lblNuc1"), "Co-60") << "a nuclide of two rows is named once";
        EXPECT_EQ(rows[0].value("lblNuc2"), "");
    }
}

// Each case stores its header columns on a new manifest, applies its settings to the layout and
// compares only the texts and boxes it lists. A control that a case leaves out is not checked.
TEST_F(Form540DataTest, HeaderBlocks)
{
    struct Case {
        const char* what;
        const char* layout;
        Columns header;
        std::function<void(ManifestFormLayout&)> settings;
        QHash<QString, QString> texts;
        QHash<QString, bool> checks;
    };
    // Expected site texts come from the catalogue rather than being typed in, so an edited address
    // or phone number there does not break these cases.
    const ManifestTypeInfo barnwell = GetManifestTypeInfo("Barnwell", false);
    // Differs from the catalogue's consignee, so the printed text shows which of the two sources
    // was used.
    const Columns consignee{{"ConsigneeName", "Own Consignee"}, {"ConsigneeCity", "Clive"}, {"ConsigneeState", "UT"},
                            {"ConsigneeContactName", "Own Contact"}, {"ConsigneePhone", "555-0100"}};
    const auto siteDefault = [](int facility) {
        // Captures the number by value, because the returned function runs long after siteDefault
        // has ended.
        return [facility](ManifestFormLayout& layout) {
            layout.blnUseDefaultConsignee = true;
            layout.intUseFacility = qint16(facility);
        };
    };
    // "C" and "P" each tick a box of their own; a code list such as "NP,I" and a Null both fall to
    // the third box. Facility number 0 prints the site's facility 1, so a manifest without a
    // settled number still gets an address. A Null permit and an empty one both print "NA".
    const QList<Case> cases{
        {"Null permit and shipper ID", "NRCForm540", {{"PermitNumber", Value::null()}, {"ShipperShipmentIdNumber", Value::null()}}, {},
         {{"txtPermitNumber", "NA"}, {"txtShipperShipmentIdNumber", "NA"}}, {}},
        {"empty permit", "NRCForm540", {{"PermitNumber", ""}, {"ShipperShipmentIdNumber", "S-9"}}, {},
         {{"txtPermitNumber", "NA"}, {"txtShipperShipmentIdNumber", "S-9"}}, {}},
        {"shipping date", "NRCForm540", {{"ShippingDate", "2026-03-04"}}, {}, {{"txtShippingDate", "03/04/2026"}}, {}},
        {"no shipping date", "NRCForm540", {{"ShippingDate", Value::null()}}, {}, {{"txtShippingDate", ""}}, {}},
        {"collector", "NRCForm540", {{"GenType", "C"}}, {}, {},
         {{"chkCollector", true}, {"chkProcessor", false}, {"chkGenType", false}}},
        {"processor", "NRCForm540", {{"GenType", "P"}}, {}, {},
         {{"chkCollector", false}, {"chkProcessor", true}, {"chkGenType", false}}},
        {"generator type codes", "NRCForm540", {{"GenType", "NP,I"}}, {}, {{"txtGenType", "NP,I"}},
         {{"chkCollector", false}, {"chkProcessor", false}, {"chkGenType", true}}},
        {"Null generator type", "NRCForm540", {{"GenType", Value::null()}}, {}, {{"txtGenType", ""}},
         {{"chkCollector", false}, {"chkProcessor", false}, {"chkGenType", true}}},
        {"Yes/No columns read Null as No", "NRCForm540", {{"ExclusiveUse", Value::null()}, {"EPAManifest", Value::null()}}, {}, {},
         {{"chkExclUseYes", false}, {"chkExclUseNo", true}, {"chkEPAManifestYes", false}, {"chkEPAManifestNo", true}}},
        {"exclusive use", "NRCForm540", {{"ExclusiveUse", true}, {"EPAManifest", true}}, {}, {},
         {{"chkExclUseYes", true}, {"chkExclUseNo", false}, {"chkEPAManifestYes", true}, {"chkEPAManifestNo", false}}},
        {"no other pages", "NRCForm540", {}, [](ManifestFormLayout& l) { l.intAddPages = -1; },
         {{"txt541Pages", "None"}, {"txt542Pages", "None"}, {"txtAddPages", "None"}, {"txtPageCount2", "1"}}, {}},
        {"page counts", "NRCForm540", {},
         [](ManifestFormLayout& l) {
             l.int541Pages = 3;
             l.int542Pages = 1;
             l.intAddPages = 2;
         },
         {{"txt541Pages", "3"}, {"txt542Pages", "1"}, {"txtAddPages", "2"}}, {}},
        {"NRC prints the manifest's consignee even when the site default is asked for", "NRCForm540", consignee, siteDefault(1),
         {{"txtConsigneeNameAndAddress", "Own Consignee\r\nClive, UT"}, {"txtConsigneeContactName", "Own Contact"},
          {"txtConsigneePhone", "555-0100"}}, {}},
        {"site facility 1", "BarnwellForm540", consignee, siteDefault(0),
         {{"txtConsigneeNameAndAddress", barnwell.Facility1NameAndAddress},
          {"txtConsigneeContactName", barnwell.Facility1Contact}, {"txtConsigneePhone", barnwell.Facility1Phone}}, {}},
        {"site facility 3", "BarnwellForm540", consignee, siteDefault(3),
         {{"txtConsigneeNameAndAddress", barnwell.Facility3NameAndAddress}}, {}},
        {"site without the default", "BarnwellForm540", consignee, {},
         {{"txtConsigneeNameAndAddress", "Own Consignee\r\nClive, UT"}}, {}},
        {"permit caption and title of the catalogue", "BarnwellForm540", {}, {},
         {{"lblPermitTitle", barnwell.PermitTitle}, {"lblManifestTitle1", barnwell.ManifestTitle}}, {}},
        {"truck and trailer on ATG", "ATGForm540", {{"TruckNumber", "T-7"}, {"TrailerNumber", Value::null()}}, {},
         {{"txtTruckNumber", "T-7"}, {"txtTrailerNumber", ""}}, {}},
    };
    for (const Case& c : cases) {
        ManifestBuilder manifest;
        if (!c.header.isEmpty())
            manifest.header(c.header);
        const Page page = firstPage(QLatin1String(c.layout), manifest, c.settings);
        for (auto text = c.texts.begin(); text != c.texts.end(); ++text)
            EXPECT_EQ(page.text(text.key()), text.value()) << c.what << ": " << text.key().toStdString();
        for (auto check = c.checks.begin(); check != c.checks.end(); ++check) {
            // A control that was not drawn is found as null, so this must be asserted before its
            // checked state is read.
            const DrawOp* op = page.find(check.key());
            ASSERT_NE(op, nullptr) << c.what;
            EXPECT_EQ(op->checked, check.value()) << c.what << ": " << check.key().toStdString();
        }
        // A missing key reads as false, so cases that say nothing of the box also get past this
        // test; the contains() check below keeps them out of the second expectation.
        if (c.checks.value("chkGenType"))
            EXPECT_NE(page.find("txtGenType"), nullptr) << c.what << ": the generator type text shows with the third box";
        else if (c.checks.contains("chkGenType"))
            EXPECT_EQ(page.find("txtGenType"), nullptr) << c.what;
    }
}

// A user-defined type of NRC style prints its own item 20; "NRC" keeps the layout's.
TEST_F(Form540DataTest, Item20IsKeptOnNrcAndReplacedForAUserDefinedType)
{
    // One type brings its own RTF for item 20 and the other stores none, so both the replacement
    // and the fallback to the layout's text can be seen.
    ExecuteSql("INSERT INTO tblGenericManifests (ManifestName, ManifestTitle, ManifestStyle, RTF540Footer) VALUES (?, ?, ?, ?)",
               {"Local Site", "LOCAL SITE", "NRC", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Local certification\\par }"});
    ExecuteSql("INSERT INTO tblGenericManifests (ManifestName, ManifestTitle, ManifestStyle) VALUES (?, ?, ?)",
               {"No Text Site", "NO TEXT", "NRC"});
    ManifestBuilder manifest;
    // Taken from a run with no subtype set, this is the reference for the types that must leave
    // item 20 alone.
    const QString layoutText = firstPage("NRCForm540", manifest).text("rtfBlock20Text");
    const auto withType = [&](const Value& type) {
        return firstPage("NRCForm540", manifest, [&](ManifestFormLayout& l) { l.strManSubType = type; });
    };
    EXPECT_EQ(withType("NRC").text("rtfBlock20Text"), layoutText);
    EXPECT_EQ(withType("No Text Site").text("rtfBlock20Text"), layoutText);
    const Page local = withType("Local Site");
    // The stored RTF ends with a paragraph mark, so the text is trimmed to compare the words only.
    EXPECT_EQ(local.text("rtfBlock20Text").trimmed(), "Local certification");
    EXPECT_EQ(local.text("lblManifestTitle1"), "LOCAL SITE");
}

// The Envirocare and EnergySolutions styles sign block 10 on layouts that carry its boxes.
TEST_F(Form540DataTest, Block10OnTheEnergySolutionsStyle)
{
    // Adds the block 10 controls to the layout by hand, and does so before the run, which fills or
    // hides them. The subtype is then set to EnergySolutions, so the style under test is not the
    // layout's own.
    const auto run = [](const ManifestBuilder& manifest) {
        const auto layout = CreateManifestFormLayout("BarnwellForm540");
        Section& header = layout->section("ManifestKeyHeader");
        for (const char* name : {"txtBlock10Name", "txtBlock10Title", "txtBlock10Date", "txtAuthSigFooter"}) {
            ReportControl& box = header.addControl(ReportControl::Kind::TextBox, name);
            box.setRect(QRect(0, 0, 4000, 600));
            // A marker text: if it is still there after the run, the box was left untouched; if
            // not, it was written to, even when the new text is empty.
            box.setText("design");
        }
        header.addControl(ReportControl::Kind::Label, "lblSigned").setRect(QRect(0, 0, 500, 200));
        layout->lngManifestKey = manifest.key();
        layout->strManSubType = "EnergySolutions";
        return layout->run().page(0);
    };
    // The trailing underscore is needed because signed and unsigned are C++ keywords.
    ManifestBuilder unsigned_;
    const Page plain = run(unsigned_);
    EXPECT_EQ(plain.find("lblSigned"), nullptr);
    EXPECT_EQ(plain.text("txtBlock10Name"), "design");

    // No Block10Date is given, which lets the test tell a box that was cleared from one that was
    // never written.
    ManifestBuilder signed_("M-2");
    signed_.header({{"Block10Name", "Pat Doe"}, {"Block10Title", "RSO"}, {"SignOrigName", "Origin Co"},
                    {"SignOrigCity", "Aiken"}, {"SignOrigState", "SC"}, {"SignOrigPhone", "555-0199"}});
    const Page page = run(signed_);
    EXPECT_NE(page.find("lblSigned"), nullptr);
    EXPECT_EQ(page.text("txtBlock10Name"), "Pat Doe\r\nSee consignee block below");
    EXPECT_EQ(page.text("txtBlock10Title"), "RSO");
    // The marker has been replaced by nothing: on a signed manifest a missing date clears the box.
    EXPECT_EQ(page.text("txtBlock10Date"), "");
    EXPECT_EQ(page.text("txtAuthSigFooter"), "Origin Co\r\nAiken, SC\r\n555-0199");
}

// Item 3 of the shipping paper counts the packages the manifest identifies, the containers that
// Form 541 lists, however many DOT descriptions describe them: on every layout, and on the
// Materials Shipping Record, which prints the same item.
TEST_F(Form540DataTest, ItemThreeCountsTheContainersThatForm541Lists)
{
    struct Case {
        const char* what;
        int dotLines;
        int containersOnLines;
        bool offTheLinesAndDecayed;   // one container on no line, and one replaced by its decayed copy
        const char* packages;
    };
    // In the third case two containers lie on the line, one lies on no line, and a decayed copy
    // joins its original. Five are stored, but the original is not counted, which leaves 4.
    const QList<Case> cases{{"three containers under one DOT description", 1, 3, false, "3"},
                            {"twelve containers under ten DOT descriptions", 10, 12, false, "12"},
                            {"a container on no line counts, a decayed one's original does not", 1, 2, true, "4"},
                            {"no container", 2, 0, false, "0"}};
    for (const Case& c : cases) {
        ManifestBuilder manifest(QLatin1String(c.what));
        QList<Value> lines;
        for (int l = 0; l < c.dotLines; ++l)
            lines << manifest.addDotLine({{"IdentificationNumber", QStringLiteral("RB-%1").arg(l)}});
        // Deals the containers out in turn: twelve over ten lines put two on each of the first two
        // lines and one on each of the rest. A count of lines would then give 10, not 12.
        for (int n = 0; n < c.containersOnLines; ++n)
            manifest.addContainer(lines.at(n % lines.size()), {{"Co-60", 0.01}});
        if (c.offTheLinesAndDecayed) {
            manifest.addContainer(Value::null());
            // The copy is stored before its original, because the original's DecayedPackage needs
            // the copy's key.
            const Value copy = manifest.addContainer(lines.first());
            manifest.addContainer(lines.first(), {}, {{"DecayedPackage", copy}});
        }
        for (const QString& type : FormLayouts::kTypeOfEachFamily + QStringList{"MSR"}) {
            const Document printout = FormLayouts::printForms(manifest.key(), type);
            // Gathers the count from every page that draws the box, whichever page that is, so a
            // page with a different number would add an entry and fail the comparison.
            QStringList item3;
            QStringList form541Packages;
            for (int p = 0; p < printout.pageCount(); ++p) {
                const Page page = printout.page(p);
                if (page.find("txtTotalPkgs"))
                    item3 << page.text("txtTotalPkgs");
                if (page.find("lblNbrOfPkgs"))
                    form541Packages << page.text("lblNbrOfPkgs");
            }
            item3.removeDuplicates();   // the record prints its header on each of its pages
            EXPECT_EQ(item3, QStringList{c.packages}) << c.what << ", " << type.toStdString();
            // The Form 541 list keeps its duplicates, so this also demands that its package count
            // is printed exactly once in the whole printout. The record is left out of this check.
            if (type != QLatin1String("MSR"))
                EXPECT_EQ(form541Packages, QStringList{c.packages}) << c.what << ", " << type.toStdString();
        }
    }
}

// Each container that must not count carries a nuclide found nowhere else, Am-241 on the
// superseded one and H-3 on the one off the lines. If either were included, its name would show in
// the row and its curie would raise the total.
TEST_F(Form540DataTest, DecayedContainersAndContainersOffTheLinesAddNoNuclides)
{
    ManifestBuilder manifest;
    const Value line = manifest.addDotLine();
    manifest.addContainer(line, {{"Cs-137", 1.0}});
    manifest.addContainer(line, {{"Cs-137", 1.0}});
    const Value superseded = manifest.addContainer(line, {{"Am-241", 1.0}});
    manifest.addContainer(Value::null(), {{"H-3", 1.0}});
    const Value copy = manifest.addContainer(Value::null());
    // Here the original was stored first, so its link to the copy is added afterwards.
    ExecuteSql("UPDATE tblWastePackages SET DecayedPackage = ? WHERE PackageKey = ?", {copy, superseded});

    const auto rows = FormPages::detailRows(firstPage("NRCForm540", manifest));
    EXPECT_EQ(rows[0].value("lblNuc1"), "Cs-137");
    EXPECT_EQ(rows[0].value("lblNuc2"), "");
    // Two containers of 1 Ci at 37000 MBq per curie make 74000 MBq; a third curie would give
    // 1.1100E+05.
    EXPECT_EQ(rows[0].value("txtTotalActivity"), "7.4000E+04") << "both containers' Cs-137";
}

} // namespace
