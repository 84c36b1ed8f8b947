#pragma once

class QWidget;

// Moves a pop-up so that it opens just below a control: its left edge 50 twips left of the
// control's left edge on the screen, its top edge 100 twips above the control's lower edge,
// so the pop-up overlaps the control's lower frame line.
void PositionBelowControl(const QWidget* control, QWidget* popup);
