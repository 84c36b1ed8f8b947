#pragma once

#include "platform/value/RowArray.h"

#include <QString>

// Searching and ordering the (column, row) arrays that queries return. Row numbers are not
// limited to 16 bits.

// Exchanges two rows in every column.
void SwapArrayRows(RowArray& rows, int rowOne, int rowTwo);

// Sorts the rows in place by the key column: a shell sort with whole-row exchanges, the gap
// halving from half the row count. Rows whose key cells are both blank (Null, Empty or the
// empty text) are compared by the tie column instead. Keys go through SortKeyValue, so letters
// compare without regard to case and numbers and dates come before texts. Ascending: Null keys
// first, equal keys never exchanged. Descending: Null keys last, equal keys exchanged.
// A key or tie column outside the array raises the subscript-out-of-range error.
void SortArrayRows(RowArray& rows, int keyColumn, bool ascending, int tieColumn = 0);

// The first row whose cell in the column equals the value (CompareValues); -1 when there is
// none or the array is not dimensioned.
int FindArrayRow(const RowArray& rows, int column, const Value& value);

// True when a keyed collection (QHash, QMap) holds an item under the key.
template <typename KeyedCollection>
bool CollectionHasKey(const KeyedCollection& collection, const QString& key)
{
    return collection.contains(key);
}
