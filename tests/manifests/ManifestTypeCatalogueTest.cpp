/*
 * Checks the catalogue of manifest types through two calls: GetManifestTypeList, which gives the
 * names and titles to choose from, and GetManifestTypeInfo, which turns one name into its layout
 * flags, captions, facility addresses and certification text. Tests that need generic types insert
 * rows into tblGenericManifests first, then expect both calls to pick them up from the database.
 * Many expectations are whole ManifestTypeInfo values, built by copying a known result or a
 * default one and changing a few fields, so an unexpected difference in another compared field
 * fails too. Certification texts are checked by their readable words after the RTF has been
 * parsed.
 */
#include "manifests/ManifestTestData.h"
#include "manifests/ManifestTypeInfo.h"
#include "platform/rtf/FontFamilies.h"
#include "platform/rtf/RtfReader.h"

#include <QTextBlock>
#include <QTextDocument>

using namespace ManifestTest;

namespace {

class ManifestTypeCatalogueTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so this member opens the connection
    // before the test body runs and rows added by one test don't carry into the next.
    SharedConnectionFixture database;

    // Parameters are Value rather than QString so that a test can store a database Null, which the
    // catalogue has to handle in the title, style, permit title and footer columns.
    static void addGeneric(const Value& name, const Value& title, const Value& style, const Value& permitTitle,
                           const Value& footer)
    {
        insert("tblGenericManifests", {"ManifestName", "ManifestTitle", "ManifestStyle", "PermitTitle", "RTF540Footer"},
               {name, title, style, permitTitle, footer});
    }

    // Takes column 0, the name, from every row in list order, so comparing the result checks order
    // and length as well as content. RowArray::at takes the column first, then the row.
    static QList<Value> names(const RowArray& list)
    {
        QList<Value> cells;
        for (int row = 0; row < list.rowCount(); ++row)
            cells << list.at(0, row);
        return cells;
    }

    // Parses the RTF into a document and drops the formatting, so tests can look for wording
    // without depending on control words. Arial 10 is just the font handed to the reader; it
    // doesn't affect the returned text.
    static QString plainText(const QString& rtf)
    {
        QTextDocument document;
        RtfReader::read(rtf, document, FontFamilies::twipFont("Arial", 10));
        return document.toPlainText();
    }
};

// The order matters, since lists are compared element by element. There are ten names, so with
// both flags off the first generic row lands at row index 10.
const QList<Value> kBuiltInNames{"Barnwell", "NRC",  "US Ecology", "EnergySolutions", "EnergySolutions BPF", "EnergySolutions TN",
                                 "RACE",     "MSR",  "WCS",        "UniTech - ORSC"};

} // namespace

TEST_F(ManifestTypeCatalogueTest, TheListHoldsTheBuiltInTypesThenTheGenericOnesInDatabaseOrder)
{
    const RowArray list = GetManifestTypeList(false, false);
    // An assertion that stops the test, because the title checks below read column 1.
    ASSERT_EQ(list.columnCount(), 2);
    EXPECT_EQ(names(list), kBuiltInNames);
    const QList<Value> titles{"Barnwell Waste Management Facility",
                              "US Nuclear Regulatory Commission",
                              "US Nuclear Regulatory Commission",
                              "EnergySolutions, LLC",
                              "EnergySolutions Barnwell Processing Facility",
                              "EnergySolutions Services, Inc.",
                              "RACE, LLC",
                              "Materials Shipping Record",
                              "Waste Control Specialists",
                              "UniTech - ORSC"};
    for (int row = 0; row < list.rowCount(); ++row)
        EXPECT_EQ(list.at(1, row), titles.at(row)) << "row " << row;

    // The second argument adds ATG and the first adds Envirocare. With both set, Envirocare comes
    // first, at index 10, and ATG follows at 11.
    EXPECT_EQ(names(GetManifestTypeList(false, true)), kBuiltInNames + QList<Value>{"ATG"});
    EXPECT_EQ(names(GetManifestTypeList(true, false)), kBuiltInNames + QList<Value>{"Envirocare"});
    const RowArray both = GetManifestTypeList(true, true);
    EXPECT_EQ(names(both), (kBuiltInNames + QList<Value>{"Envirocare", "ATG"}));
    EXPECT_EQ(both.at(1, 10), Value("Envirocare of Utah, LLC"));
    EXPECT_EQ(both.at(1, 11), Value("Allied Technology Group"));

    // Zeta is inserted before NRC and expected before it, so the generic rows aren't sorted by
    // name. The second row reuses a built-in name: it is still listed, giving NRC twice, and its
    // Null title comes through as Null.
    addGeneric("Zeta", "Zeta Title", "NRC", Value::null(), Value::null());
    addGeneric("NRC", Value::null(), "Barnwell", Value::null(), Value::null());
    const RowArray withGeneric = GetManifestTypeList(false, false);
    EXPECT_EQ(names(withGeneric), (kBuiltInNames + QList<Value>{"Zeta", "NRC"}));
    EXPECT_EQ(withGeneric.at(1, 10), Value("Zeta Title"));
    EXPECT_TRUE(withGeneric.at(1, 11).isNull());
    EXPECT_EQ(GetManifestTypeInfo("NRC", false), GetManifestTypeInfo("NRC", true)) << "the built-in NRC, no certification";
    // The generic NRC row asks for the Barnwell style, and the built-in Barnwell has NRCLayout
    // off, so a true flag here shows that the row did not win.
    EXPECT_TRUE(GetManifestTypeInfo("NRC", false).NRCLayout) << "a built-in name resolves to the built-in destination";
}

TEST_F(ManifestTypeCatalogueTest, BuiltInDestinationsByExactName)
{
    const ManifestTypeInfo nrc = GetManifestTypeInfo("NRC", false);
    EXPECT_TRUE(nrc.NRCLayout);
    EXPECT_FALSE(nrc.SiteLayout);
    EXPECT_EQ(nrc.ManifestTitle, "U.S. NUCLEAR REGULATORY COMMISSION");
    EXPECT_EQ(nrc.RevisionNote, "NUREG/BR-0204, Rev. 2 July 1998");
    EXPECT_EQ(nrc.PermitTitle, "USER PERMIT NUMBER");
    EXPECT_TRUE(nrc.CertificationRtf.isEmpty());
    EXPECT_TRUE(nrc.Facility1NameAndAddress.isEmpty());

    // Matching is exact: another case or a trailing space makes a name unknown. Unknown names fall
    // back to the NRC layout and title rather than failing, but without the NRC revision note,
    // which the expected value leaves unset.
    for (const char* unknown : {"nrc", "NRC ", "Nowhere", ""}) {
        ManifestTypeInfo expected;
        expected.NRCLayout = true;
        expected.ManifestTitle = "U.S. NUCLEAR REGULATORY COMMISSION";
        EXPECT_EQ(GetManifestTypeInfo(unknown, false), expected) << unknown;
    }

    // Copying the NRC result and clearing one field states that US Ecology differs from NRC in the
    // revision note alone.
    ManifestTypeInfo usEcology = nrc;
    usEcology.RevisionNote.clear();
    EXPECT_EQ(GetManifestTypeInfo("US Ecology", false), usEcology);

    ManifestTypeInfo msr;
    msr.MSRStyle = true;
    EXPECT_EQ(GetManifestTypeInfo("MSR", false), msr);

    // These two names aren't in the list of types, yet they still resolve, each to the same
    // destination as a listed name.
    EXPECT_EQ(GetManifestTypeInfo("Duratek Cons.", true), GetManifestTypeInfo("EnergySolutions BPF", true));
    EXPECT_EQ(GetManifestTypeInfo("Duratek", false), GetManifestTypeInfo("EnergySolutions TN", false));

    const ManifestTypeInfo barnwell = GetManifestTypeInfo("Barnwell", false);
    EXPECT_TRUE(barnwell.SiteLayout && barnwell.SCPermitGeneratorIds && barnwell.SiteWasteCodes && barnwell.BarnwellStyle);
    EXPECT_FALSE(barnwell.NRCLayout || barnwell.GTSStyle || barnwell.EnvirocareStyle);
    EXPECT_EQ(barnwell.ManifestTitle, "BARNWELL WASTE MANAGEMENT FACILITY");
    EXPECT_EQ(barnwell.PermitTitle, "S.C. TRANSPORT PERMIT NUMBER");
    EXPECT_EQ(barnwell.RevisionNote, "Site Criteria=S20-AD-010,Rev. 18");
    EXPECT_EQ(barnwell.Facility1Contact, "LICENSING DEPARTMENT");
    EXPECT_TRUE(barnwell.Facility2NameAndAddress.isEmpty());

    const ManifestTypeInfo tennessee = GetManifestTypeInfo("EnergySolutions TN", false);
    EXPECT_TRUE(tennessee.SiteLayout && tennessee.GTSStyle);
    EXPECT_EQ(tennessee.Facility1NameAndAddress, "EnergySolutions Services, Inc.\r\nOak Ridge, TN");
    EXPECT_EQ(tennessee.Facility2NameAndAddress, "EnergySolutions Services, Inc.\r\nKingston, TN");
    EXPECT_TRUE(tennessee.Facility3NameAndAddress.isEmpty());

    const ManifestTypeInfo energySolutions = GetManifestTypeInfo("EnergySolutions", false);
    // Address lines are separated by CR LF, and the tabs within the second line are part of the
    // expected text.
    EXPECT_EQ(energySolutions.Facility2NameAndAddress, "EnergySolutions, LLC\r\nClive Disposal Site\t\t(CW Facility)\r\nClive, UT");
    EXPECT_EQ(energySolutions.Facility3Contact, "Security Department");
    EXPECT_EQ(energySolutions.PermitTitle, "Utah Generator Site Access Permit No.");

    const ManifestTypeInfo unitech = GetManifestTypeInfo("UniTech - ORSC", false);
    EXPECT_TRUE(unitech.RACEStyle && unitech.SiteLayout);
    EXPECT_EQ(unitech.Facility1NameAndAddress, unitech.Facility3NameAndAddress);
    EXPECT_EQ(unitech.PermitTitle, "User Permit Number");
}

TEST_F(ManifestTypeCatalogueTest, GenericTypesBorrowAStyleAndBringTheirOwnTexts)
{
    // The double quotes in the name check that the lookup finds a row whose name contains them.
    addGeneric("Our \"WCS\" run", "Our Title", "WCS", "Our Permit", "{\\rtf1 our text}");
    addGeneric("Southern", "Southern Title", "Barnwell", Value::null(), Value::null());
    addGeneric("Plain", Value::null(), Value::null(), "Caption", Value::null());
    addGeneric("Odd", "Odd", "wcs", "Caption", Value::null());

    const ManifestTypeInfo wcs = GetManifestTypeInfo("WCS", false);
    // Starts from the built-in WCS result, so flags and facilities must match it while the three
    // texts come from the row.
    ManifestTypeInfo expected = wcs;
    expected.ManifestTitle = "Our Title";
    expected.PermitTitle = "Our Permit";
    expected.CertificationRtf = "{\\rtf1 our text}";
    EXPECT_EQ(GetManifestTypeInfo("Our \"WCS\" run", false), expected) << "the WCS facilities with the row's texts";
    EXPECT_EQ(wcs.Facility1NameAndAddress, "Waste Control Specialists\r\nTSD Facility\r\nAndrews, TX");
    EXPECT_TRUE(wcs.Facility1Contact.isEmpty());

    // Borrowing the Barnwell style brings three flags but not SCPermitGeneratorIds, which the
    // built-in Barnwell sets as well. The facility fields stay at their defaults.
    ManifestTypeInfo southern;
    southern.SiteLayout = southern.SiteWasteCodes = southern.BarnwellStyle = true;
    southern.ManifestTitle = "Southern Title";
    southern.PermitTitle.clear();
    EXPECT_EQ(GetManifestTypeInfo("Southern", false), southern) << "no facility, no SC permit ids, a Null caption empty";

    // Only the caption is set, so the row's Null title must leave ManifestTitle at its default.
    ManifestTypeInfo plain;
    plain.PermitTitle = "Caption";
    EXPECT_EQ(GetManifestTypeInfo("Plain", false), plain) << "a Null style sets no flag";
    plain.ManifestTitle = "Odd";
    EXPECT_EQ(GetManifestTypeInfo("Odd", false), plain) << "styles are compared exactly";

    // Read at each call: a change of the row shows at once.
    ExecuteSql("UPDATE tblGenericManifests SET ManifestStyle = 'NRC' WHERE ManifestName = 'Odd'");
    // Odd was looked up just above with no flag set, so a result kept from that call would fail
    // here.
    EXPECT_TRUE(GetManifestTypeInfo("Odd", false).NRCLayout);
}

TEST_F(ManifestTypeCatalogueTest, CertificationTextsReadAsRtfAndTheHazardousBoxFollowsTheFlag)
{
    // Eight types carry a certification text. The 200-character floor catches text that is
    // recognised as RTF but yields little or nothing when read.
    for (const char* type : {"ATG", "RACE", "UniTech - ORSC", "Barnwell", "EnergySolutions BPF", "EnergySolutions TN",
                             "Envirocare", "EnergySolutions"}) {
        const ManifestTypeInfo info = GetManifestTypeInfo(type, false);
        EXPECT_TRUE(RtfReader::isRtf(info.CertificationRtf)) << type;
        EXPECT_GT(plainText(info.CertificationRtf).size(), 200) << type;
    }
    EXPECT_TRUE(GetManifestTypeInfo("WCS", false).CertificationRtf.isEmpty());
    EXPECT_TRUE(plainText(GetManifestTypeInfo("ATG", false).CertificationRtf).contains("revision of the ATG Waste Acceptance Criteria."));
    EXPECT_TRUE(plainText(GetManifestTypeInfo("EnergySolutions TN", false).CertificationRtf).startsWith("GENERATOR CERTIFICATION STATEMENT"));

    const QString check(QChar(0x2713));
    for (const char* type : {"Envirocare", "EnergySolutions"}) {
        const ManifestTypeInfo hazardous = GetManifestTypeInfo(type, true);
        const ManifestTypeInfo notHazardous = GetManifestTypeInfo(type, false);
        // The two markers take the check mark and the blank in either order. For hazardous waste
        // the text reads "Waste Material ✓ is (or) __ is not a hazardous waste"; otherwise the two
        // change places.
        const QString boxes = "Waste Material %1 is (or) %2 is not a hazardous waste";
        EXPECT_TRUE(plainText(hazardous.CertificationRtf).contains(boxes.arg(check, "__"))) << type;
        EXPECT_TRUE(plainText(notHazardous.CertificationRtf).contains(boxes.arg("__", check))) << type;
        // Overwriting the certification with the other variant's text and comparing the whole
        // value shows that the flag changes no other compared field.
        ManifestTypeInfo rest = hazardous;
        rest.CertificationRtf = notHazardous.CertificationRtf;
        EXPECT_EQ(rest, notHazardous) << "only the boxes differ";
        EXPECT_EQ(GetManifestTypeInfo("ATG", true), GetManifestTypeInfo("ATG", false));
    }
}
