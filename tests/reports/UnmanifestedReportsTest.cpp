/*
 * Seeds containers into a test database, runs the two reports on unmanifested stock and checks the
 * texts of their fields page by page. A test adds its containers through one helper, builds a
 * filter for a single row with the other where it needs one, and hands that filter to a report
 * before running it. The tests pin down which containers count, how activities are rounded and
 * summed, and that both reports take the same filter and sort settings.
 */
#include "ReportTestData.h"

#include "reports/rptUnmanifestedIsotopes.h"
#include "reports/rptUnmanifestedPackages.h"

#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

using namespace ReportTest;

namespace {

class UnmanifestedReportsTest : public ::testing::Test
{
protected:
    // Runs before each test body, so the containers added there can hang on this generator; it
    // prints as "North(17)", name first and number in brackets.
    void SetUp() override { north = addGenerator("17", "North"); }

    // Columns and values pair up by position, so both lists need the same length and order. The
    // returned key lets a test attach waste descriptions to the container or name it as the target
    // of a bulking.
    Value addSource(const Value& number, const QList<std::pair<QString, double>>& nuclides,
                    const QStringList& columns = {}, const QList<Value>& values = {})
    {
        const Value package = addContainer(north, number, columns, values);
        for (const auto& [name, curies] : nuclides)
            addPackageNuclide(package, name, curies);
        return package;
    }

    // Fills one filter row and leaves the others empty. The result is dereferenced straight away,
    // so the text must be one the builder turns into a clause.
    static ReportWhereClause where(ReportFilterRow row, const QString& text)
    {
        QStringList texts(kReportFilterRows);
        texts[int(row)] = text;
        return *BuildReportWhereClause(texts);
    }

    SharedConnectionFixture database;
    Value north;
};

} // namespace

TEST_F(UnmanifestedReportsTest, ContainersReportListsUnmanifestedContainersWithTheirTotal)
{
    addSource("B-2", {}, {"TotalActivity", "Location", "PackageVolume"}, {0.25, "Yard", 7.5});
    addSource("A-1", {}, {"TotalActivity", "ReasonForBeingHeld"}, {1.5, "Awaiting survey"});
    // A-0 and A-3 carry 9.0 each so that a leak is plain to see: either would lift the expected
    // 1.75 (0.25 + 1.5) to 10.75.
    addSource("A-0", {}, {"TotalActivity", "ViewOnly"}, {9.0, true});
    addSource("A-3", {}, {"TotalActivity", "ManifestKey"}, {9.0, addManifest("M-1")});

    rptUnmanifestedPackages report;
    report.setWhereClause(where(ReportFilterRow::PackageNumber, "*"));
    const Document& document = report.run();
    ASSERT_EQ(document.pageCount(), 1);
    const Page& page = document.page(0);
    EXPECT_EQ(texts(document, "fldGeneratorName"), (QStringList{"North(17)", "North(17)"}));
    EXPECT_EQ(texts(document, "fldPackageNumber"), (QStringList{"A-1", "B-2"}));
    EXPECT_EQ(texts(document, "fldActivity"), (QStringList{"1.50000E+00", "2.50000E-01"}));
    EXPECT_EQ(texts(document, "fldReason"), (QStringList{"Awaiting survey", ""}));
    EXPECT_EQ(texts(document, "fldLocation"), (QStringList{"", "Yard"}));
    EXPECT_EQ(page.text("fldTotalActivity"), "1.75000E+00");
    EXPECT_EQ(page.text("lblActivityColumnHeader"), "Total Activity\r\n(CI)");
    EXPECT_EQ(page.text("fldPage"), "Page 1");
    EXPECT_EQ(page.width, 15840);   // landscape

    // The form's sort, here by total activity.
    rptUnmanifestedPackages sorted;
    // Sort option 7 puts the smaller activity first, 0.25 before 1.5, which is the reverse of the
    // order by container number checked above.
    sorted.setOrderBy({7, 1});
    EXPECT_EQ(texts(sorted.run(), "fldPackageNumber"), (QStringList{"B-2", "A-1"}));
}

TEST_F(UnmanifestedReportsTest, IsotopesSumPerNuclideOverBothLevels)
{
    addSource("C-1", {{"Co-60", 1.0}});
    const Value second = addSource("C-2", {{"Co-60", 1.0}});
    addSource("C-3", {{"Cs-137", 4.0}}, {"ManifestKey"}, {addManifest("M-1")});
    // The 0.5 sits on a waste description inside C-2, not on the container itself, and must still
    // be summed. Co-60 gives 1.0 + 1.0 = 2.0, Cs-137 only this 0.5, since the 4.0 in C-3 is on a
    // manifest; the total is 2.5.
    const Value wasteDescription = addWasteDescription(second, north, Value::null());
    addWasteDescriptionNuclide(wasteDescription, "Cs-137", 0.5);

    rptUnmanifestedIsotopes report;
    report.setWhereClause(where(ReportFilterRow::PackageNumber, "C-*"));   // bound in both parts
    const Document& document = report.run();
    EXPECT_EQ(texts(document, "fldIsotope"), (QStringList{"Co-60", "Cs-137"}));
    EXPECT_EQ(texts(document, "fldActivity"), (QStringList{"2.00000E+00", "5.00000E-01"}));
    EXPECT_EQ(document.page(0).text("fldTotalActivity"), "2.50000E+00");
    EXPECT_EQ(document.page(0).text("lblActivityColumnHeader"), "Total Activity\r\n(CI)");
}

TEST_F(UnmanifestedReportsTest, TotalKeepsSixSignificantDigitsPerValueAndPerContainer)
{
    // Cut to six significant digits, the values become 1.23456 and 1.23457, and these add up to
    // the 2.46913 expected below.
    addSource("C-1", {{"Co-60", 1.234564}, {"Cs-137", 1.234566}});
    rptUnmanifestedIsotopes report;
    EXPECT_DOUBLE_EQ(report.ComputeUnmanifestedTotalActivity(), 2.46913);
    EXPECT_EQ(report.run().page(0).text("fldTotalActivity"), "2.46913E+00");

    rptUnmanifestedIsotopes none;
    // A filter that matches nothing still has to give a page with a zero total, not a document
    // without pages.
    none.setWhereClause(where(ReportFilterRow::PackageNumber, "nothing"));
    const Document& empty = none.run();
    EXPECT_TRUE(texts(empty, "fldIsotope").isEmpty());
    EXPECT_EQ(empty.page(0).text("fldTotalActivity"), "0.00000E+00");
}

TEST_F(UnmanifestedReportsTest, ContainersBulkedIntoAnotherAreNotCountedTwice)
{
    // The bulk container holds what its two sources held, 1.0 + 2.0 = 3.0. Only it may be listed;
    // counting the sources as well would give 6.0 in either report.
    const Value bulk = addSource("BULK", {{"Co-60", 3.0}}, {"TotalActivity", "CreatedFromBulking"}, {3.0, true});
    addSource("SRC-1", {{"Co-60", 1.0}}, {"TotalActivity", "BulkedIntoPackageKey"}, {1.0, bulk});
    addSource("SRC-2", {{"Co-60", 2.0}}, {"TotalActivity", "BulkedIntoPackageKey"}, {2.0, bulk});

    rptUnmanifestedPackages packages;
    const Document& list = packages.run();
    EXPECT_EQ(texts(list, "fldPackageNumber"), QStringList{"BULK"});
    EXPECT_EQ(list.page(0).text("fldTotalActivity"), "3.00000E+00");
    rptUnmanifestedIsotopes isotopes;
    EXPECT_EQ(texts(isotopes.run(), "fldActivity"), QStringList{"3.00000E+00"});
}

TEST_F(UnmanifestedReportsTest, ContainerDescriptionFilterAndSortRunInBothReports)
{
    // Only D-1 gets the container type. Both containers hold 1.0 of the same nuclide, so the
    // isotope sum tells whether the filter worked: 1.0 with it, 2.0 without.
    const Value drum = addCode("CONTAINER CODES", "Drum 55 gal");
    addSource("D-1", {{"Co-60", 1.0}}, {"PackageTypeCode"}, {drum});
    addSource("D-2", {{"Co-60", 1.0}});
    const ReportWhereClause drums = where(ReportFilterRow::PackageTypeDescription, "Drum*");

    rptUnmanifestedPackages packages;
    packages.setWhereClause(drums);
    packages.setOrderBy({11, 1});
    EXPECT_EQ(texts(packages.run(), "fldPackageNumber"), QStringList{"D-1"});
    rptUnmanifestedIsotopes isotopes;
    isotopes.setWhereClause(drums);
    // The isotope report lists nuclides, not containers, yet it must accept the same sort option
    // as the container report and still run.
    isotopes.setOrderBy({11, 1});
    EXPECT_EQ(texts(isotopes.run(), "fldActivity"), QStringList{"1.00000E+00"});
}
