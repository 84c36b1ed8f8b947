/*
 * Checks the remaining inventory report, which sets the activity of a decayed container copy
 * beside that of its original. The tests build such pairs, give them nuclides on the container or
 * on waste descriptions, and pass the keys of the copies to the report. They then compare the
 * printed columns band by band, with activities that go in as curies and print as millicuries.
 * Other cases cover a key without a container, an empty list and the messages sent to the progress
 * window.
 */
#include "ReportTestData.h"

#include "reports/ReportProgress.h"
#include "reports/rptRemainingInventory.h"

#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

using namespace ReportTest;

namespace {

// Records what the please-wait window is told.
class RecordedProgress : public ProgressSink
{
public:
    // Keeps only a reference to the log, so the list must outlive this object, including its
    // destructor, which still writes to it.
    explicit RecordedProgress(QStringList& log) : m_log(log) {}
    // Logging from the destructor lets a test see that the window was let go, and when in relation
    // to the other messages.
    ~RecordedProgress() override { m_log << "closed"; }
    void Message(const QString& text) override { m_log << text; }
    void ProgressBarSetting(int value) override { m_log << QString::number(value); }

private:
    QStringList& m_log;
};

class RemainingInventoryReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        generator = addGenerator("G-1", "Acme");
        resins = addCode("WASTE CODES", "Resins");
        filters = addCode("WASTE CODES", "Filters");
        manifest = addManifest("M-9", {"ShippingDate"}, {QDate(2024, 2, 1)});
    }

    // The source container and its decayed copy, a year apart.
    std::pair<Value, Value> addDecayedPair(const Value& copyAsOf = QDate(2024, 1, 1))
    {
        // The original has only a number and a date, so location, weight and manifest on a page
        // can come only from the copy. From 1 January 2023 to 1 January 2024 is 365 days, the
        // elapsed time the tests expect.
        const Value original = addContainer(generator, "D-1", {"AsOfDate"}, {QDate(2023, 1, 1)});
        // OriginalPackage ties the copy to its original. The stored total of 0.0015 Ci differs
        // from the nuclide sums, so a page that printed it would be noticed. A null copyAsOf
        // leaves the copy undated.
        const Value copy = addContainer(generator, "D-1",
                                        {"OriginalPackage", "AsOfDate", "Location", "PackageWeight", "TotalActivity",
                                         "ManifestKey", "PhysicalForm", "PackageReceived"},
                                        {original, copyAsOf, "Pad 4", 500, 0.0015, manifest, "Solid", QDate(2022, 5, 6)});
        return {original, copy};
    }

    Value addDescription(const Value& package, const Value& code, const QList<std::pair<QString, double>>& nuclides)
    {
        // Every description has the same weight and volume, so these columns can't tell bands
        // apart; the tests use the waste code and nuclides for that.
        const Value key = addWasteDescription(package, generator, code, {"WasteWeightLbs", "WasteVolumeFt3"}, {120, 7.5});
        for (const auto& [name, curies] : nuclides)
            addWasteDescriptionNuclide(key, name, curies);
        return key;
    }

    const Document& run(const QList<Value>& keys)
    {
        // Keys are appended to the list in the report, which the fixture keeps for the whole test.
        // A second call would add to the keys of the first, so each test calls run once.
        for (const Value& key : keys)
            report.DrumsToReport() << qint32(key.longValue());
        report.setReportHeader("Acme Nuclear");
        return report.run();
    }

    SharedConnectionFixture database;
    rptRemainingInventory report;
    Value generator;
    Value resins;
    Value filters;
    Value manifest;
};

} // namespace

TEST_F(RemainingInventoryReportTest, EachWasteDescriptionPrintsItsOwnBand)
{
    const auto [original, copy] = addDecayedPair();
    // Both containers carry the same two codes and nuclides, so each band has an initial activity
    // from the original and a current one from the copy. For Co-60 these are 2.0 and 1.5 Ci,
    // printed as 2.00E+03 and 1.50E+03.
    addDescription(original, resins, {{"Co-60", 2.0}});
    addDescription(original, filters, {{"Cs-137", 1.0}});
    addDescription(copy, resins, {{"Co-60", 1.5}});
    addDescription(copy, filters, {{"Cs-137", 0.0015}});

    const Document& document = run({copy});
    const Page& page = document.page(0);
    EXPECT_EQ(page.text("lblReportHeader"), "Acme Nuclear");
    EXPECT_EQ(page.text("lblReportDate"), QDate::currentDate().toString("MMMM d, yyyy"));
    EXPECT_EQ(document.title(), "Remaining Inventory of Radionuclides");
    EXPECT_EQ(texts(document, "fldPackageNumber"), QStringList{"D-1"}) << "container columns on the first band only";
    EXPECT_EQ(texts(document, "fldLocation"), QStringList{"Pad 4"});
    EXPECT_EQ(texts(document, "fldPackageReceived"), QStringList{"5/6/2022"});
    EXPECT_EQ(texts(document, "fldPackageWeight"), QStringList{"500"});
    EXPECT_EQ(texts(document, "fldPhysicalForm"), QStringList{"Solid"});
    // A decayed copy's total is the sum of its nuclides, whatever its row holds.
    EXPECT_EQ(texts(document, "fldTotalActivity"), QStringList{"1.50E+03"});
    // Unlike the container columns, the manifest number and shipping date repeat on each band.
    EXPECT_EQ(texts(document, "fldManifestNumber"), (QStringList{"M-9", "M-9"}));
    EXPECT_EQ(texts(document, "fldShippingDate"), (QStringList{"2/1/2024", "2/1/2024"}));
    EXPECT_EQ(texts(document, "fldWasteDescription"), (QStringList{"Resins", "Filters"}));
    EXPECT_EQ(texts(document, "fldGenName"), (QStringList{"Acme", "Acme"}));
    EXPECT_EQ(texts(document, "fldWasteVolume"), (QStringList{"7.5", "7.5"}));
    EXPECT_EQ(texts(document, "fldNuclideName"), (QStringList{"Co-60", "Cs-137"}));
    EXPECT_EQ(texts(document, "fldInitialActivity"), (QStringList{"2.00E+03", "1.00E+03"}));
    EXPECT_EQ(texts(document, "fldCurrentActivity"), (QStringList{"1.50E+03", "1.50E+00"}));
    EXPECT_EQ(texts(document, "fldHalfLife"), (QStringList{"5.27E+00 y", "3.00E+01 y"}));
    EXPECT_EQ(texts(document, "fldElapsedTime"), (QStringList{"365 d", "365 d"}));
}

TEST_F(RemainingInventoryReportTest, ContainerNuclidesNeedAnOriginalAndUnknownNamesHaveNoHalfLife)
{
    const auto [original, copy] = addDecayedPair(Value::null());
    addPackageNuclide(original, "Co-60", 0.004);
    addPackageNuclide(original, "Xx-999", 0.002);
    addPackageNuclide(copy, "Co-60", 0.003);
    addPackageNuclide(copy, "H-3", 0.001);     // no H-3 in the original: not printed
    addPackageNuclide(copy, "Xx-999", 0.001);

    const Document& document = run({copy});
    // Nuclides held by the container share one band, one line each, so every nuclide column is a
    // single text with line breaks. The columns must have the same number of lines for a row to
    // read across.
    EXPECT_EQ(texts(document, "fldNuclideName"), QStringList{"Co-60\r\nXx-999"});
    EXPECT_EQ(texts(document, "fldInitialActivity"), QStringList{"4.00E+00\r\n2.00E+00"});
    // The unknown nuclide prints a zero half-life, and the space that would come before a unit
    // stays at the end.
    EXPECT_EQ(texts(document, "fldHalfLife"), QStringList{"5.27E+00 y\r\n0.00E+00 "});
    // Both lines are empty but still there, which keeps the column in step with the two nuclide
    // names.
    EXPECT_EQ(texts(document, "fldElapsedTime"), QStringList{"\r\n"}) << "a copy without AsOfDate has no elapsed time";
}

TEST_F(RemainingInventoryReportTest, AWasteDescriptionWithoutNuclidesShowsTheContainerLines)
{
    // A band whose waste description has no nuclides shows its container's own lines (none
    // for the first container), never the lines of the band printed before it.
    const auto [original, copy] = addDecayedPair();
    addDescription(original, resins, {{"Co-60", 2.0}});
    addDescription(copy, resins, {{"Co-60", 1.0}});
    // Neither this description nor its container has nuclides, so its band must be blank and not
    // repeat the Co-60 above it.
    addDescription(copy, filters, {});
    const auto [secondOriginal, secondCopy] = addDecayedPair();
    // Here the nuclides are on the container, so the band of its empty description shows them:
    // 0.25 Ci in the copy prints as 2.50E+02.
    addPackageNuclide(secondOriginal, "Cs-137", 0.5);
    addPackageNuclide(secondCopy, "Cs-137", 0.25);
    addDescription(secondCopy, filters, {});

    const Document& document = run({copy, secondCopy});
    EXPECT_EQ(texts(document, "fldWasteDescription"), (QStringList{"Resins", "Filters", "Filters"}));
    EXPECT_EQ(texts(document, "fldNuclideName"), (QStringList{"Co-60", "", "Cs-137"}));
    EXPECT_EQ(texts(document, "fldCurrentActivity"), (QStringList{"1.00E+03", "", "2.50E+02"}));
}

TEST_F(RemainingInventoryReportTest, AContainerWithNuclidesAndSeveralDescriptionsPrintsOneBand)
{
    const auto [original, copy] = addDecayedPair();
    addPackageNuclide(original, "Co-60", 1.0);
    addPackageNuclide(copy, "Co-60", 0.5);
    // Two descriptions without nuclides do not lead to two bands here. The nuclides are on the
    // container, so one band is printed and its waste description stays blank.
    addDescription(copy, resins, {});
    addDescription(copy, filters, {});
    const Value unknownKey = 99999;

    const Document& document = run({copy, unknownKey});
    EXPECT_EQ(texts(document, "fldNuclideName"), (QStringList{"Co-60", ""}));
    EXPECT_EQ(texts(document, "fldWasteDescription"), (QStringList{"", ""}));
    // The first total is 0.5 Ci as 500 mCi. The unknown key still takes up a band, with a zero
    // total.
    EXPECT_EQ(texts(document, "fldTotalActivity"), (QStringList{"5.00E+02", "0.00E+00"}))
        << "a key without a container prints an empty band";
}

TEST_F(RemainingInventoryReportTest, ThePleaseWaitWindowFollowsTheContainers)
{
    QStringList log;
    // The factory stays set after this call and refers to the local log, so it has to be cleared
    // before the test ends. It logs the opening message itself, as that text goes to the factory
    // and not to the sink.
    SetReportProgressWindow([&](const QString& message) {
        log << message;
        return std::make_unique<RecordedProgress>(log);
    });
    const auto [original, copy] = addDecayedPair();
    const auto [secondOriginal, secondCopy] = addDecayedPair();
    run({copy, secondCopy});
    // Later tests must not reach a factory whose log no longer exists.
    SetReportProgressWindow(nullptr);
    // With two containers, progress is 50 after the first and 100 after the second, and the window
    // closes last.
    EXPECT_EQ(log, (QStringList{"Generating report", "50", "100", "closed"}));
}

TEST_F(RemainingInventoryReportTest, NoContainersPrintTheHeadingsOnly)
{
    // With no keys the report still gives one page with its title, and no band.
    const Document& document = run({});
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.page(0).text("Label1"), "REMAINING INVENTORY OF RADIONUCLIDES");
    EXPECT_TRUE(texts(document, "fldPackageNumber").isEmpty());
}
