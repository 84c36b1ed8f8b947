#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The program's own tables of a data database as the program writes them: each table of the
// structure database's table list, defined by its template there, with the cascading relations
// of tblRelations as its foreign keys.
//
// A file's table is read as SQLite reports it and its statement only compared for equality,
// never searched or edited: a table whose statement is not one the program would write holds
// something the program does not (a default, check, collation, key, or relation of the file's
// own, or another type). Such a table is rebuilt to the program's definition with every value,
// so that no write of the program ever computes an expression of the file's, or the change is
// refused and the caller's transaction undoes it.
class ProgramTables
{
public:
    struct Definition {
        QString table;
        QString body;            // the template's text from its opening parenthesis on
        QStringList columns;
        QString rowKey;          // the column that names the row (INTEGER PRIMARY KEY); empty when none
        QStringList relations;   // clauses of the cascading relations whose foreign table it is
    };

    // Reads the structure database at the path; raises VsError when it cannot be read.
    explicit ProgramTables(const QString& structurePath);

    // The data tables in the order of the table list, the work tables of the FoxPro import too.
    const QList<Definition>& tables() const { return m_tables; }
    // A data table under its name, made from the template of that structure name; raises
    // VsError when the structure database has no such template.
    Definition definition(const QString& table, const QString& structureName) const;

    // The statement that makes the table under a name: the program's columns, then the file's
    // own (a name, with its declared type only when it is one of the program's), then the
    // relations when asked for.
    QString statement(const Definition& definition, const QString& name, const QStringList& ownColumns, bool withRelations) const;
    // The file's own columns of its table of that definition, as statement() takes them; raises
    // VsError when the table has a generated column, whose values the file's code computes.
    QStringList ownColumns(const QSqlDatabase& db, const Definition& definition, const QStringList& leftOut = {}) const;

    // Whether the file's table of that definition is as the program writes it, read from its
    // schema alone; false when the file lacks it too.
    bool isAsWritten(const QSqlDatabase& db, const Definition& definition) const;
    // The program's tables of the file that are not as the program writes them.
    QList<Definition> misshapen(const QSqlDatabase& db) const;

    // Makes the file's table anew to the program's definition in the caller's transaction, with
    // every row and value, its indexes and its autonumber counter; its relations go with it where
    // the rows allow them. The file's own columns stay as columns of their own. Foreign keys must
    // not be enforced on the connection. Raises VsError, the old table left for the caller's
    // rollback, when a value would be lost or changed. The file's own columns named in leftOut
    // (the FoxPro import's work columns) go with their values.
    void rebuild(const QSqlDatabase& db, const Definition& definition, const QStringList& leftOut = {}) const;

private:
    struct Template {
        QString name;
        QString body;
        QStringList columns;
        QString rowKey;
        int keyColumns = 0;
    };

    void copyAndCompare(const QSqlDatabase& db, const Definition& definition, const QString& from, const QString& to,
                        const QStringList& leftOut) const;

    QHash<QString, Template> m_templates;          // by lower-case structure name
    QHash<QString, QStringList> m_relations;       // by lower-case foreign table
    QSet<QString> m_declaredTypes;                 // of the templates' columns, as written
    QList<Definition> m_tables;
};
