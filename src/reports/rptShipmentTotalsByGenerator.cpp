#include "reports/rptShipmentTotalsByGenerator.h"

#include "containers/ContainerNumbers.h"
#include "core/Database.h"
#include "core/StoredDates.h"
#include "reports/ReportLayouts.h"

namespace {

// The consignee of a manifest: the facility of its site's manifest type, else the name the
// manifest gives.
const QString kConsignee = QStringLiteral(
    "CASE tblManifests.ManifestType"
    " WHEN 'ATG' THEN 'Allied Technology Group, Inc.'"
    " WHEN 'Barnwell' THEN 'Barnwell Waste Management Facility'"
    " WHEN 'Duratek Cons.' THEN 'EnergySolutions Barnwell Processing Facility'"
    " WHEN 'EnergySolutions BPF' THEN 'EnergySolutions Barnwell Processing Facility'"
    " WHEN 'Envirocare' THEN 'Envirocare of Utah, LLC'"
    " WHEN 'Duratek' THEN 'EnergySolutions, Inc.'"
    " WHEN 'EnergySolutions TN' THEN 'EnergySolutions, Inc.'"
    " WHEN 'WCS' THEN 'Waste Control Specialists'"
    " ELSE tblManifests.ConsigneeName END");

// The containers on the manifests shipped in the range, its first day and the day after its last
// bound. Shipping dates may carry a time of day: the range ends before the day after EndDate.
const QString kShippedContainers = QStringLiteral(
    " FROM tblWastePackages"
    " INNER JOIN tblManifests ON tblManifests.ManifestKey = tblWastePackages.ManifestKey"
    " INNER JOIN tblGenerators ON tblGenerators.GenKey = tblWastePackages.GenKey"
    " WHERE %1 >= ? AND %1 < ?").arg(StoredDateSql(QStringLiteral("tblManifests.ShippingDate")));

} // namespace

rptShipmentTotalsByGenerator::rptShipmentTotalsByGenerator()
{
    LoadReportLayout(*this, QStringLiteral("rptShipmentTotalsByGenerator"));
}

void rptShipmentTotalsByGenerator::dataInitialize()
{
    if (!m_startDate.isValid() || !m_endDate.isValid())
        return;   // no range, no rows
    // A manifest whose shipping date is no date would be left out of every range.
    RequireStoredDates(QStringLiteral(" FROM tblManifests WHERE ManifestKey IN (SELECT ManifestKey FROM tblWastePackages)"), {},
                       QStringLiteral("ManifestNumber"), QStringLiteral("ShippingDate"), QStringLiteral("manifest"));
    const QList<Value> range{Value(m_startDate), Value(m_endDate.addDays(1))};
    // The weights, volumes and activities are summed.
    RequireContainerNumbers(QStringLiteral("SELECT tblWastePackages.PackageKey") + kShippedContainers, range,
                            {ContainerNumber::PackageWeight, ContainerNumber::PackageVolume, ContainerNumber::TotalActivity});
    const QString sql = QStringLiteral(
        "SELECT GenNumber, GenName, Consignee, Count(ManifestKey) AS ShipmentCount,"
        " Sum(GrossWeight) AS TotalGrossWeight, Sum(GrossVolume) AS TotalGrossVolume, Sum(Activity) AS TotalActivity"
        " FROM (SELECT tblGenerators.GenNumber AS GenNumber, tblGenerators.GenName AS GenName, %1 AS Consignee,"
        " tblManifests.ManifestKey AS ManifestKey, Sum(tblWastePackages.PackageWeight) AS GrossWeight,"
        " Sum(tblWastePackages.PackageVolume) AS GrossVolume, Sum(tblWastePackages.TotalActivity) AS Activity"
        "%2"
        " GROUP BY tblGenerators.GenNumber, tblGenerators.GenName, %1, tblManifests.ManifestKey)"
        " GROUP BY GenNumber, GenName, Consignee ORDER BY GenNumber, GenName, Consignee").arg(kConsignee, kShippedContainers);
    setRows(QueryRows(sql, range),
            {QStringLiteral("GenNumber"), QStringLiteral("GenName"), QStringLiteral("Consignee"),
             QStringLiteral("ShipmentCount"), QStringLiteral("TotalGrossWeight"), QStringLiteral("TotalGrossVolume"),
             QStringLiteral("TotalActivity")});
}
