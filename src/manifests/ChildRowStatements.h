#pragma once

#include "platform/value/RowArray.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <bit>

// The statements that save a manifest's child rows, run inside the manifest's transaction.
// Every value is bound; lists of keys are bound in chunks under SQLite's variable limit.

// A value as a save writes it: a text trimmed, and Null when blank; Empty as Null; numbers,
// dates and Booleans as they stand, so they keep their kind and their precision.
Value SavedValue(const Value& value);

// The numeric keys of the rows that are not among the listed keys; the rows' first column
// holds the key.
QList<Value> KeysNotListed(const RowArray& rows, const QList<Value>& listed);

// A child table as its collection saves it: its key, its parent's key column and the saved
// columns in order (the names are the program's own constants).
class ChildTable
{
public:
    ChildTable(QString table, QString keyColumn, QString parentColumn, QStringList columns);

    // Deletes the parent's rows whose keys are not among the listed ones (every row of the
    // parent for an empty list) and returns the keys it deleted.
    QList<Value> DeleteUnlisted(const Value& parentKey, const QList<Value>& listedKeys) const;
    // Updates the row of the key under the parent with one value per column, the record's
    // values as it holds them (`held`) and as its save writes them (`saved`): a value the row
    // holds as the record read it is written as it is stored (KeepStoredValues), any other as
    // saved. False when that changed no row.
    bool Update(const Value& key, const Value& parentKey, const QList<Value>& held, const QList<Value>& saved) const;
    // The statement that inserts that many rows at once (32, 16, 8, 4, 2 or 1), each its parent
    // key and its columns.
    const QString& InsertRowsStatement(int rows) const { return m_insertRowsSql.at(std::countr_zero(unsigned(rows))); }
    // The same for rows of one parent whose every column is Null: the parent key is bound once.
    const QString& InsertBlankRowsStatement(int rows) const { return m_insertBlankRowsSql.at(std::countr_zero(unsigned(rows))); }
    int ValuesARow() const { return int(m_columns.size()) + 1; }

private:
    QString m_table;
    QString m_keyColumn;
    QString m_parentColumn;
    QStringList m_columns;
    QString m_updateSql;
    QList<QString> m_insertRowsSql;   // of 1, 2, 4, ... rows
    QList<QString> m_insertBlankRowsSql;
    QString m_selectStoredSql;
};

// Rows of a child table inserted several to a statement: a save that inserts thousands of
// descriptions, lines or references pays the work each statement costs besides its rows (the
// table's AUTOINCREMENT counter read and written, the statement's start and end) once for many.
// A statement's rows take consecutive keys in the order given, as AUTOINCREMENT gives each row
// the key after the largest given before (the tables have no triggers); the last one is the
// statement's last insert id.
class ChildRowBatch
{
public:
    explicit ChildRowBatch(const ChildTable& table) : m_table(table) {}

    // Adds a row under the parent with one value per column; it is inserted once a
    // statement's rows are held, or at finish.
    void add(const Value& parentKey, const QList<Value>& values);
    // Inserts the rows added and not yet inserted.
    void finish();
    // The keys of the rows inserted, in the order they were added.
    const QList<qint32>& keys() const { return m_keys; }
    qsizetype count() const { return m_keys.size() + m_pendingRows; }

private:
    // Inserts the first `rows` rows held in one statement.
    void insert(int rows);
    // Whether the first `rows` rows held are of one parent, every column Null.
    bool blankRowsOfOneParent(int rows) const;

    const ChildTable& m_table;
    QList<Value> m_pending;   // the values of the rows held, one row after the other
    int m_pendingRows = 0;
    QList<qint32> m_keys;
};
