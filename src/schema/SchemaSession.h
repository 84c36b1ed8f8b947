#pragma once

#include "core/ProgramTables.h"
#include "platform/value/RowArray.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// The structure database and one data database together, as building, upgrading and
// importing work on them: the data database on a connection of the schema module's own,
// the structure database attached to it read-only under the schema name "stru".
//
// A data table is made as the program writes it (see ProgramTables): its template's statement,
// so its columns, their types and widths, the key and the descriptions written as comments all
// carry over, and the cascading relations of tblRelations as its foreign keys. While a session
// lives, foreign keys are not enforced on the data connection: a table gains a relation by being
// rebuilt, and dropping the old copy must not cascade. Open the session outside any transaction;
// the caller brackets its changes.
class SchemaSession
{
public:
    static constexpr const char* kStructureSchema = "stru";

    // Attaches the structure database; raises VsError when it cannot be opened.
    SchemaSession(const QSqlDatabase& data, const QString& structurePath);
    ~SchemaSession();
    SchemaSession(const SchemaSession&) = delete;
    SchemaSession& operator=(const SchemaSession&) = delete;

    // The connection to the data database, with the structure database attached.
    const QSqlDatabase& data() const { return m_data; }

    // The rows of a table of the structure database in the order they were written.
    RowArray StructureRows(const QString& table, const QStringList& columns) const;

    // Creates a data table from the template of that structure name, without its relations.
    void CreateTableFromStructure(const QString& tableName, const QString& structureName);
    // Rebuilds a data table to the program's definition when it holds anything else (another
    // type or width, a default, check, collation or key of its own), with every value; the
    // file's own columns stay. True when it was rebuilt; raises VsError, leaving the table as it
    // was, when a value would be lost or changed.
    bool BringToProgramDefinition(const QString& tableName, const QString& structureName);
    // Gives the data table every index of the template; an index that cannot be made, or
    // that exists already under its name, is passed over. Raises only when the template or
    // the table is missing.
    void CopyTableIndexes(const QString& tableName, const QString& structureName);
    // Gives every table that lacks them the cascading relations of tblRelations as foreign keys,
    // by rebuilding it; a relation that the rows break is passed over.
    void CreateRelationsFromStructure();
    // Copies the default rows of a template into its data table, adding only rows that the
    // table lacks. Only six templates have default rows; any other name loads nothing.
    void LoadDefaultRows(const QString& structureName);
    // Creates a view per row of tblStoredQueries that the data database lacks.
    void CreateStoredQueries();
    // Drops the table or else the view of exactly that name; nothing when neither exists.
    void DropTableOrQuery(const QString& name);
    // Whether the data database has a table, or a view, of exactly that name, capitals included.
    bool TableDefExists(const QString& name) const;
    bool QueryDefExists(const QString& name) const;
    // The seven work tables of the FoxPro 2.6 import, which a finished data database lacks.
    static const QStringList& BulkingWorkTables();
    // Drops the seven work tables of the FoxPro 2.6 import; raises when one is missing.
    void DropBulkingWorkTables();

    // A column as the schema compares columns: its name, declared type and, for a text
    // column, its width (-1 for other types).
    struct Column {
        QString name;
        QString declaredType;
        int width = -1;
    };
    // The columns of a table of the data database, or of a template, in column order;
    // raises VsError when there is no such table.
    QList<Column> Columns(const QString& table) const;
    QList<Column> StructureColumns(const QString& structureName) const;
    // Adds a column at the end of a data table; a text column compares without regard to
    // capitals, as every text column does.
    void AddColumn(const QString& table, const QString& column, const QString& declaredType);
    // Drops columns of a data table's own (none of its template's) by rebuilding it to the
    // program's definition; an index on a dropped column must be dropped first.
    void DropColumns(const QString& table, const QStringList& columns);
    void RenameColumn(const QString& table, const QString& column, const QString& newName);

private:
    // Runs a change of several statements so that it takes effect whole or not at all.
    void allOrNothing(const std::function<void()>& change);
    QList<Column> columnsOf(const QString& schema, const QString& table) const;
    void run(const QString& sql) const;

    QSqlDatabase m_data;
    ProgramTables m_program;
};
