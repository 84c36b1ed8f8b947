#pragma once

#include "core/ColumnValues.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <QStringList>

// The text of an INSERT of rows (one by default) into the named columns, one placeholder
// each. The names are the program's own constants.
QString InsertStatement(const QString& table, const QStringList& columns, qsizetype rows = 1);

// The statements that insert rows into one table's columns, their text built once: a save of
// each of thousands of records runs them. The names are the program's own constants.
class BatchedInsertStatements
{
public:
    // The file's own columns, quoted (RecordTable::OwnColumns), follow the program's.
    BatchedInsertStatements(QString table, const QStringList& columns, const QStringList& ownColumns = {});

    const QStringList& ownColumns() const { return m_ownColumns; }

private:
    friend class BatchedInsert;

    QString m_table;
    QStringList m_columns;
    QStringList m_ownColumns;
    qsizetype m_rowsPerStatement;
    QString m_rowsSql;
    QString m_oneRowSql;
    KeptColumnTypes m_types;
};

// Rows inserted into a table of the data database in the order they are added, many to a
// statement, for a save of thousands of rows whose keys it never reads: SQLite stores a
// statement of many rows in a third of the time of as many single-row statements. Each row's
// values are converted as the row is added (ColumnValue), so a value that its column refuses
// raises there, unless the caller bound them already (AddBound); the rows go to the database
// whenever a statement's worth has gathered, and the rest at Flush, which must follow the
// last Add.
class BatchedInsert
{
public:
    // The statements outlive the insert.
    explicit BatchedInsert(const BatchedInsertStatements& statements);

    // One value for each of the program's columns; the file's own take Null.
    void Add(const QList<Value>& values);
    // As Add, of values already bound for their columns, the file's own ones too.
    void AddBound(const QList<Value>& bound);
    void Flush();

private:
    qsizetype rowWidth() const { return m_types.size() + m_statements.m_ownColumns.size(); }
    // Writes the pending rows when they are a statement's worth.
    void writeWhenFull();

    const BatchedInsertStatements& m_statements;
    QList<ColumnType> m_types;
    QList<Value> m_pending;   // the converted values of the rows not written yet, row after row
};
