/*
 * Sorts a list view on a column click and fills one from a query, leaving the sort state and the
 * ordering of rows to the ListView itself.
 */
#include "controls/windows/ListViewHelpers.h"

#include "controls/windows/ListView.h"
#include "core/Database.h"
#include "core/ValueText.h"

void SortListViewColumn(ListView* listView, int column, bool showIndicator, int iconColumn)
{
    Qt::SortOrder order = Qt::AscendingOrder;
    // With the list sorted ascending on column 2, a click on 2 gives descending; the next click
    // fails the ascending test and gives ascending again.
    if (listView->Sorted() && listView->SortKey() == column && listView->SortOrder() == Qt::AscendingOrder)
        order = Qt::DescendingOrder;
    listView->setSort(column, order);

    if (showIndicator)
        listView->showSortIndicator(iconColumn < 0 ? column : iconColumn, order);
    if (QTreeWidgetItem* selected = listView->selectedItems().value(0))
        listView->scrollToItem(selected);
}

int FillListViewFromSql(const QString& sql, const QList<Value>& params, ListView* listView)
{
    const RowArray rows = QueryRows(sql, params);
    if (!rows.isDimensioned())
        return 0;

    QList<QTreeWidgetItem*> items;
    // A one-column result would give rows with a tag but no text, so none are added, yet its row
    // count is still returned.
    if (rows.columnCount() > 1) {
        items.reserve(rows.rowCount());
        for (int r = 0; r < rows.rowCount(); ++r) {
            auto* item = new ListViewItem;
            item->setTag(rows(0, r));
            for (int c = 1; c < rows.columnCount(); ++c)
                item->setText(c - 1, CellText(rows(c, r)));
            items.append(item);
        }
    }
    listView->addTopLevelItems(items);
    // The new rows were appended at the end, so a sorted list must be ordered again; an unsorted
    // one is left as it is.
    listView->applySort();
    return rows.rowCount();
}

void ClearListViewSelection(ListView* listView)
{
    listView->clearSelection();
}
