/*
 * Puts text into number columns of a small stored inventory and checks how the code that reads
 * them responds. Reports, bulking and the decay export that need the number must throw a VsError
 * naming field and container, while listings print the text as it stands. Both tests walk a table
 * of cases, and each case builds a new database and inventory before its UPDATE, so no change
 * reaches the next. The first test looks its calculation up by name in calculations() and runs it
 * before and after the change.
 */
#include "ContainerTestData.h"

#include "exchange/cExports.h"
#include "inventory/Bulking.h"
#include "platform/error/VsError.h"
#include "reports/rptAdhocReport.h"
#include "reports/rptIsotopes.h"
#include "reports/rptRemainingInventory.h"
#include "reports/rptShipmentTotalsByGenerator.h"
#include "reports/rptUnmanifestedIsotopes.h"
#include "reports/rptUnmanifestedPackages.h"

#include "reports/ReportTestData.h"
#include "support/DataDbFixture.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace ContainerTest;

namespace {

// A site's inventory: container C-100 on no manifest, with a container-level Co-60 and a waste
// description of Cs-137, and container S-1 shipped on manifest M-1 in March 2024 with its H-3.
struct SiteInventory {
    SiteInventory()
    {
        const Value generator = addGenerator("G-1", "Acme");
        // The stored total of 1.5 is the 1.0 of Co-60 plus the 0.5 of Cs-137 added below.
        unmanifested = addContainer(generator, "C-100", {"TotalActivity", "PackageWeight", "AsOfDate"}, {1.5, 10.0, QDate(2024, 1, 2)});
        addPackageNuclide(unmanifested, "Co-60", 1.0);
        const Value resin = addWasteDescription(unmanifested, generator, addCode("WASTE CODES", "Resin"), {"WasteWeightLbs"}, {4.0});
        addWasteDescriptionNuclide(resin, "Cs-137", 0.5);
        // The date lies within the range, January to December 2024, that the shipped totals set.
        const Value manifest = addManifest("M-1", {"ShippingDate"}, {QDate(2024, 3, 1)});
        shipped = addContainer(generator, "S-1", {"ManifestKey", "PackageWeight", "PackageVolume", "TotalActivity"},
                               {manifest, 20.0, 2.0, 3.0});
        addPackageNuclide(shipped, "H-3", 3.0);
    }
    Value unmanifested;
    Value shipped;
};

// Each calculation over many containers, run on the inventory.
const std::map<std::string, std::function<void(const SiteInventory&, const QString& folder)>>& calculations()
{
    // Built once and shared, which works because the lambdas capture nothing: the inventory and
    // folder of the current case come in as arguments.
    static const std::map<std::string, std::function<void(const SiteInventory&, const QString&)>> all{
        {"unmanifested containers", [](const SiteInventory&, const QString&) { rptUnmanifestedPackages report; report.run(); }},
        {"unmanifested isotopes", [](const SiteInventory&, const QString&) { rptUnmanifestedIsotopes report; report.run(); }},
        {"isotopes",
         [](const SiteInventory&, const QString&) {
             rptIsotopes report;
             report.setPrintCI(true);
             report.run();
         }},
        {"shipped totals",
         [](const SiteInventory&, const QString&) {
             rptShipmentTotalsByGenerator report;
             report.setStartDate(QDate(2024, 1, 1));
             report.setEndDate(QDate(2024, 12, 31));
             report.run();
         }},
        {"bulking",
         [](const SiteInventory& site, const QString&) {
             clsWastePackage bulk;
             // Both containers go in, so a bad value at either level, in S-1's H-3 or in C-100's
             // Cs-137, must stop the bulking.
             FillBulkedPackage(bulk, BulkingOption::Radionuclide, {site.unmanifested, site.shipped});
         }},
        {"decay export",
         [](const SiteInventory& site, const QString& folder) {
             const QString path = folder + QStringLiteral("/decay.vdx");
             // The calculation runs twice in the same folder. Without this the file of the first,
             // accepted run would still be there and fail the check made after a refusal.
             QFile::remove(path);
             cExports exports;
             exports.AddForDecay(site.unmanifested.longValue());
             exports.setDecayToDate(QDateTime(QDate(2025, 1, 31), QTime(0, 0)));
             exports.setFileName(path);
             // The file check is made here, where the path is known; the error then goes on to the
             // test, which checks its number and text.
             try {
                 exports.Run();
             } catch (const VsError&) {
                 EXPECT_FALSE(QFileInfo::exists(path)) << "a refused export leaves no file";
                 throw;
             }
         }},
    };
    return all;
}

} // namespace

// A word or bytes a site's converted file holds in a number column, where a calculation over
// many containers needs its number, refuses the calculation, saying which field of which
// container holds what, rather than count it as 0. Every calculation runs on the untouched
// inventory first.
TEST(ContainerNumbers, ACalculationOverContainersRefusesAValueThatIsNoNumberNamingIt)
{
    // An UPDATE of tblPackageNuclides without a WHERE also changes S-1's H-3, yet the unmanifested
    // isotopes and the decay export must name Co-60 of C-100, the container they cover. The byte
    // E9 alone is not valid UTF-8 and is expected to show as U+00E9.
    const struct {
        const char* change;
        const char* calculation;
        // The part of the message between its fixed start and end, as in "Type mismatch: the
        // PackageWeight of container S-1 holds 'heavy', which is no number."
        QString holder;
    } cases[] = {
        {"UPDATE tblWastePackages SET TotalActivity = 'lots' WHERE PackageNumber = 'C-100'", "unmanifested containers",
         "the TotalActivity of container C-100 holds 'lots'"},
        {"UPDATE tblPackageNuclides SET ActivityCi = 'lots'", "unmanifested isotopes",
         "the ActivityCi of nuclide Co-60 of container C-100 holds 'lots'"},
        {"UPDATE tblWasteDescriptionNuclides SET ActivityCi = 'some'", "unmanifested isotopes",
         "the ActivityCi of nuclide Cs-137 of container C-100 holds 'some'"},
        {"UPDATE tblWasteDescriptionNuclides SET ActivityCi = CAST(X'E9' AS TEXT)", "isotopes",
         QStringLiteral(u"the ActivityCi of nuclide Cs-137 of container C-100 holds '\u00E9'")},
        {"UPDATE tblPackageNuclides SET ActivityCi = 'lots' WHERE NuclideName = 'H-3'", "isotopes",
         "the ActivityCi of nuclide H-3 of container S-1 holds 'lots'"},
        {"UPDATE tblWastePackages SET PackageWeight = 'heavy' WHERE PackageNumber = 'S-1'", "shipped totals",
         "the PackageWeight of container S-1 holds 'heavy'"},
        {"UPDATE tblWastePackages SET PackageVolume = 'full' WHERE PackageNumber = 'S-1'", "shipped totals",
         "the PackageVolume of container S-1 holds 'full'"},
        {"UPDATE tblWastePackages SET TotalActivity = 'hot' WHERE PackageNumber = 'S-1'", "shipped totals",
         "the TotalActivity of container S-1 holds 'hot'"},
        {"UPDATE tblPackageNuclides SET ActivityCi = 'lots' WHERE NuclideName = 'H-3'", "bulking",
         "the ActivityCi of nuclide H-3 of container S-1 holds 'lots'"},
        {"UPDATE tblWasteDescriptionNuclides SET ActivityCi = 'some'", "bulking",
         "the ActivityCi of nuclide Cs-137 of container C-100 holds 'some'"},
        {"UPDATE tblPackageNuclides SET ActivityCi = 'lots'", "decay export",
         "the ActivityCi of nuclide Co-60 of container C-100 holds 'lots'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.calculation) + ": " + c.change);
        SharedConnectionFixture database;
        const SiteInventory site;
        const auto& calculation = calculations().at(c.calculation);
        // Shows that the calculation accepts the inventory as built, so a later refusal comes from
        // the change alone.
        EXPECT_NO_THROW(calculation(site, database.filePath(QString())));
        ExecuteSql(QLatin1String(c.change));
        try {
            calculation(site, database.filePath(QString()));
            // Reached when nothing was thrown; it records a failure without leaving the loop, so
            // the remaining cases still run.
            ADD_FAILURE() << "not refused";
        } catch (const VsError& error) {
            EXPECT_EQ(error.number(), VsErrorNumber::TypeMismatch);
            EXPECT_EQ(error.description(), QStringLiteral("Type mismatch: %1, which is no number.").arg(c.holder));
        }
    }
}

// A listing shows such a value as it stands where it would show the number.
TEST(ContainerNumbers, AListingShowsAValueThatIsNoNumberAsItStands)
{
    const struct {
        const char* change;
        std::function<QStringList(const SiteInventory&)> shown;
        QStringList expected;
    } cases[] = {
        {"UPDATE tblPackageNuclides SET ActivityCi = 'lots' WHERE NuclideName = 'Co-60'",
         [](const SiteInventory& site) {
             // Limited to C-100, which has two nuclides: the changed Co-60 prints its word, and
             // Cs-137 beside it still prints 0.5 as 5.0000E-01.
             rptAdhocReport report;
             report.DrumsToReport() = {qint32(site.unmanifested.longValue())};
             return ReportTest::texts(report.run(), "fldActivity");
         },
         {"lots", "5.0000E-01"}},
        {"UPDATE tblWastePackages SET TotalActivity = CAST(X'6869E9' AS TEXT) WHERE PackageNumber = 'C-100'",
         [](const SiteInventory& site) {
             rptRemainingInventory report;
             report.DrumsToReport() = {qint32(site.unmanifested.longValue())};
             return ReportTest::texts(report.run(), "fldTotalActivity");
         },
         {QStringLiteral(u"hi\u00E9")}},
        {"UPDATE tblWastePackages SET PackageWeight = 'heavy' WHERE PackageNumber = 'C-100'",
         [](const SiteInventory&) {
             // S-1 is on a manifest, so C-100 alone is listed and one text is expected.
             rptUnmanifestedPackages report;
             return ReportTest::texts(report.run(), "fldPackageWeight");
         },
         {"heavy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        SharedConnectionFixture database;
        const SiteInventory site;
        ExecuteSql(QLatin1String(c.change));
        EXPECT_EQ(c.shown(site), c.expected);
    }
}
