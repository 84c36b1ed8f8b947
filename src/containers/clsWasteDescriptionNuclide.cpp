#include "containers/clsWasteDescriptionNuclide.h"

#include "core/Database.h"

clsWasteDescriptionNuclide clsWasteDescriptionNuclide::OriginalNuclide(qint32 wdKey) const
{
    // Waste descriptions converted from old data often have no generator or no first code;
    // plain equality would never match them and the remaining inventory would lose their
    // nuclides, so Null matches Null (IS).
    clsWasteDescriptionNuclide original;
    QList<Value> params{wdKey};
    const QString nameMatches =
        StoredTextCondition(QStringLiteral("tblWasteDescriptionNuclides.NuclideName"), NuclideName(), params);
    const RowArray rows = QueryRows(
        QStringLiteral("SELECT %1 FROM tblWastePackages"
                       " INNER JOIN tblPackageWasteDescriptions"
                       " ON tblPackageWasteDescriptions.PackageKey = tblWastePackages.PackageKey"
                       " INNER JOIN tblPackageWasteDescriptions AS tblOrigWasteDescriptions"
                       " ON tblOrigWasteDescriptions.PackageKey = tblWastePackages.OriginalPackage"
                       " AND tblOrigWasteDescriptions.WasteDesc1Code IS tblPackageWasteDescriptions.WasteDesc1Code"
                       " AND tblOrigWasteDescriptions.GenKey IS tblPackageWasteDescriptions.GenKey"
                       " INNER JOIN tblWasteDescriptionNuclides"
                       " ON tblWasteDescriptionNuclides.WasteDescKey = tblOrigWasteDescriptions.WasteDescKey"
                       " WHERE tblPackageWasteDescriptions.WasteDescKey = ? AND %2"
                       " ORDER BY tblOrigWasteDescriptions.WasteDescKey, tblWasteDescriptionNuclides.WasteDescNuclideKey")
            .arg(SelectColumns(QStringLiteral("tblWasteDescriptionNuclides"), QStringLiteral("WasteDescNuclideKey"),
                               QStringLiteral("WasteDescKey")),
                 nameMatches),
        params);
    if (rows.isDimensioned())
        original.setStoredValues(rows, 0);
    return original;
}
