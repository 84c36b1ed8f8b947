/*
 * Checks the path from the texts typed in the filter rows to the containers in the report preview.
 * ReadReportInput turns one text into a condition or a reason for refusal, BuildReportWhereClause
 * joins the rows into a clause or gives none if a row can't be read, and QueryReportPreview
 * applies that clause with an order and a scope. The fixture's containers are chosen so that each
 * filter has a near miss that must stay out. Most tests compare only the container numbers, in the
 * order returned.
 */
#include "ReportTestData.h"

#include "platform/error/VsError.h"
#include "reports/ReportQuery.h"

#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

using namespace ReportTest;

namespace {

// Four listed containers of two generators, and one replaced by a decayed copy.
class ReportQueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const Value acme = addGenerator("G-1", "Acme");
        const Value north = addGenerator("17", "North");
        const Value resin = addCode("WASTE CODES", "Resin beads");
        const Value trash = addCode("WASTE CODES", "Dry trash");
        const Value filter = addCode("WASTE CODES", "Filter media");
        const Value drum = addCode("CONTAINER CODES", "Drum 55 gal");
        const Value manifest = addManifest("M-1", {"ShippingDate"}, {"2024-03-04 09:00:00"});
        const QStringList columns{"TotalActivity", "PackageReceived", "Location", "PhysicalForm", "PackageTypeCode",
                                  "ManifestKey"};
        // The only container on a manifest, so it alone matches the shipping date and manifest
        // filters and is missing from the unmanifested scope. Its received date has a time of day,
        // which a filter for the plain date must still match.
        abc = addContainer(acme, "ABC", columns, {3.0, "2024-01-05 10:30:00", "Bay 1", "Solid", drum, manifest});
        // The quotes in the location must reach the query as data and not end the text.
        const Value abcd = addContainer(acme, "ABCD", columns, {5.0, "2024-01-10", "Bay 'A'", "Solid", Value::null(),
                                                                Value::null()});
        // The percent sign and underscore are wildcards in SQL patterns. The next container has
        // 100x and axb, which would also match if these characters were not taken literally.
        const Value xabc = addContainer(north, "XABC", columns, {7.5, "2024-02-01", "100%", "a_b", drum, Value::null()});
        const Value y = addContainer(north, "Y", columns, {1.0, "2024-02-02", "100x", "axb", Value::null(), Value::null()});
        // Repeats the number ABC, so a replaced container that slipped through would show as a
        // second ABC in the lists.
        addContainer(acme, "ABC", {"DecayedPackage"}, {abcd});
        addWasteDescription(abc, acme, resin);
        // Each of three containers holds its waste type in a different code column, so a waste
        // description filter has to look in all three.
        addWasteDescription(xabc, north, Value::null(), {"WasteDesc2Code"}, {trash});
        addWasteDescription(y, north, Value::null(), {"WasteDesc3Code"}, {filter});
    }

    static QStringList listed(const ReportWhereClause& where, const ReportOrderBy& orderBy = {},
                              ReportQueryScope scope = ReportQueryScope::AllContainers)
    {
        const RowArray rows = QueryReportPreview(where, orderBy, scope);
        QStringList numbers;
        // A result without rows may have no dimensions, so that is tested before the row count is
        // read. The column comes first in at, and column 2 holds the container number.
        for (int row = 0; rows.isDimensioned() && row < rows.rowCount(); ++row)
            numbers << rows.at(2, row).stringValue();
        return numbers;
    }

    static QStringList inputs(ReportFilterRow row, const QString& text)
    {
        // Starts with one blank text for each filter row and fills a single one. The enum value is
        // the position in the list, so the two must stay in step.
        QStringList texts(kReportFilterRows);
        texts[int(row)] = text;
        return texts;
    }

    SharedConnectionFixture database;
    Value abc;
};

} // namespace

TEST_F(ReportQueryTest, EachFilterRowNarrowsTheList)
{
    using R = ReportFilterRow;
    // Comparisons are strict: >5 leaves out ABCD at exactly 5, and <1/10/2024 leaves out the
    // container received that day. A star stands for any text at either end, and abc* finds ABC,
    // so case doesn't matter. Bay [1] finds nothing, although it would match Bay 1 if the brackets
    // were read as a character set.
    const struct {
        R row;
        QString text;
        QStringList expected;
    } cases[] = {
        {R::PackageNumber, "ABC", {"ABC"}},
        {R::PackageNumber, "abc*", {"ABC", "ABCD"}},
        {R::PackageNumber, "*", {"ABC", "ABCD", "XABC", "Y"}},
        {R::PackageNumber, "*ABC", {"ABC", "XABC"}},
        {R::GeneratorName, "North", {"XABC", "Y"}},
        {R::TotalActivity, ">5", {"XABC"}},
        {R::TotalActivity, "<3", {"Y"}},
        {R::TotalActivity, "5", {"ABCD"}},
        {R::PackageReceived, "01/05/2024", {"ABC"}},   // stored with a time of day
        {R::PackageReceived, "<1/10/2024", {"ABC"}},
        {R::PackageReceived, ">2/1/2024", {"Y"}},
        {R::ShippingDate, "3/4/2024", {"ABC"}},
        {R::ManifestNumber, "M-*", {"ABC"}},
        {R::Location, "Bay 'A'", {"ABCD"}},
        {R::Location, "100%", {"XABC"}},
        {R::PhysicalForm, "a_b", {"XABC"}},
        {R::Location, "Bay [1]", {}},
        {R::PackageTypeDescription, "Drum*", {"ABC", "XABC"}},
        {R::WasteDescription, "Resin*", {"ABC"}},    // code 1
        {R::WasteDescription, "Dry trash", {"XABC"}},  // code 2
        {R::WasteDescription, "*media", {"Y"}},      // code 3
    };
    for (const auto& c : cases) {
        const std::optional<ReportWhereClause> where = BuildReportWhereClause(inputs(c.row, c.text));
        // Must stop the test here, as the next line reads the clause out of the optional.
        ASSERT_TRUE(where) << c.text.toStdString();
        EXPECT_EQ(listed(*where), c.expected) << c.text.toStdString();
    }
}

TEST_F(ReportQueryTest, NumbersAndDatesThatDoNotReadAreRefused)
{
    using R = ReportFilterRow;
    using Reading = ReportInput::Reading;
    // Only a single < or > is taken off the front, so >=5 leaves =5, which is no number. Dates are
    // read month first, so 13/01/2024 is refused and 01/13/2024 accepted. In a text row such as
    // the container number, >5 is an ordinary condition.
    const struct {
        R row;
        QString text;
        Reading reading;
    } cases[] = {
        {R::TotalActivity, ">=5", Reading::NotANumber},  {R::TotalActivity, ">", Reading::NotANumber},
        {R::PackageWeight, "5 lbs", Reading::NotANumber}, {R::PackageReceived, "<soon", Reading::NotADate},
        {R::ShippingDate, "<", Reading::NotADate},        {R::TotalActivity, "", Reading::Empty},
        {R::ShippingDate, ">13/01/2024", Reading::NotADate}, {R::ShippingDate, ">01/13/2024", Reading::Condition},
        {R::PackageNumber, ">5", Reading::Condition},     {R::PackageVolume, "<1e3", Reading::Condition},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadReportInput(c.row, c.text).reading, c.reading) << c.text.toStdString();
        // An empty row still allows a clause, as it simply doesn't filter. Only a text that can't
        // be read leaves the optional empty.
        EXPECT_EQ(BuildReportWhereClause(inputs(c.row, c.text)).has_value(),
                  c.reading == Reading::Condition || c.reading == Reading::Empty);
    }
    const ReportCondition less = ReadReportInput(R::PackageVolume, "<1e3").condition;
    EXPECT_EQ(less, (ReportCondition{R::PackageVolume, FilterComparison::Less, 1000.0}));
}

TEST_F(ReportQueryTest, WithoutInputsEveryContainerOfTheScopeInGeneratorThenNumberOrder)
{
    const ReportWhereClause none = *BuildReportWhereClause(QStringList(kReportFilterRows));
    EXPECT_EQ(listed(none), (QStringList{"ABC", "ABCD", "XABC", "Y"}));
    EXPECT_EQ(listed(none, {}, ReportQueryScope::Unmanifested), (QStringList{"ABCD", "XABC", "Y"}));
    // The first number picks the main sort column and the second breaks ties. Activities 1, 3, 5
    // and 7.5 give Y, ABC, ABCD, XABC.
    EXPECT_EQ(listed(none, {7, 1}), (QStringList{"Y", "ABC", "ABCD", "XABC"}));          // by activity
    // ABCD and Y have no container type and come before the two drums.
    EXPECT_EQ(listed(none, {11, 1}), (QStringList{"ABCD", "Y", "ABC", "XABC"}));         // by container type
    EXPECT_EQ(ReportOrderBy().sql(), "tblGenerators.GenName, tblWastePackages.PackageNumber");
    // Column 11 is accepted above, and 12 is past the end. The error comes when the SQL text is
    // asked for.
    EXPECT_THROW((ReportOrderBy{12, 1}).sql(), VsError);
}

TEST_F(ReportQueryTest, MenuScopesAdmitTheirContainers)
{
    const Value gen = addGenerator("9", "Zeta");
    // One plain container and one for each mark that a scope may look at, so each list below shows
    // which marks that scope lets in.
    const Value bulk = addContainer(gen, "Z-bulk");
    addContainer(gen, "Z-source", {"BulkedIntoPackageKey"}, {bulk});
    addContainer(gen, "Z-copy", {"OriginalPackage"}, {bulk});
    addContainer(gen, "Z-locked", {"ViewOnly"}, {true});
    // Filtering by this generator keeps the containers from SetUp out of the lists.
    const ReportWhereClause zeta = *BuildReportWhereClause(inputs(ReportFilterRow::GeneratorName, "Zeta"));
    EXPECT_EQ(listed(zeta, {}, ReportQueryScope::AllContainers),
              (QStringList{"Z-bulk", "Z-copy", "Z-locked", "Z-source"}));
    EXPECT_EQ(listed(zeta, {}, ReportQueryScope::Unmanifested), (QStringList{"Z-bulk", "Z-copy"}));
    // Only a container that names an original qualifies, so even the plain one is left out.
    EXPECT_EQ(listed(zeta, {}, ReportQueryScope::RemainingInventory), QStringList{"Z-copy"});
    EXPECT_EQ(listed(zeta, {}, ReportQueryScope::AdhocContainers), (QStringList{"Z-bulk", "Z-copy"}));
    EXPECT_EQ(listed(zeta, {}, ReportQueryScope::AdhocBulkedContainers), QStringList{"Z-source"});
}
