#include "controls/windows/ListView.h"

#include <QHeaderView>
#include <QSignalBlocker>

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
    m_sorted = true;
    m_sortKey = sortKey;
    m_sortOrder = order;
    applySort();
}

// The rows are taken out, ordered by their prepared sort texts and put back, which on large
// lists is several times faster than the model's own sort; selection and current row stay.
void ListView::applySort()
{
    if (!m_sorted || m_sortKey >= columnCount())
        return;
    // The rows leave and come back with their selection: the list's own signals would only
    // report a passing empty selection.
    const QSignalBlocker quiet(this);
    QTreeWidgetItem* root = invisibleRootItem();
    const QList<QTreeWidgetItem*> selected = selectedItems();
    QTreeWidgetItem* current = currentItem();
    QList<QTreeWidgetItem*> rows = root->takeChildren();
    orderRows(rows);
    root->addChildren(rows);
    if (current)
        selectionModel()->setCurrentIndex(indexFromItem(current), QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* item : selected)
        item->setSelected(true);
}

void ListView::showRows(const QList<QTreeWidgetItem*>& rows)
{
    invisibleRootItem()->takeChildren();
    addTopLevelItems(rows);
}

void ListView::orderRows(QList<QTreeWidgetItem*>& rows) const
{
    if (!m_sorted || m_sortKey >= columnCount())
        return;
    // The first four characters packed into one number decide most comparisons without
    // reading the texts themselves.
    struct Row {
        quint64 head;
        QStringView key;
        QTreeWidgetItem* item;
        bool operator<(const Row& other) const { return head != other.head ? head < other.head : key < other.key; }
    };
    auto headOf = [](QStringView key) {
        quint64 head = 0;
        for (qsizetype i = 0; i < 4; ++i)
            head = (head << 16) | (i < key.size() ? key.at(i).unicode() : 0);
        return head;
    };
    std::vector<Row> keyed;
    keyed.reserve(rows.size());
    for (QTreeWidgetItem* item : rows) {
        QStringView key;
        if (item->type() == ListViewItem::kType) {
            auto* row = static_cast<ListViewItem*>(item);
            row->prepareSortText(m_sortKey);
            key = row->m_sortText;
        }
        keyed.push_back({headOf(key), key, item});
    }
    if (m_sortOrder == Qt::AscendingOrder)
        std::stable_sort(keyed.begin(), keyed.end());
    else
        std::stable_sort(keyed.begin(), keyed.end(), [](const Row& a, const Row& b) { return b < a; });
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i] = keyed[size_t(i)].item;
}

void ListView::showSortIndicator(int column, Qt::SortOrder order)
{
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(column, order);
}

void ListViewItem::setData(int column, int role, const QVariant& value)
{
    QTreeWidgetItem::setData(column, role, value);
    if (column == m_sortTextColumn)
        m_sortTextColumn = -1;
}

void ListViewItem::prepareSortText(int column)
{
    if (m_sortTextColumn == column)
        return;
    m_sortText = text(column).toUpper();
    m_sortTextColumn = column;
}

#include "moc_ListView.cpp"
