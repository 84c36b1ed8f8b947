#pragma once

#include "core/KeyedCollection.h"
#include "core/PackageFilter.h"
#include "platform/value/Value.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <array>

class ListView;
class ListViewItem;
class QKeyEvent;
class QMouseEvent;
class QTreeWidgetItem;
class clsWastePackage;

// The container list: generator number and container number of waste containers in two
// columns, each row tagged with the container's key. The rows come from a collection of
// container objects the host holds (a manifest's containers) or, without one, from the data
// database, restricted by a manifest key, a bulked-into key and a typed filter. Each
// LoadList rebuilds the list from scratch, sorted ascending on the generator number.
class ctlPackageList : public QWidget
{
    Q_OBJECT
public:
    using PackageCollection = KeyedCollection<clsWastePackage, qint32>;

    explicit ctlPackageList(QWidget* parent = nullptr);

    QColor BackColor() const;
    void setBackColor(const QColor& color);
    QColor ForeColor() const;
    void setForeColor(const QColor& color);
    bool Enabled() const;
    void setEnabled(bool enabled);
    // The list's font; QWidget::setFont sets it.
    QFont Font() const;
    // 0 transparent, 1 opaque: the control's own background.
    qint16 BackStyle() const { return m_backStyle; }
    void setBackStyle(qint16 style);
    // 0 no border, 1 a single line around the list.
    qint32 BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(qint32 style);
    void Refresh();
    bool MultiSelect() const;
    void setMultiSelect(bool multiSelect);

    // Rebuilds columns and rows; does nothing before the shared connection exists. A query
    // error reaches the caller and leaves the list without rows.
    void LoadList();

    // The rows in the order shown; hosts read each row's selected state and tag.
    QList<ListViewItem*> ListItems() const;
    // The current row when it is selected, else the first selected row; nullptr when no
    // row is selected.
    ListViewItem* SelectedItem() const;
    // Selects the row at that position (from 1) and makes it current; a position outside
    // the list raises "Index out of bounds".
    void setSelectedItem(int index);
    void NoSelections();

    // Setting the manifest key, the collection or the filter reloads the list; setting the
    // bulked-into key does not (the host calls LoadList).
    const Value& ManifestKey() const { return m_manifestKey; }
    void setManifestKey(const Value& key);
    // The collection is the host's and must outlive its use here; nullptr lists from the
    // database again.
    const PackageCollection* ManifestPackages() const { return m_packages; }
    void setManifestPackages(const PackageCollection* packages);
    const PackageFilter& WhereClause() const { return m_filter; }
    void setWhereClause(const PackageFilter& filter);
    const Value& BulkedKey() const { return m_bulkedKey; }
    void setBulkedKey(const Value& key);

    // The list view itself, for the hosts' layout and tests.
    ListView* listView() const { return m_list; }

signals:
    // Raised when the list raises them. Key codes are Qt key codes, shift the VB mask
    // (1 Shift, 2 Ctrl, 4 Alt), buttons 1 left, 2 right, 4 middle, x and y in twips. A host
    // that sets keyCode or keyAscii to 0 keeps the key from the list; another keyAscii
    // reaches the list in place of the typed character.
    void Click();
    void DblClick();
    void KeyDown(int& keyCode, int shift);
    void KeyPress(int& keyAscii);
    void KeyUp(int& keyCode, int shift);
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addCollectionRows(QList<QTreeWidgetItem*>& rows) const;
    void addQueriedRows(QList<QTreeWidgetItem*>& rows) const;
    void measureNumbers();
    void fitContainerColumn();
    bool filterKey(QKeyEvent* event);
    void raiseMouse(QMouseEvent* event);

    ListView* m_list;
    Value m_manifestKey = Value::null();
    Value m_bulkedKey = Value::null();
    PackageFilter m_filter;
    const PackageCollection* m_packages = nullptr;
    qint16 m_backStyle = 1;
    qint32 m_borderStyle = 1;
    bool m_releaseEndsDoubleClick = false;
    bool m_resending = false;
    std::array<int, 2> m_numberWidths{};   // generator and container numbers, in pixels
};
