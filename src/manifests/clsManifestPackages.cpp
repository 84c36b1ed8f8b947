/*
 * Fills container lists from tblWastePackages and writes their membership back. Both loads pass
 * their rows to addLoadedRow, which finds or creates the entry through Item, so a container read
 * twice still has one entry. Loading does not empty the list first: entries the query no longer
 * returns stay until they are removed. Save works from whatever the list holds at that moment,
 * unlinking the stored containers before it links the listed ones.
 */
#include "manifests/clsManifestPackages.h"

#include "containers/KeyCounter.h"
#include "core/Database.h"
#include "core/RecordKeys.h"
#include "manifests/ChildRowStatements.h"

namespace {

// Containers of a manifest as the list loads them: PackageKey, PackageNumber, GenNumber,
// GenName, GenKey and then DOTKey. The generator is left-joined, decayed originals left out.
QString containerSelect(const QString& condition)
{
    // The condition lands at the end of the WHERE, so a parameter of its own is bound after the
    // manifest key.
    return QStringLiteral("SELECT tblWastePackages.PackageKey, tblWastePackages.PackageNumber, tblGenerators.GenNumber,"
                          " tblGenerators.GenName, tblWastePackages.GenKey, tblWastePackages.DOTKey"
                          " FROM tblWastePackages LEFT JOIN tblGenerators ON tblGenerators.GenKey = tblWastePackages.GenKey"
                          " WHERE tblWastePackages.ManifestKey = ? AND tblWastePackages.DecayedPackage IS NULL%1"
                          " ORDER BY tblWastePackages.PackageNumber")
        .arg(condition);
}

// Column positions in containerSelect's rows; the order must follow its SELECT list.
enum LoadedColumn { kPackageKey, kPackageNumber, kGenNumber, kGenName, kGenKey, kDOTKey };

} // namespace

void clsManifestPackages::Load(qint32 manifestKey, std::optional<qint32> dotKey)
{
    const RowArray rows = dotKey ? QueryRows(containerSelect(QStringLiteral(" AND tblWastePackages.DOTKey = ?")),
                                             {manifestKey, *dotKey})
                                 : QueryRows(containerSelect(QString()), {manifestKey});
    for (int row = 0; row < rows.rowCount(); ++row)
        addLoadedRow(rows, row);
}

void clsManifestPackages::LoadByDescription(qint32 manifestKey, const QHash<qint64, clsManifestPackages*>& lists)
{
    if (lists.isEmpty())
        return;
    const RowArray rows = QueryRows(containerSelect(QStringLiteral(" AND tblWastePackages.DOTKey IS NOT NULL")), {manifestKey});
    for (int row = 0; row < rows.rowCount(); ++row) {
        const Value& dotKey = rows.at(kDOTKey, row);
        // A key that has no list gives nullptr here, so its container is passed over, as is one
        // whose DOTKey is not a Long.
        if (clsManifestPackages* list = dotKey.isLong() ? lists.value(dotKey.longValue()) : nullptr)
            list->addLoadedRow(rows, row);
    }
}

void clsManifestPackages::addLoadedRow(const RowArray& rows, int row)
{
    const Pointer package = Item(RecordKey(rows.at(kPackageKey, row)), true);
    package->setGenKey(rows.at(kGenKey, row));
    package->setGenName(rows.at(kGenName, row));
    package->setGenNumber(rows.at(kGenNumber, row));
    package->setPackageKey(rows.at(kPackageKey, row));
    package->setPackageNumber(rows.at(kPackageNumber, row));
}

clsManifestPackages::Pointer clsManifestPackages::Item(qint32 index, bool addIfNotFound)
{
    if (Pointer found = m_items.Item(index))
        return found;
    if (!addIfNotFound)
        return nullptr;
    auto package = std::make_shared<clsWastePackage>();
    // The index is not written into the new package. Save reads PackageKey() rather than the
    // index, so a caller that adds an entry must set that key as well.
    m_items.Add(index, package);
    return package;
}

void clsManifestPackages::Remove(qint32 index)
{
    m_items.Remove(index);
}

void clsManifestPackages::Save(qint32 manifestKey, std::optional<qint32> dotKey) const
{
    QList<Value> packageKeys;
    for (const clsWastePackage& package : m_items)
        packageKeys << package.PackageKey();
    if (dotKey) {
        // Clearing first is what drops removed containers: with 1, 2 and 3 stored and 2 and 4
        // listed, all three are cleared, then 2 and 4 are set, which leaves 1 and 3 without a
        // description.
        ExecuteSql(QStringLiteral("UPDATE tblWastePackages SET DOTKey = NULL"
                                  " WHERE ManifestKey = ? AND DOTKey = ? AND DecayedPackage IS NULL"),
                   {manifestKey, *dotKey});
        ExecuteSqlForKeys(QStringLiteral("UPDATE tblWastePackages SET DOTKey = ? WHERE PackageKey IN (%1)"), {*dotKey},
                          packageKeys);
        // A description's save must stop here, or it would go on to rewrite the manifest's own
        // links.
        return;
    }
    ExecuteSql(QStringLiteral("UPDATE tblWastePackages SET ManifestKey = NULL WHERE ManifestKey = ? AND DecayedPackage IS NULL"),
               {manifestKey});
    ExecuteSqlForKeys(QStringLiteral("UPDATE tblWastePackages SET ManifestKey = ? WHERE PackageKey IN (%1)"), {manifestKey},
                      packageKeys);
}
