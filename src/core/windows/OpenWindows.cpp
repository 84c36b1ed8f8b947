/*
 * Lists the visible top-level windows other than the main one and asks each to close, working from
 * a snapshot because closing changes the list.
 */
#include "core/windows/OpenWindows.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace OpenWindows {

QList<QWidget*> others(const QWidget* mainWindow)
{
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != mainWindow && widget->isWindow() && widget->isVisible())
            windows << widget;
    return windows;
}

bool closeAllExcept(const QWidget* mainWindow)
{
    // A QPointer turns null when its widget is destroyed, so a window deleted by the closing of an
    // earlier one is skipped.
    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : others(mainWindow))
        windows << widget;
    for (const QPointer<QWidget>& window : windows)
        if (window)
            window->close();
    // Listing again catches windows that refused to close as well as any opened meanwhile.
    return others(mainWindow).isEmpty();
}

} // namespace OpenWindows
