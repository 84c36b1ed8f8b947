// Form 541's rows and pages: each container's rows with its waste descriptions, nuclide
// lines and closing lines, six rows on page 1 and nine after, the "Shipment Totals" row and
// blank rows, the header totals of all pages and the printed PDF.
#include "Form541PageFixture.h"

#include "core/Database.h"
#include "manifest_forms/ContinuedCells.h"
#include "platform/report/PdfExport.h"
#include "platform/value/ValueConvert.h"

#include "support/QStringPrinter.h"
#include "support/SampleReport.h"
#include "support/TestFolder.h"

#include <QRegularExpression>

using namespace ManifestFormFixture;

namespace {

class Form541PagesTest : public Form541PageFixture
{
protected:
    // Containers of one row each: no waste description, no nuclides, only the Total line.
    void addOneRowContainers(int count)
    {
        for (int c = 0; c < count; ++c)
            manifest.addContainer(Value());
    }

    QStringList containerLines(const QString& column = QStringLiteral("lblNucName")) const
    {
        QStringList shown;
        for (const Row& row : containerRows())
            shown << lines(row, column);
        return shown;
    }
};

TEST_F(Form541PagesTest, ContainerRowsOnNrcAndSiteStyles)
{
    const Value wasteCode = addCode("WASTE CODES", "27");
    struct Case {
        const char* what;
        const char* layout;
        int nuclides;
        bool wasteDescription;
        bool weights;
        QStringList rows;
        QString totalMBq;   // the Total line's MBq caption
    };
    const auto onLine = [](const Row& row, const QString& name, const QString& column) {
        const QStringList names = lines(row).split(QLatin1Char('|'));
        return row.value(column + QString::number(names.indexOf(name) + 1));
    };
    const QList<Case> cases{
        {"one waste description, three nuclides", "NRCForm541", 3, true, false,
         {"N-01|N-02|N-03||", "Total|||"}, "1.1100E+02 MBq"},
        {"one waste description, seven nuclides", "NRCForm541", 7, true, false,
         {"N-01|N-02|N-03|N-04|N-05", "N-06|N-07|||", "Total||||"}, "2.5900E+02 MBq"},
        {"nothing", "NRCForm541", 0, false, false, {"Total||||"}, "0.0000E+00 MBq"},
        {"one waste description, no nuclides", "NRCForm541", 0, true, false, {"||||"}, ""},
        {"one waste description, three nuclides", "BarnwellForm541", 3, true, false,
         {"N-01|N-02|N-03|Subtotal", "Total|||"}, "1.1100E+02"},
        {"three nuclides with SNM and source weights", "BarnwellForm541", 1, true, true,
         {"N-01|U-235|U-238|Subtotal", "Total|SNM|Source|"}, "1.1100E+02"},
        {"one waste description, seven nuclides", "BarnwellForm541", 7, true, false,
         {"N-01|N-02|N-03|N-04|N-05", "N-06|N-07|Subtotal|Total"}, "2.5900E+02"},
        {"nothing", "BarnwellForm541", 0, false, false, {"Total||||"}, "0.0000E+00"},
        {"one waste description, no nuclides", "BarnwellForm541", 0, true, false, {"||||"}, ""},
    };
    for (const Case& c : cases) {
        manifest = ManifestBuilder();
        const Value package = manifest.addContainer(Value(), NumberedNuclides(c.nuclides, QStringLiteral("N-")));
        if (c.weights) {
            addNuclide(package, "U-235", 0.001, {{"Weight", "2"}, {"WeightUnit", "gms"}});
            addNuclide(package, "U-238", 0.001, {{"Weight", "3"}, {"WeightUnit", "kgs"}});
        }
        if (c.wasteDescription)
            addWasteDesc(package, {{"GenKey", manifest.genKey()}, {"WasteDesc1Code", wasteCode}});
        const QString permit = givePermit(manifest.genKey());
        run(QLatin1String(c.layout));
        const QList<Row> shown = containerRows();
        const std::string what = std::string(c.layout) + ", " + c.what;
        EXPECT_EQ(containerLines(), c.rows) << what;
        ASSERT_FALSE(shown.isEmpty()) << what;
        EXPECT_EQ(shown[0].value("txtPkgId"), "P-00001/" + (QLatin1String(c.layout) == "NRCForm541" ? "G-1" : permit))
            << what;
        EXPECT_EQ(shown[0].value("txtWasteDesc"), c.wasteDescription ? "27" : "") << what;
        for (qsizetype r = 1; r < shown.size(); ++r)
            EXPECT_FALSE(shown[r].contains("txtPkgId")) << what << ": a continuation row hides the container columns";
        const Row& last = shown.last();
        EXPECT_EQ(onLine(last, "Total", "lblActivityMBQ"), c.totalMBq) << what;
        if (c.weights) {
            EXPECT_EQ(onLine(last, "Total", "lblActivityMCI"), "3.0000E+00");
            EXPECT_EQ(onLine(last, "SNM", "lblWeight"), "[2.0000E+00 g]");
            EXPECT_EQ(onLine(last, "Source", "lblWeight"), "[3.0000E+00 kg]");
            EXPECT_EQ(onLine(shown[0], "Subtotal", "lblActivityMBQ"), "1.1100E+02");
        }
    }
}

TEST_F(Form541PagesTest, SeventeenNuclideLines)
{
    manifest.addContainer(Value(), NumberedNuclides(17, QStringLiteral("N-")));
    run("BarnwellForm541");
    EXPECT_EQ(containerLines(), (QStringList{"N-01|N-02|N-03|N-04|N-05", "N-06|N-07|N-08|N-09|N-10",
                                             "N-11|N-12|N-13|N-14", "N-15|N-16|N-17|Subtotal", "Total|||"}));
    EXPECT_EQ(containerLines("lblActivityMBQ").value(3), "3.7000E+01|3.7000E+01|3.7000E+01|6.2900E+02");
    EXPECT_EQ(containerLines("lblActivityMCI").value(4), "1.7000E+01|||");

    run("NRCForm541");
    EXPECT_EQ(containerLines(), (QStringList{"N-01|N-02|N-03|N-04|N-05", "N-06|N-07|N-08|N-09|N-10",
                                             "N-11|N-12|N-13|N-14|N-15", "N-16|N-17|||", "Total||||"}));
}

// A container of another generator's waste gets one list per waste description: the first
// row shows the container, each waste description a row of its own with its generator.
TEST_F(Form541PagesTest, OneListPerWasteDescription)
{
    const Value otherGenerator = InsertRow(QStringLiteral("tblGenerators"), {{"GenNumber", "G-2"}});
    const Value package = manifest.addContainer(Value(), {{"Co-60", 0.001}});
    const Value own = addWasteDesc(package, {{"GenKey", manifest.genKey()}});
    addNuclide(own, "Cs-137", 0.002, {}, "WasteDescKey");
    addWasteDesc(package, {{"GenKey", otherGenerator}});
    const QString ownPermit = givePermit(manifest.genKey());
    const QString otherPermit = givePermit(otherGenerator);

    run("BarnwellForm541");
    const QList<Row> shown = containerRows();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(lines(shown[0]), "Co-60|Subtotal||");
    EXPECT_EQ(shown[0].value("txtWasteDesc"), "");
    EXPECT_EQ(shown[1].value("txtPkgId"), "     /" + ownPermit);
    EXPECT_EQ(lines(shown[1]), "Cs-137|Subtotal||");
    EXPECT_EQ(lines(shown[1], "lblActivityMBQ"), "7.4000E+01|7.4000E+01||");
    EXPECT_EQ(shown[2].value("txtPkgId"), "     /" + otherPermit);
    EXPECT_EQ(lines(shown[2]), "|||");
    EXPECT_EQ(lines(shown[3]), "Total|||");
    EXPECT_EQ(shown[3].value("lblActivityMBQ1"), "1.1100E+02");
}

// A waste description whose text goes on over the next rows keeps them: the next waste
// description, and its nuclide lines, wait for the row after its last line, on both patterns.
TEST_F(Form541PagesTest, AWasteDescriptionWaitsForTheTextBeforeItToEnd)
{
    QList<Value> codes;
    QStringList descriptions;
    for (int k = 1; k <= 3; ++k) {
        descriptions << QStringLiteral("%1 DRY ACTIVE WASTE MAXIMUM WIDTH OF THE FIELD AS THE").arg(k).left(50);
        codes << addCode("WASTE CODES", QStringLiteral("LONG %1").arg(k), descriptions.last());
    }
    const Value shortCode = addCode("WASTE CODES", "27");
    const QString longText = QString("59-" + descriptions.join(QLatin1Char(','))).remove(QLatin1Char(' '));
    struct Case {
        const char* what;
        bool oneList;
        QStringList nuclides;   // in print order
    };
    const QList<Case> cases{{"one list per waste description", false, {"W-1", "W-2"}},
                            {"one list", true, {"N-01", "N-02", "N-03", "N-04", "N-05", "N-06"}}};
    for (const char* layoutName : {"NRCForm541", "BarnwellForm541"}) {
        for (const Case& c : cases) {
            const std::string what = std::string(layoutName) + ", " + c.what;
            manifest = ManifestBuilder();
            const Value package = manifest.addContainer(Value(), c.oneList ? NumberedNuclides(6, QStringLiteral("N-")) : QList<Nuclide>{});
            const Value first = addWasteDesc(package, {{"WasteDesc1Code", codes[0]}, {"WasteDesc2Code", codes[1]}, {"WasteDesc3Code", codes[2]}});
            const Value second = addWasteDesc(package, {{"WasteDesc1Code", shortCode}});
            if (!c.oneList) {
                addNuclide(first, "W-1", 0.001, {}, "WasteDescKey");
                addNuclide(second, "W-2", 0.001, {}, "WasteDescKey");
            }
            run(QLatin1String(layoutName));
            QStringList texts;
            QStringList nuclides;
            int secondRow = -1;
            const QList<Row> shown = containerRows();
            for (qsizetype r = 0; r < shown.size(); ++r) {
                texts << shown[r].value("txtWasteDesc");
                if (shown[r].value("txtWasteDesc") == "27")
                    secondRow = int(r);
                for (const QString& name : lines(shown[r]).split('|'))
                    if (name.startsWith("W-") || name.startsWith("N-"))
                        nuclides << name;
            }
            EXPECT_EQ(texts.join(QString()).remove(QRegularExpression("\\s")), longText + "27") << what;
            EXPECT_EQ(nuclides, c.nuclides) << what << ": each line once, in order";
            ASSERT_GE(secondRow, 2) << what << ": the long text takes two rows before it";
            if (!c.oneList)
                EXPECT_TRUE(lines(shown[secondRow]).startsWith("W-2|")) << what << ": its lines beside it";
        }
    }
}

TEST_F(Form541PagesTest, SixRowsOnPageOneAndNineAfter)
{
    addOneRowContainers(16);
    const Document& doc = run("NRCForm541");
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(layout->intTotalPages, 3);
    QStringList toc;
    QList<int> tocPages;
    for (const TocEntry& entry : doc.tableOfContents()) {
        toc << entry.text;
        tocPages << entry.page;
    }
    QStringList numbers;
    for (int c = 1; c <= 16; ++c)
        numbers << QStringLiteral("P-%1").arg(c, 5, 10, QLatin1Char('0'));
    EXPECT_EQ(toc, numbers) << "every container once, no entry for the blank rows";
    EXPECT_EQ(tocPages.value(5), 0);
    EXPECT_EQ(tocPages.value(6), 1);
    EXPECT_EQ(tocPages.value(15), 2);

    const QList<int> rowsPerPage{6, 9, 9};
    int container = 0;
    for (int p = 0; p < 3; ++p) {
        const QList<Row> detail = rows(p);
        ASSERT_EQ(detail.size(), rowsPerPage[p]) << "page " << p + 1;
        for (const Row& row : detail) {
            if (container < 16)
                EXPECT_EQ(row.value("txtPkgId"), numbers[container++] + "/G-1") << "page " << p + 1;
        }
        const Page& page = doc.page(p);
        EXPECT_EQ(page.find("lblNbrOfPkgs") != nullptr, p == 0) << "first-page header";
        EXPECT_EQ(page.find("lblFormNumber2") != nullptr, p > 0) << "continuation header";
        EXPECT_EQ(page.find("lblFooterFormNumber") != nullptr, p == 0) << "first-page footer";
        EXPECT_EQ(page.find("lblContinuationFooterForm") != nullptr, p > 0) << "continuation footer on every later page";
    }
    EXPECT_EQ(doc.page(0).text("lblNbrOfPkgs"), "16");
    EXPECT_EQ(doc.page(0).text("lngPageNbr1"), "1");
    EXPECT_EQ(doc.page(0).text("lngPageTotal"), "3");
    EXPECT_EQ(doc.page(2).text("Field1"), "3");
    const QList<Row> last = rows(2);
    EXPECT_EQ(last[1].value("txtPkgId"), "Shipment Totals");
    for (qsizetype r = 2; r < last.size(); ++r)
        EXPECT_TRUE(!last[r].contains("txtPkgId") && lines(last[r]) == "|||") << "blank row " << r + 1;
}

TEST_F(Form541PagesTest, ContainerCutByThePageEnd)
{
    addOneRowContainers(5);
    manifest.addContainer(Value(), NumberedNuclides(7, QStringLiteral("N-")));
    const Document& doc = run("NRCForm541");
    ASSERT_EQ(doc.pageCount(), 2);
    const QList<Row> first = rows(0);
    ASSERT_EQ(first.size(), 6);
    EXPECT_EQ(first[5].value("txtPkgId"), "P-00006/G-1");
    EXPECT_EQ(lines(first[5]), "N-01|N-02|N-03|N-04|N-05");
    const QList<Row> second = rows(1);
    ASSERT_EQ(second.size(), 9);
    EXPECT_EQ(second[0].value("txtPkgId"), "P-00006 (continued)") << "the container is named where it goes on";
    EXPECT_EQ(lines(second[0]), "N-06|N-07|||") << "the seventh row moved without printing twice";
    EXPECT_FALSE(second[1].contains("txtPkgId"));
    EXPECT_EQ(lines(second[1]), "Total||||");
    EXPECT_EQ(second[2].value("txtPkgId"), "Shipment Totals");
    ASSERT_EQ(doc.tableOfContents().size(), 6) << "the cut container has one entry";
    EXPECT_EQ(doc.tableOfContents().at(5).text, "P-00006");
    EXPECT_EQ(doc.tableOfContents().at(5).page, 0);
}

// In every family, the row that carries a container onto a new page names it above whatever it
// shows in the identification column: its nuclide lines, or a waste description of its own
// generator's identification.
TEST_F(Form541PagesTest, AContainerGoingOnOnANewPageIsNamedThere)
{
    const Value otherGenerator = InsertRow(QStringLiteral("tblGenerators"), {{"GenNumber", "G-2"}});
    for (const char* layoutName : {"NRCForm541", "BarnwellForm541", "ATGForm541", "EnvirocareForm541", "EnergySolutionsForm541",
                                   "WCSForm541", "GTSForm541", "RACEForm541"}) {
        manifest = ManifestBuilder();
        addOneRowContainers(5);
        manifest.addContainer(Value(), NumberedNuclides(7, QStringLiteral("N-")));
        run(QLatin1String(layoutName));
        EXPECT_EQ(rows(1).value(0).value("txtPkgId"), "P-00006 (continued)") << layoutName;
        EXPECT_EQ(lines(rows(1).value(0)).section('|', 0, 1), "N-06|N-07") << layoutName;

        // The first row on page 1 shows the container alone, the second its own waste description;
        // the other generator's opens page 2.
        manifest = ManifestBuilder();
        addOneRowContainers(4);
        const Value package = manifest.addContainer(Value());
        addNuclide(addWasteDesc(package, {{"GenKey", manifest.genKey()}}), "Co-60", 0.001, {}, "WasteDescKey");
        addNuclide(addWasteDesc(package, {{"GenKey", otherGenerator}}), "Cs-137", 0.001, {}, "WasteDescKey");
        const QString permit = givePermit(otherGenerator);
        run(QLatin1String(layoutName));
        const QString otherId = QLatin1String(layoutName) == "BarnwellForm541" ? permit : "G-2";
        ASSERT_EQ(rows(0).size(), 6) << layoutName;
        EXPECT_EQ(rows(0)[5].value("txtPkgId").section("/", 0, 0).trimmed(), "") << layoutName << ": its own waste description";
        EXPECT_EQ(rows(1).value(0).value("txtPkgId"), "P-00005 (continued)\r\n     /" + otherId) << layoutName;
        EXPECT_TRUE(lines(rows(1).value(0)).startsWith("Cs-137|")) << layoutName;
    }
}

// A record stored without a name (a container's number, a generator's identification) is still
// said to go on, with no blank before the words.
TEST(ContinuedRecordNameTest, ARecordWithoutANameIsStillSaidToGoOn)
{
    EXPECT_EQ(ContinuedRecordName("P-00006"), "P-00006 (continued)");
    for (const char* blank : {"", "   "})
        EXPECT_EQ(ContinuedRecordName(QString::fromLatin1(blank)), "(continued)") << '"' << blank << '"';
}

TEST_F(Form541PagesTest, LastContainerEndsOnThePageEnd)
{
    addOneRowContainers(6);
    const Document& doc = run("BarnwellForm541");
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(rows(0).last().value("txtPkgId").startsWith("P-00006/"));
    const QList<Row> second = rows(1);
    ASSERT_EQ(second.size(), 9);
    EXPECT_EQ(second[0].value("txtPkgId"), "Shipment Totals") << "the totals row opens the next page";
    EXPECT_EQ(doc.tableOfContents().size(), 6);
}

TEST_F(Form541PagesTest, WithoutContainersOnePageOfBlankRows)
{
    for (const char* layoutName : {"NRCForm541", "ATGForm541"}) {
        const Document& doc = run(QLatin1String(layoutName));
        ASSERT_EQ(doc.pageCount(), 1) << layoutName;
        const QList<Row> detail = rows(0);
        EXPECT_EQ(detail.size(), 6) << layoutName;
        for (const Row& row : detail)
            EXPECT_FALSE(row.contains("txtPkgId") || row.contains("txtContDesc")) << layoutName;
        EXPECT_EQ(doc.page(0).text("lblNbrOfPkgs"), "0");
        ASSERT_EQ(doc.tableOfContents().size(), 1);
        EXPECT_EQ(doc.tableOfContents().at(0).text, "");
    }
}

// A manifest type of neither site nor NRC style has no "Shipment Totals" row.
TEST_F(Form541PagesTest, TypeOfNeitherStyleFillsTheLastPage)
{
    addOneRowContainers(2);
    const Document& doc = run("NRCForm541", "MSR");
    ASSERT_EQ(doc.pageCount(), 1);
    const QList<Row> detail = rows(0);
    ASSERT_EQ(detail.size(), 6);
    EXPECT_EQ(detail[1].value("txtPkgId"), "P-00002/G-1");
    for (qsizetype r = 2; r < detail.size(); ++r)
        EXPECT_FALSE(detail[r].contains("txtPkgId")) << "row " << r + 1;
}

TEST_F(Form541PagesTest, ShipmentTotalsRow)
{
    struct Case {
        const char* what;
        QList<std::pair<QString, Columns>> weighed;
        QString names;
        QString weights;
    };
    const QList<Case> cases{
        {"SNM and source",
         {{"U-235", {{"Weight", "2"}, {"WeightUnit", "gms"}}}, {"Co-60", {{"Weight", "0.5"}, {"WeightUnit", "gms"}}},
          {"U-238", {{"Weight", "3"}, {"WeightUnit", "kgs"}}}},
         "SNM|Source||", "[2.5000E+00 g]|[3.0000E+00 kg]||"},
        {"source alone", {{"Th-232", {{"Weight", "3"}, {"WeightUnit", "kgs"}}}}, "Source|||", "[3.0000E+00 kg]|||"},
        {"gram weight of another nuclide only", {{"Co-60", {{"Weight", "4"}, {"WeightUnit", "gms"}}}}, "|||", "|||"},
    };
    for (const Case& c : cases) {
        manifest = ManifestBuilder();
        for (const auto& [name, columns] : c.weighed) {
            const Value package = manifest.addContainer(Value(), {}, {{"PackageVolume", 10.0}, {"PackageWeight", 100.0}});
            addNuclide(package, name, 0.001, columns);
        }
        run("BarnwellForm541");
        const QList<Row> all = allRows();
        const qsizetype totals = containerRows().size();
        ASSERT_LT(totals, all.size()) << c.what;
        const Row& row = all[totals];
        const int containers = int(c.weighed.size());
        EXPECT_EQ(lines(row), c.names) << c.what;
        EXPECT_EQ(lines(row, "lblWeight"), c.weights) << c.what;
        EXPECT_EQ(row.value("lblActivityMBQ1"), Format(37.0 * containers, "0.0000E+00")) << c.what;
        EXPECT_EQ(row.value("lblActivityMCI1"), Format(1.0 * containers, "0.0000E+00")) << c.what;
        EXPECT_EQ(row.value("txtPkgVolumeFT3"), Format(10.0 * containers, "0.0000")) << c.what;
        EXPECT_EQ(row.value("txtPkgWeightLB"), Format(100.0 * containers, "0.0000")) << c.what;
        EXPECT_EQ(row.value("txtPkgWeightKG"), Format(45.3592 * containers, "0.0000")) << c.what;
        EXPECT_FALSE(row.contains("txtContDesc")) << c.what;
    }

    // The NRC layout lacks the customary and mCi boxes: they are passed over.
    run("NRCForm541");
    const Row row = allRows().value(containerRows().size());
    EXPECT_EQ(row.value("txtPkgId"), "Shipment Totals");
    EXPECT_EQ(row.value("txtPkgVolumeM3"), "0.2832");
    EXPECT_EQ(row.value("lblActivityMBQ1"), "3.7000E+01");
}

// The header totals count each container once, from its first printed row.
TEST_F(Form541PagesTest, NetAndGrossManifestTotals)
{
    const Value first = manifest.addContainer(Value(), NumberedNuclides(12, QStringLiteral("N-")), {{"PackageWeight", 100.0}});
    addWasteDesc(first, {{"WasteWeightLbs", 10.0}, {"GenKey", manifest.genKey()}});
    const Value second = manifest.addContainer(Value(), {}, {{"PackageWeight", 200.0}});
    addWasteDesc(second, {{"WasteWeightLbs", 20.0}, {"GenKey", manifest.genKey()}});
    struct Case {
        const char* layout;
        const char* grossOrNet;
        const char* box;
        const char* total;
    };
    const QList<Case> cases{{"BarnwellForm541", "NET", "txtManifestWeightLB", "30.0000"},
                            {"BarnwellForm541", "GROSS", "txtManifestWeightLB", "300.0000"},
                            {"NRCForm541", "NET", "txtManifestWeightKG", "13.6077"},
                            {"NRCForm541", "GROSS", "txtManifestWeightKG", "136.0777"}};
    for (const Case& c : cases) {
        const Document& doc = run(QLatin1String(c.layout), QString(), QLatin1String(c.grossOrNet));
        EXPECT_EQ(doc.page(0).text(QLatin1String(c.box)), c.total) << c.layout << " " << c.grossOrNet;
    }
}

TEST_F(Form541PagesTest, ThreePageNrcFormAsPdf)
{
    manifest.header({{"ManifestNumber", "MAN-2026-041"}});
    // Eleven containers of two rows each and the totals row.
    for (int c = 0; c < 11; ++c)
        manifest.addContainer(Value(), {{"Co-60", 0.001}});
    const Document& doc = run("NRCForm541");
    ASSERT_EQ(doc.pageCount(), 3);

    TestFolder folder;
    const QString pdf = folder.filePath("form541.pdf");
    PdfExport::write(doc, pdf);
    const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains("NRC FORM 541 (01-2020)")) << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains("541A"));
    for (int p = 1; p < 3; ++p)
        EXPECT_TRUE(pages[p].contains("NRC FORM 541A (01-2020)")) << pages[p].toStdString();
    const QRegularExpression pageBox(QStringLiteral("(\\d)\\s+OF\\s+3\\s+PAGE\\(S\\)"));
    for (int p = 0; p < 3; ++p) {
        const QRegularExpressionMatch match = pageBox.match(pages[p]);
        ASSERT_TRUE(match.hasMatch()) << pages[p].toStdString();
        EXPECT_EQ(match.captured(1), QString::number(p + 1));
        EXPECT_TRUE(pages[p].contains("MAN-2026-041"));
    }
    // Eleven containers of 37 MBq: the first page holds the totals of all pages.
    EXPECT_TRUE(pages[0].contains("4.0700E+02")) << pages[0].toStdString();
    EXPECT_TRUE(pages[2].contains("P-00011/G-1"));
    EXPECT_TRUE(pages[2].contains("Shipment Totals"));
    EXPECT_TRUE(pdfInfo(pdf).contains("1008 x 612 pts")) << "legal landscape";
}

} // namespace
