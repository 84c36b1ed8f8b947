/*
 * Checks the isotopes report, which adds up activity by nuclide over the containers it covers.
 * Tests insert containers through addSource, with nuclides on the container, on a waste
 * description or on both, set any sort or manifest options on the report, and then call run to
 * choose the units and produce the document. Activities go in as curies, and the expected texts
 * show them converted to the printed units. Each test compares whole columns, so an extra or
 * missing nuclide line fails it.
 */
#include "ReportTestData.h"

#include "reports/rptIsotopes.h"

#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

using namespace ReportTest;

namespace {

class IsotopesReportTest : public ::testing::Test
{
protected:
    void SetUp() override { generator = addGenerator("G-1", "Acme"); }

    // A container with its nuclides at container level and one waste description's.
    Value addSource(const QList<std::pair<QString, double>>& containerNuclides,
                    const QList<std::pair<QString, double>>& wasteNuclides, const QStringList& columns = {},
                    const QList<Value>& values = {})
    {
        // Every container gets the same number, as the report is judged by its nuclide lines and
        // sums and not by container. The optional columns let a test put the container on a
        // manifest or mark it as superseded.
        const Value package = addContainer(generator, "C", columns, values);
        for (const auto& [name, curies] : containerNuclides)
            addPackageNuclide(package, name, curies);
        // The waste description is added even when it has no nuclides, so a container with
        // activity only at its own level still has one.
        const Value wasteDescription = addWasteDescription(package, generator, Value::null());
        for (const auto& [name, curies] : wasteNuclides)
            addWasteDescriptionNuclide(wasteDescription, name, curies);
        return package;
    }

    // Sets the three units and runs. Sort order and manifest must already be set on the report,
    // because the document is produced here.
    static const Document& run(rptIsotopes& report, bool mbq, bool mci, bool ci)
    {
        report.setPrintMBQ(mbq);
        report.setPrintMCI(mci);
        report.setPrintCI(ci);
        return report.run();
    }

    SharedConnectionFixture database;
    Value generator;
};

} // namespace

TEST_F(IsotopesReportTest, ChosenUnitsFillTheColumnsFromTheLeft)
{
    addSource({{"Co-60", 1.0}}, {});
    struct Case {
        bool mbq, mci, ci;
        QStringList headings;
        QStringList activities;
        int totalWidth;
    };
    // One curie is 37,000 MBq or 1,000 mCi, which gives the three activities. Chosen units move
    // left, so with MBq off the mCi value takes the first column and the last one stays blank. The
    // total's width shrinks by 1170 for each unit left out: 3780, 2610, 1440.
    const QList<Case> cases{
        {true, true, true, {"(MBq)", "(mCi)", "(Ci)"}, {"3.7000E+04", "1.0000E+03", "1.0000E+00"}, 3780},
        {false, true, true, {"(mCi)", "(Ci)", ""}, {"1.0000E+03", "1.0000E+00", ""}, 2610},
        {true, false, true, {"(MBq)", "(Ci)", ""}, {"3.7000E+04", "1.0000E+00", ""}, 2610},
        {false, false, true, {"(Ci)", "", ""}, {"1.0000E+00", "", ""}, 1440},
    };
    for (const Case& c : cases) {
        // A new report for each case keeps the units and page of the case before from carrying
        // over.
        rptIsotopes report;
        const Page& page = run(report, c.mbq, c.mci, c.ci).page(0);
        const QStringList headings{page.text("lblActivity1"), page.text("lblActivity2"), page.text("lblActivity3")};
        const QStringList activities{page.text("fldActivity1"), page.text("fldActivity2"), page.text("fldActivity3")};
        EXPECT_EQ(headings, c.headings);
        EXPECT_EQ(activities, c.activities);
        EXPECT_EQ(page.find("lblTotalActivity")->rect.width(), c.totalWidth);
        EXPECT_EQ(page.text("lblHeader1"), "ISOTOPES REPORT");
        EXPECT_EQ(page.text("lblHeader2"), "For Entire Inventory");
    }
}

TEST_F(IsotopesReportTest, BothLevelsSumIntoOneLineAndSupersededSourcesAreLeftOut)
{
    // The bulk container counts with its own 0.25 Ci, while the two containers that point to it do
    // not. Cs-137 is therefore 0.25 + 0.125 = 0.375 Ci, without the 0.5 and 0.75.
    const Value bulk = addSource({{"Cs-137", 0.25}}, {}, {"CreatedFromBulking"}, {true});
    addSource({{"Cs-137", 0.5}}, {}, {"BulkedIntoPackageKey"}, {bulk});   // held by the bulk container
    addSource({{"Cs-137", 0.75}}, {}, {"DecayedPackage"}, {bulk});        // held by its decayed copy
    // Nuclides on a waste description add to the same line as those on a container: Co-60 is 2.0
    // here plus 0.5 from the next container, 2.5 Ci in all.
    addSource({}, {{"Cs-137", 0.125}, {"Co-60", 2.0}});
    addSource({{"Co-60", 0.5}}, {});

    rptIsotopes report;
    const Document& document = run(report, false, false, true);
    EXPECT_EQ(texts(document, "fldNuclideName"), (QStringList{"Co-60", "Cs-137"}));
    EXPECT_EQ(texts(document, "fldActivity1"), (QStringList{"2.5000E+00", "3.7500E-01"}));
}

TEST_F(IsotopesReportTest, SortOrders)
{
    // By name the order is Am-241, H-3, Zr-95, and by rising activity it is exactly the reverse.
    // Changing either flag alone therefore turns the list round, and changing both brings it back.
    addSource({{"Zr-95", 0.001}, {"Am-241", 5.0}, {"H-3", 0.5}}, {});
    struct Case {
        bool byActivity, descending;
        QStringList names;
    };
    for (const Case& c : QList<Case>{{false, false, {"Am-241", "H-3", "Zr-95"}},
                                     {false, true, {"Zr-95", "H-3", "Am-241"}},
                                     {true, false, {"Zr-95", "H-3", "Am-241"}},
                                     {true, true, {"Am-241", "H-3", "Zr-95"}}}) {
        rptIsotopes report;
        report.setSortByActivity(c.byActivity);
        report.setSortDescending(c.descending);
        EXPECT_EQ(texts(run(report, false, true, false), "fldNuclideName"), c.names)
            << "by activity " << c.byActivity << ", descending " << c.descending;
    }
}

TEST_F(IsotopesReportTest, AManifestSumsItsOwnContainersUnderItsHeading)
{
    const Value manifest = addManifest("M-7");
    // The container's 1.0 Ci and its waste description's 1.0 Ci give the expected 2.0. The next
    // container is on no manifest, so its 4.0 Ci must stay out.
    addSource({{"Co-60", 1.0}}, {{"Co-60", 1.0}}, {"ManifestKey"}, {manifest});
    addSource({{"Co-60", 4.0}}, {});

    rptIsotopes report;
    report.setManifestKey(manifest);
    report.setManifestNumber("M-7");
    report.setManifestDestination("Clive, Utah");
    const Document& document = run(report, false, false, true);
    EXPECT_EQ(texts(document, "fldActivity1"), QStringList{"2.0000E+00"});
    // With a manifest set, the first heading gains a line above the usual title, and the second
    // names the manifest and its destination in place of the entire inventory. The lines are
    // parted by a carriage return and line feed.
    EXPECT_EQ(document.page(0).text("lblHeader1"), "UNIFORM LOW-LEVEL RADIOACTIVE WASTE MANIFEST\r\nISOTOPES REPORT");
    EXPECT_EQ(document.page(0).text("lblHeader2"), "For Manifest # M-7\r\nClive, Utah");
}

TEST_F(IsotopesReportTest, NoNuclidesPrintNoLines)
{
    rptIsotopes report;
    // The database holds no container at all, yet one page with the headings is still expected.
    const Document& document = run(report, true, false, false);
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_TRUE(texts(document, "fldNuclideName").isEmpty());
}
