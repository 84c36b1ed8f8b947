/*
 * Checks three listing reports: containers by location, containers by manifest, and generator
 * cards. The tests insert generators, manifests and containers, run a report and compare the texts
 * of its named controls in printed order. Scripted dialogs catch the message for an empty listing
 * and show that a filled one gives none. The card test also looks at the position of the controls,
 * since an address can take more than one line.
 */
#include "ReportTestData.h"

#include "platform/ui/ScriptedUi.h"
#include "reports/ListingReports.h"

#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

using namespace ReportTest;

namespace {

class ListingReportsTest : public ::testing::Test
{
protected:
    SharedConnectionFixture database;
    ScriptedUi dialogs;
    // Must follow dialogs, which it refers to, so that it is destroyed first.
    ScriptedUi::Install installed{dialogs};
};

} // namespace

TEST_F(ListingReportsTest, ContainerListingsShowCurrentContainersOnly)
{
    const Value acme = addGenerator("G-1", "Acme");
    const Value zeta = addGenerator("G-2", "Zeta");
    const Value manifest = addManifest("M-100", {"ShippingDate"}, {QDate(2024, 3, 5)});
    const Value bulk = addContainer(acme, "B-1", {"Location", "ManifestKey"}, {"Pad 1", manifest});
    // This C-2 has no manifest, so it appears in the location listing and is missing from the
    // manifest listing.
    addContainer(zeta, "C-2", {"Location"}, {"Pad 2"});
    // Shares its number with Zeta's container and is inserted after it, so the expected Acme
    // before Zeta can't come from the order of insertion.
    addContainer(acme, "C-2", {"Location", "ManifestKey"}, {"Pad 3", manifest});
    // This container and the next are on the manifest, so only their bulked and decayed marks can
    // keep them out of the manifest listing.
    addContainer(acme, "C-BULKED", {"BulkedIntoPackageKey", "ManifestKey"}, {bulk, manifest});
    addContainer(acme, "C-DECAYED", {"DecayedPackage", "ManifestKey"}, {bulk, manifest});

    rptPkgsByLocation byLocation;
    const Document& locations = byLocation.run();
    EXPECT_EQ(texts(locations, "PackageNumber"), (QStringList{"B-1", "C-2", "C-2"}));
    EXPECT_EQ(texts(locations, "GeneratorName"), (QStringList{"Acme", "Acme", "Zeta"})) << "same number: by generator name";
    // Pad 3 before Pad 2 shows that the listing follows number and generator, not the location in
    // its title.
    EXPECT_EQ(texts(locations, "Location"), (QStringList{"Pad 1", "Pad 3", "Pad 2"}));
    EXPECT_EQ(locations.page(0).text("Label4"), "Waste Containers by Location");
    EXPECT_EQ(locations.page(0).text("txtPageNumber"), "1");
    EXPECT_EQ(locations.title(), "Waste Packages By Location");

    rptManifestPkg byManifest;
    const Document& manifests = byManifest.run();
    EXPECT_EQ(texts(manifests, "PackageNumber"), (QStringList{"B-1", "C-2"})) << "a container on no manifest is left out";
    EXPECT_EQ(texts(manifests, "ManifestNumber"), (QStringList{"M-100", "M-100"}));
    EXPECT_EQ(texts(manifests, "ShippingDate"), (QStringList{"3/5/2024", "3/5/2024"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ListingReportsTest, NoRowsSayNoDataAndPrintTheHeadingsOnly)
{
    rptManifestPkg report;
    const Document& document = report.run();
    EXPECT_EQ(dialogs.messages(), QStringList{"No data to report"});
    // value(0) gives a default entry if no dialog was shown, so the comparison fails without
    // reading past the end of the list.
    EXPECT_EQ(dialogs.shown().value(0).title, kAppTitle);
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.page(0).text("Label4"), "Manifest/Waste Container Report");
    EXPECT_TRUE(texts(document, "PackageNumber").isEmpty());
}

TEST_F(ListingReportsTest, GeneratorCardsShowTheAddressWithoutANameLine)
{
    // Both inserts put number and name before these columns, so their value lists must keep the
    // same order.
    const QStringList columns{"GenAddressLine1", "GenAddressLine2", "GenCity", "GenState", "GenZipCode", "GenContact"};
    insert("tblGenerators", QStringList{"GenNumber", "GenName"} + columns,
           {"G-1", "Acme", "1 Main St", Value::null(), "Aiken", "SC", "29801", "Pat"});
    insert("tblGenerators", QStringList{"GenNumber", "GenName"} + columns,
           {"G-2", "Beta", "2 Oak Rd", "Suite 4", Value::null(), "TN", "37830", Value::null()});

    rptGeneratorList report;
    const Document& document = report.run();
    EXPECT_EQ(texts(document, "GenName"), (QStringList{"Acme", "Beta"}));
    // Acme has no second address line, so its city follows the street directly. Beta has no city,
    // so its state and zip are left out too, but the line break after Suite 4 remains.
    EXPECT_EQ(texts(document, "GenAddress"), (QStringList{"1 Main St\r\nAiken, SC 29801", "2 Oak Rd\r\nSuite 4\r\n"}))
        << "without a city, state and zip are dropped";
    EXPECT_EQ(texts(document, "GenContact"), (QStringList{"Pat", ""}));

    // The lines under a two-line address move down, so nothing prints over it.
    const Page& page = document.page(0);
    const DrawOp* address = page.find("GenAddress");
    const DrawOp* contact = page.find("GenContact");
    // Both pointers are read below, so the test has to stop here if either control was not drawn.
    ASSERT_TRUE(address && contact);
    // Positions grow down the page, so the contact must start at or below the bottom edge of the
    // address, and its label must move down with it.
    EXPECT_GE(contact->rect.top(), address->rect.bottom());
    EXPECT_EQ(page.find("lblGenContact")->rect.top(), contact->rect.top());
}
