#pragma once

#include "platform/value/RowArray.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <QStringList>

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
    // Inserts a row under the parent with one value per column and returns its new key.
    Value Insert(const Value& parentKey, const QList<Value>& values) const;

private:
    QString m_table;
    QString m_keyColumn;
    QString m_parentColumn;
    QString m_updateSql;
    QString m_insertSql;
    QString m_selectStoredSql;
};
