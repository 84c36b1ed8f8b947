#include "platform/windows/Validation.h"

#include <QApplication>
#include <QEvent>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

#include <utility>

namespace {
constexpr const char* kCausesValidation = "CausesValidation";
// Set on a window while keys typed into it wait for a validation that accepts them.
constexpr const char* kTypedUnvalidated = "vsTypedUnvalidated";
// Set on a window whose typed value a check refused, until keys are typed into it again: its
// user has been told, so turning away from the window does not tell again (a save that checks
// the window does, once).
constexpr const char* kRefusalTold = "vsRefusalTold";
// Set on a box whose edits are followed.
constexpr const char* kEditsFollowed = "vsEditsFollowed";
const QString kHookName = QStringLiteral("vsValidateHook");

// Holds a control's handler as a child object, so it goes away with the control.
class ValidateHook : public QObject
{
public:
    ValidateHook(QWidget* control, ValidateHandler handler) : QObject(control), handler(std::move(handler))
    {
        setObjectName(kHookName);
    }
    ValidateHandler handler;
};

ValidateHook* hookOf(const QWidget* widget)
{
    return dynamic_cast<ValidateHook*>(widget->findChild<QObject*>(kHookName, Qt::FindDirectChildrenOnly));
}

// The window a widget's edits go to: a drop-down list's choice is made for the box that opened it.
QWidget* ownerWindow(QWidget* widget)
{
    QWidget* window = widget->window();
    while (window->windowType() == Qt::Popup && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

// The user changed a value of the window: it waits for a validation, and a refusal told
// before is told again.
void markEdited(QWidget* widget)
{
    QWidget* window = ownerWindow(widget);
    window->setProperty(kTypedUnvalidated, true);
    window->setProperty(kRefusalTold, QVariant());
}

// How many validations are running: a window that a handler's message box or window
// deactivates is not validated again meanwhile.
int validationsRunning = 0;

// Runs the handlers from the control outwards, stopping at the window or at the first
// control that also holds the focus target (a move inside a control validates nothing of it).
bool runHandlers(QWidget* from, const QWidget* target)
{
    ++validationsRunning;
    const auto done = qScopeGuard([] { --validationsRunning; });
    for (QWidget* w = from; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (target && (w == target || w->isAncestorOf(target)))
            break;
        if (ValidateHook* hook = hookOf(w); hook && hook->handler && !hook->handler()) {
            from->window()->setProperty(kRefusalTold, true);
            return false;
        }
    }
    from->window()->setProperty(kTypedUnvalidated, QVariant());
    from->window()->setProperty(kRefusalTold, QVariant());
    return true;
}

// Watches every focus change of the program. The new focus widget is already known while
// the old one receives its focus-out event, so validation runs before that event, and a
// cancelled move puts the focus back before the new widget sees it. It also watches the
// windows' activation: a window that the user leaves for another window of the program
// validates its focused control then, as moving the focus inside it would, so what was typed
// reaches the record before the other window reads or saves it.
class FocusValidator : public QObject
{
public:
    // Watches from the application's start, before any window is made: a box shown, or given
    // the focus, before the first window that validates was built would otherwise go unfollowed.
    static void install() { qApp->installEventFilter(new FocusValidator(qApp)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            return swallowRefusedClick(watched);
        if (event->type() == QEvent::Polish || event->type() == QEvent::FocusIn || event->type() == QEvent::DragEnter)
            followEdits(watched);
        if (event->type() == QEvent::Drop) {
            if (QWidget* box = multiLineBoxOf(watched))
                markEdited(box);
        }
        if (event->type() == QEvent::Close && event->spontaneous()) {
            if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow())
                return !closedByUser(window, static_cast<QCloseEvent*>(event));
            return false;
        }
        if (event->type() == QEvent::ActivationChange) {
            if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow())
                activationChanged(window);
            return false;
        }
        if (event->type() != QEvent::FocusOut && event->type() != QEvent::FocusIn)
            return false;
        if (m_restoring)
            return true;   // the cancelled move: neither side sees it
        if (event->type() == QEvent::FocusIn || !watched->isWidgetType())
            return false;

        QWidget* leaving = static_cast<QWidget*>(watched);
        QWidget* target = QApplication::focusWidget();
        if (!target || target == leaving || target->window() != leaving->window() || !CausesValidation(target))
            return false;
        if (runHandlers(leaving, target))
            return false;

        // A click gives the focus before the press reaches the clicked control; the press
        // that asked for this refused move must not go on to click it.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            m_refusedTarget = target;
        QPointer<QWidget> back(leaving);
        m_restoring = true;
        if (back)
            back->setFocus(Qt::OtherFocusReason);
        m_restoring = false;
        return true;
    }

private:
    using QObject::QObject;

    // Follows the edits of a box as Qt reports the user's own: a text box's edit by any road
    // (keys, a paste by the menu or a key, a drop, an input method, Undo), an entry of a list
    // chosen. A multi-line box reports no edit of its own: a change while it holds its window's
    // focus is the user's, and so is a drop on it. Each box is followed once, from its first
    // showing (or its first focus or drag, for a box shown before validation was set up).
    static void followEdits(QObject* watched)
    {
        auto* box = qobject_cast<QWidget*>(watched);
        if (!box || box->property(kEditsFollowed).toBool())
            return;
        QObject* document = nullptr;
        if (auto* line = qobject_cast<QLineEdit*>(box))
            connect(line, &QLineEdit::textEdited, line, [line] { markEdited(line); });
        else if (auto* combo = qobject_cast<QComboBox*>(box))
            connect(combo, &QComboBox::activated, combo, [combo] { markEdited(combo); });
        else if (auto* text = qobject_cast<QTextEdit*>(box))
            document = text->document();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
            document = plain->document();
        else
            return;
        if (document) {
            connect(static_cast<QTextDocument*>(document), &QTextDocument::contentsChanged, box, [box] {
                if (box->window()->focusWidget() == box)
                    markEdited(box);
            });
        }
        box->setProperty(kEditsFollowed, true);
    }

    // The multi-line box a drop reaches, through its viewport.
    static QWidget* multiLineBoxOf(QObject* watched)
    {
        for (QObject* o : {watched, watched->parent()}) {
            if (qobject_cast<QTextEdit*>(o) || qobject_cast<QPlainTextEdit*>(o))
                return static_cast<QWidget*>(o);
        }
        return nullptr;
    }

    void activationChanged(QWidget* window)
    {
        if (window->isActiveWindow()) {
            // Back from another program: the window left for it is left for this one now.
            QPointer<QWidget> left = std::exchange(m_leftForElsewhere, nullptr);
            if (left && left != window)
                validateLeft(left);
            return;
        }
        if (!QApplication::activeWindow())
            m_leftForElsewhere = window;   // another program, whose user may come back to this window
        else
            validateLeft(window);
    }

    // Only what was typed is handed over: a window left with its focus in a box as it was
    // shown asks nothing, nor one whose typed value was refused and not typed over since (a
    // click on another window's Save may reach it before the activation does, and that save
    // has told the refusal already). A pop-up, or a dialog that the window or its handler raised
    // over it (a message box, a modal window), is no other window turned to: the window's focus
    // comes back to the control when it closes.
    static void validateLeft(QWidget* window)
    {
        const QWidget* turnedTo = QApplication::activeWindow();
        if (!window->isVisible() || !window->property(kTypedUnvalidated).toBool()
            || window->property(kRefusalTold).toBool() || validationsRunning != 0
            || QApplication::activePopupWidget()
            || (turnedTo && (turnedTo->isModal() || turnedTo->windowType() == Qt::Popup)))
            return;
        ValidateControls(window);
    }

    // A window the user closes (its title bar, the system's close key) hands over what was typed
    // in it and not yet validated, as turning to another window does; a refusal keeps it open,
    // the focus in the box that holds the value. False when the close is refused.
    static bool closedByUser(QWidget* window, QCloseEvent* event)
    {
        if (!window->property(kTypedUnvalidated).toBool() || validationsRunning != 0 || ValidateControls(window))
            return true;
        event->ignore();
        return false;
    }

    bool swallowRefusedClick(QObject* receiver)
    {
        // The press goes to the clicked widget, which may lie inside the one given the focus.
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (!widget)
            return false;   // the press on the native window, before the focus moves
        const bool refused = m_refusedTarget && (widget == m_refusedTarget || m_refusedTarget->isAncestorOf(widget));
        m_refusedTarget = nullptr;
        return refused;
    }

    bool m_restoring = false;
    QPointer<QWidget> m_refusedTarget;
    QPointer<QWidget> m_leftForElsewhere;
};

void installFocusValidator()
{
    FocusValidator::install();
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFocusValidator)

void SetValidateHandler(QWidget* control, ValidateHandler handler)
{
    delete hookOf(control);
    new ValidateHook(control, std::move(handler));
}

void SetCausesValidation(QWidget* control, bool causes)
{
    control->setProperty(kCausesValidation, causes);
}

bool CausesValidation(const QWidget* control)
{
    for (const QWidget* w = control; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QVariant mark = w->property(kCausesValidation);
        if (mark.isValid())
            return mark.toBool();
    }
    return true;
}

bool ValidateControls(QWidget* window)
{
    QWidget* focus = window ? window->window()->focusWidget() : nullptr;
    return !focus || runHandlers(focus, nullptr);
}

bool ValidateTypedInWindows(const QList<QWidget*>& windows)
{
    for (QWidget* window : windows) {
        if (!window->isVisible() || !window->property(kTypedUnvalidated).toBool() || ValidateControls(window))
            continue;
        window->raise();
        window->activateWindow();
        return false;
    }
    return true;
}

void NoteEdited(QWidget* control)
{
    markEdited(control);
}

bool IsControlFocusChange(const QFocusEvent* event)
{
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return false;
    // A drop-down list gives its own view the focus after it opened, for another reason.
    const QWidget* popup = QApplication::activePopupWidget();
    const QWidget* focus = QApplication::focusWidget();
    return !(event->type() == QEvent::FocusOut && popup && focus && (focus == popup || popup->isAncestorOf(focus)));
}

bool FocusEntry::gainedBy(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusOut:
        m_holdsFocus = !IsControlFocusChange(static_cast<const QFocusEvent*>(event));
        return false;
    case QEvent::Hide:   // a window shown again gives the focus anew
        m_holdsFocus = false;
        return false;
    case QEvent::FocusIn: {
        // A refused move that raised a message box sends the control no focus-out: the box took
        // the focus from the control moved to, and the focus went back while the window was not
        // active. The control never lost the focus, so the window's return gives it nothing.
        const bool cameBack = m_holdsFocus && !IsControlFocusChange(static_cast<const QFocusEvent*>(event));
        m_holdsFocus = true;
        return !cameBack;
    }
    default:
        return false;
    }
}
