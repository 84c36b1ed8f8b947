#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// A data database may hold indexes, views and triggers that the program does not make: an
// index someone added for a report, or objects made to cost without end. Each index is
// computed again for every row written to its table, and the rebuild of a table makes each
// of its indexes again, so the program takes in none of them: they are dropped before
// anything is written, and the log names them.
//
// The program's own are those the structure database defines: the indexes of the templates of
// its table list, under the names their tables give them, and a view per stored query, each
// with the definition the program gives it. Anything else of those kinds is the file's own,
// an index or view under a name of the program's but defined otherwise too.

// The name an index of a template takes on a table of another name: index names begin with
// their table's name and are unique across a database.
QString DataIndexName(const QString& templateIndex, const QString& structureName, const QString& tableName);

struct ForeignSchemaObject {
    qint64 rowid = 0;   // of its row in the schema table
    QString type;       // index, view or trigger
    QString name;
    // Under a name of the program's, the statement that makes the program's own in its place.
    QString programStatement;
};

// The file's own indexes, views and triggers in the main schema of the connection, read from
// the schema table alone. Nothing when the structure database cannot be read, since the
// program's own could not be told from them.
QList<ForeignSchemaObject> FindForeignSchemaObjects(const QSqlDatabase& db, const QString& structurePath);

// Drops them in the caller's transaction and logs them, the first few by name; one under a name
// of the program's gives way to the program's own. Their rows leave the schema table in one
// pass, where dropping them one by one would search the whole table for each; nothing that they
// define is computed. True when an index was among them:
// ReclaimPagesOfDroppedIndexes then gives its pages back, once the transaction is committed.
bool DropForeignSchemaObjects(const QSqlDatabase& db, const QList<ForeignSchemaObject>& objects);
void ReclaimPagesOfDroppedIndexes(const QSqlDatabase& db);
