#pragma once

#include "platform/value/RowArray.h"

#include <QHash>
#include <QList>

// The row numbers of a row array grouped by the whole-number key in one of its columns, each
// group in the array's order, so that the rows of one key are found without reading the
// others. Rows whose key is Null or Empty belong to no group.
class RowsByKey
{
public:
    RowsByKey() = default;
    RowsByKey(const RowArray& rows, int keyColumn);

    // The rows holding the key; none for a Null or Empty key.
    QList<int> rowsOf(const Value& key) const;
    QList<int> rowsOf(qint64 key) const { return m_rows.value(key); }

private:
    QHash<qint64, QList<int>> m_rows;
};

// Those rows of the source, with all its columns, in the order given; not dimensioned when
// there are none.
RowArray CopyRows(const RowArray& source, const QList<int>& rows);
