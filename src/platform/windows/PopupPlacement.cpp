#include "platform/windows/PopupPlacement.h"

#include "platform/windows/Twips.h"

#include <QWidget>

void PositionBelowControl(const QWidget* control, QWidget* popup)
{
    const QPoint topLeft = control->mapToGlobal(QPoint(0, 0));
    popup->move(topLeft.x() - Twips::toPixelsX(50, control),
                topLeft.y() + control->height() - Twips::toPixelsY(100, control));
}
