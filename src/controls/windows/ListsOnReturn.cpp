/*
 * Runs a callback on a window's activation, through an event filter that the window owns.
 */
#include "controls/windows/ListsOnReturn.h"

#include <QEvent>
#include <QWidget>

namespace {

class ListsReader : public QObject
{
public:
    ListsReader(QWidget* window, std::function<void()> readLists)
        : QObject(window), m_window(window), m_readLists(std::move(readLists))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // ActivationChange arrives both when the window gains and when it loses activation, so
        // isActiveWindow picks out the gain.
        if (watched == m_window && event->type() == QEvent::ActivationChange && m_window->isActiveWindow() &&
            m_window->isVisible())
            m_readLists();
        return false;
    }

private:
    QWidget* m_window;
    std::function<void()> m_readLists;
};

} // namespace

void ReadListsOnReturn(QWidget* window, std::function<void()> readLists)
{
    // The window is the reader's parent and deletes it.
    new ListsReader(window, std::move(readLists));
}
