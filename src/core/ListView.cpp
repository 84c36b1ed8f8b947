/*
 * Orders rows by a sort state kept in the list: applySort runs sortItems, which compares rows
 * through ListViewItem::operator<, and that reads the sort column back from the list. A header
 * click is only passed on as ColumnClick; no row moves because of it here.
 */
#include "core/ListView.h"

#include <QHeaderView>

ListView::ListView(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    header()->setSortIndicatorShown(false);
    connect(header(), &QHeaderView::sectionClicked, this, &ListView::ColumnClick);
}

void ListView::setSort(int sortKey, Qt::SortOrder order)
{
    // Set before applySort, which returns at once while this is false.
    m_sorted = true;
    m_sortKey = sortKey;
    m_sortOrder = order;
    applySort();
}

void ListView::applySort()
{
    if (!m_sorted)
        return;
    // sortItems also moves the header's indicator; the indicator is the caller's to place.
    const int indicatorSection = header()->sortIndicatorSection();
    const Qt::SortOrder indicatorOrder = header()->sortIndicatorOrder();
    sortItems(m_sortKey, m_sortOrder);
    header()->setSortIndicator(indicatorSection, indicatorOrder);
}

bool ListViewItem::operator<(const QTreeWidgetItem& other) const
{
    const auto* list = qobject_cast<const ListView*>(treeWidget());
    const int column = list ? list->SortKey() : 0;
    // Texts differing only in case compare as equal, so neither row counts as less.
    return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
}

void ListView::showSortIndicator(int column, Qt::SortOrder order)
{
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(column, order);
}
