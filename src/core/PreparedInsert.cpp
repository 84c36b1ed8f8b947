/*
 * Writes rows with INSERT statements of many rows. BatchedInsertStatements builds the texts once,
 * and BatchedInsert gathers values in one flat list, sending it when a statement is full. Flush
 * sends the remainder row by row; without it those rows are not written.
 */
#include "core/PreparedInsert.h"

#include "core/Database.h"

#include <algorithm>

QString InsertStatement(const QString& table, const QStringList& columns, qsizetype rows)
{
    // Columns A and B with two rows give (A, B) VALUES (?, ?), (?, ?).
    const QString row = QLatin1Char('(') + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(table, columns.join(QStringLiteral(", ")), QStringList(rows, row).join(QStringLiteral(", ")));
}

// A table wider than kValuesPerStatement still gets one row per statement. The column count is a
// divisor, so the two lists together must not be empty. The row count is used by the initialiser
// after it, so the members' declaration order matters.
BatchedInsertStatements::BatchedInsertStatements(QString table, const QStringList& columns, const QStringList& ownColumns)
    : m_table(std::move(table))
    , m_columns(columns)
    , m_ownColumns(ownColumns)
    , m_rowsPerStatement(std::max<qsizetype>(1, kValuesPerStatement / (columns.size() + ownColumns.size())))
    , m_rowsSql(InsertStatement(m_table, columns + ownColumns, m_rowsPerStatement))
    , m_oneRowSql(InsertStatement(m_table, columns + ownColumns))
    , m_types(m_table, m_columns)
{
}

BatchedInsert::BatchedInsert(const BatchedInsertStatements& statements)
    : m_statements(statements)
    , m_types(statements.m_types.types())
{
}

void BatchedInsert::Add(const QList<Value>& values)
{
    AppendColumnValues(m_types, values, m_pending);
    m_pending.resize(m_pending.size() + m_statements.m_ownColumns.size(), Value::null());
    writeWhenFull();
}

void BatchedInsert::AddBound(const QList<Value>& bound)
{
    // The values must make up whole rows of rowWidth(), as Flush cuts the list at that width.
    m_pending += bound;
    writeWhenFull();
}

void BatchedInsert::writeWhenFull()
{
    if (m_pending.size() < m_statements.m_rowsPerStatement * rowWidth())
        return;
    ExecuteSql(m_statements.m_rowsSql, m_pending);
    // Keeps its room for the next statement's values.
    m_pending.resize(0);
}

void BatchedInsert::Flush()
{
    // Each number of rows left would be a statement of its own to prepare and keep.
    for (qsizetype first = 0; first < m_pending.size(); first += rowWidth())
        ExecuteSql(m_statements.m_oneRowSql, m_pending.mid(first, rowWidth()));
    m_pending.clear();
}
