#pragma once

class QWidget;

// Moves a window to the centre of the window that owns it; a window without one stays.
void CentreOnOwner(QWidget* window);
