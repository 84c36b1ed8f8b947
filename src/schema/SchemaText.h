#pragma once

#include <QString>

// Changes to the text of CREATE TABLE and CREATE INDEX statements as SQLite keeps them, with
// their comments (the descriptions of a table and its columns) left in place.
namespace SchemaText {

// The statement creating the table under another name in the main database.
QString WithTableName(const QString& createSql, const QString& tableName);
// The statement with one more column or table constraint after the last one.
QString WithDefinition(const QString& createSql, const QString& definition);
// The statement with the declared type of one column (found without regard to capitals)
// replaced; raises VsError when the table has no such column.
QString WithColumnType(const QString& createSql, const QString& column, const QString& declaredType);
// The statement without the definition of one column (found without regard to capitals);
// comments that describe the column before it stay. Raises VsError when the table has no
// such column.
QString WithoutColumn(const QString& createSql, const QString& column);

// The CREATE INDEX statement of an index under another name and on another table of the
// main database, created only when no index of that name exists.
QString WithIndexTarget(const QString& indexSql, const QString& indexName, const QString& tableName);

} // namespace SchemaText
