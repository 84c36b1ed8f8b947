#include "containers/clsWasteDescriptions.h"

#include "containers/QualifiedColumns.h"
#include "core/Database.h"
#include "core/RecordKeys.h"
#include "platform/value/ValueConvert.h"

namespace {

// The waste descriptions of the listed containers with their generators' number and name
// and the first code's description. A row whose generator or first code is missing or
// names no row still loads, with those texts Null: dropping it would lose it at the
// container's next save.
// The statements are built once: a decay import loads a container for each of thousands of
// blocks, and building the text cost a fifth of each load.
RowArray wasteDescriptionRows(const QList<Value>& packageKeys)
{
    static const QString sql =
        QStringLiteral("SELECT ") + QualifiedColumns(QStringLiteral("tblPackageWasteDescriptions"), clsWasteDescription::Columns())
        + QStringLiteral(", tblGenerators.GenNumber, tblGenerators.GenName, tblCodes.CodeDescription"
                         " FROM tblPackageWasteDescriptions"
                         " LEFT JOIN tblGenerators ON tblGenerators.GenKey = tblPackageWasteDescriptions.GenKey"
                         " LEFT JOIN tblCodes ON tblCodes.CodeKey = tblPackageWasteDescriptions.WasteDesc1Code"
                         " WHERE tblPackageWasteDescriptions.PackageKey IN (%1)"
                         " ORDER BY tblPackageWasteDescriptions.WasteDescKey");
    return QueryRowsForKeys(sql, packageKeys);
}

// The nuclides of every waste description of the listed containers, in NuclideName order.
RowArray wasteDescriptionNuclideRows(const QList<Value>& packageKeys)
{
    static const QString sql =
        QStringLiteral("SELECT ")
        + clsWasteDescriptionNuclide::SelectColumns(QStringLiteral("tblWasteDescriptionNuclides"), QStringLiteral("WasteDescNuclideKey"),
                                                    QStringLiteral("WasteDescKey"))
        + QStringLiteral(" FROM tblWasteDescriptionNuclides INNER JOIN tblPackageWasteDescriptions"
                         " ON tblPackageWasteDescriptions.WasteDescKey = tblWasteDescriptionNuclides.WasteDescKey"
                         " WHERE tblPackageWasteDescriptions.PackageKey IN (%1)"
                         " ORDER BY tblWasteDescriptionNuclides.NuclideName, tblWasteDescriptionNuclides.WasteDescNuclideKey");
    return QueryRowsForKeys(sql, packageKeys);
}

} // namespace

void clsWasteDescriptions::LoadMany(const QHash<qint64, clsWasteDescriptions*>& owners, bool withNuclides)
{
    QList<Value> packageKeys;
    for (auto owner = owners.keyBegin(); owner != owners.keyEnd(); ++owner)
        packageKeys << Value(*owner);

    const RowArray rows = wasteDescriptionRows(packageKeys);
    QHash<qint64, clsWasteDescriptionNuclides*> nuclideOwners;
    for (int row = 0; row < rows.rowCount(); ++row) {
        clsWasteDescriptions* owner = owners.value(rows.at(1, row).longValue());
        const qint64 key = rows.at(0, row).longValue();
        const Pointer wasteDescription = owner->Item(RecordKey(rows.at(0, row)), true);
        wasteDescription->setStoredValues(rows, row);
        wasteDescription->setStatus(0);
        nuclideOwners.insert(key, &wasteDescription->Nuclides());
    }
    if (withNuclides && !nuclideOwners.isEmpty())
        NuclideCollection<clsWasteDescriptionNuclide>::AddLoadedRows(wasteDescriptionNuclideRows(packageKeys), nuclideOwners);
}

clsWasteDescriptions::Pointer clsWasteDescriptions::Item(qint32 index, bool addIfNotFound)
{
    if (index == 0) {
        auto wasteDescription = std::make_shared<clsWasteDescription>();
        wasteDescription->setWasteDescKey(m_counter.next());
        wasteDescription->setStatus(2);
        m_items.Append(wasteDescription);
        return wasteDescription;
    }
    if (Pointer found = find(index))
        return found;
    if (!addIfNotFound)
        return nullptr;
    auto wasteDescription = std::make_shared<clsWasteDescription>();
    m_items.Append(wasteDescription);
    m_counter.raiseTo(index);
    return wasteDescription;
}

void clsWasteDescriptions::Remove(qint32 index)
{
    if (const Pointer found = find(index))
        m_items.RemoveItem(found.get());
}

void clsWasteDescriptions::AddWdObj(Pointer wasteDescription)
{
    AddUnderItemKey(m_items, m_counter, wasteDescription->WasteDescKey(), wasteDescription);
}

clsWasteDescriptions::Pointer clsWasteDescriptions::FirstWasteDescription() const
{
    return m_items.Count() == 0 ? nullptr : m_items.At(0);
}

clsWasteDescriptions::Pointer clsWasteDescriptions::find(qint32 index) const
{
    for (qsizetype at = 0; at < m_items.Count(); ++at) {
        const Pointer item = m_items.At(at);
        const Value& key = item->WasteDescKey();
        if (!key.isMissing() && IsNumeric(key) && CDbl(key) == double(index))
            return item;
    }
    return nullptr;
}
