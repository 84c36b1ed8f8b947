/*
 * Reads facts about a SQLite database by plain queries, so that tests compare strings and numbers
 * instead of rows. Values are bound as parameters, while schema names go into the SQL text because
 * SQLite cannot bind an identifier.
 */
#include "SchemaTestHelpers.h"

#include "schema/SchemaConnection.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace SchemaTest {

QStringList column(const QSqlDatabase& db, const QString& sql, const QList<Value>& params)
{
    const RowArray rows = SelectRows(db, sql, params);
    QStringList values;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const Value& cell = rows.at(0, row);
        // A number passes through QString::number with its six significant digits: 5 gives "5",
        // but 1234567 gives "1.23457e+06". Null gives an empty string, so the row still counts.
        values << (cell.isString() ? cell.stringValue() : cell.isNumber() ? QString::number(cell.toDouble()) : QString());
    }
    return values;
}

qint64 count(const QSqlDatabase& db, const QString& sql, const QList<Value>& params)
{
    // The query must return a row, as count(*) does even over an empty table.
    return SelectRows(db, sql, params).at(0, 0).longValue();
}

QStringList columnDefinitions(const QSqlDatabase& db, const QString& schema, const QString& table)
{
    const RowArray info = SelectRows(db, QStringLiteral("PRAGMA %1.table_info(\"%2\")").arg(schema, table));
    QStringList definitions;
    for (int row = 0; row < info.rowCount(); ++row)
        definitions << QStringLiteral("%1 %2 %3")
                           .arg(info.at(1, row).stringValue(), info.at(2, row).stringValue())
                           .arg(info.at(5, row).longValue());
    return definitions;
}

QString tableBody(const QSqlDatabase& db, const QString& schema, const QString& table)
{
    const QStringList sql = column(db,
        QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE").arg(schema), {table});
    // "CREATE TABLE a (x INTEGER)" gives "(x INTEGER)"; a table that does not exist gives a null
    // string.
    return sql.isEmpty() ? QString() : sql.first().mid(sql.first().indexOf(QLatin1Char('(')));
}

int declaredWidth(const QString& declaredType)
{
    static const QRegularExpression varchar(QStringLiteral(R"(^VARCHAR\((\d+)\)$)"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = varchar.match(declaredType);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace SchemaTest
