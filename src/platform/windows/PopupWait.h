#pragma once

class QWidget;

// Waits while a pop-up window is visible, processing the program's window events meanwhile
// (the caller does not continue, but every window keeps reacting). Returns when the pop-up
// hides or is destroyed; the result tells whether it still exists, so a caller never reads
// a pop-up that was destroyed with its parent while it waited.
bool WaitWhileVisible(QWidget* popup);
