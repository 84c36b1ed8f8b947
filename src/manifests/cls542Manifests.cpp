#include "manifests/cls542Manifests.h"

#include "core/Database.h"
#include "core/RecordKeys.h"
#include "manifests/ChildRowStatements.h"

const ChildTable& cls542Manifests::Table()
{
    static const ChildTable table(QStringLiteral("tbl542Manifests"), QStringLiteral("F542ManKey"),
                                  QStringLiteral("F542GenKey"), {QStringLiteral("ManifestID"), QStringLiteral("ShippingDate")});
    return table;
}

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
    const Pointer reference = m_items.Item(RecordKey(rows.at(0, row)), true);
    reference->setF542ManKey(rows.at(0, row));
    reference->setF542GenKey(rows.at(1, row));
    reference->setManifestID(rows.at(2, row));
    reference->setStoredShippingDate(rows.at(3, row));
}

void cls542Manifests::Save(qint32 lineKey, ParentRow lineRow, NewKeys& newKeys)
{
    m_items.SaveRows(Table(), lineKey, lineRow, newKeys, [](const cls542Manifest&, qint32, ParentRow) {});
}
