#pragma once

#include <QList>

class QWidget;

// The windows the program has open, standing in for walking the loaded forms.
namespace OpenWindows {
// Every visible top-level window except the main window.
QList<QWidget*> others(const QWidget* mainWindow);
// Closes every other window; true when none stays open (a window may refuse to close).
bool closeAllExcept(const QWidget* mainWindow);
}
