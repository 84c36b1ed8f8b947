#pragma once

#include "platform/value/Value.h"

#include <QList>

#include <algorithm>

// The two-dimensional array that queries return, indexed (column, row) from 0.
// An array without rows is "not dimensioned": callers test isDimensioned() before reading,
// which covers both the Null that QueryRows gives and the empty array of GetRowsFromSql.
class RowArray
{
public:
    RowArray() = default;
    RowArray(int columns, int rows) : m_columns(columns), m_rows(rows), m_cells(qsizetype(columns) * rows) {}

    bool isDimensioned() const { return m_columns > 0 && m_rows > 0; }
    int columnCount() const { return m_columns; }
    int rowCount() const { return m_rows; }

    const Value& at(int column, int row) const { return m_cells.at(index(column, row)); }
    Value& operator()(int column, int row) { return m_cells[index(column, row)]; }
    const Value& operator()(int column, int row) const { return at(column, row); }

    // Adds a row of Empty cells and returns its number.
    int appendRow()
    {
        // QList grows by doubling, reallocating its relocatable cells in place, which keeps
        // reading many rows linear (QList::reserve would copy every cell instead).
        m_cells.resize(m_cells.size() + m_columns);
        return m_rows++;
    }
    void swapRows(int a, int b)
    {
        for (int c = 0; c < m_columns; ++c)
            std::swap(m_cells[index(c, a)], m_cells[index(c, b)]);
    }

    bool operator==(const RowArray& other) const = default;

private:
    qsizetype index(int column, int row) const
    {
        Q_ASSERT(column >= 0 && column < m_columns && row >= 0 && row < m_rows);
        return qsizetype(row) * m_columns + column;
    }

    int m_columns = 0;
    int m_rows = 0;
    QList<Value> m_cells;
};
