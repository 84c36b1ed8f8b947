#include "core/PreparedInsert.h"

#include "core/Database.h"

QString InsertStatement(const QString& table, const QStringList& columns)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

PreparedInsert::PreparedInsert(const QString& table, const QStringList& columns)
    : m_types(ColumnTypes(table, columns))
    , m_sql(InsertStatement(table, columns))
{
}

Value PreparedInsert::Insert(const QList<Value>& values)
{
    return ExecuteInsert(m_sql, ColumnValues(m_types, values));
}
