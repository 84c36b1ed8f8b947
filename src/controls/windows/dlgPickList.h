#pragma once

#include "platform/value/RowArray.h"
#include "platform/value/Value.h"

#include <QFrame>
#include <QList>

class ListView;
class QLabel;
class QPushButton;

// The lookup combo's drop-down list: shows the rows of a row array as a multi-column list,
// sorted by its first shown column, and hands back the number of the row the user picks.
// A pop-up without a title bar that opens with the keys in its list: Down and Up move, Enter
// picks, Escape or a click outside it hides it without a pick.
class dlgPickList : public QFrame
{
    Q_OBJECT
public:
    explicit dlgPickList(QWidget* parent = nullptr);

    const RowArray& DataArray() const { return m_rows; }
    void setDataArray(const RowArray& rows) { m_rows = rows; }
    // Column numbers of DataArray that the list does not show; given before BuildListView.
    QList<int>& NonDisplayedColumns() { return m_hiddenColumns; }
    // The picked row number, or Null when nothing was picked.
    const Value& SelectedElement() const { return m_selected; }

    // Fills the list from DataArray and selects the row startRow; without rows shows
    // "No Data Available" and offers Cancel alone.
    void BuildListView(int startRow);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pick();
    void cancel();
    void layoutPopup();

    ListView* m_list;
    QPushButton* m_select;
    QPushButton* m_cancel;
    QLabel* m_noData;
    RowArray m_rows;
    QList<int> m_hiddenColumns;
    Value m_selected = Value::null();
    bool m_inLayout = false;
};
