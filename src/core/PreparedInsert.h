#pragma once

#include "core/ColumnValues.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <QStringList>

// The text of an INSERT of rows (one by default) into the named columns, one placeholder
// each. The names are the program's own constants.
QString InsertStatement(const QString& table, const QStringList& columns, qsizetype rows = 1);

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
    // The names are the program's own constants.
    BatchedInsert(const QString& table, const QStringList& columns);

    void Add(const QList<Value>& values);
    // As Add, of values already bound for their columns.
    void AddBound(const QList<Value>& bound);
    void Flush();

private:
    QList<ColumnType> m_types;
    qsizetype m_rowsPerStatement;
    QString m_rowsSql;
    QString m_oneRowSql;
    QList<Value> m_pending;   // the converted values of the rows not written yet, row after row
};
