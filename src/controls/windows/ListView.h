#pragma once

#include "platform/value/Value.h"

#include <QTreeWidget>

// The program's list view in report view: rows (ListViewItems) of text cells, each carrying
// a tag (usually a record key), sortable by the text of one column. The sort state belongs
// to the list, not to the header: the header's indicator may stand on another column than
// the one the rows are ordered by (a visible column that stands for a hidden sort column).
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
    // Puts rows in the list's sort order, rows of equal sort text keeping theirs; an unsorted
    // list leaves them as they are.
    void orderRows(QList<QTreeWidgetItem*>& rows) const;
    // Shows these rows, in the order given, in place of the rows the list showed; those are
    // taken out, not deleted: their owner keeps them.
    void showRows(const QList<QTreeWidgetItem*>& rows);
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
// regard to case (both sides upper-cased) and digits as text ('10' before '9').
class ListViewItem : public QTreeWidgetItem
{
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    ListViewItem() : QTreeWidgetItem(kType) {}
    explicit ListViewItem(const QStringList& texts) : QTreeWidgetItem(texts, kType) {}

    const Value& Tag() const { return m_tag; }
    void setTag(const Value& tag) { m_tag = tag; }

    void setData(int column, int role, const QVariant& value) override;

private:
    friend class ListView;
    // Takes the sort text of a column unless it is already held.
    void prepareSortText(int column);

    Value m_tag;
    // The upper-cased text of the sort column, taken when the list sorts (not per comparison)
    // and kept until that cell changes.
    QString m_sortText;
    int m_sortTextColumn = -1;
};
