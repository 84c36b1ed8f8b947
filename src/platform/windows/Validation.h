#pragma once

#include <QList>

#include <functional>

class QWidget;

// Validate-on-focus-loss, as every input of the program uses it. Before the focus leaves a
// control for another control of the same window that causes validation, the validation
// handlers of the control and of the controls around it (inner first, up to the window) run;
// a handler that answers false cancels the move and the focus stays where it was (the
// control sees no focus loss). A move to a control that does not cause validation or to a
// pop-up validates nothing. A window that the user leaves for another window of the program
// with keys typed and not yet validated validates its focused control, so the other window
// reads what was typed; a message box or modal window raised over it, or a move to another
// program, does not until the user turns to another window of the program. A window the user
// closes (its title bar) with keys typed and not yet validated validates its focused control
// first, and stays open when that refuses. What counts as typed is every change the user makes
// to a box, whatever its road (keys, a paste by the menu or a key, a drop, an input method,
// Undo, a choice from a list): Qt's report of the user's edit, not a key press, which is only
// one of its causes; a drop-down list's choice counts for the window of the box that opened it.
// A refused value is told once on turning away: leaving its window again tells nothing until
// the user changes it, while every check that stops an action (a save, a close) tells it.

// Answers true to accept the value, false to keep the focus (the Cancel of the handler).
using ValidateHandler = std::function<bool()>;

// Gives a control its validation handler (one per control; a later call replaces it).
void SetValidateHandler(QWidget* control, ValidateHandler handler);

// Whether moving the focus to the control validates the control that loses it; controls
// cause validation unless marked otherwise. A control inherits the mark of the nearest
// marked control around it.
void SetCausesValidation(QWidget* control, bool causes);
bool CausesValidation(const QWidget* control);

// A change the program made to a control for the user (a key or pick that the control handles
// itself, setting its text in code) counts as the user's edit.
void NoteEdited(QWidget* control);

// Runs the validation of the control that has the focus in the window, as a window does
// when asked in code; false when a handler cancelled.
bool ValidateControls(QWidget* window);

// Validates, in each of the windows that is open, the control whose typed keys still wait for
// a validation that accepts them, as turning away from that window does. At a refusal that
// window comes to the front, the focus in the box that holds the value, and the answer is false.
bool ValidateTypedInWindows(const QList<QWidget*>& windows);

class QEvent;
class QFocusEvent;
// True for a focus event of a move between the controls of a window, false for one caused by
// a pop-up opening or closing or by another window being activated: the controls' got-focus
// and lost-focus handling reacts to the former only.
bool IsControlFocusChange(const QFocusEvent* event);

// Tells a control gaining the focus from the focus coming back to it. A control keeps its
// window's focus while a pop-up is open or another window is active, and gets it back when
// that ends; every other focus-in gives it the focus, whatever caused it: a click, a key, the
// program, or the window showing with the focus there.
class FocusEntry
{
public:
    // Follows the control's focus and hide events; true for a focus-in that gives it the focus.
    bool gainedBy(const QEvent* event);

private:
    bool m_holdsFocus = false;   // the window's focus is the control's, held while a pop-up or another window is active
};
