#include "container_editor/DOTResummary.h"

#include "core/Database.h"
#include "core/ValueHelpers.h"
#include "manifests/PackageSummary.h"

void ResummarizeDOTDescription(const Value& manifestKey, const Value& dotKey, const Value& packageKey)
{
    const RowArray rows = QueryRows(
        QStringLiteral("SELECT PackageKey FROM tblWastePackages WHERE ManifestKey = ? AND DOTKey = ?"),
        {manifestKey, dotKey});
    if (!rows.isDimensioned())
        return;
    QList<Value> keys;
    for (int row = 0; row < rows.rowCount(); ++row)
        keys.append(rows.at(0, row));

    PackageSummary summary;
    GetPackageSummary(keys, packageKey, summary);
    ExecuteSql(QStringLiteral("UPDATE tblDOTDescriptions SET PhysicalForm = ?, IdentificationNumber = ?, "
                              "ModelNumber = ?, WeightAndVolume = ?, ChemicalForm = ? "
                              "WHERE ManifestKey = ? AND DOTKey = ?"),
               {NullIfBlank(summary.PhysicalForm), NullIfBlank(summary.IdentificationNumber),
                NullIfBlank(summary.ModelNumber), NullIfBlank(summary.WeightAndVolume),
                NullIfBlank(summary.ChemicalForm), manifestKey, dotKey});
}
