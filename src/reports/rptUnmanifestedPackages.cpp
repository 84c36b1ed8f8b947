/*
 * Lists the filtered containers one per line, turning nine queried columns into eight printed
 * fields. dataInitialize runs the query and names the fields, and fillFields then maps the columns
 * of each row to them by position.
 */
#include "reports/rptUnmanifestedPackages.h"

#include "core/Database.h"
#include "core/UnitConversion.h"
#include "core/ValueText.h"

namespace {

// Follows the order of the SELECT list in dataInitialize; a column added or moved there must be
// changed here too.
enum Column { kGenName, kGenNumber, kPackageNumber, kVolume, kWeight, kLocation, kReason, kReceived, kTotalActivity };

} // namespace

rptUnmanifestedPackages::rptUnmanifestedPackages() : UnmanifestedReport(QStringLiteral("rptUnmanifestedPackages")) {}

void rptUnmanifestedPackages::dataInitialize()
{
    // The activities are summed into the report's total.
    requireNumbers({ContainerNumber::TotalActivity});
    // Taken once, so that the SQL text and the bound values come from the same filter.
    const PackageFilter filter = containerFilter();
    setRows(QueryRows(QStringLiteral("SELECT tblGenerators.GenName, tblGenerators.GenNumber, tblWastePackages.PackageNumber,"
                                     " tblWastePackages.PackageVolume, tblWastePackages.PackageWeight,"
                                     " tblWastePackages.Location, tblWastePackages.ReasonForBeingHeld,"
                                     " tblWastePackages.PackageReceived, tblWastePackages.TotalActivity")
                          + ReportPackagesFrom() + QStringLiteral(" WHERE ") + filter.sql()
                          + QStringLiteral(" ORDER BY ") + orderBy().sql(),
                      filter.values()),
            {QStringLiteral("fldGeneratorName"), QStringLiteral("fldPackageNumber"), QStringLiteral("fldPackageVolume"),
             QStringLiteral("fldPackageWeight"), QStringLiteral("fldLocation"), QStringLiteral("fldReason"),
             QStringLiteral("fldPackageReceived"), QStringLiteral("fldActivity")});
}

void rptUnmanifestedPackages::reportStart()
{
    setOrientation(Orientation::Landscape);
    UnmanifestedReport::reportStart();
}

void rptUnmanifestedPackages::fillFields()
{
    const QStringList& names = fieldNames();
    // Name and number share the first field: "North Lab" and "12" print as "North Lab(12)".
    field(names[0]).value = CellText(column(kGenName)) + QLatin1Char('(') + CellText(column(kGenNumber)) + QLatin1Char(')');
    const Column shownColumns[] = {kPackageNumber, kVolume, kWeight, kLocation, kReason, kReceived};
    // Field 0 is already taken, so each column lands one place further on: kPackageNumber in
    // names[1], up to kReceived in names[6].
    for (int i = 0; i < 6; ++i)
        field(names[i + 1]).value = ValueOr(column(shownColumns[i]), QString());
    field(names[7]).value = FormatSignificant(convertedActivity(column(kTotalActivity)), 5);
}
