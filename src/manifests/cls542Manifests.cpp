#include "manifests/cls542Manifests.h"

#include "core/Database.h"
#include "core/RecordKeys.h"
#include "manifests/ChildRowStatements.h"

#include <utility>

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
    makeBlankTail();
    const RowArray rows = QueryRows(QStringLiteral("SELECT ") + SelectColumns()
                                        + QStringLiteral(" FROM tbl542Manifests WHERE F542GenKey = ? ORDER BY F542ManKey"),
                                    {lineKey});
    for (int row = 0; row < rows.rowCount(); ++row)
        AddLoadedRow(rows, row);
}

void cls542Manifests::AddLoadedRow(const RowArray& rows, int row)
{
    makeBlankTail();
    const Pointer reference = m_items.Item(RecordKey(rows.at(0, row)), true);
    reference->setF542ManKey(rows.at(0, row));
    reference->setF542GenKey(rows.at(1, row));
    reference->setManifestID(rows.at(2, row));
    reference->setStoredShippingDate(rows.at(3, row));
}

void cls542Manifests::Save(qint32 lineKey, ParentRow lineRow, NewKeys& newKeys)
{
    makeBlankTail();
    m_items.SaveRows(Table(), lineKey, lineRow, newKeys, [](const cls542Manifest&, qint32, ParentRow) {});
}

void cls542Manifests::AddBlank()
{
    // Stored blank references are made first, so that the tail holds keys of one kind.
    if (m_blankTail.firstStoredKey != 0)
        makeBlankTail();
    ++m_blankTail.count;
}

qsizetype cls542Manifests::AddToBatch(ChildRowBatch& batch, qint32 lineKey) const
{
    const qsizetype first = m_items.AddToBatch(batch, lineKey);
    static const QList<Value> blankValues = cls542Manifest().SavedValues();
    const Value parentKey(lineKey);
    for (qsizetype n = 0; n < m_blankTail.count; ++n)
        batch.add(parentKey, blankValues);
    return first;
}

void cls542Manifests::TakeBatchRows(const ChildRowBatch& batch, qsizetype first, NewKeys& newKeys)
{
    const qsizetype tailFirst = first + m_items.Count();
    const qsizetype count = m_blankTail.count;
    bool consecutive = true;
    for (qsizetype n = 1; n < count && consecutive; ++n)
        consecutive = batch.keys().at(tailFirst + n) == batch.keys().at(tailFirst) + n;
    // Keys a batch gives are consecutive; were they not, the blank references are made and
    // moved to their keys one by one as the others are.
    if (count == 0 || !consecutive || m_blankTail.firstStoredKey != 0) {
        makeBlankTail();
        m_items.TakeBatchRows(batch, first, newKeys);
        return;
    }
    m_items.TakeBatchRows(batch, first, newKeys);
    newKeys.Add([this, firstKey = batch.keys().at(tailFirst), count] {
        if (m_blankTail.count == count && m_blankTail.firstStoredKey == 0)
            m_blankTail.firstStoredKey = firstKey;
    });
}

void cls542Manifests::makeBlankTail() const
{
    if (m_blankTail.count == 0)
        return;
    const BlankTail tail = std::exchange(m_blankTail, {});
    for (qsizetype n = 0; n < tail.count; ++n) {
        if (tail.firstStoredKey == 0) {
            m_items.Item(0, true);
        } else {
            const qint32 key = tail.firstStoredKey + qint32(n);
            m_items.Item(key, true)->setKey(key);
        }
    }
}
