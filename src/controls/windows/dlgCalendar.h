#pragma once

#include "platform/value/Value.h"

#include <QFrame>

class QCalendarWidget;

// The calendar style combo's drop-down: a month calendar that hands back the date the user
// clicks (or reaches by the keys and takes with Enter). A pop-up without a title bar; clicking outside it hides it without a pick.
class dlgCalendar : public QFrame
{
    Q_OBJECT
public:
    explicit dlgCalendar(QWidget* parent = nullptr);

    QCalendarWidget* mvwPick() const { return m_monthView; }
    // The picked date, or Null when nothing was picked.
    const Value& SelectedElement() const { return m_selected; }

private:
    QCalendarWidget* m_monthView;
    Value m_selected = Value::null();
};
