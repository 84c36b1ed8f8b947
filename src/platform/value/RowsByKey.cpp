#include "platform/value/RowsByKey.h"

RowsByKey::RowsByKey(const RowArray& rows, int keyColumn)
{
    for (int row = 0; row < rows.rowCount(); ++row) {
        const Value& key = rows.at(keyColumn, row);
        if (!key.isMissing())
            m_rows[key.longValue()].append(row);
    }
}

QList<int> RowsByKey::rowsOf(const Value& key) const
{
    return key.isMissing() ? QList<int>() : rowsOf(key.longValue());
}

RowArray CopyRows(const RowArray& source, const QList<int>& rows)
{
    if (rows.isEmpty())
        return RowArray();
    RowArray copy(source.columnCount(), int(rows.size()));
    for (int target = 0; target < rows.size(); ++target)
        for (int column = 0; column < source.columnCount(); ++column)
            copy(column, target) = source.at(column, rows.at(target));
    return copy;
}
