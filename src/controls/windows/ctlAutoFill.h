#pragma once

#include "platform/windows/Validation.h"

#include <QColor>
#include <QFrame>

class QComboBox;

// The auto-fill combo: an editable drop-down list whose typed text is completed with the
// first entry that begins with it (the completion selected, so typing on replaces it); keys
// that no longer continue an entry, or a completion deleted, show the keys as typed; Undo
// right after a completion takes it back. Down, Up and the list opened go on from the entry
// the text stands on. Escape puts back the text the control had when it got the focus (a
// list opened meanwhile does not take it), also after an entry was picked from the list, so
// that no completion the user left unconfirmed stays; an Escape that gives nothing back
// reaches the window. The host learns of a
// choice through one event, SelectionMade: an entry clicked or stepped to, Enter, the text set to an
// entry in code, or the focus leaving after a change. Enter, and leaving after a change,
// first make the entry equal to the text (letter case ignored) the selection and the text,
// so the host reads what the box shows. Text not in the list is accepted as typed.
class ctlAutoFill : public QFrame
{
    Q_OBJECT
public:
    explicit ctlAutoFill(QWidget* parent = nullptr);

    // True when the text equals an entry (letter case ignored).
    bool EntryInList() const;
    // Adds an entry at the end, or at index when one is given.
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    QString List(int index) const;
    int ListCount() const;
    // Index of the entry added last; -1 after a removal or Clear.
    int NewIndex() const { return m_newIndex; }
    int ItemData(int index) const;
    void setItemData(int index, int data);
    // Index of the selected entry, -1 when none.
    int ListIndex() const;
    // Selects the entry (reported like a click); an index of ListCount or more is ignored.
    void setListIndex(int index);

    QColor BackColor() const;
    void setBackColor(const QColor& color);
    // 0 no border, 1 a single line.
    int BorderStyle() const;
    void setBorderStyle(int style);
    bool CausesValidation() const;
    void setCausesValidation(bool causes);
    bool Locked() const { return m_locked; }
    void setLocked(bool locked);

    QString Text() const;
    // Sets the text (completed like typing); raises SelectionMade when it then equals an entry.
    void setText(const QString& text);
    // Shows a stored value as it stands, never completed into a longer entry; raises
    // SelectionMade like setText when it equals an entry.
    void ShowText(const QString& text);
    // The longest text the box takes; 0 for no limit.
    void setMaxLength(int length);
    // Shows the entry equal to value (letter case ignored) as the list spells it; nothing
    // when no entry matches. Raises no SelectionMade.
    void SetValue(const QString& value);
    // The text the control had when it last got the focus, and putting it back as it was.
    QString OldValue() const { return m_textAtFocus; }
    void Undo();
    // True when the text differs from the text at focus (letter case counts).
    bool isChanged() const;

    // Searches a list box (QListWidget) or combo box for the first entry equal to seekText
    // (matchExact) or beginning with it, letter case ignored, starting after entry searchFrom
    // (-1: from the top) and going round; the index found, -1 for none, -2 for another kind
    // of control.
    static int SearchList(const QWidget* list, const QString& seekText, bool matchExact, int searchFrom);

signals:
    // Cancel is honoured only when the event comes from validation: it keeps the focus here.
    void SelectionMade(bool& Cancel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setComboText(const QString& text);
    void onTextChange();
    void onClick();
    bool onValidate();
    void keyDown(int key);
    void selectEntryNamedByText();
    void raiseSelectionMade();

    QComboBox* m_combo;
    FocusEntry m_focusEntry;
    QString m_textAtFocus;
    int m_newIndex = -1;
    bool m_selectionMade = false;
    bool m_suppressed = false;
    bool m_locked = false;
};
