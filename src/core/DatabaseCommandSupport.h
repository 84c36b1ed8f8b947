#pragma once

#include "platform/ui/UserInterface.h"

#include <functional>

// What the commands that replace the data database share.

// The windows open besides the main window; the program plugs its window registry in,
// tests their own.
struct OtherWindows {
    std::function<bool()> anyOpen;
    std::function<bool()> closeAll;   // true when none stays open
};

// With other windows open, asks "Close forms?" and closes them on Yes. True when the
// command may go on: nothing else was open, or everything else is closed now.
bool CloseOtherWindowsFirst(const OtherWindows& windows);

// The choice of a data database file, starting on the current one; an open dialog wants an
// existing file, a save dialog asks before replacing one.
FileDialogRequest DataFileRequest(const QString& title);
