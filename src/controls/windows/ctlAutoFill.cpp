/*
 * Wraps an editable combo box, completes what is typed into it from its own entries and tells the
 * host of choices through one signal. A key press reaches eventFilter first, where keyDown sets
 * m_suppressed to decide whether the edit that follows is completed or shown as typed; that edit
 * then arrives in onTextChange. m_selectionMade records that nothing is left to report, and both
 * validation and the loss of focus look at it before raising SelectionMade. The text taken when
 * the focus comes is the mark that isChanged and Undo work against.
 */
#include "controls/windows/ctlAutoFill.h"

#include "controls/windows/ComboTypeAhead.h"
#include "controls/windows/ControlLook.h"
#include "controls/windows/DataModeLook.h"
#include "platform/windows/PlainTextBox.h"
#include "platform/windows/Validation.h"
#include "platform/windows/WholeCharacterLimit.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

ctlAutoFill::ctlAutoFill(QWidget* parent) : QFrame(parent), m_combo(new QComboBox(this))
{
    m_combo->setObjectName(QStringLiteral("cboCombo"));
    m_combo->setEditable(true);
    // Qt's own completer is taken out so that it does not compete with CompleteComboText, and
    // NoInsert keeps Enter from adding the typed text to the list.
    m_combo->setCompleter(nullptr);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setFont(SmallBoldArial());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_combo);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusProxy(m_combo);

    TypedKeys::of(m_combo->lineEdit());
    connect(m_combo->lineEdit(), &QLineEdit::textEdited, this, &ctlAutoFill::onTextChange);
    // A click on an entry is the combo's activation; Qt also activates the entry equal to the
    // text when editing finishes, which is no click here.
    disconnect(m_combo->lineEdit(), &QLineEdit::editingFinished, m_combo, nullptr);
    // Qt emits activated for the user's choices only, not for setCurrentIndex, which is why
    // setListIndex calls onClick itself.
    connect(m_combo, &QComboBox::activated, this, &ctlAutoFill::onClick);
    m_combo->installEventFilter(this);
    OpenComboListAtText(m_combo);
    SetValidateHandler(this, [this] { return onValidate(); });
}

bool ctlAutoFill::EntryInList() const
{
    return SearchList(m_combo, m_combo->currentText(), true, -1) >= 0;
}

void ctlAutoFill::AddItem(const QString& item, int index)
{
    const bool first = m_combo->count() == 0;
    const QString text = m_combo->currentText();
    // With three entries, index 1 inserts before the second one, while -1, 3 or 7 all append at
    // position 3.
    m_newIndex = index >= 0 && index < m_combo->count() ? index : m_combo->count();
    m_combo->insertItem(m_newIndex, item);
    if (first) {   // the list's first entry is not chosen by being added
        m_combo->setCurrentIndex(-1);
        m_combo->setEditText(text);
    }
}

void ctlAutoFill::RemoveItem(int index)
{
    m_combo->removeItem(index);
    m_newIndex = -1;
}

void ctlAutoFill::Clear()
{
    m_combo->clear();
    m_combo->clearEditText();
    m_newIndex = -1;
}

QString ctlAutoFill::List(int index) const
{
    return m_combo->itemText(index);
}

int ctlAutoFill::ListCount() const
{
    return m_combo->count();
}

int ctlAutoFill::ItemData(int index) const
{
    // An entry that was given no data reads as 0.
    return m_combo->itemData(index).toInt();
}

void ctlAutoFill::setItemData(int index, int data)
{
    m_combo->setItemData(index, data);
}

int ctlAutoFill::ListIndex() const
{
    return m_combo->currentIndex();
}

void ctlAutoFill::setListIndex(int index)
{
    // A negative index passes this test and clears the selection, but is not reported as a choice.
    if (index >= m_combo->count())
        return;
    m_combo->setCurrentIndex(index);
    if (index >= 0)
        onClick();
}

QColor ctlAutoFill::BackColor() const
{
    return PaletteColor(m_combo, QPalette::Base);
}

void ctlAutoFill::setBackColor(const QColor& color)
{
    SetPaletteColor(m_combo, QPalette::Base, color);
}

int ctlAutoFill::BorderStyle() const
{
    return frameShape() == QFrame::NoFrame ? 0 : 1;
}

void ctlAutoFill::setBorderStyle(int style)
{
    setFrameStyle(style == 0 ? QFrame::NoFrame : QFrame::Box | QFrame::Plain);
    // The frame width is read after the style is set, since it depends on it: a combo 22 pixels
    // high in a frame 1 pixel wide gives a control of 24.
    setFixedHeight(m_combo->sizeHint().height() + 2 * frameWidth());
}

bool ctlAutoFill::CausesValidation() const
{
    return ::CausesValidation(this);
}

void ctlAutoFill::setCausesValidation(bool causes)
{
    SetCausesValidation(this, causes);
}

void ctlAutoFill::setLocked(bool locked)
{
    m_locked = locked;
    m_combo->lineEdit()->setReadOnly(locked);
}

QString ctlAutoFill::Text() const
{
    return m_combo->currentText();
}

void ctlAutoFill::setText(const QString& text)
{
    // The entry test comes after completion, so "Nor" completed to "North" counts as an entry.
    // SelectionMade is raised even when the text was already the same.
    setComboText(text);
    if (EntryInList()) {
        raiseSelectionMade();
        m_selectionMade = true;
    }
}

void ctlAutoFill::ShowText(const QString& text)
{
    SetInputText(m_combo, text);
    // SetInputText does not go through onTextChange, so the flag is cleared here; a text that
    // equals no entry is then still reported by validation.
    m_selectionMade = false;
    if (EntryInList()) {
        raiseSelectionMade();
        m_selectionMade = true;
    }
}

void ctlAutoFill::setMaxLength(int length)
{
    // 32767 is the length QLineEdit itself starts with; zero and negative lengths bring it back.
    WholeCharacterLimit::set(m_combo->lineEdit(), length > 0 ? length : 32767);
}

void ctlAutoFill::SetValue(const QString& value)
{
    const int found = SearchList(m_combo, value, true, -1);
    if (found >= 0)
        setComboText(m_combo->itemText(found));
}

// The text comes back as it was, never completed into a longer entry.
void ctlAutoFill::Undo()
{
    if (m_combo->currentText() != m_textAtFocus)
        SetInputText(m_combo, m_textAtFocus);
    // The text given back counts as settled, so leaving after a call from the host reports
    // nothing.
    m_selectionMade = true;
}

bool ctlAutoFill::isChanged() const
{
    return m_combo->currentText() != m_textAtFocus;
}

int ctlAutoFill::SearchList(const QWidget* list, const QString& seekText, bool matchExact, int searchFrom)
{
    QStringList entries;
    if (const auto* combo = qobject_cast<const QComboBox*>(list)) {
        for (int i = 0; i < combo->count(); ++i)
            entries.append(combo->itemText(i));
    } else if (const auto* listBox = qobject_cast<const QListWidget*>(list)) {
        for (int i = 0; i < listBox->count(); ++i)
            entries.append(listBox->item(i)->text());
    } else {
        return -2;
    }
    const qsizetype count = entries.size();
    // The search begins after searchFrom and reaches that entry last: with four entries and
    // searchFrom 2 the order is 3, 0, 1, 2. A searchFrom outside the list starts at 0, and an
    // empty list never enters the loop, so the remainder is not taken by zero.
    const qsizetype start = searchFrom >= 0 && searchFrom < count ? searchFrom + 1 : 0;
    for (qsizetype n = 0; n < count; ++n) {
        const QString& entry = entries.at((start + n) % count);
        const bool matches = matchExact ? entry.compare(seekText, Qt::CaseInsensitive) == 0
                                        : entry.startsWith(seekText, Qt::CaseInsensitive);
        if (matches)
            return int((start + n) % count);
    }
    return -1;
}

// Text set in code goes through the same change handling as typed text.
void ctlAutoFill::setComboText(const QString& text)
{
    if (m_combo->currentText() == text)
        return;
    // setEditText does not emit textEdited, so the change handling is called by hand.
    m_combo->setEditText(text);
    onTextChange();
}

void ctlAutoFill::onTextChange()
{
    if (m_suppressed) {
        // What Delete or Backspace left shows the keys as typed, never a part of an entry.
        TypedKeys::of(m_combo->lineEdit()).showKeys();
        return;
    }
    m_selectionMade = false;
    CompleteComboText(m_combo, m_suppressed);
}

void ctlAutoFill::onClick()
{
    if (m_suppressed)
        return;
    m_selectionMade = true;
    raiseSelectionMade();
}

bool ctlAutoFill::onValidate()
{
    // A choice already reported is not raised a second time, and the host gets no chance to cancel
    // it here.
    if (m_selectionMade)
        return true;
    // A stored text the user left as shown stays as it stands.
    if (isChanged())
        selectEntryNamedByText();
    bool cancel = false;
    emit SelectionMade(cancel);
    return !cancel;
}

void ctlAutoFill::keyDown(int key)
{
    switch (key) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        // Set before the line edit handles the key, so that the edit it causes is not completed:
        // Backspace on "North" would otherwise turn "Nort" straight back into "North". It holds
        // until another key clears it or the focus comes anew; Escape and Enter leave it as it is.
        m_suppressed = true;
        break;
    case Qt::Key_Escape:
        if (isChanged())
            NoteEdited(m_combo);
        Undo();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in a locked combo still reports, but may not change the text to the entry's
        // spelling.
        if (!m_locked)
            selectEntryNamedByText();
        raiseSelectionMade();
        break;
    default:
        m_suppressed = false;
        break;
    }
}

// The entry the text names becomes the selection and the text before the host is told, so
// that the host stores what the box goes on to show.
void ctlAutoFill::selectEntryNamedByText()
{
    if (const int found = FindEntryNamedByText(m_combo); found >= 0)
        SelectComboEntry(m_combo, found);
}

void ctlAutoFill::raiseSelectionMade()
{
    bool ignored = false;
    emit SelectionMade(ignored);
}

// A locked combo keeps its text and its selection: the keys and clicks that would change
// the selection are not passed on.
bool ctlAutoFill::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_combo)
        return QFrame::eventFilter(watched, event);
    if (m_locked && ChangesComboChoice(event))
        return true;
    const bool focusGained = m_focusEntry.gainedBy(event);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!focusGained)
            break;
        m_textAtFocus = m_combo->currentText();
        m_suppressed = false;
        break;
    case QEvent::FocusOut:
        // The focus has already gone, so this report goes through raiseSelectionMade, which drops
        // the host's Cancel.
        if (IsControlFocusChange(static_cast<QFocusEvent*>(event)) && !m_selectionMade && isChanged())
            raiseSelectionMade();
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Escape that gives a text back is spent on it; the next one reaches the window.
        const bool givesBack = key->key() == Qt::Key_Escape && isChanged() && !m_locked;
        keyDown(key->key());
        // Cleared after keyDown, so it also overrides what Undo set: after Escape or Enter the
        // next validation raises SelectionMade again.
        m_selectionMade = false;
        if (givesBack)
            return true;
        if (key->matches(QKeySequence::Undo) && TypedKeys::of(m_combo->lineEdit()).undoCompletion())
            return true;
        if (StepComboEntry(m_combo, key))
            return true;
        break;
    }
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

#include "moc_ctlAutoFill.cpp"
