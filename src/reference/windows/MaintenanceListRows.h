#pragma once

#include "core/Database.h"
#include "platform/value/RowArray.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ListView;
class ListViewItem;
class QTreeWidgetItem;

// The rows of a maintenance window's list, read with their items once and read again only
// when the data changed since (DataVersion): a search keystroke picks its rows among them, as
// "column LIKE 'text%'" picks them in the database, and shows the items it already has, kept
// in the list's sort order. The items belong to this object, which takes them out of the list
// before it lets them go.
class MaintenanceListRows
{
public:
    // The texts of a row's item from the read rows.
    using ItemTexts = std::function<QStringList(const RowArray& rows, int row)>;
    // A searched column of the query and the LIKE pattern its text must match.
    struct Search {
        int column;
        QString pattern;
    };

    explicit MaintenanceListRows(ListView* list);
    ~MaintenanceListRows();
    MaintenanceListRows(const MaintenanceListRows&) = delete;
    MaintenanceListRows& operator=(const MaintenanceListRows&) = delete;

    // Shows in the list, in its sort order, the items of the rows the query reads whose
    // searched columns match: the query's column 0 is the item's tag, its last the rowid.
    // Rows of equal sort text stand in the order the query reads them.
    void show(const QString& sql, const QList<Value>& params, const QList<Search>& searches, const ItemTexts& texts);

private:
    struct SortState {
        bool sorted;
        int key;
        Qt::SortOrder order;
        bool operator==(const SortState&) const = default;
    };

    void read(const QString& sql, const QList<Value>& params, const ItemTexts& texts);
    void order();
    SortState listSort() const;

    ListView* m_list;
    QString m_sql;
    QList<Value> m_params;
    DataVersion m_version;
    RowArray m_rows;
    std::vector<std::unique_ptr<ListViewItem>> m_items;   // one a row of m_rows
    QList<QTreeWidgetItem*> m_ordered;                    // every item, in the list's sort order
    QList<int> m_orderedRows;                             // the row of each of them
    std::optional<SortState> m_orderedBy;
};
