#include "manifests/ChildRowStatements.h"

#include "core/ColumnValues.h"
#include "core/Database.h"
#include "core/ValueHelpers.h"

#include <QSet>

Value SavedValue(const Value& value)
{
    if (value.isMissing() || value.isString())
        return NullIfBlank(value);
    return value;
}

QList<Value> KeysNotListed(const RowArray& rows, const QList<Value>& listed)
{
    QSet<qint64> listedKeys;
    for (const Value& key : listed)
        if (key.isNumber())
            listedKeys.insert(qint64(key.toDouble()));
    QList<Value> unlisted;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const Value& key = rows.at(0, row);
        if (key.isNumber() && !listedKeys.contains(qint64(key.toDouble())))
            unlisted << key;
    }
    return unlisted;
}

namespace {

// The most rows a statement inserts: few enough variables for any SQLite (999), many enough that
// a statement's own work is a small share of its rows'.
constexpr int kRowsAStatement = 32;

} // namespace

ChildTable::ChildTable(QString table, QString keyColumn, QString parentColumn, QStringList columns)
    : m_table(std::move(table)), m_keyColumn(std::move(keyColumn)), m_parentColumn(std::move(parentColumn)), m_columns(columns)
{
    QStringList assignments;
    for (const QString& column : columns)
        assignments << column + QStringLiteral(" = ?");
    m_updateSql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4 = ?")
                      .arg(m_table, assignments.join(QStringLiteral(", ")), m_keyColumn, m_parentColumn);
    m_selectStoredSql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
                            .arg(columns.join(QStringLiteral(", ")), m_table, m_keyColumn, m_parentColumn);
    const QString rowOfMarks = QLatin1Char('(') + QStringList(columns.size() + 1, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    const QString blankRow = QStringLiteral("(?1") + QStringLiteral(",NULL").repeated(columns.size()) + QLatin1Char(')');
    const auto insertRows = [this, &columns](int rows, const QString& row) {
        return QStringLiteral("INSERT INTO %1 (%2, %3) VALUES %4")
            .arg(m_table, m_parentColumn, columns.join(QStringLiteral(", ")), QStringList(rows, row).join(QLatin1Char(',')));
    };
    for (int rows = 1; rows <= kRowsAStatement; rows *= 2) {
        m_insertRowsSql << insertRows(rows, rowOfMarks);
        m_insertBlankRowsSql << insertRows(rows, blankRow);
    }
}

QList<Value> ChildTable::DeleteUnlisted(const Value& parentKey, const QList<Value>& listedKeys) const
{
    const RowArray stored =
        QueryRows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(m_keyColumn, m_table, m_parentColumn), {parentKey});
    const QList<Value> unlisted = KeysNotListed(stored, listedKeys);
    ExecuteSqlForKeys(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 IN (%4)").arg(m_table, m_parentColumn, m_keyColumn, QStringLiteral("%1")),
                      {parentKey}, unlisted);
    return unlisted;
}

bool ChildTable::Update(const Value& key, const Value& parentKey, const QList<Value>& held, const QList<Value>& saved) const
{
    const StoredRow stored = QueryStoredRow(m_selectStoredSql, {key, parentKey});
    const QList<Value> values = KeepStoredValues(stored, held, [&saved](qsizetype column, const Value&) { return saved.at(column); });
    return ExecuteSql(m_updateSql, values + QList<Value>{key, parentKey}) > 0;
}



void ChildRowBatch::add(const Value& parentKey, const QList<Value>& values)
{
    if (m_pending.isEmpty())
        m_pending.reserve(kRowsAStatement * m_table.ValuesARow());
    m_pending << parentKey << values;
    if (++m_pendingRows == kRowsAStatement)
        insert(kRowsAStatement);
}

void ChildRowBatch::finish()
{
    // The rest in statements of 16, 8, ... rows, so that a table is inserted into by a few
    // statements' texts, each prepared once.
    for (int rows = kRowsAStatement / 2; m_pendingRows > 0; rows /= 2)
        if (m_pendingRows >= rows)
            insert(rows);
}

bool ChildRowBatch::blankRowsOfOneParent(int rows) const
{
    const int valuesARow = m_table.ValuesARow();
    const Value& parentKey = m_pending.at(0);
    for (qsizetype at = 0; at < qsizetype(rows) * valuesARow; ++at) {
        const Value& value = m_pending.at(at);
        if (at % valuesARow == 0 ? !(value == parentKey) : !value.isNull())
            return false;
    }
    return true;
}

void ChildRowBatch::insert(int rows)
{
    const qsizetype values = qsizetype(rows) * m_table.ValuesARow();
    // Rows left blank (a line's references added and not filled in, by the thousand in an import)
    // bind no value but their parent's key: the rows stored are the same.
    const qint64 last = blankRowsOfOneParent(rows)
                            ? ExecuteInsert(m_table.InsertBlankRowsStatement(rows), {m_pending.at(0)}).longValue()
                            : ExecuteInsert(m_table.InsertRowsStatement(rows), values == m_pending.size() ? m_pending : m_pending.first(values))
                                  .longValue();
    for (qint64 key = last - rows + 1; key <= last; ++key)
        m_keys << qint32(key);
    m_pending.remove(0, values);
    m_pendingRows -= rows;
}
