#pragma once

#include "core/ColumnValues.h"
#include "platform/value/RowArray.h"
#include "platform/value/Value.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct StoredRow;

// One table as a record class reads and writes it on the shared connection: its autonumber
// key column and the columns the record holds, in order. The names are the program's own
// constants; every value is a bound parameter, bound as the kind of its column (ColumnValue).
class RecordTable
{
public:
    RecordTable(QString table, QString keyColumn, QStringList columns);

    int ColumnCount() const { return int(m_columns.size()); }
    const QString& Table() const { return m_table; }

    // The key and then the columns of the row with that key; no row gives an array that
    // is not dimensioned.
    RowArray SelectRow(const Value& key) const;
    // Inserts a row with one value per column; returns the key the database gave it.
    Value InsertRow(const QList<Value>& values) const;
    // As InsertRow, of values already bound (BoundValues), the named own columns' (OwnColumns)
    // following the record's.
    Value InsertBoundRow(const QList<Value>& bound, const QStringList& ownColumns = {}) const;
    // Writes one value per column to the row with that key. A row that is gone raises
    // "No current record", so no caller takes a vanished row for saved. A value the row holds
    // as the record read it is written as it is stored (KeepStoredValues): a database from
    // elsewhere holds texts of any length, blobs, and dates and yes/no values the program cannot
    // read, and a record only opened and saved keeps them. Every other value is bound as the
    // kind of its column, a text longer than its column refused ("field too small").
    void UpdateRow(const Value& key, const QList<Value>& values) const;
    // As UpdateRow, against the row with that key read already (its columns as the record's,
    // without the key): a caller that found the row by another condition reads it once.
    void UpdateRow(const Value& key, const QList<Value>& values, const StoredRow& stored) const;
    // Deletes the row with that key; a row that is gone raises "No current record".
    void DeleteRow(const Value& key) const;
    // As UpdateRow and DeleteRow for the records that pass over a row deleted elsewhere:
    // false, with nothing written, when the row is gone.
    bool UpdateRowIfPresent(const Value& key, const QList<Value>& values) const;
    bool DeleteRowIfPresent(const Value& key) const;
    // The values that UpdateRow binds for the row with that key, read from the stored row.
    QList<Value> BoundValues(const Value& key, const QList<Value>& values) const;
    // The same against a row read already (StoredRowsOf); a row not found binds every value.
    // The values of the file's own columns that the row holds after the record's follow the
    // bound ones as they are stored, `ownColumns` Nulls for a row not found.
    QList<Value> BoundValues(const QList<Value>& values, const StoredRow& stored, qsizetype ownColumns = 0) const;
    // The stored rows of the owner among the keys (at most kValuesPerStatement), by key: one
    // read for many child rows written again, where a read for each would cost a statement each.
    // Only rows of that owner count, so a new row whose key in memory is another owner's row's
    // keeps nothing of that row. Each row holds the record's columns, then the named own columns.
    QHash<qint64, StoredRow> StoredRowsOf(const QString& ownerColumn, const Value& owner, const QList<Value>& keys,
                                          const QStringList& ownColumns = {}) const;
    // The file's own columns of the table, which the program neither reads nor writes (a
    // column a site added): every column of the open file's table but the key, the record's
    // columns and those named (an owner's key), in the table's order, each quoted for a
    // statement. A save that writes a row anew carries them over from the row it replaces.
    // Read once for each opening of the shared connection, as the types.
    QStringList OwnColumns(const QStringList& alsoWritten = {}) const;

private:
    // The columns an index of the table holds (their positions among the record's, in order)
    // and the update that writes every other column; no statement where an index holds an
    // expression or every column.
    struct IndexedColumns {
        QList<qsizetype> positions;
        QString keepingThemSql;
    };

    StoredRow storedRow(const Value& key) const;
    // Runs the update of the bound values against the stored row; false when no row has the key.
    bool updateBound(const Value& key, QList<Value> bound, const StoredRow& stored) const;
    // Read once for each opening of the shared connection, as the types.
    const IndexedColumns& indexedColumns() const;
    // The types of the columns, read once for each opening of the shared connection: a save of
    // thousands of records would otherwise look each column up by its name for every row.
    const QList<ColumnType>& types() const { return m_types.types(); }

    QString m_table;
    QString m_keyColumn;
    QStringList m_columns;
    // Built once: a save runs them for every record.
    QString m_insertSql;
    QString m_updateSql;
    QString m_selectStoredSql;
    KeptColumnTypes m_types;
    mutable QStringList m_ownColumns;
    mutable QStringList m_ownColumnsBeside;   // the alsoWritten they were read for
    mutable std::optional<quint64> m_ownColumnsGeneration;
    mutable IndexedColumns m_indexed;
    mutable std::optional<quint64> m_indexedGeneration;
};
