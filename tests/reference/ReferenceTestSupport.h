#pragma once

#include "core/Database.h"
#include "platform/error/VsError.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>

// Reading the data database in the reference record tests, apart from the code under test.
namespace ReferenceTest {

inline qint64 countRows(const QString& sql, const QList<Value>& params = {})
{
    return QueryRows(sql, params).at(0, 0).longValue();
}

// The cells of the first row the query returns; empty when there is none.
inline QList<Value> firstRow(const QString& sql, const QList<Value>& params = {})
{
    const RowArray rows = QueryRows(sql, params);
    QList<Value> cells;
    if (rows.isDimensioned())
        for (int column = 0; column < rows.columnCount(); ++column)
            cells << rows.at(column, 0);
    return cells;
}

// Runs the code and returns the number of the VsError it raised, or 0.
template <class Action>
long errorNumberOf(Action&& action)
{
    try {
        action();
    } catch (const VsError& error) {
        return error.number();
    }
    return 0;
}

} // namespace ReferenceTest
