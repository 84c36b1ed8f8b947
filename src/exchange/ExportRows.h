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

// The rows of a SELECT for the keys of a set: `select` holds %1 where the key condition goes,
// `keyCondition` holds %1 where the bound key list goes ("AND PackageKey IN (%1)"). Without
// keys the query runs without the condition. The keys are bound in chunks; as the set hands
// them out in ascending order, rows ordered by that key first stay in order across chunks.
RowArray SelectForKeySet(const QString& select, const QString& keyCondition, const ExportKeySet& keys);

// One cell of export rows as the writer takes it: a yes/no cell as "Y" or "N", any other cell
// unchanged; Empty when there are no rows. A row or column outside the rows raises
// "Subscript out of range".
Value ExportCell(const RowArray& rows, int column, int row);

// Whether the rows hold the row (counted from 0).
bool ExportRowValid(const RowArray& rows, int row);
