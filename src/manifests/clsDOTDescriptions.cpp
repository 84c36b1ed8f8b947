#include "manifests/clsDOTDescriptions.h"

#include "core/ArrayHelpers.h"
#include "core/Database.h"
#include "core/RecordKeys.h"
#include "manifests/ChildRowStatements.h"
#include "platform/value/ValueConvert.h"

#include <algorithm>
#include <limits>

namespace {

const ChildTable& descriptionTable()
{
    static const ChildTable table(QStringLiteral("tblDOTDescriptions"), QStringLiteral("DOTKey"),
                                  QStringLiteral("ManifestKey"), clsDotDescription::SavedColumns());
    return table;
}

} // namespace

qint32 clsDOTDescriptions::HighestSortOrder() const
{
    for (; m_sortOrdersRead < m_items.Count(); ++m_sortOrdersRead) {
        const Value sortOrder = m_items.At(m_sortOrdersRead)->SortOrder();
        // A Null order, or one that reads as no number, is passed over. An order a file holds
        // beyond the whole numbers counts as the last one below the largest, so the next
        // description still goes last and its order is still a whole number.
        if (!sortOrder.isNull() && IsNumeric(sortOrder) && CDbl(sortOrder) > m_highestSortOrder)
            m_highestSortOrder = qint32(std::min(CDbl(sortOrder), double(std::numeric_limits<qint32>::max() - 1)));
    }
    return m_highestSortOrder;
}

void clsDOTDescriptions::Load(qint32 manifestKey)
{
    const RowArray rows = QueryRows(QStringLiteral("SELECT ManifestKey, DOTKey, ") + clsDotDescription::SavedColumns().join(", ")
                                        + QStringLiteral(" FROM tblDOTDescriptions WHERE ManifestKey = ?"
                                                         " ORDER BY SortOrder, IdentificationNumber"),
                                    {manifestKey});
    forgetSortOrders();   // a description already listed takes its stored order
    QHash<qint64, clsManifestPackages*> packageLists;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const qint64 key = rows.at(1, row).longValue();
        const Pointer description = m_items.Item(RecordKey(rows.at(1, row)), true);
        description->setStoredValues(rows, row);
        packageLists.insert(key, &description->Packages());
    }
    clsManifestPackages::LoadByDescription(manifestKey, packageLists);
}

clsDOTDescriptions::Pointer clsDOTDescriptions::Item(qint32 index, bool addIfNotFound)
{
    if (index != 0)
        return m_items.Item(index, addIfNotFound);
    const qint32 sortOrder = HighestSortOrder() + 1;
    const Pointer description = m_items.Item(0, addIfNotFound);
    description->setStatus(2);
    description->setSortOrder(sortOrder);
    return description;
}

void clsDOTDescriptions::Save(qint32 manifestKey, ParentRow manifestRow, bool savePackages, NewKeys& newKeys)
{
    if (savePackages) {
        // The containers of descriptions no longer listed lose their link.
        const RowArray linked = QueryRows(QStringLiteral("SELECT DISTINCT DOTKey FROM tblWastePackages"
                                                         " WHERE ManifestKey = ? AND DOTKey IS NOT NULL"),
                                          {manifestKey});
        ExecuteSqlForKeys(QStringLiteral("UPDATE tblWastePackages SET DOTKey = NULL WHERE ManifestKey = ? AND DOTKey IN (%1)"),
                          {manifestKey}, KeysNotListed(linked, m_items.Keys()));
    }
    m_items.SaveRows(descriptionTable(), manifestKey, manifestRow, newKeys, [&](const clsDotDescription& description, qint32 rowKey, ParentRow) {
        if (savePackages)
            description.Packages().Save(manifestKey, rowKey);
    });
}

void clsDOTDescriptions::ReSort()
{
    sortBy(&clsDotDescription::SortOrder, Renumber::Always);
}

void clsDOTDescriptions::AutoSort()
{
    if (m_items.Count() == 0)
        return;
    sortBy(&clsDotDescription::IdentificationNumber, Renumber::WhenReordered);
}

void clsDOTDescriptions::sortBy(Value (clsDotDescription::*key)() const, Renumber renumber)
{
    RowArray table(2, 0);
    for (const clsDotDescription& description : m_items) {
        const int row = table.appendRow();
        table(0, row) = description.DOTKey();
        table(1, row) = (description.*key)();
    }
    SortArrayRows(table, 1, true, 0);
    QList<Value> order;
    for (int row = 0; row < table.rowCount(); ++row)
        order << table.at(0, row);
    if (renumber == Renumber::WhenReordered && order == m_items.Keys())
        return;
    m_items.Reorder(order);
    forgetSortOrders();
    int position = 0;
    for (clsDotDescription& description : m_items)
        description.setSortOrder(++position);
}
