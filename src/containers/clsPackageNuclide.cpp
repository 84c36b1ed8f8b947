#include "containers/clsPackageNuclide.h"

#include "core/Database.h"

clsPackageNuclide clsPackageNuclide::OriginalNuclide(qint32 origKey) const
{
    clsPackageNuclide original;
    const RowArray rows = QueryRows(
        QStringLiteral("SELECT %1 FROM tblPackageNuclides WHERE PackageKey = ? AND NuclideName = ? ORDER BY PackageNuclideKey")
            .arg(SelectColumns(QStringLiteral("tblPackageNuclides"), QStringLiteral("PackageNuclideKey"), QStringLiteral("PackageKey"))),
        {origKey, NuclideName()});
    if (rows.isDimensioned())
        original.setStoredValues(rows, 0);
    return original;
}
