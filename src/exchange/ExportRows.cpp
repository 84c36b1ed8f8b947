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

void ExportKeyBatches::Start(const ExportKeySet& keys)
{
    m_keys = keys.SortedKeys();
    m_started = true;
    m_everyRecord = keys.IsEmpty();
    m_everyRecordRead = false;
    m_first = 0;
    m_end = 0;
}

bool ExportKeyBatches::Next()
{
    if (m_everyRecord) {
        const bool first = !m_everyRecordRead;
        m_everyRecordRead = true;
        return first;
    }
    if (m_end >= m_keys.size())
        return false;
    m_first = m_end;
    m_end = std::min(m_keys.size(), m_first + kValuesPerStatement);
    return true;
}

RowArray ExportKeyBatches::Select(const QString& select, const QString& keyCondition) const
{
    if (m_everyRecord)
        return QueryRows(select.arg(QString()));
    return QueryRowsForKeys(select.arg(keyCondition), m_keys.mid(m_first, m_end - m_first));
}

void ExportKeyBatches::Clear()
{
    *this = ExportKeyBatches();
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
