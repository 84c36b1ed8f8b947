/*
 * Checks the ad hoc report by what it prints. A test writes containers, nuclides and waste
 * descriptions to the database, puts container keys into DrumsToReport() and only then calls
 * run(), which reads the list. The resulting document is searched by field name, and texts() gives
 * the printed values in print order, so one list comparison covers content, order and count
 * together. Sizes and positions are read from a page's draw operations.
 */
#include "ReportTestData.h"

#include "core/Database.h"
#include "platform/text/NumberFormat.h"
#include "reports/rptAdhocReport.h"

#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ReportTest;

namespace {

// The generator is inserted while the members are initialized, so database must stay declared
// before it.
class AdhocReportTest : public ::testing::Test
{
protected:
    SharedConnectionFixture database;
    Value generator = addGenerator("G-7", "Acme");
};

} // namespace

// Three containers cover the combinations: A-1 has nuclides at both levels, B-2 has neither
// nuclides nor waste descriptions, and C-3 has one nuclide and a waste description with no
// details.
TEST_F(AdhocReportTest, OneSheetPerKeyInListOrderWithItsNuclidesAndWasteDescriptions)
{
    const Value drum = addCode("CONTAINER CODES", "Drum 55 gal");
    const Value resin = addCode("WASTE CODES", "Resin beads");
    const Value sorbent = addCode("SORPTION CODES", "Absorbent pads");
    const Value cement = addCode("SOLID CODES", "Portland cement");
    const Value first = addContainer(generator, "A-1", {"PackageTypeCode", "PackageWeight", "SurfaceContamination"},
                                     {drum, 812.5, "N/A"});
    addPackageNuclide(first, "Co-60", 0.5);
    addPackageNuclide(first, "Cs-137", 0.00012);
    const Value wasteDescription = addWasteDescription(first, generator, resin, {"SorptionCode", "SolidificationCode",
                                                                                 "ChemicalForm", "WasteVolumeFt3"},
                                                       {sorbent, cement, "Oxide", 7.25});
    addWasteDescriptionNuclide(wasteDescription, "Sr-90", 0.25);
    const Value bare = addContainer(generator, "B-2");
    const Value third = addContainer(generator, "C-3");
    addPackageNuclide(third, "H-3", 2.0);
    addWasteDescription(third, generator, resin);

    rptAdhocReport report;
    // The reverse of the order of creation, so a report sorted by key or by number would fail the
    // checks below.
    report.DrumsToReport() = {qint32(third.longValue()), qint32(bare.longValue()), qint32(first.longValue())};
    const Document& document = report.run();

    EXPECT_EQ(texts(document, "fldPackageNumber"), (QStringList{"C-3", "B-2", "A-1"}));
    EXPECT_EQ(texts(document, "fldGenName"), QStringList(3, "Acme"));
    // Read by sheet: H-3 for C-3 and an empty field for its waste description, an empty field for
    // B-2, then for A-1 its two container nuclides in one field and Sr-90 from its waste
    // description.
    EXPECT_EQ(texts(document, "fldNuclideName"), (QStringList{"H-3", "", "", "Co-60\r\nCs-137", "Sr-90"}));
    EXPECT_EQ(texts(document, "fldActivity"),
              (QStringList{"2.0000E+00", "", "", "5.0000E-01\r\n1.2000E-04", "2.5000E-01"}));
    // The nuclide headings go with the container-level nuclides: hidden for B-2 alone.
    EXPECT_EQ(texts(document, "lblNuclideName").size(), 2);
    // last() is A-1, the final sheet and the only container given a type and a contamination
    // value.
    EXPECT_EQ(texts(document, "fldContainerType").last(), "Drum 55 gal");
    EXPECT_EQ(texts(document, "fldAlpha").last(), "N/A");
    // One waste-description heading and line per container that has waste descriptions.
    EXPECT_EQ(texts(document, "fldWasteDesc1"), (QStringList{"Resin beads", "Resin beads"}));
    EXPECT_EQ(texts(document, "Label3").count("Sorption"), 2);
    EXPECT_EQ(texts(document, "fldSorption"), (QStringList{"", "Absorbent pads"}));
    EXPECT_EQ(texts(document, "fldSolidification"), (QStringList{"", "Portland cement"}));
    EXPECT_EQ(texts(document, "fldChemicalForm"), (QStringList{"", "Oxide"}));
    EXPECT_EQ(document.page(0).width, 20160);   // legal landscape
    // The two nuclide lines push the waste-description lines down rather than run under them.
    const Page& last = document.page(document.pageCount() - 1);
    const QList<const DrawOp*> activities = last.findAll("fldActivity");
    // A-1's page also holds the activity of its waste description, so the two-line field is found
    // by its first value.
    const auto twoLines = std::find_if(activities.begin(), activities.end(),
                                       [](const DrawOp* op) { return op->text.startsWith("5.0000E-01"); });
    ASSERT_NE(twoLines, activities.end());
    EXPECT_GT((*twoLines)->rect.height(), 270);   // one line's height
    EXPECT_GT(last.findAll("fldWasteDesc1").last()->rect.top(), (*twoLines)->rect.bottom());
}

TEST_F(AdhocReportTest, AMissingContainerPrintsABlankSheetAndNoKeysPrintNothing)
{
    rptAdhocReport missing;
    missing.DrumsToReport() = {424242};
    const Document& sheet = missing.run();
    EXPECT_EQ(texts(sheet, "fldPackageNumber"), QStringList{""});
    EXPECT_TRUE(texts(sheet, "fldWasteDesc1").isEmpty());

    rptAdhocReport none;
    EXPECT_TRUE(texts(none.run(), "fldPackageNumber").isEmpty());
}

// The containers are read in batches: a key listed twice prints twice, and the sheets past a
// batch's end keep their own nuclides and waste descriptions.
TEST_F(AdhocReportTest, ContainersReadInBatchesPrintEachSheetFromItsOwnContainer)
{
    const Value resin = addCode("WASTE CODES", "Resin beads");
    QList<qint32> keys;
    // One transaction around all the inserts saves SQLite a commit for each of them.
    RunInTransaction([&] {
        for (int c = 1; c <= 300; ++c) {
            const Value container = addContainer(generator, QString("N-%1").arg(c));
            addPackageNuclide(container, "Co-60", c / 1000.0);
            if (c % 100 == 0)
                addWasteDescription(container, generator, resin, {"ChemicalForm"}, {QString("Form of %1").arg(c)});
            keys << qint32(container.longValue());
        }
    });
    rptAdhocReport report;
    // Index 99 is the hundredth container, N-100, now listed again as the 301st key, far from its
    // first place.
    report.DrumsToReport() = keys + QList<qint32>{keys.at(99)};
    const Document& document = report.run();

    const QStringList numbers = texts(document, "fldPackageNumber");
    ASSERT_EQ(numbers.size(), 301);
    EXPECT_EQ(numbers.at(299), "N-300");
    EXPECT_EQ(numbers.at(300), "N-100");
    QStringList activities;
    for (int c = 1; c <= 300; ++c)
        activities << FormatNumber(c / 1000.0, QStringLiteral("0.0000E+00"));
    activities << activities.at(99);
    QStringList printed = texts(document, "fldActivity");
    // The four printed waste descriptions have no nuclides and leave empty activity fields;
    // without them the list lines up one to one with the 301 sheets.
    printed.removeAll(QString());
    EXPECT_EQ(printed, activities);
    EXPECT_EQ(texts(document, "fldChemicalForm"), (QStringList{"Form of 100", "Form of 200", "Form of 300", "Form of 100"}));
}
