#pragma once

#include <functional>

class QWidget;

// Reads a window's lists again each time the user comes back to it (the window becomes the
// active one), so that entries added elsewhere meanwhile, such as under Code Maintenance, are
// offered; the lists' controls keep the text they show. Installed once the window has filled
// its lists.
void ReadListsOnReturn(QWidget* window, std::function<void()> readLists);
