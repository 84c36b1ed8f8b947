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

    connect(m_monthView, &QCalendarWidget::activated, this, [this](QDate date) {
        m_selected = Value(date);
        hide();
    });
}

#include "moc_dlgCalendar.cpp"
