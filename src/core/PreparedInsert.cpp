#include "core/PreparedInsert.h"

#include "core/Database.h"
#include "platform/error/VsError.h"

namespace {

QSqlDatabase sharedDatabase()
{
    if (!objConnection() || !objConnection()->isOpen())
        throw VsError(3704, QStringLiteral("Operation is not allowed when the object is closed."));
    return objConnection()->database();
}

} // namespace

PreparedInsert::PreparedInsert(const QString& table, const QStringList& columns)
    : m_types(ColumnTypes(table, columns))
    , m_sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))))
    , m_query(sharedDatabase())
{
    if (!m_query.prepare(m_sql))
        RaiseSqlError(m_query.lastError(), m_sql);
}

Value PreparedInsert::Insert(const QList<Value>& values)
{
    const QList<Value> bound = ColumnValues(m_types, values);
    for (qsizetype at = 0; at < bound.size(); ++at)
        m_query.bindValue(int(at), bound.at(at).toSqlVariant());
    if (!m_query.exec())
        RaiseSqlError(m_query.lastError(), m_sql);
    return Value(m_query.lastInsertId().toLongLong());
}
