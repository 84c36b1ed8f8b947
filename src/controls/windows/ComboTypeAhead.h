#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QKeyEvent;
class QLineEdit;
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
// Called on each change of the typed text: completes the keys typed with the first list entry
// that begins with them and is longer (letter case ignored), selecting the added characters;
// otherwise shows the keys in the case they were typed.
void ComboAutoComplete(QComboBox* combo);
// Called on each key press (Qt key code): Delete and Backspace suppress the next
// completion; Enter selects the entry the text names (see FindEntryNamedByText); a text that
// names none stays as typed.
void ComboAutoCompleteKeyDown(QComboBox* combo, int key);
// Wires a combo box to the pair above (typing and keys) in place of Qt's own completion.
void InstallComboTypeAhead(QComboBox* combo);

// True when the text is empty or equals an entry (letter case ignored); the text then takes
// the entry's own spelling. Called when the combo box is validated.
bool ComboMatchesList(QComboBox* combo);

// The pieces the type-ahead combos share.
// The entry the combo's text names: the first equal to it (letter case ignored); -1 for none.
// A text that only begins an entry names none: a completion left in place makes the text the
// entry, and one the user deleted says that the text is not that entry.
int FindEntryNamedByText(const QComboBox* combo);
// Completes the keys typed with the first longer entry that begins with them, selecting the
// added part, unless suppress is set; a text not completed shows the keys in the case they
// were typed. suppress is clear afterwards in every case.
void CompleteComboText(QComboBox* combo, bool& suppress);
// Where a box's text stands in its list: on the entry it names (letter case ignored), else just
// before the first entry it begins (entry -1 when it begins none). The keys that step through
// the list and the list opened go on from there, not from an entry chosen earlier.
struct ListPosition
{
    int entry = -1;
    bool named = false;
};
// The entries are read through textAt, nothing for an entry without a text.
using EntryTextAt = std::function<std::optional<QString>(int entry)>;
ListPosition PositionOfText(const QString& text, int count, const EntryTextAt& textAt);
// The entry Down (step 1) or Up (step -1) shows from the position, past entries without a
// text; -1 when the list ends there.
int SteppedEntry(ListPosition from, int step, int count, const EntryTextAt& textAt);
// Down and Up (and their page keys, as the combo box takes them) choose the entry after or
// before the one the text stands on, as a click on it in the list does; true when the key was
// one of them, which the box then must not act on itself.
bool StepComboEntry(QComboBox* combo, const QKeyEvent* key);
// Opens the combo box's list, by F4, Alt+Down or its button, on the entry the text stands on.
void OpenComboListAtText(QComboBox* combo);

// Follows a text box's text in the letter case its keys typed it. A completion spells the
// typed start as its entry does; once the keys no longer continue the entry, the box shows
// them as they were typed. Text the program sets (not the user) is taken as it stands.
class TypedKeys : public QObject
{
public:
    explicit TypedKeys(QLineEdit* box);
    // The typed keys of the box: the attached follower, made on first use.
    static TypedKeys& of(QLineEdit* box);
    // The box's text as the keys typed it; it differs from the shown text in letter case only.
    QString text() const { return m_typed; }
    // The box now shows shown, a completion of the keys typed.
    void completedAs(const QString& keys, const QString& shown);
    // Shows the keys as typed in place of a text that spells them otherwise, the caret and
    // selection kept.
    void showKeys();
    // Undo right after a completion: shows the keys it completed, as typed; false when the box
    // no longer shows that completion.
    bool undoCompletion();

private:
    void follow(const QString& now);
    void noteEditStart();

    QLineEdit* m_box;
    QString m_shown;
    QString m_typed;
    QString m_completion;   // the completion the box shows, and the keys it completed
    QString m_completedKeys;
    qsizetype m_editFrom;   // where the next edit begins: the selection's start, else the caret
};

// Selects the entry (or none for -1) at once, its text as the list spells it (none: empty),
// so that whoever reads the text next reads what the box shows. Selecting only after the
// current event, as a posted message does, let the window store the text as typed while the
// box went on to show the entry.
void SelectComboEntry(QComboBox* combo, int index);
