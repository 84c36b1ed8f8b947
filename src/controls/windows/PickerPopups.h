#pragma once

#include <QList>

#include <functional>

class altCombo;

// The lookup combo's drop-downs, opened by the host from the combo's DropButton event. Each
// creates its pop-up, places it below the combo, waits while it is shown (the program keeps
// reacting to window events), writes the user's pick back into the combo and has the host
// window validate the control that has the focus, then destroys the pop-up. Cancel or a
// click outside the pop-up leaves the combo untouched.

// Opens the pick list of the combo's rows, heightTwips high and widthTwips wide (wider when
// its columns need more), on the row the combo shows, else the row whose column 0 equals the
// combo's Value (else row 0), without the given columns; a pick writes the row's column 0 to
// the combo's Value.
void ShowPickListForControl(altCombo* combo, int heightTwips, int widthTwips, const QList<int>& hiddenColumns);
// The same pop-up for a combo whose bound column does not tell its rows apart: the host is
// handed the number of the picked row and shows it itself, before the validation runs.
void ShowPickListForControl(altCombo* combo, int heightTwips, int widthTwips, const QList<int>& hiddenColumns,
                            const std::function<void(int row)>& showPickedRow);

// For a check of the combo that fills other inputs of the window besides it (after a pick, or
// after keys when the user turns to another window with the focus still in the combo): keeps
// their texts, so that the Escape that gives the combo's text back gives theirs back too, and
// runs undoMore (what the check stored or decided elsewhere) then. Called by the check before it
// fills; the first call since the combo got the focus holds.
void KeepInputsForEscape(altCombo* combo, const QList<QWidget*>& inputs, const std::function<void()>& undoMore);

// Moves the focus into the combo before its pop-up opens: the drop button takes no focus, yet
// a pick is validated as the control with the focus. Leaving the previous input validates it;
// false when that input refuses to let the focus go, and the pop-up should stay closed.
bool TakeFocusForPopup(altCombo* combo);

// Opens the calendar on the combo's DateValue (today when it has none); a pick writes the
// date to the combo's DateValue.
void ShowCalendarForControl(altCombo* combo);
