#pragma once

#include <QString>

// Changes to the text of the structure database's CREATE INDEX statements, which are the
// program's own; a data database's statements are never read as text.
namespace SchemaText {

// The CREATE INDEX statement of an index under another name and on another table of the
// main database, created only when no index of that name exists.
QString WithIndexTarget(const QString& indexSql, const QString& indexName, const QString& tableName);

} // namespace SchemaText
