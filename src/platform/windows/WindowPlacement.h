#pragma once

class QWidget;

// Moves a window to the centre of the screen it is on.
void CentreOnScreen(QWidget* window);
// Moves a window to the centre of the window that owns it; a window without one is centred
// on its screen. A small owner near a screen edge would push a larger window off the
// screen, title bar and all, so the window is kept inside the screen's free area.
void CentreOnOwner(QWidget* window);
