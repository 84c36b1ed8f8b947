#include "core/RecordTable.h"

#include "core/ColumnValues.h"
#include "core/Database.h"
#include "core/PreparedInsert.h"
#include "platform/error/VsError.h"
#include "platform/value/ValueConvert.h"

#include <algorithm>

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
    , m_selectStoredSql(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(m_columns.join(QStringLiteral(", ")), m_table, m_keyColumn))
    , m_types(m_table, m_columns)
{
}

RowArray RecordTable::SelectRow(const Value& key) const
{
    return QueryRows(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = ?").arg(m_keyColumn, m_columns.join(QStringLiteral(", ")), m_table),
                     {key});
}

Value RecordTable::InsertRow(const QList<Value>& values) const
{
    return ExecuteInsert(m_insertSql, ColumnValues(types(), values));
}

Value RecordTable::InsertBoundRow(const QList<Value>& bound, const QStringList& ownColumns) const
{
    return ExecuteInsert(ownColumns.isEmpty() ? m_insertSql : InsertStatement(m_table, m_columns + ownColumns), bound);
}

void RecordTable::UpdateRow(const Value& key, const QList<Value>& values) const
{
    requireRow(UpdateRowIfPresent(key, values));
}

void RecordTable::UpdateRow(const Value& key, const QList<Value>& values, const StoredRow& stored) const
{
    requireRow(updateBound(key, BoundValues(values, stored), stored));
}

void RecordTable::DeleteRow(const Value& key) const
{
    requireRow(DeleteRowIfPresent(key));
}

bool RecordTable::UpdateRowIfPresent(const Value& key, const QList<Value>& values) const
{
    const StoredRow stored = storedRow(key);
    return updateBound(key, BoundValues(values, stored), stored);
}

QList<Value> RecordTable::BoundValues(const Value& key, const QList<Value>& values) const
{
    return BoundValues(values, storedRow(key));
}

StoredRow RecordTable::storedRow(const Value& key) const
{
    return key.isNull() ? StoredRow{} : QueryStoredRow(m_selectStoredSql, {key});
}

bool RecordTable::updateBound(const Value& key, QList<Value> bound, const StoredRow& stored) const
{
    // A column an index holds is written only when its value changes: SQLite rewrites the entry
    // of every index whose column a statement sets, and a save that keeps a record's number and
    // links, as most do, would otherwise move each of them for nothing. Leaving out a column that
    // holds the same value as stored writes the same row.
    const IndexedColumns& indexed = indexedColumns();
    const bool keepsIndexed = stored.found() && !indexed.keepingThemSql.isEmpty()
        && std::all_of(indexed.positions.cbegin(), indexed.positions.cend(),
                       [&](qsizetype column) { return bound.at(column) == stored.stored.at(column); });
    if (keepsIndexed)
        for (auto column = indexed.positions.crbegin(); column != indexed.positions.crend(); ++column)
            bound.removeAt(*column);
    bound << key;
    return ExecuteSql(keepsIndexed ? indexed.keepingThemSql : m_updateSql, bound) > 0;
}

const RecordTable::IndexedColumns& RecordTable::indexedColumns() const
{
    if (m_indexedGeneration == ColumnTypesGeneration())
        return m_indexed;
    m_indexed = {};
    m_indexedGeneration = ColumnTypesGeneration();
    // The columns of every index of the table, as SQLite reports them; a column of an expression
    // has no name, and then no column can be told to be out of every index.
    const RowArray names = QueryRows(QStringLiteral("SELECT DISTINCT info.name FROM pragma_index_list(?) AS list,"
                                                    " pragma_index_info(list.name) AS info"),
                                     {m_table});
    QStringList others = m_columns;
    for (int row = 0; row < names.rowCount(); ++row) {
        const Value name = names.at(0, row);
        if (name.isNull())
            return m_indexed;
        const QString indexed = CStr(name);
        const auto column = std::find_if(m_columns.cbegin(), m_columns.cend(),
                                         [&indexed](const QString& own) { return own.compare(indexed, Qt::CaseInsensitive) == 0; });
        if (column != m_columns.cend())
            m_indexed.positions << (column - m_columns.cbegin());
    }
    std::sort(m_indexed.positions.begin(), m_indexed.positions.end());
    for (auto column = m_indexed.positions.crbegin(); column != m_indexed.positions.crend(); ++column)
        others.removeAt(*column);
    if (!m_indexed.positions.isEmpty() && !others.isEmpty())
        m_indexed.keepingThemSql =
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(m_table, others.join(QStringLiteral(" = ?, ")), m_keyColumn);
    return m_indexed;
}

QList<Value> RecordTable::BoundValues(const QList<Value>& values, const StoredRow& stored, qsizetype ownColumns) const
{
    const QList<ColumnType>& types = this->types();
    if (values.size() != types.size())
        return ColumnValues(types, values);   // raises the count's error
    QList<Value> bound =
        KeepStoredValues(stored, values, [&types](qsizetype column, const Value& value) { return ColumnValue(types.at(column), value); });
    if (ownColumns == 0)
        return bound;
    bound.reserve(values.size() + ownColumns);
    for (qsizetype own = 0; own < ownColumns; ++own)
        bound << (stored.found() ? stored.stored.at(values.size() + own) : Value::null());
    return bound;
}

QHash<qint64, StoredRow> RecordTable::StoredRowsOf(const QString& ownerColumn, const Value& owner, const QList<Value>& keys,
                                                   const QStringList& ownColumns) const
{
    const QStringList marks(keys.size(), QStringLiteral("?"));
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %1 IN (%5)")
                            .arg(m_keyColumn, (m_columns + ownColumns).join(QStringLiteral(", ")), m_table, ownerColumn,
                                 marks.join(QLatin1Char(',')));
    QHash<qint64, StoredRow> byKey;
    for (StoredRow& row : QueryStoredRows(sql, QList<Value>{owner} + keys)) {
        const qint64 key = row.read.takeFirst().longValue();
        row.stored.removeFirst();
        byKey.insert(key, std::move(row));
    }
    return byKey;
}

QStringList RecordTable::OwnColumns(const QStringList& alsoWritten) const
{
    if (m_ownColumnsGeneration != ColumnTypesGeneration() || m_ownColumnsBeside != alsoWritten) {
        m_ownColumns = OtherColumns(m_table, QStringList{m_keyColumn} + m_columns + alsoWritten);
        m_ownColumnsBeside = alsoWritten;
        m_ownColumnsGeneration = ColumnTypesGeneration();
    }
    return m_ownColumns;
}

bool RecordTable::DeleteRowIfPresent(const Value& key) const
{
    return ExecuteSql(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_table, m_keyColumn), {key}) > 0;
}
