#include "platform/windows/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

QMargins frameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect inside = window->geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

// The frame around a window. Until the window system has framed a window its frame is
// unknown; it will frame it as it framed the window it opens over, or another open window.
QMargins expectedFrame(const QWidget* window, const QWidget* over)
{
    const QMargins own = frameMargins(window);
    if (!own.isNull() || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return own;
    if (over)
        return frameMargins(over);
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible() && !frameMargins(other).isNull())
            return frameMargins(other);
    return own;
}

// Puts the window's frame in the middle of the rectangle, kept inside the screen's
// available area, title bar and lower edge included; the top left wins when the window is
// larger.
void moveCentredIn(QWidget* window, const QRect& around, const QWidget* over = nullptr)
{
    // A window filled as it shows grows to its layout's new minimum only later.
    if (QLayout* layout = window->layout())
        layout->activate();
    const QMargins frame = expectedFrame(window, over);
    const QSize size = window->size().grownBy(frame);
    QPoint topLeft = around.topLeft() + QPoint((around.width() - size.width()) / 2, (around.height() - size.height()) / 2);
    if (const QScreen* screen = window->screen()) {
        const QRect area = screen->availableGeometry();
        topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.left() + area.width() - size.width())));
        topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.top() + area.height() - size.height())));
    }
    // move() places a window by its frame, except a window made on the screen but not framed
    // yet: that one it places by its inside, around which the frame then grows.
    if (window->testAttribute(Qt::WA_WState_Created) && frameMargins(window).isNull())
        topLeft += QPoint(frame.left(), frame.top());
    window->move(topLeft);
}

bool isOpenedWindow(const QObject* object)
{
    if (!object->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(object);
    return widget->isWindow() && (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog);
}

// Places each window as it opens, once the window's own show handling has run: that
// handling may fill the window (and so size it) or place the window itself.
class OpenerCentring : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && isOpenedWindow(watched))
            noteActivated(static_cast<QWidget*>(watched));
        if (event->type() != QEvent::Show || event->spontaneous() || watched == m_showing || !isOpenedWindow(watched))
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (window->testAttribute(Qt::WA_Moved))
            return false;
        // The window handles the event first, sent on here and kept from it afterwards.
        QObject* const outer = std::exchange(m_showing, watched);
        QCoreApplication::sendEvent(window, event);
        m_showing = outer;
        placeUnlessPlaced(window);
        return true;
    }

private:
    void placeUnlessPlaced(QWidget* window) const
    {
        const QWidget* opener = openerOf(window);
        if (window->testAttribute(Qt::WA_Moved) || !opener)
            return;
        moveCentredIn(window, opener->frameGeometry(), opener);
    }

    void noteActivated(QWidget* window)
    {
        m_activated.removeIf([window](const QPointer<QWidget>& earlier) { return !earlier || earlier == window; });
        m_activated.append(window);
    }

    // The window the user worked in last that is still open (so after a dialog closes, the
    // window it was opened from), else the window's parent's window.
    QWidget* openerOf(const QWidget* window) const
    {
        for (auto it = m_activated.crbegin(); it != m_activated.crend(); ++it)
            if (*it && *it != window && (*it)->isVisible())
                return *it;
        QWidget* parent = window->parentWidget();
        return parent && parent->window()->isVisible() ? parent->window() : nullptr;
    }

    // The windows activated, the latest last.
    QList<QPointer<QWidget>> m_activated;
    QObject* m_showing = nullptr;
};

} // namespace

void CentreOnScreen(QWidget* window)
{
    if (const QScreen* screen = window->screen())
        moveCentredIn(window, screen->availableGeometry());
}

void CentreOnOwner(QWidget* window)
{
    if (QWidget* owner = window->parentWidget())
        moveCentredIn(window, owner->window()->frameGeometry(), owner->window());
    else
        CentreOnScreen(window);
}

void CentreOpeningWindowsOverTheirOpeners()
{
    qApp->installEventFilter(new OpenerCentring(qApp));
}
