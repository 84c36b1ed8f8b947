/*
 * Walks a window's widgets and switches them between locked and editable. The walk descends into
 * plain containers, enables or disables buttons, and hands other named controls to SetInputLocked,
 * which chooses the means of locking by type and then sets the background. A plain QComboBox has
 * no read-only state of its own, so an event filter drops the events that would change its choice.
 * That filter reads a property on the combo, so switching modes later only changes the property.
 */
#include "controls/windows/DataModeLook.h"

#include "controls/windows/ControlLook.h"
#include "controls/windows/altCombo.h"
#include "controls/windows/ctlAutoFill.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

const char* const kComboLocked = "vsComboLocked";
const char* const kComboLockName = "vsComboLock";

// Swallows what would change a locked combo box's choice; installed once per combo. Found again
// by its name: a class without its own meta-object would match any child of the combo.
class ComboLock : public QObject
{
public:
    static void install(QComboBox* combo)
    {
        if (combo->findChild<QObject*>(QLatin1String(kComboLockName), Qt::FindDirectChildrenOnly))
            return;
        // The combo is the lock's parent: it deletes the lock with itself, and eventFilter finds
        // the locked state through it.
        auto* lock = new ComboLock(combo);
        lock->setObjectName(QLatin1String(kComboLockName));
        combo->installEventFilter(lock);
        if (combo->lineEdit())
            combo->lineEdit()->installEventFilter(lock);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Reads the property from the parent, not from the watched object, because the filter also
        // sits on the combo's line edit. A property not set yet reads as false, which means
        // unlocked.
        return parent()->property(kComboLocked).toBool() && ChangesComboChoice(event);
    }

private:
    using QObject::QObject;
};

QColor backgroundFor(bool locked)
{
    return locked ? QApplication::palette().color(QPalette::Button) : QColor(Qt::white);
}

bool matchesRules(const QString& name, const DataModeRules& rules)
{
    // Whole names must match exactly, case included; only the prefixes below ignore case.
    if (rules.leftAloneNames.contains(name))
        return true;
    for (const QString& prefix : rules.leftAlonePrefixes) {
        if (name.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Frames and plain containers hold controls of their own; every other named widget is one
// control, whose inner widgets belong to it.
bool holdsControls(const QWidget* widget)
{
    // Compares the exact class, not inheritance: a QLabel or a QTextEdit derives from QFrame but
    // must count as a control, not as a container to walk into.
    const QMetaObject* type = widget->metaObject();
    return type == &QWidget::staticMetaObject || type == &QFrame::staticMetaObject ||
           type == &QGroupBox::staticMetaObject;
}

void applyTo(QWidget* parent, bool editing, const DataModeRules& rules)
{
    for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = child->objectName();
        // Skips Qt's internal helper widgets, whose names begin with qt_, and child widgets that
        // are windows themselves, such as dialogs and pop-ups.
        if (name.startsWith(QLatin1String("qt_")) || child->isWindow())
            continue;
        // Leaving a container alone does not exempt what it holds: a frame that is unnamed or
        // matches the rules is still walked, and its children are judged by their own names. A
        // control that is no container is skipped together with its inner widgets.
        if (name.isEmpty() || matchesRules(name, rules)) {
            if (holdsControls(child))
                applyTo(child, editing, rules);
            continue;
        }
        if (qobject_cast<QAbstractButton*>(child))
            child->setEnabled(editing);
        else if (holdsControls(child))
            applyTo(child, editing, rules);
        else
            SetInputLocked(child, !editing);
    }
}

} // namespace

void ApplyDataMode(QWidget* window, bool editing, const DataModeRules& rules)
{
    applyTo(window, editing, rules);
}

void SetInputLocked(QWidget* input, bool locked)
{
    // These two control types take the lock and the background through their own setters, so they
    // return before the generic chain and the palette change at the end.
    if (auto* combo = qobject_cast<altCombo*>(input)) {
        combo->setLocked(locked);
        combo->setBackColor(backgroundFor(locked));
        return;
    }
    if (auto* autoFill = qobject_cast<ctlAutoFill*>(input)) {
        autoFill->setLocked(locked);
        autoFill->setBackColor(backgroundFor(locked));
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(input))
        line->setReadOnly(locked);
    else if (auto* text = qobject_cast<QTextEdit*>(input))
        text->setReadOnly(locked);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(input))
        plain->setReadOnly(locked);
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(input))
        spin->setReadOnly(locked);
    else if (auto* combo = qobject_cast<QComboBox*>(input)) {
        // Installing comes first but does nothing on later calls. The property then turns the
        // swallowing on or off, while read-only on the line edit stops typing, which the filter
        // lets through.
        ComboLock::install(combo);
        combo->setProperty(kComboLocked, locked);
        if (combo->lineEdit())
            combo->lineEdit()->setReadOnly(locked);
    }
    // Also reached by types that none of the branches match; for those the Base colour is all that
    // changes.
    SetPaletteColor(input, QPalette::Base, backgroundFor(locked));
}

bool ChangesComboChoice(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    case QEvent::KeyPress:
        switch (static_cast<const QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_F4:
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}
