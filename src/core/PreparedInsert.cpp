#include "core/PreparedInsert.h"

#include "core/Database.h"

PreparedInsert::PreparedInsert(const QString& table, const QStringList& columns)
    : m_types(ColumnTypes(table, columns))
    , m_sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))))
{
}

Value PreparedInsert::Insert(const QList<Value>& values)
{
    return ExecuteInsert(m_sql, ColumnValues(m_types, values));
}
