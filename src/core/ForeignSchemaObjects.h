#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// A data database may hold indexes, views and triggers that the program does not make: an
// index someone added for a report, or objects made to cost without end. Each index is
// computed again for every row written to its table, and the rebuild of a table makes each
// of its indexes again, so the program takes in none of them: they are dropped before
// anything is written, and the log names them. So are SQLite's statistics tables, which the
// program never writes: every plan would follow what they claim of the file's sizes.
//
// The program's own are those the structure database defines: the indexes of the templates of
// its table list, under the names their tables give them, and a view per stored query. An index
// is judged by what SQLite reports of it (PRAGMA index_list and index_xinfo) against what SQLite
// reports of the template's: unique or not, partial or not, and its key columns in order, each
// with its direction and collation. The condition of a partial index and the query of a view
// SQLite does not report: those are the program's own only as the very statement the program
// writes. Anything else of those kinds is the file's own, one under a name of the program's but
// defined otherwise too.

// The name an index of a template takes on a table of another name: index names begin with
// their table's name and are unique across a database.
QString DataIndexName(const QString& templateIndex, const QString& structureName, const QString& tableName);

// The statement that makes the view of a stored query in the main schema unless it is there.
QString StoredQueryStatement(const QString& name, const QString& query);

struct ForeignSchemaObject {
    qint64 rowid = 0;   // of its row in the schema table
    QString type;       // index, view or trigger; table for statistics
    QString name;
};

// What the schema of a data database needs before anything is written to it: the file's own
// indexes, views, triggers and statistics go, and the program's own that it then lacks are made: one in
// the place of each of the file's own under a name of the program's, and every stored query.
struct SchemaMends {
    QList<ForeignSchemaObject> foreign;
    QStringList programStatements;

    bool isEmpty() const { return foreign.isEmpty() && programStatements.isEmpty(); }
};

// Found in the main schema of the connection from the schema table and SQLite's reports alone,
// so that nothing the file defines runs. Only the statistics when the structure database cannot
// be read, since the program's own could not be told from the file's.
SchemaMends FindSchemaMends(const QSqlDatabase& db, const QString& structurePath);

// Mends the schema in the caller's transaction and logs the objects dropped, the first few by
// name. Their rows leave the schema table in one pass, where dropping them one by one would
// search the whole table for each; nothing that they define is computed. A program object that
// cannot be made (its table is missing or its rows do not allow it) is left to the upgrade.
// True when an index or a statistics table was dropped: ReclaimPagesOfDroppedObjects then gives
// its pages back, once the transaction is committed.
bool MendSchema(const QSqlDatabase& db, const SchemaMends& mends);
void ReclaimPagesOfDroppedObjects(const QSqlDatabase& db);
