/*
 * Runs the shipping record against small manifests written to a test database and reads the result
 * back from the drawn controls. RecordData owns the database, one manifest and a generator, and
 * adds DOT entries whose names and numbers follow a pattern. tableLines() turns a printed page
 * into one string per ruled line, and mainLine(), continuationLine() and emptyLines() build the
 * strings it should give, so paging can be checked by comparing lists. Other tests cover the
 * header blocks, missing values, activity totals, the table of contents, PDF export and keys
 * without a manifest.
 */
#include "manifest_forms/MaterialsShippingRecord.h"

#include "manifests/ManifestTestData.h"
#include "reports/ReportTestData.h"
#include "platform/error/VsError.h"
#include "platform/report/PdfExport.h"

#include "support/SampleReport.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

using namespace ManifestTest;

namespace {

// Uses a new record for a run, so nothing carries over between two runs in one test. With no
// additional pages the header prints None for them.
Document runRecord(qint32 manifestKey, qint16 additionalPages = 0)
{
    MaterialsShippingRecord record;
    record.lngManifestKey = manifestKey;
    record.intAddPages = additionalPages;
    return record.run();
}

// The text of the named control printed within the table line that starts at top.
QString textInLine(const Page& page, const QString& name, int top)
{
    // A table line is 555 units high, and the range includes its top but not its bottom, so a
    // control on the boundary belongs to the lower line. The result is an empty string when the
    // control is not drawn in that line.
    for (const DrawOp* op : page.findAll(name))
        if (op->rect.top() >= top && op->rect.top() < top + 555)
            return op->text;
    return QString();
}

// Each printed table line of the page as "description [nuclide names] identification";
// "[]" is an empty ruled line. Every line draws the first nuclide label, filled or not.
QStringList tableLines(const Page& page)
{
    QStringList lines;
    for (const DrawOp* first : page.findAll(QStringLiteral("lblNuc1"))) {
        // The first nuclide label sits 30 units below the top of its line, so taking 30 off gives
        // the top that textInLine() measures from.
        const int top = first->rect.top() - 30;
        QStringList names;
        // A line has room for eight nuclides. Labels left empty are skipped, so a line with three
        // nuclides gives three names and an unfilled line gives none.
        for (int i = 1; i <= 8; ++i)
            if (const QString name = textInLine(page, QStringLiteral("lblNuc%1").arg(i), top); !name.isEmpty())
                names << name;
        // All three texts go into one arg() call, so a percent sign inside a printed text is not
        // taken for a placeholder. Trimming removes the blanks left where the description or the
        // identification is empty: a continuation line reads "[Nc-09]".
        lines << QStringLiteral("%1 [%2] %3")
                     .arg(textInLine(page, QStringLiteral("txtDotDescription"), top), names.join(QLatin1Char(' ')),
                          textInLine(page, QStringLiteral("txtIdentificationNumber"), top))
                     .trimmed();
    }
    return lines;
}

QString nuclideName(int number)
{
    // Padded to two digits, 9 becomes Nc-09, so the names sort as text in the same order as their
    // numbers.
    return QStringLiteral("Nc-%1").arg(number, 2, 10, QLatin1Char('0'));
}

// Gives an empty string when from is greater than to, which is how the callers ask for a line
// without nuclides.
QString names(int from, int to)
{
    QStringList list;
    for (int n = from; n <= to; ++n)
        list << nuclideName(n);
    return list.join(QLatin1Char(' '));
}

// The main line of DOT entry k, with the nuclide names from..to.
QString mainLine(int k, int from = 1, int to = 0)
{
    // For example, mainLine(6, 9, 10) gives "Entry 6 [Nc-09 Nc-10] ID-06".
    return QStringLiteral("Entry %1 [%2] ID-%3").arg(k).arg(names(from, to)).arg(k, 2, 10, QLatin1Char('0'));
}

// A continuation line carries the model number in the control where a main line has its
// identification, so tableLines() reports it in the last place. continuationLine(1, 0, "MOD-B")
// gives "[] MOD-B".
QString continuationLine(int from, int to, const QString& modelNumber = QString())
{
    return QStringLiteral("[%1] %2").arg(names(from, to), modelNumber).trimmed();
}

QStringList emptyLines(int count)
{
    return QStringList(count, QStringLiteral("[]"));
}

// A fresh data database with one manifest, and DOT entries added to it.
class RecordData
{
public:
    // The order of these members matters: their initialisers run from top to bottom, and the
    // manifest and the generator can be inserted only once the database is open.
    SharedConnectionFixture database;
    const qint32 manifestKey = qint32(addManifest().longValue());
    const Value genKey = ContainerTest::addGenerator("G-1", "Acme");

    // The extra columns and values are matched by position, so both lists need the same length.
    // The running number keeps container numbers distinct within one RecordData.
    Value addContainer(const Value& dotKey, const QStringList& columns = {}, const QList<Value>& values = {})
    {
        return ContainerTest::addContainer(genKey, QStringLiteral("C-%1").arg(++m_containers),
                                           QStringList{"ManifestKey", "DOTKey"} + columns,
                                           QList<Value>{manifestKey, dotKey} + values);
    }

    // DOT entry k ("Entry k", identification "ID-kk") with one container holding the
    // nuclides Nc-01 .. Nc-<nuclides>.
    void addEntry(int k, int nuclides, const Value& modelNumber = Value::null())
    {
        const Value dotKey = addDescription(manifestKey, {"DotDescription", "IdentificationNumber", "ModelNumber"},
                                            {QStringLiteral("Entry %1").arg(k),
                                             QStringLiteral("ID-%1").arg(k, 2, 10, QLatin1Char('0')), modelNumber});
        const Value container = addContainer(dotKey);
        // Nuclide n gets n thousandths, so an entry of two nuclides adds up to 0.003.
        for (int n = 1; n <= nuclides; ++n)
            ContainerTest::addPackageNuclide(container, nuclideName(n), 0.001 * n);
    }

    // Entries 1..5 of one nuclide each, then entry 6 with 10 nuclides and a model number, whose
    // main line is the sixth line of page 1.
    void addEntryCutByThePageBreak()
    {
        // Five one-line entries leave just the last line of page 1 for the sixth. Its ten nuclides
        // need a second line, which falls on page 2.
        for (int k = 1; k <= 5; ++k)
            addEntry(k, 1);
        addEntry(6, 10, "MOD-B");
    }

private:
    int m_containers = 0;
};

class MaterialsShippingRecordTest : public ::testing::Test
{
protected:
    RecordData data;
};

// The outer list has one element per expected page, and the inner list one string per ruled line
// of that page, empty lines included.
struct PagingCase {
    const char* name;
    std::function<void(RecordData&)> entries;
    QList<QStringList> pages;
};

} // namespace

// Page 1 has six table lines and a following page thirteen, and unused lines are printed empty. An
// entry starts with up to eight nuclides on its main line and goes on in groups of eight. The
// model number shares the last continuation line, or gets one of its own if the main line holds
// all the nuclides.
TEST(MaterialsShippingRecord, PagesHoldSixLinesThenThirteenCountingContinuationAndEmptyLines)
{
    const auto singles = [](int count) {
        // The count is captured by value because the returned function runs later, after the
        // parameter of singles() is gone.
        return [count](RecordData& data) {
            for (int k = 1; k <= count; ++k)
                data.addEntry(k, 1);
        };
    };
    QStringList sixSingles;
    for (int k = 1; k <= 6; ++k)
        sixSingles << mainLine(k, 1, 1);

    // Worked through: 17 nuclides split into 8, 8 and 1, which makes three lines and leaves three
    // empty. Twelve nuclides split into 8 and 4, and the model number joins the 4. For the cut
    // entry, page 2 starts with a repeated main line holding Nc-09 and Nc-10, so the model number
    // needs a further line and eleven stay empty.
    const QList<PagingCase> cases{
        {"no DOT lines", [](RecordData&) {}, {emptyLines(6)}},
        {"six single-line entries", singles(6), {sixSingles}},
        {"seven single-line entries", singles(7), {sixSingles, QStringList{mainLine(7, 1, 1)} + emptyLines(12)}},
        {"8 nuclides", [](RecordData& d) { d.addEntry(1, 8); }, {QStringList{mainLine(1, 1, 8)} + emptyLines(5)}},
        {"9 nuclides", [](RecordData& d) { d.addEntry(1, 9); },
         {QStringList{mainLine(1, 1, 8), continuationLine(9, 9)} + emptyLines(4)}},
        {"17 nuclides", [](RecordData& d) { d.addEntry(1, 17); },
         {QStringList{mainLine(1, 1, 8), continuationLine(9, 16), continuationLine(17, 17)} + emptyLines(3)}},
        {"model number and 3 nuclides", [](RecordData& d) { d.addEntry(1, 3, "MOD-A"); },
         {QStringList{mainLine(1, 1, 3), continuationLine(1, 0, "MOD-A")} + emptyLines(4)}},
        {"model number and 12 nuclides", [](RecordData& d) { d.addEntry(1, 12, "MOD-A"); },
         {QStringList{mainLine(1, 1, 8), continuationLine(9, 12, "MOD-A")} + emptyLines(4)}},
        {"entry cut by the page break", [](RecordData& d) { d.addEntryCutByThePageBreak(); },
         {sixSingles.mid(0, 5) + QStringList{mainLine(6, 1, 8)},
          QStringList{mainLine(6, 9, 10), continuationLine(1, 0, "MOD-B")} + emptyLines(11)}},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A case gets its own database, so the entries of the previous one cannot appear on its
        // pages. This is why the test does not use the fixture class.
        RecordData data;
        c.entries(data);
        const Document document = runRecord(data.manifestKey);
        // Has to hold before the loop, which looks up the expected lines by page number.
        ASSERT_EQ(document.pageCount(), c.pages.size());
        for (int p = 0; p < document.pageCount(); ++p) {
            const Page& page = document.page(p);
            EXPECT_EQ(tableLines(page), c.pages[p]) << "page " << p + 1;
            // The first-page header and bottom block on page 1; the continuation header and
            // the closing rule after it.
            EXPECT_EQ(page.find("txtTotalPkgs") != nullptr, p == 0);
            EXPECT_EQ(page.find("txtBottomLine1") != nullptr, p == 0);
            EXPECT_EQ(page.find("txtManifestNumber2") != nullptr, p > 0);
            EXPECT_EQ(page.find("ManifestKeyFooter_Line1") != nullptr, p > 0);
            EXPECT_EQ(QSize(page.width, page.height), QSize(20160, 12240)) << "legal paper, landscape";
        }
        // The total is printed in a different control on the first page than on the second, so
        // both are checked.
        EXPECT_EQ(document.page(0).text("txtPageCount2"), QString::number(c.pages.size()));
        if (c.pages.size() > 1) {
            EXPECT_EQ(document.page(1).text("txtPageNumber"), "2");
            EXPECT_EQ(document.page(1).text("txtPageCount1"), "2");
        }
    }
}

TEST_F(MaterialsShippingRecordTest, TableOfContentsListsEveryMainLine)
{
    // This run has to come before the entries are added, because both runs read the same manifest.
    const Document empty = runRecord(data.manifestKey);
    ASSERT_EQ(empty.tableOfContents().size(), 1) << "one empty entry for a manifest without DOT lines";
    EXPECT_EQ(empty.tableOfContents().at(0).text, QString());
    EXPECT_EQ(empty.page(0).text("txtTotalPkgs"), "0");

    data.addEntryCutByThePageBreak();
    const Document document = runRecord(data.manifestKey);
    QStringList entries;
    QList<int> pages;
    for (const TocEntry& entry : document.tableOfContents()) {
        entries << entry.text;
        pages << entry.page;
    }
    EXPECT_EQ(entries, (QStringList{"ID-01", "ID-02", "ID-03", "ID-04", "ID-05", "ID-06", "ID-06"}))
        << "the cut entry's main line prints on both pages";
    // Pages are counted from zero here, so the last 1 is the second page, where the main line of
    // entry 6 is printed again.
    EXPECT_EQ(pages, (QList<int>{0, 0, 0, 0, 0, 0, 1}));
}

namespace {

using ReportTest::texts;

struct ControlText {
    const char* control;
    QString text;
};

} // namespace

TEST_F(MaterialsShippingRecordTest, HeaderShowsTheManifestsOwnBlocks)
{
    // Columns and values are matched by position. Some address parts are left out on purpose: the
    // expected blocks show that a missing part leaves no empty line, and that a city without a
    // state is printed without a comma.
    const Value key = insert(
        "tblManifests",
        {"ManifestNumber", "ManifestType", "ShippingDate", "ExclusiveUse", "GenName", "GenAddressLine1", "GenCity",
         "GenState", "GenZipCode", "GenContact", "GenContactPhone", "GenEmergencyContact", "GenEmergencyContactPhone",
         "ShipperShipmentIdNumber", "CarrierName", "CarrierAddressLine1", "CarrierAddressLine2", "CarrierCity",
         "CarrierEPAId", "CarrierContactName", "CarrierPhone", "ConsigneeName", "ConsigneeCity", "ConsigneeState",
         "ConsigneeContactName", "ConsigneePhone", "MSRTitle1", "MSRTitle2", "MSRShipperLicense",
         "MSRConsigneeLicense", "MSRCertificationText", "MSRBottomLine1", "MSRBottomLine5"},
        {"M-7", "EnergySolutions", QDate(2024, 3, 5), true, "Acme Nuclear", "1 Main St", "Aiken", "SC", "29801",
         "Pat", "803-555-0100", "CHEMTREC", "800-424-9300", "S-9", "Haul Co", "2 Dock Rd", "Unit 4", "Oak Ridge",
         "EPA-1", "Lee", "865-555-0101", "Clive Site", "Clive", "UT", "Kim", "435-555-0102", "TITLE ONE",
         "TITLE TWO", "SL-1", "CL-2", "We certify.", "BOTTOM 1", "BOTTOM 5"});
    // Two descriptions over three containers: item 3 counts the containers.
    for (const char* id : {"X-1", "X-2"}) {
        const Value dotKey = addDescription(key, {"IdentificationNumber"}, {id});
        ContainerTest::addContainer(data.genKey, id, {"ManifestKey", "DOTKey"}, {key, dotKey});
    }
    // This container belongs to the manifest but to no DOT line, yet it is counted: the total
    // comes from the manifest's containers and not from the table.
    ContainerTest::addContainer(data.genKey, "X-3", {"ManifestKey"}, {key});

    const Document document = runRecord(qint32(key.longValue()), 3);
    EXPECT_EQ(document.title(), "Material Shipping Record");
    const Page& page = document.page(0);
    const QList<ControlText> expected{
        {"txtGenEmergencyContactPhone", "800-424-9300"},
        {"txtGenEmergencyContact", "CHEMTREC"},
        {"txtTotalPkgs", "3"},
        {"txtShipperNameAndFacility", "Acme Nuclear\r\n1 Main St\r\nAiken, SC 29801"},
        {"txtShippersLicense", "SL-1"},
        {"txtGenContact", "Pat"},
        {"txtShipperShipmentIdNumber", "S-9"},
        {"txtGenContactPhone", "803-555-0100"},
        {"txtCarrierNameAndAddress", "Haul Co\r\n2 Dock Rd\r\nUnit 4\r\nOak Ridge"},
        {"txtCarrierEPAId", "EPA-1"},
        {"txtShippingDate", "03/05/2024"},
        {"txtCarrierContactName", "Lee"},
        {"txtCarrierPhone", "865-555-0101"},
        {"txtPageCount2", "1"},
        {"txtAddPages", "3"},
        {"txtManifestNumber", "M-7"},
        {"txtConsigneeNameAndAddress", "Clive Site\r\nClive, UT"},
        {"txtConsigneeContactName", "Kim"},
        {"txtConsigneePhone", "435-555-0102"},
        {"txtConsigneesLicense", "CL-2"},
        {"txtCertification", "We certify."},
        {"lblTitle1", "TITLE ONE"},
        {"lblTitle2", "TITLE TWO"},
        {"txtBottomLine1", "BOTTOM 1"},
        {"txtBottomLine2", ""},
        {"txtBottomLine5", "BOTTOM 5"},
    };
    for (const ControlText& c : expected)
        EXPECT_EQ(page.text(QLatin1String(c.control)), c.text) << c.control;
    EXPECT_TRUE(page.find("chkExclUseYes")->checked);
    EXPECT_FALSE(page.find("chkExclUseNo")->checked);
}

TEST_F(MaterialsShippingRecordTest, HeaderWithNullValues)
{
    // The manifest is written with a Null number and no header values, so the expected list shows
    // which blocks fall back to NA or None and which stay blank.
    const Value key = addManifest(Value::null());
    const Page page = runRecord(qint32(key.longValue())).page(0);
    const QList<ControlText> expected{
        {"txtGenEmergencyContactPhone", ""}, {"txtShipperNameAndFacility", ""}, {"txtCarrierNameAndAddress", ""},
        {"txtConsigneeNameAndAddress", ""},  {"txtShipperShipmentIdNumber", "NA"}, {"txtShippingDate", "NA"},
        {"txtAddPages", "None"},             {"txtManifestNumber", ""},            {"txtTotalPkgs", "0"},
        {"txtCertification", ""},            {"lblTitle1", ""},                     {"txtBottomLine3", ""},
    };
    for (const ControlText& c : expected)
        EXPECT_EQ(page.text(QLatin1String(c.control)), c.text) << c.control;
    EXPECT_FALSE(page.find("chkExclUseYes")->checked) << "a Null answer ticks neither box";
    EXPECT_FALSE(page.find("chkExclUseNo")->checked);

    // A stored false is an answer and ticks the No box, unlike Null. For the shipment number there
    // is no such difference: an empty string gives NA just as Null does.
    ExecuteSql("UPDATE tblManifests SET ExclusiveUse = ?, ShipperShipmentIdNumber = '' WHERE ManifestKey = ?",
               {false, key});
    const Page answered = runRecord(qint32(key.longValue())).page(0);
    EXPECT_FALSE(answered.find("chkExclUseYes")->checked);
    EXPECT_TRUE(answered.find("chkExclUseNo")->checked);
    EXPECT_EQ(answered.text("txtShipperShipmentIdNumber"), "NA");
}

TEST_F(MaterialsShippingRecordTest, DotLinesInIdentificationOrderWithTheirMissingValues)
{
    const QStringList columns{"IdentificationNumber", "DotDescription", "WasteDescription", "Label",
                              "TransportationIndex", "LSA_SCO_Class", "PhysicalForm", "ChemicalForm",
                              "WeightAndVolume"};
    const Value null = Value::null();
    // The rows are added as C, A, B, so the expected order can come only from sorting by
    // identification.
    addDescription(data.manifestKey, columns, {"C-1", null, null, null, null, null, "LIQUID", null, null});
    addDescription(data.manifestKey, columns,
                   {"A-1", "Desc A", "Resin", null, "", null, "SOLID", "OXIDE", "100 LBS"});
    addDescription(data.manifestKey, columns,
                   {"B-1", null, "Filters", "WHITE I", "0.1", "LSA-II", null, "METAL", "5 FT3"});

    const Document document = runRecord(data.manifestKey);
    // Joined texts keep some blanks: a missing DOT description leaves one before the waste
    // description, and a missing chemical form leaves one after the physical form, but a missing
    // physical form leaves none. NA stands for a Null and for an empty transportation index, while
    // a missing weight and volume stays blank.
    EXPECT_EQ(texts(document, "txtIdentificationNumber"), (QStringList{"A-1", "B-1", "C-1"}));
    EXPECT_EQ(texts(document, "txtDotDescription"), (QStringList{"Desc A Resin", " Filters", "NA"}));
    EXPECT_EQ(texts(document, "txtLabel"), (QStringList{"NA", "WHITE I", "NA"}));
    EXPECT_EQ(texts(document, "txtTransportationIndex"), (QStringList{"NA", "0.1", "NA"}));
    EXPECT_EQ(texts(document, "txtLSA_SCO_Class"), (QStringList{"NA", "LSA-II", "NA"}));
    EXPECT_EQ(texts(document, "txtPhysicalAndChemicalForm"), (QStringList{"SOLID OXIDE", "METAL", "LIQUID "}));
    EXPECT_EQ(texts(document, "txtWeightAndVolume"), (QStringList{"100 LBS", "5 FT3", ""}));
    EXPECT_EQ(texts(document, "txtTotalActivityMBQ"), (QStringList{"", "", ""})) << "no nuclides: blank totals";
}

TEST_F(MaterialsShippingRecordTest, TotalsSumEachNuclideRoundedInItsUnit)
{
    const auto entry = [&](const char* id) {
        return addDescription(data.manifestKey, {"IdentificationNumber"}, {id});
    };
    // Two containers of one line: the line's Co-60 sum is 0.000246912 Ci.
    const Value first = entry("1");
    for (int i = 0; i < 2; ++i)
        ContainerTest::addPackageNuclide(data.addContainer(first), "Co-60", 0.000123456);

    // The same nuclide at container and waste-description level is listed and counted twice; a
    // nuclide without activity is listed and adds nothing; a decayed-away container is left out.
    const Value second = entry("2");
    const Value container = data.addContainer(second);
    ContainerTest::addPackageNuclide(container, "Cs-137", 0.002);
    ContainerTest::addPackageNuclide(container, "H-3", Value::null());
    const Value wasteDescription = ContainerTest::addWasteDescription(
        container, data.genKey, ContainerTest::addCode("WASTE CODES", "Resin"));
    ContainerTest::addWasteDescriptionNuclide(wasteDescription, "Cs-137", 0.001);
    const Value replaced = data.addContainer(second);
    ContainerTest::addPackageNuclide(replaced, "Co-60", 1.0);
    // Pointing DecayedPackage at another container takes this one out of the record. Were it still
    // counted, its 1 Ci would add 37000 MBq to the line and Co-60 would show among its nuclides.
    ExecuteSql("UPDATE tblWastePackages SET DecayedPackage = ? WHERE PackageKey = ?", {container, replaced});

    // Rounded per nuclide before the sum: 2 x 0.45680 MBq, not 0.91357.
    const Value third = entry("3");
    // In mCi, 0.0123456 rounds to 0.012346, and twice that is 0.024692; the unrounded sum would
    // print as 2.4691E-02. The MBq figure fits the same rounded amount: 0.012346 times 37 is
    // 0.456802, which rounds to 0.45680 and doubles to 0.91360.
    const Value small = data.addContainer(third);
    ContainerTest::addPackageNuclide(small, "Co-60", 1.23456E-05);
    ContainerTest::addPackageNuclide(small, "Cs-137", 1.23456E-05);

    const Document document = runRecord(data.manifestKey);
    // The second line holds 0.002 and 0.001 Ci of Cs-137, together 3 mCi or 111 MBq. H-3 has no
    // activity and changes neither figure.
    EXPECT_EQ(texts(document, "txtTotalActivityMBQ"), (QStringList{"9.1357E+00", "1.1100E+02", "9.1360E-01"}));
    EXPECT_EQ(texts(document, "txtTotalActivityMCI"), (QStringList{"2.4691E-01", "3.0000E+00", "2.4692E-02"}));
    EXPECT_EQ(tableLines(document.page(0)).mid(0, 3),
              (QStringList{"NA [Co-60] 1", "NA [Cs-137 H-3 Cs-137] 2", "NA [Co-60 Cs-137] 3"}));
}

TEST_F(MaterialsShippingRecordTest, TwoPageRecordReadsBackFromPdf)
{
    // Six entries fill page 1, so the seventh forces a second page. Two nuclides of 0.001 and
    // 0.002 Ci give the 1.1100E+02 MBq looked for below.
    for (int k = 1; k <= 7; ++k)
        data.addEntry(k, 2);
    ExecuteSql("UPDATE tblManifests SET MSRTitle1 = 'RADIOACTIVE MATERIAL SHIPMENT', ManifestNumber = 'TRK-55' "
               "WHERE ManifestKey = ?",
               {data.manifestKey});
    const Document document = runRecord(data.manifestKey);
    const QString pdf = data.database.filePath(QStringLiteral("msr.pdf"));
    PdfExport::write(document, pdf);

    const QString info = pdfInfo(pdf);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    // The page is 20160 by 12240 units, and at 20 units to the point that makes 1008 by 612.
    EXPECT_TRUE(info.contains(QStringLiteral("1008 x 612 pts"))) << info.toStdString();
    const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'));
    // Only a lower bound, since a form feed after the last page would add an empty piece to the
    // split.
    ASSERT_GE(pages.size(), 2);
    for (const char* shown : {"RADIOACTIVE MATERIAL SHIPMENT", "SHIPPING PAPER", "TRK-55", "Entry 6", "Nc-02",
                              "EXCLUSIVE USE", "1.1100E+02"})
        EXPECT_TRUE(pages[0].contains(QLatin1String(shown))) << shown;
    EXPECT_FALSE(pages[0].contains(QLatin1String("Entry 7")));
    for (const char* shown : {"SHIPPING PAPER (CONTINUATION)", "TRK-55", "Entry 7", "16.", "MBq"})
        EXPECT_TRUE(pages[1].contains(QLatin1String(shown))) << shown;
}

TEST_F(MaterialsShippingRecordTest, AKeyWithoutAManifestRaisesAndKeyZeroPrintsNothing)
{
    try {
        // The database holds only the fixture's manifest, so a key 1000 higher matches nothing.
        // The error must name the key that was asked for.
        runRecord(data.manifestKey + 1000);
        FAIL() << "no error raised";
    } catch (const VsError& error) {
        EXPECT_TRUE(error.description().contains(QString::number(data.manifestKey + 1000)))
            << error.description().toStdString();
    }

    // The key is left as the record initialises it. Such a run raises nothing, never gets as far
    // as adding the PageNum field and draws no controls on any page it returns.
    MaterialsShippingRecord record;
    const Document& document = record.run();
    EXPECT_FALSE(record.hasField(QStringLiteral("PageNum")));
    for (const Page& page : document.pages())
        EXPECT_TRUE(page.ops.isEmpty());
}
