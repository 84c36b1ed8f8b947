#include "core/RecordTable.h"

#include "core/ColumnValues.h"
#include "core/Database.h"
#include "core/PreparedInsert.h"
#include "platform/error/VsError.h"

namespace {

void requireRow(bool present)
{
    if (!present)
        RaiseNoCurrentRecord();
}

} // namespace

RecordTable::RecordTable(QString table, QString keyColumn, QStringList columns)
    : m_table(std::move(table))
    , m_keyColumn(std::move(keyColumn))
    , m_columns(std::move(columns))
    , m_insertSql(InsertStatement(m_table, m_columns))
    , m_updateSql(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(m_table, m_columns.join(QStringLiteral(" = ?, ")), m_keyColumn))
{
}

RowArray RecordTable::SelectRow(const Value& key) const
{
    return QueryRows(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = ?").arg(m_keyColumn, m_columns.join(QStringLiteral(", ")), m_table),
                     {key});
}

Value RecordTable::InsertRow(const QList<Value>& values) const
{
    return ExecuteInsert(m_insertSql, ColumnValues(m_table, m_columns, values));
}

Value RecordTable::InsertBoundRow(const QList<Value>& bound) const
{
    return ExecuteInsert(m_insertSql, bound);
}

void RecordTable::UpdateRow(const Value& key, const QList<Value>& values) const
{
    requireRow(UpdateRowIfPresent(key, values));
}

void RecordTable::DeleteRow(const Value& key) const
{
    requireRow(DeleteRowIfPresent(key));
}

bool RecordTable::UpdateRowIfPresent(const Value& key, const QList<Value>& values) const
{
    return ExecuteSql(m_updateSql, BoundValues(key, values) + QList<Value>{key}) > 0;
}

QList<Value> RecordTable::BoundValues(const Value& key, const QList<Value>& values) const
{
    return boundValues(values, [&] { return SelectRow(key); });
}

QList<Value> RecordTable::BoundValues(const Value& key, const QString& ownerColumn, const Value& owner,
                                      const QList<Value>& values) const
{
    return boundValues(values, [&] {
        return QueryRows(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = ? AND %4 = ?")
                             .arg(m_keyColumn, m_columns.join(QStringLiteral(", ")), m_table, ownerColumn),
                         {key, owner});
    });
}

QList<Value> RecordTable::boundValues(const QList<Value>& values, const std::function<RowArray()>& storedRow) const
{
    const QList<ColumnType> types = ColumnTypes(m_table, m_columns);
    try {
        return ColumnValues(types, values);
    } catch (const VsError& error) {
        if (error.number() != kFieldTooSmallError)
            throw;
    }
    // Read only when a text is too long for its column, which a row of this program's own never holds.
    const RowArray row = storedRow();
    QList<Value> bound;
    bound.reserve(values.size());
    for (qsizetype at = 0; at < values.size(); ++at) {
        const Value& value = values.at(at);
        const bool held = row.isDimensioned() && value.isString() && row.at(int(at) + 1, 0).isString() &&
                          row.at(int(at) + 1, 0).stringValue() == value.stringValue();
        bound << (held ? value : ColumnValue(types.at(at), value));
    }
    return bound;
}

bool RecordTable::DeleteRowIfPresent(const Value& key) const
{
    return ExecuteSql(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_table, m_keyColumn), {key}) > 0;
}
