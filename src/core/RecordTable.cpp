#include "core/RecordTable.h"

#include "core/ColumnValues.h"
#include "core/Database.h"
#include "core/PreparedInsert.h"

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
    return ExecuteSql(m_updateSql, ColumnValues(m_table, m_columns, values) + QList<Value>{key})
        > 0;
}

bool RecordTable::DeleteRowIfPresent(const Value& key) const
{
    return ExecuteSql(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_table, m_keyColumn), {key}) > 0;
}
