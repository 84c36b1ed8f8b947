#include "platform/windows/PopupWait.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace {
// Ends the wait when the watched window hides.
class HideWatcher : public QObject
{
public:
    explicit HideWatcher(QEventLoop& loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& m_loop;
};
} // namespace

bool WaitWhileVisible(QWidget* popup)
{
    QPointer<QWidget> guard(popup);
    if (guard && guard->isVisible()) {
        QEventLoop loop;
        HideWatcher watcher(loop);
        guard->installEventFilter(&watcher);
        QObject::connect(guard.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
        if (guard)
            guard->removeEventFilter(&watcher);
    }
    return !guard.isNull();
}
