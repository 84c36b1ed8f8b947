/*
 * Centres a window on its owner's top-level window, even when the owner is a child widget.
 */
#include "inventory/windows/OwnerCentring.h"

#include <QWidget>

void CentreOnOwner(QWidget* window)
{
    // With the owner's centre at (500, 400) and the window's own centre at (100, 50), the window
    // moves to (350 + 50, 400 - 50), that is (400, 350).
    if (QWidget* owner = window->parentWidget())
        window->move(owner->window()->geometry().center() - window->rect().center());
}
