#include "controls/windows/ComboTypeAhead.h"

#include "platform/windows/Validation.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace {
const QString kTypedKeysName = QStringLiteral("vsTypedKeys");

// The completion flag every type-ahead combo box shares.
bool completionSuppressed = false;

EntryTextAt comboEntries(const QComboBox* combo)
{
    return [combo](int entry) { return std::optional<QString>(combo->itemText(entry)); };
}

// Hands the key presses of a combo box to ComboAutoCompleteKeyDown before the box acts on them;
// the keys that step through the list go on from the entry the text stands on, Undo takes a
// completion back, and Escape gives back the text the box held when the user entered it.
class TypeAheadKeys : public QObject
{
public:
    explicit TypeAheadKeys(QComboBox* combo) : QObject(combo), m_combo(combo) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_entry.gainedBy(event))
            m_textAtEntry = m_combo->currentText();
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Escape that gives a text back is spent on it; the next one reaches the window.
        if (key->key() == Qt::Key_Escape && !m_combo->lineEdit()->isReadOnly() && m_combo->currentText() != m_textAtEntry) {
            m_combo->setEditText(m_textAtEntry);
            NoteEdited(m_combo);
            return true;
        }
        if (key->matches(QKeySequence::Undo) && TypedKeys::of(m_combo->lineEdit()).undoCompletion())
            return true;
        if (StepComboEntry(m_combo, key))
            return true;
        ComboAutoCompleteKeyDown(m_combo, key->key());
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox* m_combo;
    FocusEntry m_entry;
    QString m_textAtEntry;
};

// Makes the entry the box's text stands on the current one of its list as the list opens, in
// place of the entry chosen last.
class ListOpenedAtText : public QObject
{
public:
    explicit ListOpenedAtText(QComboBox* combo) : QObject(combo), m_combo(combo) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            const ListPosition at = PositionOfText(m_combo->currentText(), m_combo->count(), comboEntries(m_combo));
            QAbstractItemView* list = m_combo->view();
            const QModelIndex entry = m_combo->model()->index(at.entry, m_combo->modelColumn(), m_combo->rootModelIndex());
            list->selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
            list->scrollTo(entry);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox* m_combo;
};

class SelectAllOnEntry : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && IsControlFocusChange(static_cast<QFocusEvent*>(event)))
            SelectAllText(static_cast<QWidget*>(watched));
        return false;
    }
};
} // namespace

void SelectAllText(QWidget* control)
{
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->selectAll();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(control))
        text->selectAll();
}

void SelectAllTextOnEntry(QWidget* input)
{
    input->installEventFilter(new SelectAllOnEntry(input));
}

void CompleteComboText(QComboBox* combo, bool& suppress)
{
    TypedKeys& typed = TypedKeys::of(combo->lineEdit());
    const QString keys = typed.text();
    // An empty text begins every entry, yet clearing the box must leave it empty.
    const int found = suppress || keys.isEmpty() ? -1 : combo->findText(keys, Qt::MatchStartsWith);
    const QString entry = found >= 0 ? combo->itemText(found) : QString();
    if (entry.size() > keys.size()) {
        suppress = true;
        combo->setEditText(entry);
        combo->lineEdit()->setSelection(int(keys.size()), int(entry.size() - keys.size()));
        typed.completedAs(keys, entry);
    } else {
        typed.showKeys();
    }
    suppress = false;
}

ListPosition PositionOfText(const QString& text, int count, const EntryTextAt& textAt)
{
    ListPosition begun;
    for (int entry = 0; entry < count; ++entry) {
        const std::optional<QString> entryText = textAt(entry);
        if (!entryText)
            continue;
        if (entryText->compare(text, Qt::CaseInsensitive) == 0)
            return {entry, true};
        if (begun.entry < 0 && entryText->startsWith(text, Qt::CaseInsensitive))
            begun.entry = entry;
    }
    return begun;
}

int SteppedEntry(ListPosition from, int step, int count, const EntryTextAt& textAt)
{
    int entry = -1;
    if (from.named)
        entry = from.entry + step;
    else if (from.entry >= 0)
        entry = step > 0 ? from.entry : from.entry - 1;   // before an entry, Down shows that entry
    else if (step > 0)
        entry = 0;   // before none, Down shows the first
    while (entry >= 0 && entry < count && !textAt(entry))
        entry += step;
    return entry >= 0 && entry < count ? entry : -1;
}

bool StepComboEntry(QComboBox* combo, const QKeyEvent* key)
{
    if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return false;
    int step = 0;
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        step = 1;
        break;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        step = -1;
        break;
    default:
        return false;
    }
    if (combo->lineEdit() && combo->lineEdit()->isReadOnly())
        return true;
    const EntryTextAt entries = comboEntries(combo);
    const ListPosition at = PositionOfText(combo->currentText(), combo->count(), entries);
    const int entry = SteppedEntry(at, step, combo->count(), entries);
    if (entry < 0)
        return true;
    SelectComboEntry(combo, entry);
    // Typing goes over the entry chosen, as over a text the box is entered with.
    if (combo->lineEdit())
        combo->lineEdit()->selectAll();
    emit combo->activated(entry);
    return true;
}

void OpenComboListAtText(QComboBox* combo)
{
    combo->view()->parentWidget()->installEventFilter(new ListOpenedAtText(combo));
}

int FindEntryNamedByText(const QComboBox* combo)
{
    return combo->findText(combo->currentText(), Qt::MatchFixedString);
}

TypedKeys::TypedKeys(QLineEdit* box)
    : QObject(box), m_box(box), m_shown(box->text()), m_typed(m_shown), m_editFrom(box->cursorPosition())
{
    setObjectName(kTypedKeysName);
    // An edit is followed before the box's other handlers of it run, which may complete it.
    connect(box, &QLineEdit::textEdited, this, &TypedKeys::follow);
    connect(box, &QLineEdit::textChanged, this, &TypedKeys::follow);
    // The box reports its caret and selection after it reported the edit they came from, so
    // an edit finds them as the key found them.
    connect(box, &QLineEdit::selectionChanged, this, &TypedKeys::noteEditStart);
    connect(box, &QLineEdit::cursorPositionChanged, this, &TypedKeys::noteEditStart);
}

TypedKeys& TypedKeys::of(QLineEdit* box)
{
    if (auto* typed = dynamic_cast<TypedKeys*>(box->findChild<QObject*>(kTypedKeysName, Qt::FindDirectChildrenOnly)))
        return *typed;
    return *new TypedKeys(box);
}

// A change the user made keeps the typed case of the characters it left in place; one the
// program made is taken as it stands.
void TypedKeys::follow(const QString& now)
{
    if (now != m_box->text())
        return;   // reported after a handler of the edit changed the text again
    m_completion.clear();
    if (!m_box->isModified()) {
        m_shown = m_typed = now;
        return;
    }
    // Characters the edit put in place of the same ones in another case, such as a key typed
    // over the whole text, begin at the caret or the selection the key found.
    const qsizetype shortest = std::min({m_shown.size(), now.size(), m_editFrom});
    qsizetype head = 0;
    while (head < shortest && m_shown.at(head) == now.at(head))
        ++head;
    const qsizetype unchangedAtEnd = std::min(m_shown.size(), now.size()) - head;
    qsizetype tail = 0;
    while (tail < unchangedAtEnd && m_shown.at(m_shown.size() - 1 - tail) == now.at(now.size() - 1 - tail))
        ++tail;
    m_typed = m_typed.left(head) + now.mid(head, now.size() - head - tail) + m_typed.right(tail);
    m_shown = now;
}

void TypedKeys::noteEditStart()
{
    m_editFrom = m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
}

void TypedKeys::completedAs(const QString& keys, const QString& shown)
{
    m_shown = shown;
    m_typed = keys + shown.mid(keys.size());
    m_completion = shown;
    m_completedKeys = keys;
}

bool TypedKeys::undoCompletion()
{
    if (m_completion.isEmpty() || m_box->text() != m_completion || m_box->isReadOnly())
        return false;
    m_box->setText(m_completedKeys);
    NoteEdited(m_box);
    return true;
}

void TypedKeys::showKeys()
{
    if (m_box->text() == m_typed)
        return;
    const int cursor = m_box->cursorPosition();
    const int selectionStart = m_box->selectionStart();
    const int selectionEnd = selectionStart + int(m_box->selectedText().size());
    const QString keys = m_typed;
    m_box->setText(keys);
    if (selectionStart < 0)
        m_box->setCursorPosition(cursor);
    else if (cursor == selectionStart)
        m_box->setSelection(selectionEnd, selectionStart - selectionEnd);
    else
        m_box->setSelection(selectionStart, selectionEnd - selectionStart);
}

void SelectComboEntry(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    // The entry already selected keeps the text typed over it unless it is given again.
    combo->setEditText(index >= 0 ? combo->itemText(index) : QString());
}

void ComboAutoComplete(QComboBox* combo)
{
    CompleteComboText(combo, completionSuppressed);
}

void ComboAutoCompleteKeyDown(QComboBox* combo, int key)
{
    switch (key) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        completionSuppressed = true;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const QString typed = combo->currentText();
        const int found = FindEntryNamedByText(combo);
        SelectComboEntry(combo, found);
        if (found < 0)
            combo->setEditText(typed);   // as typed, for validation to refuse
        break;
    }
    default:
        break;
    }
}

void InstallComboTypeAhead(QComboBox* combo)
{
    combo->setEditable(true);
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    TypedKeys::of(combo->lineEdit());
    QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo] { ComboAutoComplete(combo); });
    combo->installEventFilter(new TypeAheadKeys(combo));
    OpenComboListAtText(combo);
}

bool ComboMatchesList(QComboBox* combo)
{
    const QString text = combo->currentText();
    if (text.isEmpty())
        return true;
    const int found = combo->findText(text, Qt::MatchFixedString);
    if (found < 0)
        return false;
    combo->setEditText(combo->itemText(found));
    return true;
}
