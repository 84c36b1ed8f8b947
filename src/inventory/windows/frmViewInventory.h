#pragma once

#include "inventory/InventoryList.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <QWidget>

class ListView;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidgetItem;

// "Waste Container Inventory": the active containers grouped by one of seven views, each
// group row expanding into one line per container, narrowed by a search. Several can be
// open at once; each deletes itself on closing.
class frmViewInventory : public QWidget
{
    Q_OBJECT
public:
    explicit frmViewInventory(QWidget* parent = nullptr);
    ~frmViewInventory() override;

    // The inventory windows that are open, and a refresh of each (after a container save).
    static QList<frmViewInventory*> OpenWindows();
    static void RefreshOpenLists();

    // Reloads the current view, expanding again every group that was expanded and still
    // exists. Reports nothing: a step that fails is skipped.
    void RefreshList();

    const QString& ViewMode() const { return m_viewMode; }
    // Chooses a view, as its shortcut-menu item does.
    void setViewMode(const QString& viewMode);

    // The keys an action on several containers works on, filled just before it.
    const QList<Value>& PackageKeys() const { return m_packageKeys; }
    // The tags of the selected container rows, in list order; group rows left out.
    void CollectSelectedPackageKeys();
    // Every active container, whatever the search and the grouping.
    void CollectAllPackageKeys();
    // Takes the container rows of the keys off the list, as a delete does before its statements.
    void RemovePackageRows(const QList<Value>& packageKeys);

    // Brings forward the editor already showing the container, else opens one that pages
    // through the container's group.
    void OpenPackage(const Value& packageKey);
    // The keys of the container rows of the group that shows the container, in list order.
    QList<Value> GetGroupPackageKeys(const Value& packageKey) const;

    // Expands a collapsed group row, collapses an expanded one.
    void ToggleGroup(QTreeWidgetItem* groupRow);
    static bool IsGroupRow(const QTreeWidgetItem* row);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    QMenu* buildShortcutMenu();
    void formLoad();
    void LoadGroupList();
    void LoadGroupPackages(QTreeWidgetItem* groupRow);
    void expand(QTreeWidgetItem* groupRow);
    void collapse(QTreeWidgetItem* groupRow);
    void CheckViewMenu();
    InventorySearch searchFilter() const;
    void fitColumns();
    void placeColumnLabels();

    void cmdEdit_Click();
    void lvwInven_Click(QTreeWidgetItem* row);
    void lvwInven_DblClick();

    QString m_viewMode;
    QList<Value> m_packageKeys;
    Qt::KeyboardModifiers m_clickModifiers;
    bool m_loaded = false;

    QLineEdit* m_txtSearch = nullptr;
    QLabel* m_lblViewBy = nullptr;
    QWidget* m_columnLabels = nullptr;
    QList<QLabel*> m_columnLabelList;
    ListView* m_lvwInven = nullptr;
    QMenu* m_mnuShortcut = nullptr;
};
