#include "containers/clsPackageNuclide.h"

#include "core/Database.h"

clsPackageNuclide clsPackageNuclide::OriginalNuclide(qint32 origKey) const
{
    clsPackageNuclide original;
    QList<Value> params{origKey};
    const QString nameMatches = StoredTextCondition(QStringLiteral("NuclideName"), NuclideName(), params);
    const RowArray rows = QueryRows(
        QStringLiteral("SELECT %1 FROM tblPackageNuclides WHERE PackageKey = ? AND %2 ORDER BY PackageNuclideKey")
            .arg(SelectColumns(QStringLiteral("tblPackageNuclides"), QStringLiteral("PackageNuclideKey"), QStringLiteral("PackageKey")),
                 nameMatches),
        params);
    if (rows.isDimensioned())
        original.setStoredValues(rows, 0);
    return original;
}
