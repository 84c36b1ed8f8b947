/*
 * Keeps a line's references as records followed by a tail of bare values, and turns the tail into
 * records when something needs them. Add only extends the tail, whereas loading and a plain save
 * call makeTail first, since they work on the records alone. The batch route avoids that:
 * AddToBatch writes records and tail in list order, and after the batch is finished TakeBatchRows
 * queues the new keys for both.
 */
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
    // Made first, so that references added earlier keep their place ahead of the loaded ones.
    makeTail();
    const RowArray rows = QueryRows(QStringLiteral("SELECT ") + SelectColumns()
                                        + QStringLiteral(" FROM tbl542Manifests WHERE F542GenKey = ? ORDER BY F542ManKey"),
                                    {lineKey});
    for (int row = 0; row < rows.rowCount(); ++row)
        AddLoadedRow(rows, row);
}

void cls542Manifests::AddLoadedRow(const RowArray& rows, int row)
{
    makeTail();
    const Pointer reference = m_items.Item(RecordKey(rows.at(0, row)), true);
    reference->setF542ManKey(rows.at(0, row));
    reference->setF542GenKey(rows.at(1, row));
    reference->setManifestID(rows.at(2, row));
    reference->setStoredShippingDate(rows.at(3, row));
}

void cls542Manifests::Save(qint32 lineKey, ParentRow lineRow, NewKeys& newKeys)
{
    makeTail();
    m_items.SaveRows(Table(), lineKey, lineRow, newKeys, [](const cls542Manifest&, qint32, ParentRow) {});
}

void cls542Manifests::Add(const cls542Manifest& reference)
{
    // Stored references are made first, so that the tail holds keys of one kind.
    if (m_tail.firstStoredKey != 0)
        makeTail();
    // Two blanks, a filled reference and a blank leave one entry with blanksBefore 2, blanksAfter
    // 1 and a count of 4.
    if (reference.ManifestID().isNull() && reference.ShippingDate().isNull()) {
        ++m_tail.blanksAfter;
    } else {
        m_tail.filled.append({m_tail.blanksAfter, reference.ManifestID(), reference.ShippingDate()});
        m_tail.blanksAfter = 0;
    }
    ++m_tail.count;
}

void cls542Manifests::AddBlank()
{
    static const cls542Manifest blank;
    Add(blank);
}

qsizetype cls542Manifests::AddToBatch(ChildRowBatch& batch, qint32 lineKey) const
{
    // Records go in before the tail; TakeBatchRows finds the tail's keys by that order.
    const qsizetype first = m_items.AddToBatch(batch, lineKey);
    static const QList<Value> blankValues = cls542Manifest().SavedValues();
    const Value parentKey(lineKey);
    m_tail.forEach([&](const Value& manifestId, const Value& shippingDate) {
        if (manifestId.isNull() && shippingDate.isNull())
            batch.add(parentKey, blankValues);
        else
            batch.add(parentKey, {SavedValue(manifestId), SavedValue(shippingDate)});
    });
    return first;
}

void cls542Manifests::TakeBatchRows(const ChildRowBatch& batch, qsizetype first, NewKeys& newKeys)
{
    // Counts the records only, as Count() would include the tail: with first 10 and 3 records, the
    // tail's keys start at position 13.
    const qsizetype tailFirst = first + m_items.Count();
    const qsizetype count = m_tail.count;
    bool consecutive = true;
    for (qsizetype n = 1; n < count && consecutive; ++n)
        consecutive = batch.keys().at(tailFirst + n) == batch.keys().at(tailFirst) + n;
    // Keys a batch gives are consecutive; were they not, the tail's references are made and
    // moved to their keys one by one as the others are.
    if (count == 0 || !consecutive || m_tail.firstStoredKey != 0) {
        // The tail must become records before the call below, so that its references are given
        // their keys too.
        makeTail();
        m_items.TakeBatchRows(batch, first, newKeys);
        return;
    }
    m_items.TakeBatchRows(batch, first, newKeys);
    // The key is read now, leaving the step only a comparison and an assignment. A tail that has
    // since changed its count or already has stored keys is left alone.
    newKeys.Add([this, firstKey = batch.keys().at(tailFirst), count] {
        if (m_tail.count == count && m_tail.firstStoredKey == 0)
            m_tail.firstStoredKey = firstKey;
    });
}

void cls542Manifests::makeTail() const
{
    if (m_tail.count == 0)
        return;
    // Emptied before any record is made, so later additions start a new tail under temporary keys.
    const Tail tail = std::exchange(m_tail, {});
    // From a first stored key of 500, three references become records 500, 501 and 502; 0 makes
    // Item give out temporary keys instead.
    qint32 key = tail.firstStoredKey;
    tail.forEach([&](const Value& manifestId, const Value& shippingDate) {
        Pointer reference;
        if (key == 0) {
            reference = m_items.Item(0, true);
        } else {
            reference = m_items.Item(key, true);
            reference->setKey(key);
            ++key;
        }
        reference->setManifestID(manifestId);
        // The stored setter keeps the value as it was held, where setShippingDate would turn an
        // unreadable one into Null.
        reference->setStoredShippingDate(shippingDate);
    });
}
