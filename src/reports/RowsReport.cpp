/*
 * Holds a query's rows and steps through them one fetch at a time, filling the data fields by
 * column position, so derived reports call setRows before the first fetch.
 */
#include "reports/RowsReport.h"

void RowsReport::setRows(RowArray rows, const QStringList& fieldNames)
{
    m_rows = std::move(rows);
    m_fieldNames = fieldNames;
    m_row = -1;
    if (!m_rows.isDimensioned())
        return;
    for (const QString& name : fieldNames)
        addField(name);
}

void RowsReport::fetchData(bool& eof)
{
    // With two rows, m_row goes from -1 to 0 to 1, and the third fetch ends.
    eof = !m_rows.isDimensioned() || m_row + 1 >= m_rows.rowCount();
    if (eof)
        return;
    ++m_row;
    fillFields();
}

void RowsReport::fillFields()
{
    for (int i = 0; i < m_fieldNames.size(); ++i)
        field(m_fieldNames[i]).value = fieldValue(i, column(i));
}

Value RowsReport::fieldValue(int, const Value& stored) const
{
    return stored;
}

Value ValueOr(const Value& value, const QString& replacement)
{
    if (value.isMissing() || (value.isString() && value.stringValue().isEmpty()))
        return Value(replacement);
    return value;
}
