/*
 * Checks the shipment totals report, which adds up weight, volume and activity for each generator
 * and consignee within a range of shipping dates. The tests create manifests with ship, put
 * containers on them with load, and call rows, which runs the report and joins the printed columns
 * into one text per line. Comparing these lines covers grouping, counting, number format and order
 * at once. Other cases cover dates stored as numbers or words, and a range that holds no shipment.
 */
#include "ReportTestData.h"

#include "reports/rptShipmentTotalsByGenerator.h"

#include "platform/error/VsError.h"
#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

using namespace ReportTest;

namespace {

class ShippedTotalsReportTest : public ::testing::Test
{
protected:
    Value ship(const QString& number, const QString& type, const Value& shipped, const Value& consignee = Value::null())
    {
        // A null consignee is enough for types that print a fixed company name. The Generic type
        // prints the name stored here.
        return addManifest(number, {"ManifestType", "ShippingDate", "ConsigneeName"}, {type, shipped, consignee});
    }

    Value load(const Value& generator, const Value& manifest, double pounds, double cubicFeet, double curies)
    {
        return addContainer(generator, "C", {"ManifestKey", "PackageWeight", "PackageVolume", "TotalActivity"},
                            {manifest, pounds, cubicFeet, curies});
    }

    QStringList rows(const QDate& start, const QDate& end)
    {
        rptShipmentTotalsByGenerator report;
        report.setStartDate(start);
        report.setEndDate(end);
        const Document& document = report.run();
        QStringList lines;
        const QStringList fields{"fldGenNumber", "fldConsignee", "fldShipmentCount", "fldTotalGrossWeight",
                                 "fldTotalGrossVolume", "fldTotalActivity"};
        // The generator number sets how many lines there are. Each field is then read by position,
        // which works only as long as every field is drawn once per line, even when blank.
        const int count = int(texts(document, "fldGenNumber").size());
        for (int row = 0; row < count; ++row) {
            QStringList cells;
            for (const QString& field : fields)
                cells << texts(document, field).value(row);
            lines << cells.join(" | ");
        }
        return lines;
    }

    SharedConnectionFixture database;
};

} // namespace

TEST_F(ShippedTotalsReportTest, TotalsPerGeneratorAndConsignee)
{
    const Value acme = addGenerator("G-1", "Acme");
    const Value beta = addGenerator("G-2", "Beta");
    const Value tn1 = ship("M-1", "Duratek", QDate(2024, 1, 2));
    const Value tn2 = ship("M-2", "EnergySolutions TN", QDateTime(QDate(2024, 1, 31), QTime(15, 30)));
    // A different consignee for the same generator, so it must get its own line and not add to the
    // one above.
    const Value other = ship("M-3", "Generic", QDate(2024, 1, 15), "Local Processor");
    load(acme, tn1, 1000, 10, 0.5);
    load(acme, tn1, 234.5, 2.5, 0.25);
    load(beta, tn1, 100, 1, 0.001);          // the same manifest counts once for each generator
    load(acme, tn2, 10, 1, 1);               // shipped on the end day, late in the day
    load(acme, other, 5, 0.5, 2);
    load(acme, ship("M-4", "Barnwell", QDate(2024, 2, 1)), 1, 1, 1);   // after the range

    // Acme's first line joins two manifests whose types both print as the same company: 1000 +
    // 234.5 + 10 = 1,244.50 pounds, 10 + 2.5 + 1 = 13.50 cubic feet and 0.5 + 0.25 + 1 = 1.75
    // curies. The count is 2 because it counts manifests, not the three containers.
    EXPECT_EQ(rows(QDate(2024, 1, 1), QDate(2024, 1, 31)),
              (QStringList{"G-1 | EnergySolutions, Inc. | 2 | 1,244.50 | 13.50 | 1.75E+00",
                           "G-1 | Local Processor | 1 | 5.00 | 0.50 | 2.00E+00",
                           "G-2 | EnergySolutions, Inc. | 1 | 100.00 | 1.00 | 1.00E-03"}));
}

// A shipping date stored as a day number (2024-01-15 12:00 is 45306.5) is in the range as its
// date is; one that is no date refuses the report, naming its manifest, rather than leave it out.
TEST_F(ShippedTotalsReportTest, ShippingDatesStoredAsDayNumbersCountAndWordsAreRefused)
{
    const Value acme = addGenerator("G-1", "Acme");
    load(acme, ship("M-1", "Duratek", 45306.5), 10, 1, 1);
    load(acme, ship("M-2", "Duratek", 45323.0), 20, 1, 1);   // 2024-02-01: after the range
    EXPECT_EQ(rows(QDate(2024, 1, 1), QDate(2024, 1, 31)), QStringList{"G-1 | EnergySolutions, Inc. | 1 | 10.00 | 1.00 | 1.00E+00"});

    // Added only after the run above has succeeded, so the refusal below can be due to this
    // manifest alone.
    load(acme, ship("M-3", "Duratek", "soon"), 30, 1, 1);
    // Catching the error by hand allows its text to be compared. Any line reached after rows means
    // that nothing was thrown, which is a failure as well.
    try {
        rows(QDate(2024, 1, 1), QDate(2024, 1, 31));
        ADD_FAILURE() << "a shipping date that is no date was passed over";
    } catch (const VsError& error) {
        EXPECT_EQ(error.description(), "Type mismatch: the ShippingDate of manifest M-3 holds 'soon', which is no date.");
    }
}

TEST_F(ShippedTotalsReportTest, SiteTypesNameTheirFacility)
{
    // Each type stands for a fixed facility, and two of them share one. The stored consignee,
    // Ignored, must not appear on any line.
    const QList<std::pair<QString, QString>> sites{
        {"ATG", "Allied Technology Group, Inc."},
        {"Barnwell", "Barnwell Waste Management Facility"},
        {"Duratek Cons.", "EnergySolutions Barnwell Processing Facility"},
        {"EnergySolutions BPF", "EnergySolutions Barnwell Processing Facility"},
        {"Envirocare", "Envirocare of Utah, LLC"},
        {"WCS", "Waste Control Specialists"},
    };
    QStringList expected;
    for (int i = 0; i < sites.size(); ++i) {
        const QString number = QStringLiteral("G-%1").arg(i);
        // All manifests have the number M and all generators the name Acme, so the lines can stay
        // apart only by generator number or key. G-0 to G-5 also fixes the order in which they are
        // expected.
        load(addGenerator(number, "Acme"), ship("M", sites[i].first, QDate(2024, 6, 1), "Ignored"), 1234.5, 1, 1);
        expected << QStringLiteral("%1 | %2 | 1 | 1,234.50 | 1.00 | 1.00E+00").arg(number, sites[i].second);
    }
    // Start and end are the same day, and shipments on that day still count.
    EXPECT_EQ(rows(QDate(2024, 6, 1), QDate(2024, 6, 1)), expected);
}

TEST_F(ShippedTotalsReportTest, AnEmptyRangePrintsHeadingsOnly)
{
    const Value acme = addGenerator("G-1", "Acme");
    load(acme, ship("M-1", "WCS", QDate(2024, 1, 2)), 1, 1, 1);
    rptShipmentTotalsByGenerator report;
    // The end lies before the start, so no date can be in the range. The manifest of 2 January
    // exists but must not be printed.
    report.setStartDate(QDate(2024, 2, 1));
    report.setEndDate(QDate(2024, 1, 1));
    const Document& document = report.run();
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.page(0).text("lblConsignee"), "Consignee");
    EXPECT_TRUE(texts(document, "fldGenNumber").isEmpty());
}
