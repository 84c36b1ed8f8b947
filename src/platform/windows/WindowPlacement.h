#pragma once

class QWidget;

// Moves a window to the centre of the screen it is on.
void CentreOnScreen(QWidget* window);
// Moves a window to the centre of the window that owns it; a window without one is centred
// on its screen. A small owner near a screen edge would push a larger window off the
// screen, title bar and all, so the window is kept inside the screen's free area.
void CentreOnOwner(QWidget* window);

// From now on every top-level window that opens without a place of its own opens centred
// over the window it was opened from, inside the screen's free area, rather than where a
// window manager puts it (often a corner). The window it was opened from is the window the
// user worked in last that is still open, else the new window's parent. A window that its
// own code places as it opens keeps that place; pop-ups, and a window opened from no window
// (the main window), are left alone. Call once, after the application object exists.
void CentreOpeningWindowsOverTheirOpeners();
