#include "reference/windows/MaintenanceListRows.h"

#include "controls/windows/ListView.h"
#include "core/SqlLike.h"

#include <QHash>

MaintenanceListRows::MaintenanceListRows(ListView* list) : m_list(list) {}

MaintenanceListRows::~MaintenanceListRows()
{
    m_list->showRows({});
}

void MaintenanceListRows::show(const QString& sql, const QList<Value>& params, const QList<Search>& searches,
                               const ItemTexts& texts)
{
    if (sql != m_sql || params != m_params || !(DataVersion::current() == m_version))
        read(sql, params, texts);
    if (m_orderedBy != listSort())
        order();
    QList<std::pair<int, SqlLikePattern>> patterns;
    for (const Search& search : searches)
        patterns.append({search.column, SqlLikePattern(search.pattern)});
    const auto matches = [&](int row) {
        for (const auto& [column, pattern] : patterns) {
            const Value& cell = m_rows.at(column, row);
            if (!cell.isString() || !pattern.matches(cell.stringValue()))
                return false;
        }
        return true;
    };
    QList<QTreeWidgetItem*> shown;
    for (qsizetype i = 0; i < m_ordered.size(); ++i)
        if (matches(m_orderedRows.at(i)))
            shown.append(m_ordered.at(i));
    m_list->showRows(shown);
}

void MaintenanceListRows::read(const QString& sql, const QList<Value>& params, const ItemTexts& texts)
{
    // The version first: a change while the rows are read makes the next search read again.
    m_version = DataVersion::current();
    const RowArray rows = QueryRows(sql, params);
    // A row read before by the same query with the same cells keeps its item; the others
    // are built anew.
    m_list->showRows({});
    const int rowidColumn = rows.columnCount() - 1;
    QHash<qint64, int> before;
    if (sql == m_sql)
        for (int row = 0; row < m_rows.rowCount(); ++row)
            before.insert(m_rows.at(rowidColumn, row).longValue(), row);
    const auto sameCells = [&](int row, int old) {
        for (int column = 0; column < rows.columnCount(); ++column)
            if (rows.at(column, row) != m_rows.at(column, old))
                return false;
        return true;
    };
    std::vector<std::unique_ptr<ListViewItem>> items;
    items.reserve(size_t(rows.rowCount()));
    for (int row = 0; row < rows.rowCount(); ++row) {
        const int old = before.value(rows.at(rowidColumn, row).longValue(), -1);
        if (old >= 0 && sameCells(row, old)) {
            items.push_back(std::move(m_items[size_t(old)]));
            continue;
        }
        auto item = std::make_unique<ListViewItem>(texts(rows, row));
        item->setTag(rows.at(0, row));
        items.push_back(std::move(item));
    }
    m_sql = sql;
    m_params = params;
    m_rows = rows;
    m_items = std::move(items);
    m_orderedBy.reset();
}

// Every item in the list's sort order, ordered from the order the rows were read in.
void MaintenanceListRows::order()
{
    QHash<QTreeWidgetItem*, int> rowOf;
    m_ordered.clear();
    for (int row = 0; row < int(m_items.size()); ++row) {
        m_ordered.append(m_items[size_t(row)].get());
        rowOf.insert(m_ordered.last(), row);
    }
    m_list->orderRows(m_ordered);
    m_orderedRows.clear();
    for (QTreeWidgetItem* item : m_ordered)
        m_orderedRows.append(rowOf.value(item));
    m_orderedBy = listSort();
}

MaintenanceListRows::SortState MaintenanceListRows::listSort() const
{
    return {m_list->Sorted(), m_list->SortKey(), m_list->SortOrder()};
}
