#pragma once

#include "platform/value/RowArray.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The structure database and one data database together, as building, upgrading and
// importing work on them: the data database on a connection of the schema module's own,
// the structure database attached to it read-only under the schema name "stru".
//
// A template table of the structure database is copied by its CREATE TABLE text, so its
// columns, their types and widths, the key and the descriptions written as comments all
// carry over. While a session lives, foreign keys are not enforced on the data connection:
// a table gains a relation by being rebuilt, and dropping the old copy must not cascade.
// Open the session outside any transaction; the caller brackets its changes.
class SchemaSession
{
public:
    static constexpr const char* kStructureSchema = "stru";

    // A relation of tblRelations: the referencing (foreign) table's columns point at the
    // referenced table's columns, pair by pair.
    struct Relation {
        QString name;
        QString table;          // referenced table
        QString foreignTable;   // referencing table
        bool cascadeDelete = false;
        QList<QPair<QString, QString>> fields;   // (field of table, field of foreignTable)
    };

    // Attaches the structure database; raises VsError when it cannot be opened.
    SchemaSession(const QSqlDatabase& data, const QString& structurePath);
    ~SchemaSession();
    SchemaSession(const SchemaSession&) = delete;
    SchemaSession& operator=(const SchemaSession&) = delete;

    // The rows of a table of the structure database in the order they were written.
    RowArray StructureRows(const QString& table, const QStringList& columns) const;

    // Creates a data table from the template of that structure name.
    void CreateTableFromStructure(const QString& tableName, const QString& structureName);
    // Gives the data table every index of the template; an index that cannot be made, or
    // that exists already under its name, is passed over. Raises only when the template or
    // the table is missing.
    void CopyTableIndexes(const QString& tableName, const QString& structureName);
    // Makes every cascading relation of tblRelations a foreign key of the data database;
    // a relation that cannot be made is passed over.
    void CreateRelationsFromStructure();
    // Copies the default rows of a template into its data table, adding only rows that the
    // table lacks. Only six templates have default rows; any other name loads nothing.
    void LoadDefaultRows(const QString& structureName);
    // Creates a view per row of tblStoredQueries.
    void CreateStoredQueries();
    // Drops the table or else the view of exactly that name; nothing when neither exists.
    void DropTableOrQuery(const QString& name);
    // Whether the data database has a table, or a view, of exactly that name, capitals included.
    bool TableDefExists(const QString& name) const;
    bool QueryDefExists(const QString& name) const;
    // Drops the seven work tables of the FoxPro 2.6 import; raises when one is missing.
    void DropBulkingWorkTables();

    // Adds a cascading relation to its foreign table by rebuilding that table with its rows,
    // indexes and autonumber counter. Returns false when the table already has a foreign key
    // over the same fields; raises VsError, leaving the table as it was, when the relation
    // names a missing table or field or when existing rows break it.
    bool AddRelation(const Relation& relation);
    // The relations listed in tblRelations.
    QList<Relation> StructureRelations() const;

private:
    bool hasForeignKey(const Relation& relation) const;
    void rebuildTableWith(const QString& table, const QString& extraDefinition);
    void requireColumns(const QString& table, const QStringList& columns) const;
    void run(const QString& sql) const;

    QSqlDatabase m_data;
};
