#pragma once

#include "platform/value/Value.h"

#include <QTreeWidget>

// The program's list view in report view: rows of text cells, each row carrying a tag
// (usually a record key), sortable by the text of one column. The sort state belongs to
// the list, not to the header: the header's indicator may stand on another column than the
// one the rows are ordered by (a visible column that stands for a hidden sort column).
class ListView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);

    bool Sorted() const { return m_sorted; }
    int SortKey() const { return m_sortKey; }
    Qt::SortOrder SortOrder() const { return m_sortOrder; }
    // Sets the sort state and, when sorted, orders the rows by it.
    void setSort(int sortKey, Qt::SortOrder order);
    // Orders the rows again after rows were added to a sorted list.
    void applySort();
    // Shows the header's sort arrow on a column.
    void showSortIndicator(int column, Qt::SortOrder order);

signals:
    // A column header was clicked (0-based column).
    void ColumnClick(int column);

private:
    bool m_sorted = false;
    int m_sortKey = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

// One row of a ListView. Rows order by the text of the list's sort column, letters without
// regard to case and digits as text ('10' before '9').
class ListViewItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    const Value& Tag() const { return m_tag; }
    void setTag(const Value& tag) { m_tag = tag; }

    bool operator<(const QTreeWidgetItem& other) const override;

private:
    Value m_tag;
};
