// Form 540's rows and pages: main and continuation rows of each DOT line, fixed rows per
// page, the line cut by a page end, the description cell and the printed PDF.
#include "support/FormPages.h"

#include "manifest_forms/ManifestFormLayout.h"
#include "platform/report/PdfExport.h"

#include "support/DataDbFixture.h"
#include "support/ManifestFormFixture.h"
#include "support/SampleReport.h"

#include <gtest/gtest.h>

using namespace ManifestFormFixture;

namespace {

// The nuclide names a row shows, in label order.
QStringList names(const QHash<QString, QString>& row)
{
    // Twelve is the most names a row holds on the layouts used here. Where a row has only eight,
    // the missing labels read as empty and are skipped, so the same loop serves both.
    QStringList shown;
    for (int n = 1; n <= 12; ++n)
        if (!row.value(QStringLiteral("lblNuc%1").arg(n)).isEmpty())
            shown << row.value(QStringLiteral("lblNuc%1").arg(n));
    return shown;
}

// Holds one manifest and one layout per test. A test adds its lines to the manifest first and then
// calls run(), which builds a new layout for it. Tests that loop over cases replace the manifest
// themselves, while those that only compare layouts run the same one twice.
class Form540PagesTest : public ::testing::Test
{
protected:
    // The layout is kept in a member because the document is returned by reference. Use that
    // reference only until the next call, which replaces the layout.
    const Document& run(const QString& layoutName)
    {
        layout = CreateManifestFormLayout(layoutName);
        layout->lngManifestKey = manifest.key();
        return layout->run();
    }

    // Single-row lines numbered from 1.
    void addLines(int count)
    {
        for (int n = 1; n <= count; ++n)
            manifest.addDotLine({{"IdentificationNumber", QStringLiteral("ID-%1").arg(n)}, {"DotDescription", "LSA-II"}});
    }

    // Members are built in this order and destroyed in reverse, so the connection exists before
    // the manifest builder and outlasts it.
    SharedConnectionFixture database;
    ManifestBuilder manifest;
    std::unique_ptr<ManifestFormLayout> layout;
};

TEST_F(Form540PagesTest, WithoutDotLinesOnePageOfBlankRows)
{
    // The two layouts differ in the fixed number of rows on their first page, 8 and 6, and both
    // must draw them all when there is nothing to print.
    for (const auto& [layoutName, rows] : {std::pair{"NRCForm540", 8}, std::pair{"BarnwellForm540", 6}}) {
        const Document& doc = run(layoutName);
        ASSERT_EQ(doc.pageCount(), 1) << layoutName;
        const auto detail = FormPages::detailRows(doc.page(0));
        EXPECT_EQ(detail.size(), rows) << layoutName;
        for (const auto& row : detail)
            EXPECT_TRUE(row.value("rtfDotDescription").isEmpty() && !row.contains("txtLabel")) << "blank rows";
        // Even without a line the table of contents has one entry, with an empty text.
        ASSERT_EQ(doc.tableOfContents().size(), 1);
        EXPECT_EQ(doc.tableOfContents().at(0).text, "");
        EXPECT_EQ(doc.page(0).text("txtTotalPkgs"), "0");
        const Page first = doc.page(0);
        EXPECT_NE(first.find("lblFooterFormNumber"), nullptr) << "the first-page footer";
        EXPECT_EQ(first.find("lblContinuationFooterForm"), nullptr);
        EXPECT_EQ(layout->intTotalPages, 1);
    }
}

// Checks that each page has its fixed number of rows, filled or blank, and that the lines run on
// in order from page to page.
TEST_F(Form540PagesTest, RowsPerPage)
{
    struct Case {
        const char* layout;
        int lines;
        QList<int> filledRowsPerPage;
        int laterRows;
    };
    // Eight lines just fill the first NRC page and must not start a second, while the ninth does.
    // Twenty Barnwell lines split into 6, 13 and 1, and the last page still draws 13 rows, twelve
    // of them blank.
    const QList<Case> cases{{"NRCForm540", 8, {8}, 17}, {"NRCForm540", 9, {8, 1}, 17},
                            {"BarnwellForm540", 6, {6}, 13}, {"BarnwellForm540", 20, {6, 13, 1}, 13},
                            {"ATGForm540", 7, {6, 1}, 13}};
    for (const Case& c : cases) {
        // Starts from an empty manifest, as the lines of the previous case would otherwise add to
        // this one's.
        manifest = ManifestBuilder();
        addLines(c.lines);
        const Document& doc = run(QLatin1String(c.layout));
        ASSERT_EQ(doc.pageCount(), c.filledRowsPerPage.size()) << c.layout << " " << c.lines;
        EXPECT_EQ(layout->intTotalPages, doc.pageCount());
        // Runs on across the pages and advances only for filled rows, so a line that is lost,
        // repeated or out of order shifts each number after it.
        int line = 0;
        for (int p = 0; p < doc.pageCount(); ++p) {
            const Page& page = doc.page(p);
            const auto rows = FormPages::detailRows(page);
            EXPECT_EQ(rows.size(), p == 0 ? (QString(c.layout) == "NRCForm540" ? 8 : 6) : c.laterRows) << c.layout << " page " << p + 1;
            for (int r = 0; r < rows.size(); ++r)
                EXPECT_EQ(rows[r].value("txtIdentificationNumber"),
                          r < c.filledRowsPerPage[p] ? QStringLiteral("ID-%1").arg(++line) : QString())
                    << c.layout << " page " << p + 1 << " row " << r + 1;
            EXPECT_EQ(page.find("txtManifestNumber") != nullptr, p == 0) << "first-page header";
            EXPECT_EQ(page.find("txtManifestNumber2") != nullptr, p > 0) << "continuation header";
            EXPECT_EQ(page.find("lblFooterFormNumber") != nullptr, p == 0) << "first-page footer";
            EXPECT_EQ(page.find("lblContinuationFooterForm") != nullptr, p > 0) << "continuation footer";
            if (p > 0)
                EXPECT_EQ(page.text("txtPageNumber"), QString::number(p + 1));
        }
        EXPECT_EQ(line, c.lines);
    }
}

TEST_F(Form540PagesTest, NuclideNamesContinueOnFurtherRows)
{
    const Value line = manifest.addDotLine({{"IdentificationNumber", "ID-1"}});
    manifest.addContainer(line, NumberedNuclides(20, QStringLiteral("Nuc-")));
    const QList<Nuclide> all = NumberedNuclides(20, QStringLiteral("Nuc-"));
    QStringList expected;
    for (const Nuclide& n : all)
        expected << n.first;
    // Twenty names need two rows at twelve per row and three at eight. The formula below rounds
    // up: (20 + 11) / 12 = 2 and (20 + 7) / 8 = 3.
    for (const auto& [layoutName, perRow] : {std::pair{"NRCForm540", 12}, std::pair{"BarnwellForm540", 8}}) {
        const auto rows = FormPages::detailRows(run(layoutName).page(0));
        QStringList shown;
        int used = 0;
        // The size is tested first, so the loop ends safely if every row on the page holds names.
        while (used < rows.size() && !names(rows[used]).isEmpty())
            shown += names(rows[used++]);
        EXPECT_EQ(shown, expected) << layoutName;
        EXPECT_EQ(used, (20 + perRow - 1) / perRow) << layoutName;
        EXPECT_EQ(rows[0].value("txtIdentificationNumber"), "ID-1");
        // Asks whether the cell was drawn at all, since an empty text would look the same as a
        // missing one if only the value were read.
        EXPECT_FALSE(rows[1].contains("txtIdentificationNumber")) << "continuation rows show no line cells";
        EXPECT_FALSE(rows[1].contains("txtLabel"));
    }
}

TEST_F(Form540PagesTest, ModelNumberPrintsUnderTheIdentificationNumber)
{
    // Two nuclides fit on the main row, so the second row is there for the model number alone.
    const Value line = manifest.addDotLine({{"IdentificationNumber", "ID-1"}, {"ModelNumber", "HIC-PL8"}});
    manifest.addContainer(line, NumberedNuclides(2, QStringLiteral("Nuc-")));
    const auto rows = FormPages::detailRows(run("NRCForm540").page(0));
    EXPECT_EQ(rows[0].value("txtIdentificationNumber"), "ID-1");
    EXPECT_EQ(rows[1].value("txtIdentificationNumber"), "HIC-PL8");
    EXPECT_EQ(names(rows[1]), QStringList());
    EXPECT_FALSE(rows[1].contains("txtLabel"));
    EXPECT_FALSE(rows[2].contains("txtIdentificationNumber"));
}

// A page end cuts the line: the next page repeats its main row with its totals and
// continues its nuclide names; both main rows are in the table of contents.
TEST_F(Form540PagesTest, LineCutByThePageEnd)
{
    // Seven lines leave just the last of the eight rows on the first page. The next line's twenty
    // names need two rows, so the page end falls between them: twelve names before it and eight
    // after.
    addLines(7);
    const Value line = manifest.addDotLine({{"IdentificationNumber", "ID-8"}, {"Label", "Yellow II"}});
    manifest.addContainer(line, NumberedNuclides(20, QStringLiteral("Nuc-")));
    const Document& doc = run("NRCForm540");
    ASSERT_EQ(doc.pageCount(), 2);
    const auto first = FormPages::detailRows(doc.page(0));
    const auto second = FormPages::detailRows(doc.page(1));
    EXPECT_EQ(first[7].value("txtIdentificationNumber"), "ID-8");
    EXPECT_EQ(names(first[7]).size(), 12);
    EXPECT_EQ(second[0].value("txtIdentificationNumber"), "ID-8");
    EXPECT_EQ(second[0].value("txtLabel"), "Yellow II");
    // This is 0.02 Ci at 37000 MBq per curie, printed again on the repeated main row.
    EXPECT_EQ(second[0].value("txtTotalActivity"), "7.4000E+02");
    EXPECT_EQ(names(second[0]).first(), "Nuc-13");
    EXPECT_EQ(names(second[0]).size(), 8);
    EXPECT_TRUE(names(second[1]).isEmpty());
    QStringList toc;
    for (const TocEntry& entry : doc.tableOfContents())
        toc << entry.text;
    EXPECT_EQ(toc.count("ID-8"), 2);
    // Seven single lines give one entry each, and the cut line gives two.
    EXPECT_EQ(toc.size(), 9);
}

// Each case prints one line on a new manifest and compares only the cells it names. The
// description is handled apart from the others, because its text can run on over several rows.
TEST_F(Form540PagesTest, Cells)
{
    struct Case {
        const char* what;
        const char* layout;
        Value manType;
        Columns line;
        QHash<QString, QString> mainRow;
        // Filled only when the waste description is expected on a row of its own; empty means that
        // it follows the description directly.
        QString nextRowDescription;
    };
    // Repeated until it is too long to share its cell with the waste description.
    const QString longText = QString("Radioactive material, low specific activity, fissile excepted, ").repeated(4);
    // Stored RTF takes the place of the plain description only when it really is RTF: "Stored
    // plain" is passed over and "plain" is printed. The waste description follows after a space
    // whether or not the RTF closes its paragraph. With the Envirocare style the slash stays even
    // when the physical form is Null.
    const QList<Case> cases{
        {"both descriptions Null", "NRCForm540", {}, {{"DotDescription", Value::null()}, {"WasteDescription", Value::null()}},
         {{"rtfDotDescription", "NA"}}, ""},
        {"Null cells", "NRCForm540", {}, {{"DotDescription", "UN2915"}},
         {{"txtLabel", "NA"}, {"txtTransportationIndex", "NA"}, {"txtLSA_SCO_Class", "NA"}, {"txtWeightAndVolume", ""},
          {"txtIdentificationNumber", ""}}, ""},
        {"plain description with the waste description", "NRCForm540", {},
         {{"DotDescription", "UN2915"}, {"WasteDescription", "Resin"}}, {{"rtfDotDescription", "UN2915 Resin"}}, ""},
        {"braces and backslashes print as themselves", "NRCForm540", {},
         {{"DotDescription", "Type {A} \\ B"}, {"WasteDescription", "Resin}{"}}, {{"rtfDotDescription", "Type {A} \\ B Resin}{"}}, ""},
        {"stored RTF", "NRCForm540", {},
         {{"DotDescription", "plain"}, {"WasteDescription", "Resin"},
          {"DotDescriptionRTF", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs15 Stored \\{x\\}\\par }"}},
         {{"rtfDotDescription", "Stored {x} Resin"}}, ""},
        {"stored RTF without a closing paragraph", "NRCForm540", {},
         {{"DotDescription", "plain"}, {"WasteDescription", "Resin"},
          {"DotDescriptionRTF", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs15 Stored}"}},
         {{"rtfDotDescription", "Stored Resin"}}, ""},
        {"stored text that is not RTF", "NRCForm540", {},
         {{"DotDescription", "plain"}, {"WasteDescription", "Resin"}, {"DotDescriptionRTF", "Stored plain"}},
         {{"rtfDotDescription", "plain Resin"}}, ""},
        {"a description that does not fit", "NRCForm540", {}, {{"DotDescription", longText}, {"WasteDescription", "Resin"}},
         {{"rtfDotDescription", longText}}, "Resin"},
        {"stored RTF that does not fit prints as it stands", "NRCForm540", {},
         {{"DotDescription", "plain"}, {"WasteDescription", "Resin"},
          {"DotDescriptionRTF", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs15 " + longText + "\\par }"}},
         {{"rtfDotDescription", longText}}, "Resin"},
        {"physical and chemical form", "NRCForm540", {}, {{"PhysicalForm", "Solid"}, {"ChemicalForm", "Oxides"}},
         {{"txtPhysicalAndChemicalForm", "Solid Oxides"}}, ""},
        {"Envirocare separator", "BarnwellForm540", "Envirocare", {{"PhysicalForm", Value::null()}, {"ChemicalForm", "Oxides"}},
         {{"txtPhysicalAndChemicalForm", "/ Oxides"}}, ""},
    };
    for (const Case& c : cases) {
        manifest = ManifestBuilder();
        manifest.addDotLine(c.line);
        // Built here rather than through run(), because controls may have to be added between
        // creating the layout and running it.
        layout = CreateManifestFormLayout(QLatin1String(c.layout));
        if (!c.manType.isEmpty()) {
            // The Envirocare style signs block 10 on its own layouts.
            Section& header = layout->section("ManifestKeyHeader");
            for (const char* name : {"txtBlock10Name", "txtBlock10Title", "txtBlock10Date", "txtAuthSigFooter", "lblSigned"})
                header.addControl(ReportControl::Kind::Label, name);
            layout->strManSubType = c.manType;
        }
        layout->lngManifestKey = manifest.key();
        const auto rows = FormPages::detailRows(layout->run().page(0));
        QStringList description;   // item 11 read down the line's rows
        // Blank rows and rows with no description cell are left out, so the list holds just the
        // pieces of the text in reading order. Simplifying each piece removes line breaks and
        // doubled spaces that depend on where the text was cut.
        for (const auto& row : rows)
            if (!row.value("rtfDotDescription").isEmpty())
                description << row.value("rtfDotDescription").simplified();
        for (auto cell = c.mainRow.begin(); cell != c.mainRow.end(); ++cell)
            if (cell.key() != "rtfDotDescription")
                EXPECT_EQ(rows[0].value(cell.key()).trimmed(), cell.value().trimmed()) << c.what << ": " << cell.key().toStdString();
        // Cases that do not name the description end here, with their other cells already
        // compared.
        if (!c.mainRow.contains("rtfDotDescription"))
            continue;
        QString expected = c.mainRow.value("rtfDotDescription").simplified();
        if (!c.nextRowDescription.isEmpty()) {
            EXPECT_EQ(description.last(), c.nextRowDescription) << c.what << ": the waste description on a row of its own";
            // The waste description is also the last piece collected, so it belongs at the end of
            // the joined text.
            expected += ' ' + c.nextRowDescription;
        }
        EXPECT_EQ(description.join(' '), expected) << c.what;
    }
}

// The waste description that did not fit prints in bold on the row after the description, which
// goes on from the main row in the rows it needs.
TEST_F(Form540PagesTest, WasteDescriptionOfTheNextRowIsBold)
{
    const QString description = QString("Radioactive material, low specific activity, ").repeated(6);
    manifest.addDotLine({{"DotDescription", description}, {"WasteDescription", "Resin"}});
    const Page& page = run("NRCForm540").page(0);
    const QList<const DrawOp*> cells = page.findAll("rtfDotDescription");
    // At least two cells for the description and one for the waste description. With fewer, the
    // text would not have run on and the checks below would prove little.
    ASSERT_GE(cells.size(), 3);
    QString shown;
    // Stops before the last cell, which holds the waste description.
    for (qsizetype c = 0; c + 1 < cells.size(); ++c)
        shown += FormPages::shownText(*cells[c]) + ' ';
    EXPECT_EQ(shown.simplified(), description.simplified());
    // Reads the raw RTF, because the shown text carries no sign of bold.
    EXPECT_TRUE(cells.last()->text.contains("\\b Resin\\b}")) << cells.last()->text.toStdString();
}

TEST_F(Form540PagesTest, TwoPageNrcFormAsPdf)
{
    manifest.header({{"ManifestNumber", "MAN-2026-017"}});
    // One line more than the first page holds, so the continuation form is printed too.
    addLines(9);
    const Document& doc = run("NRCForm540");
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(FormPages::detailRows(doc.page(1)).size(), 17);

    TestFolder folder;
    const QString pdf = folder.filePath("form540.pdf");
    PdfExport::write(doc, pdf);
    // Pages are separated by form feeds; skipping empty parts drops the piece left after a closing
    // one, which would otherwise count as a third page.
    const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("NRC FORM 540 (01-2020)")) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains("NRC FORM 540A (01-2020)")) << pages[1].toStdString();
    for (const QString& page : pages) {
        EXPECT_TRUE(page.contains("MAN-2026-017"));
        EXPECT_TRUE(page.contains("UNIFORM LOW-LEVEL RADIOACTIVE WASTE MANIFEST"));
    }
    EXPECT_TRUE(pages[1].contains("ID-9"));
    // At 72 points to the inch this is 14 by 8.5 inches.
    EXPECT_TRUE(pdfInfo(pdf).contains("1008 x 612 pts")) << "legal landscape";
}

} // namespace
