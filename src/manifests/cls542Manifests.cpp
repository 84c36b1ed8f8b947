#include "manifests/cls542Manifests.h"

#include "core/Database.h"
#include "manifests/ChildRowStatements.h"

namespace {

const ChildTable& referenceTable()
{
    static const ChildTable table(QStringLiteral("tbl542Manifests"), QStringLiteral("F542ManKey"),
                                  QStringLiteral("F542GenKey"), {QStringLiteral("ManifestID"), QStringLiteral("ShippingDate")});
    return table;
}

} // namespace

QString cls542Manifests::SelectColumns()
{
    return QStringLiteral("tbl542Manifests.F542ManKey, tbl542Manifests.F542GenKey, tbl542Manifests.ManifestID,"
                          " tbl542Manifests.ShippingDate");
}

void cls542Manifests::Load(qint32 lineKey)
{
    const RowArray rows = QueryRows(QStringLiteral("SELECT ") + SelectColumns()
                                        + QStringLiteral(" FROM tbl542Manifests WHERE F542GenKey = ? ORDER BY F542ManKey"),
                                    {lineKey});
    for (int row = 0; row < rows.rowCount(); ++row)
        AddLoadedRow(rows, row);
}

void cls542Manifests::AddLoadedRow(const RowArray& rows, int row)
{
    const Pointer reference = m_items.Item(qint32(rows.at(0, row).longValue()), true);
    reference->setF542ManKey(rows.at(0, row));
    reference->setF542GenKey(rows.at(1, row));
    reference->setManifestID(rows.at(2, row));
    reference->setShippingDate(rows.at(3, row));
}

void cls542Manifests::Save(qint32 lineKey, NewKeys& newKeys)
{
    QList<Value> listedKeys;
    for (const cls542Manifest& reference : m_items)
        listedKeys << reference.F542ManKey();
    referenceTable().DeleteUnlisted(lineKey, listedKeys);

    QList<std::pair<Pointer, qint64>> inserted;
    for (qsizetype at = 0; at < m_items.Count(); ++at) {
        const Pointer reference = m_items.At(at);
        const Value newKey = referenceTable().UpdateOrInsert(
            reference->F542ManKey(), lineKey, {SavedValue(reference->ManifestID()), SavedValue(reference->ShippingDate())});
        if (!newKey.isNull())
            inserted.append({reference, newKey.longValue()});
    }
    m_items.QueueNewKeys(newKeys, inserted);
}
