#pragma once

#include "platform/report/Report.h"
#include "platform/value/RowArray.h"

#include <QStringList>

// A report fed by the rows of one query, kept as an array: each fetch advances one row
// (from before the first) and copies its columns into the data fields in order; past the
// last row, or without rows, it reports the end of data.
class RowsReport : public Report
{
protected:
    // Keeps the rows; when there is at least one, adds the data fields in the order given.
    void setRows(RowArray rows, const QStringList& fieldNames);
    bool hasRows() const { return m_rows.isDimensioned(); }
    const QStringList& fieldNames() const { return m_fieldNames; }
    // A column of the current row.
    const Value& column(int index) const { return m_rows.at(index, m_row); }

    void fetchData(bool& eof) override;
    // Fills the data fields from the current row; by default column i into field i through
    // fieldValue.
    virtual void fillFields();
    // What the field of a column shows for its stored value; by default the value as stored.
    virtual Value fieldValue(int column, const Value& stored) const;

private:
    RowArray m_rows;
    QStringList m_fieldNames;
    int m_row = -1;
};

// Shown in place of a missing or empty value.
Value ValueOr(const Value& value, const QString& replacement);
