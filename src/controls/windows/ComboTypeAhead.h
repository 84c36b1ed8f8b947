#pragma once

class QComboBox;
class QWidget;

// Selects the whole text of a text input when it gets the focus; other controls are left alone.
void SelectAllText(QWidget* control);
// Selects the input's whole text whenever the focus moves into it from another control of its
// window (not when a pop-up or another window gives it back).
void SelectAllTextOnEntry(QWidget* input);

// Type-ahead for the editable combo boxes of the windows. One completion flag is shared by
// every combo box that uses the pair below: Delete and Backspace set it, so the change they
// cause is not completed again.
//
// Called on each change of the typed text: completes it with the first list entry that
// begins with it (letter case ignored) and selects the added characters.
void ComboAutoComplete(QComboBox* combo);
// Called on each key press (Qt key code): Delete and Backspace suppress the next
// completion; Enter selects the entry the text names (see FindEntryNamedByText), or clears
// the selection (and the text) when there is none.
void ComboAutoCompleteKeyDown(QComboBox* combo, int key);
// Wires a combo box to the pair above (typing and keys) in place of Qt's own completion.
void InstallComboTypeAhead(QComboBox* combo);

// True when the text is empty or equals an entry (letter case ignored); the text then takes
// the entry's own spelling. Called when the combo box is validated.
bool ComboMatchesList(QComboBox* combo);

// The pieces the type-ahead combos share.
// The first entry that begins with the combo's text (letter case ignored), or -1.
int FindEntryBeginningWithText(const QComboBox* combo);
// The entry the combo's text names: the first equal to it, else the first that begins with
// it (letter case ignored); -1 for none. A text typed whole names its own entry even where a
// longer one that begins with it stands earlier in the list.
int FindEntryNamedByText(const QComboBox* combo);
// Completes the text with the first entry that begins with it, selecting the added part,
// unless suppress is set; suppress is clear afterwards in every case.
void CompleteComboText(QComboBox* combo, bool& suppress);
// Selects the entry (or none for -1) at once, its text as the list spells it (none: empty),
// so that whoever reads the text next reads what the box shows. Selecting only after the
// current event, as a posted message does, let the window store the text as typed while the
// box went on to show the entry.
void SelectComboEntry(QComboBox* combo, int index);
