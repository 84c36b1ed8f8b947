#include "controls/windows/dlgCalendar.h"

#include "controls/windows/ControlLook.h"
#include "platform/windows/Twips.h"

#include <QCalendarWidget>

dlgCalendar::dlgCalendar(QWidget* parent) : QFrame(parent), m_monthView(new QCalendarWidget(this))
{
    MakeDropDownPopup(this, QStringLiteral("dlgCalendar"));

    m_monthView->setObjectName(QStringLiteral("mvwPick"));
    m_monthView->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    const QSize viewSize = m_monthView->sizeHint();
    m_monthView->setGeometry(0, 0, viewSize.width(), viewSize.height());
    setFixedSize(viewSize.width() + Twips::toPixelsX(75, this), viewSize.height() + Twips::toPixelsY(75, this));

    // A click on a day picks it, as do a double-click and Enter on the day the keys moved to.
    const auto pick = [this](QDate date) {
        m_selected = Value(date);
        hide();
    };
    connect(m_monthView, &QCalendarWidget::clicked, this, pick);
    connect(m_monthView, &QCalendarWidget::activated, this, pick);
}

#include "moc_dlgCalendar.cpp"
