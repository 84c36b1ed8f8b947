#include "controls/windows/ComboTypeAhead.h"

#include "platform/windows/Validation.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
// The completion flag every type-ahead combo box shares.
bool completionSuppressed = false;

// Hands the key presses of a combo box to ComboAutoCompleteKeyDown before the box acts on them.
class TypeAheadKeys : public QObject
{
public:
    explicit TypeAheadKeys(QComboBox* combo) : QObject(combo), m_combo(combo) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            ComboAutoCompleteKeyDown(m_combo, static_cast<QKeyEvent*>(event)->key());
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

int FindEntryBeginningWithText(const QComboBox* combo)
{
    return combo->findText(combo->currentText(), Qt::MatchStartsWith);
}

void CompleteComboText(QComboBox* combo, bool& suppress)
{
    // An empty text begins every entry, yet clearing the box must leave it empty.
    if (!suppress && !combo->currentText().isEmpty()) {
        suppress = true;
        const QString typed = combo->currentText();
        const int found = FindEntryBeginningWithText(combo);
        if (found >= 0) {
            const QString entry = combo->itemText(found);
            if (entry.size() != typed.size()) {
                combo->setEditText(entry);
                if (QLineEdit* line = combo->lineEdit())
                    line->setSelection(int(typed.size()), int(entry.size() - typed.size()));
            }
        }
    }
    suppress = false;
}

int FindEntryNamedByText(const QComboBox* combo)
{
    const int equal = combo->findText(combo->currentText(), Qt::MatchFixedString);
    return equal >= 0 ? equal : FindEntryBeginningWithText(combo);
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
    case Qt::Key_Enter:
        SelectComboEntry(combo, FindEntryNamedByText(combo));
        break;
    default:
        break;
    }
}

void InstallComboTypeAhead(QComboBox* combo)
{
    combo->setEditable(true);
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo] { ComboAutoComplete(combo); });
    combo->installEventFilter(new TypeAheadKeys(combo));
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
