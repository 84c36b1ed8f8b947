#include "core/ArrayHelpers.h"

#include "core/ValueHelpers.h"
#include "platform/error/VsError.h"
#include "platform/value/ValueCompare.h"

#include <vector>

namespace {

// A column or row number outside the array raises the subscript error instead of reading
// past its end.
void checkIndex(int index, int count)
{
    if (index < 0 || index >= count)
        throw VsError(VsErrorNumber::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

// What the sort compares of one row, worked out once per row: reading a text as a number or
// a date is too slow to repeat in every comparison.
struct RowSortKeys
{
    Value key;
    Value tie;
    bool keyBlank = false;

    RowSortKeys(const RowArray& rows, int row, int keyColumn, int tieColumn)
        : key(SortKeyValue(rows.at(keyColumn, row)))
        , tie(SortKeyValue(rows.at(tieColumn, row)))
    {
        const Value& cell = rows.at(keyColumn, row);
        keyBlank = cell.isNull() || CompareValueWithText(cell, QString()) == 0;
    }
};

// Whether the rows with these keys, earlier above later, must change places.
bool outOfOrder(const RowSortKeys& earlier, const RowSortKeys& later, bool ascending)
{
    const bool byTie = earlier.keyBlank && later.keyBlank;
    const Value& earlierKey = byTie ? earlier.tie : earlier.key;
    const Value& laterKey = byTie ? later.tie : later.key;
    if (ascending)
        return !earlierKey.isNull() && (laterKey.isNull() || CompareValues(earlierKey, laterKey) > 0);
    return earlierKey.isNull() || (!laterKey.isNull() && CompareValues(earlierKey, laterKey) <= 0);
}

} // namespace

void SwapArrayRows(RowArray& rows, int rowOne, int rowTwo)
{
    checkIndex(rowOne, rows.rowCount());
    checkIndex(rowTwo, rows.rowCount());
    rows.swapRows(rowOne, rowTwo);
}

void SortArrayRows(RowArray& rows, int keyColumn, bool ascending, int tieColumn)
{
    if (!rows.isDimensioned())
        return;
    checkIndex(keyColumn, rows.columnCount());
    checkIndex(tieColumn, rows.columnCount());
    const int n = rows.rowCount();
    std::vector<RowSortKeys> keys;
    keys.reserve(n);
    for (int row = 0; row < n; ++row)
        keys.emplace_back(rows, row, keyColumn, tieColumn);
    for (int gap = n / 2; gap > 0; gap /= 2) {
        for (int i = gap; i < n; ++i) {
            for (int j = i - gap; j >= 0; j -= gap) {
                if (!outOfOrder(keys[j], keys[j + gap], ascending))
                    break;
                rows.swapRows(j, j + gap);
                std::swap(keys[j], keys[j + gap]);
            }
        }
    }
}

int FindArrayRow(const RowArray& rows, int column, const Value& value)
{
    if (!rows.isDimensioned())
        return -1;
    checkIndex(column, rows.columnCount());
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (ValuesEqual(rows.at(column, row), value))
            return row;
    }
    return -1;
}
