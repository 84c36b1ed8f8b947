#include "exchange/ExportRows.h"

#include "core/Database.h"
#include "platform/error/VsError.h"

#include <algorithm>

void ExportKeySet::Add(qint64 key)
{
    m_keys.insert(key);
}

void ExportKeySet::Clear()
{
    m_keys.clear();
}

QList<Value> ExportKeySet::SortedKeys() const
{
    QList<qint64> keys(m_keys.begin(), m_keys.end());
    std::sort(keys.begin(), keys.end());
    QList<Value> values;
    values.reserve(keys.size());
    for (const qint64 key : keys)
        values.append(Value(key));
    return values;
}

RowArray SelectForKeySet(const QString& select, const QString& keyCondition, const ExportKeySet& keys)
{
    if (keys.IsEmpty())
        return QueryRows(select.arg(QString()));
    return QueryRowsForKeys(select.arg(keyCondition), keys.SortedKeys());
}

Value ExportCell(const RowArray& rows, int column, int row)
{
    if (!rows.isDimensioned())
        return Value();
    if (column < 0 || column >= rows.columnCount() || row < 0 || row >= rows.rowCount())
        throw VsError(VsErrorNumber::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    const Value& cell = rows.at(column, row);
    if (cell.isBoolean())
        return cell.boolValue() ? Value("Y") : Value("N");
    return cell;
}

bool ExportRowValid(const RowArray& rows, int row)
{
    return rows.isDimensioned() && row >= 0 && row < rows.rowCount();
}
