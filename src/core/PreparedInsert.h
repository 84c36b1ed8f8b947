#pragma once

#include "core/ColumnValues.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <QStringList>

// The text of an INSERT of one row into the named columns, one placeholder each. The names
// are the program's own constants.
QString InsertStatement(const QString& table, const QStringList& columns);

// One INSERT into a table of the data database, run for many rows on the shared connection
// (whose kept statements parse it once), each value bound as the kind of its column
// (ColumnValue).
class PreparedInsert
{
public:
    // The names are the program's own constants.
    PreparedInsert(const QString& table, const QStringList& columns);

    // Inserts one row with one value per column; returns the key the database gave it.
    Value Insert(const QList<Value>& values);

private:
    QList<ColumnType> m_types;
    QString m_sql;
};
