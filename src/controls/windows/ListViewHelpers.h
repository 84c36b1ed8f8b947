#pragma once

#include "platform/value/Value.h"

#include <QList>
#include <QString>

class ListView;

// Sorts the list by a column, as its column-click handler asks: a click on the column a
// sorted list is keyed on reverses the order, any other click sorts by the column ascending. With
// showIndicator the header's arrow shows the new order on iconColumn (the sort column when
// negative); without it the header is left as it was. A selected row is scrolled into view.
void SortListViewColumn(ListView* listView, int column, bool showIndicator, int iconColumn = -1);

// Appends one row per result row of the query (its values bound to the `?` placeholders):
// column 0 becomes the row's tag, column 1 its text, the further columns the following
// cells. The list is not cleared first; a sorted list stays sorted. Returns the number of
// result rows (0 for none). Database errors reach the caller.
int FillListViewFromSql(const QString& sql, const QList<Value>& params, ListView* listView);

// Deselects every selected row.
void ClearListViewSelection(ListView* listView);
