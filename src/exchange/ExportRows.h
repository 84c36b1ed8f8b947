#pragma once

#include "platform/value/RowArray.h"
#include "platform/value/Value.h"

#include <QList>
#include <QSet>
#include <QString>

// The record keys an export reads, each once.
class ExportKeySet
{
public:
    // A key already in the set is ignored.
    void Add(qint64 key);
    void Clear();
    bool IsEmpty() const { return m_keys.isEmpty(); }
    // Ascending, so that the rows of one key chunk after another stay in key order.
    QList<Value> SortedKeys() const;

private:
    QSet<qint64> m_keys;
};

// The records of a set read a batch at a time, so that an export holds the rows of one batch
// however many records it writes. A batch is kValuesPerStatement keys of the set, ascending, so
// rows ordered by that key first stay in order from one batch to the next; a set without keys is
// read as one batch of every record.
class ExportKeyBatches
{
public:
    // Starts before the first batch of the set as it is now.
    void Start(const ExportKeySet& keys);
    bool IsStarted() const { return m_started; }
    // Moves to the next batch; false once every batch was read.
    bool Next();
    // The rows of a SELECT for the current batch: `select` holds %1 where the key condition goes,
    // `keyCondition` holds %1 where the bound key list goes ("AND PackageKey IN (%1)"). For a set
    // without keys the query runs without the condition.
    RowArray Select(const QString& select, const QString& keyCondition) const;
    // The keys of the set, those of the batches before the current one and of the current one.
    qsizetype KeyCount() const { return m_keys.size(); }
    qsizetype KeysBefore() const { return m_first; }
    qsizetype KeysInBatch() const { return m_end - m_first; }
    void Clear();

private:
    QList<Value> m_keys;
    bool m_started = false;
    bool m_everyRecord = false;
    bool m_everyRecordRead = false;
    qsizetype m_first = 0;
    qsizetype m_end = 0;
};

// One cell of export rows as the writer takes it: a yes/no cell as "Y" or "N", any other cell
// unchanged; Empty when there are no rows. A row or column outside the rows raises
// "Subscript out of range".
Value ExportCell(const RowArray& rows, int column, int row);

// Whether the rows hold the row (counted from 0).
bool ExportRowValid(const RowArray& rows, int row);
