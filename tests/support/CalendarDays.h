#pragma once

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDate>
#include <QPoint>
#include <QTableView>

// Where a day of the month a calendar shows is drawn: the widget a click on it goes to and the
// point in it. The day must be one the grid shows once (8 to 21 always are).
struct CalendarDay
{
    QWidget* viewport = nullptr;
    QPoint centre;
};

inline CalendarDay FindCalendarDay(QCalendarWidget* calendar, int day)
{
    auto* grid = calendar->findChild<QTableView*>();
    if (!grid)
        return {};
    const QAbstractItemModel* days = grid->model();
    for (int row = 0; row < days->rowCount(); ++row) {
        for (int column = 0; column < days->columnCount(); ++column) {
            const QModelIndex cell = days->index(row, column);
            if (days->data(cell).toString() == QString::number(day))
                return {grid->viewport(), grid->visualRect(cell).center()};
        }
    }
    return {};
}
