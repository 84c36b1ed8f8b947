#include "ReportTestData.h"

#include "platform/ui/ScriptedUi.h"
#include "reports/rptGeneratorUsage.h"

#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

using namespace ReportTest;

namespace {

const QString kContainers = QStringLiteral("Waste Containers Listed Under this Generator");
const QString kForeignDescriptions = QStringLiteral("Waste Containers with Waste Descriptions Belonging to this Generator");
const QString kUntreated = QStringLiteral("Untreated Waste Data Listed Under this Generator");
const QString kBulked = QStringLiteral("Bulked Waste Containers Listed Under this Generator");
const QString kBulkedDescriptions =
    QStringLiteral("Bulked Waste Containers with Waste Descriptions Belonging to this Generator");
const QString kForm542 = QStringLiteral("Manifests with this Generator listed on Form 542");

class GeneratorUsageReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acme = addGenerator("G-1", "Acme");
        other = addGenerator("G-2", "Other");
    }

    const Document& run(const Value& key)
    {
        report.lngGenKey = qint32(key.longValue());
        return report.run();
    }

    SharedConnectionFixture database;
    ScriptedUi dialogs;
    // Takes a reference to dialogs, so it must be declared after it. Members are destroyed in
    // reverse order, which ends the installation before the object it points to goes away.
    ScriptedUi::Install installed{dialogs};
    rptGeneratorUsage report;
    Value acme;
    Value other;
};

} // namespace

TEST_F(GeneratorUsageReportTest, EverySectionListsWhatRefersToTheGenerator)
{
    // Belongs to the other generator, so BULK-1 must not show up in any section. It only serves as
    // the target for the key columns of the containers below.
    const Value bulk = addContainer(other, "BULK-1");
    addContainer(acme, "A-2");
    addContainer(acme, Value::null());
    addContainer(acme, "A-BULKED", {"BulkedIntoPackageKey"}, {bulk});
    // A container replaced by its decayed copy is expected in no section, neither among the
    // current containers nor among the bulked ones.
    addContainer(acme, "A-OLD", {"DecayedPackage"}, {bulk});
    const Value waste = addCode("WASTE CODES", "Resins");
    addWasteDescription(addContainer(other, "O-1"), acme, waste);
    addWasteDescription(addContainer(other, Value::null()), acme, Value::null());
    addWasteDescription(addContainer(other, "O-BULKED", {"BulkedIntoPackageKey"}, {bulk}), acme, waste);
    insert("tblUntreatedWaste", {"GenKey", "WasteTypeCode"}, {acme, Value::null()});
    const Value manifest = addManifest("M-5");
    // The same manifest and generator go in twice on purpose. The last section prints a row for
    // each line, so M-5 is expected twice.
    insert("tbl542Generators", {"ManifestKey", "GenKey"}, {manifest, acme});
    insert("tbl542Generators", {"ManifestKey", "GenKey"}, {manifest, acme});

    const Document& document = run(acme);
    ASSERT_EQ(document.pageCount(), 1);
    const Page& page = document.page(0);
    EXPECT_EQ(page.text("GenNumber"), "G-1");
    EXPECT_EQ(page.text("GenName"), "Acme");
    EXPECT_EQ(texts(document, "lblHeading"),
              (QStringList{kContainers, kForeignDescriptions, kUntreated, kBulked, kBulkedDescriptions, kForm542}));
    // The lists run section after section. A container without a number prints a placeholder,
    // which comes ahead of the numbered ones in its section.
    EXPECT_EQ(texts(document, "PackageNumber"),
              (QStringList{"<BLANK WASTE PACKAGE NUMBER>", "A-2",                  // own containers
                           "<BLANK WASTE PACKAGE NUMBER>", "O-1",                  // in others' containers
                           "A-BULKED",                                             // bulked
                           "O-BULKED"}));                                          // in others' bulked containers
    // The first GenNumber is the G-1 in the page heading, so mid(1) skips it. The three left are
    // the owners of the blank container, O-1 and O-BULKED.
    EXPECT_EQ(texts(document, "GenNumber").mid(1), (QStringList{"G-2", "G-2", "G-2"}));
    // The first two belong to the containers of others, the third to the untreated row and the
    // last to O-BULKED. A missing code gives a different placeholder in the untreated section than
    // in the description sections.
    EXPECT_EQ(texts(document, "CodeDescription"),
              (QStringList{"<BLANK DESCRIPTION>", "Resins", "<BLANK WASTE TYPE>", "Resins"}));
    EXPECT_EQ(texts(document, "ManifestNumber"), (QStringList{"M-5", "M-5"})) << "one row per Form 542 line";
}

TEST_F(GeneratorUsageReportTest, EmptySectionsPrintNothingNotEvenTheirHeadings)
{
    addContainer(acme, "A-1");
    const Document& document = run(acme);
    EXPECT_EQ(texts(document, "lblHeading"), QStringList{kContainers});
    EXPECT_EQ(texts(document, "PackageNumber"), QStringList{"A-1"});
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // The other generator has nothing that refers to it, so its report still has a page with the
    // title but no section heading.
    rptGeneratorUsage unused;
    unused.lngGenKey = qint32(other.longValue());
    const Document& bare = unused.run();
    EXPECT_EQ(bare.pageCount(), 1);
    EXPECT_TRUE(texts(bare, "lblHeading").isEmpty());
    EXPECT_EQ(bare.page(0).text("Label1"), "Vessimar Generator Usage Report");
}

TEST_F(GeneratorUsageReportTest, AKeyWithoutAGeneratorSaysNoDataAndGivesNoPages)
{
    // The key only has to be one that neither generator from SetUp received.
    const Document& document = run(Value(9999));
    EXPECT_EQ(dialogs.messages(), QStringList{"No data to report"});
    EXPECT_EQ(document.pageCount(), 0);
}
