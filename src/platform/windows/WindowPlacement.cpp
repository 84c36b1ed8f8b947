#include "platform/windows/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// Puts the window's frame (what move() places for a window) in the middle of the rectangle,
// kept inside the screen's available area; the top left wins when the window is larger.
void moveCentredIn(QWidget* window, const QRect& around)
{
    const QSize frame = window->frameGeometry().size();
    QPoint topLeft = around.topLeft() + QPoint((around.width() - frame.width()) / 2, (around.height() - frame.height()) / 2);
    if (const QScreen* screen = window->screen()) {
        const QRect area = screen->availableGeometry();
        topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.left() + area.width() - frame.width())));
        topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.top() + area.height() - frame.height())));
    }
    window->move(topLeft);
}

} // namespace

void CentreOnScreen(QWidget* window)
{
    if (const QScreen* screen = window->screen())
        moveCentredIn(window, screen->availableGeometry());
}

void CentreOnOwner(QWidget* window)
{
    if (QWidget* owner = window->parentWidget())
        moveCentredIn(window, owner->window()->frameGeometry());
    else
        CentreOnScreen(window);
}
