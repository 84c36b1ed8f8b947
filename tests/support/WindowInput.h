#pragma once

#include "platform/ui/ScriptedUi.h"
#include "platform/windows/Validation.h"
#include "support/FindControl.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMenu>
#include <QMimeData>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <ostream>

// Types into a window's input and leaves it, as a tab would: the input takes the focus, gets
// the text and is validated. Text boxes, combo boxes and the program's combos (whose text is
// an inner combo box or an inner text box) are typed into. False when the input kept the
// focus.
inline bool TypeIntoAndLeave(QWidget* window, const char* name, const QString& text)
{
    QWidget* input = FindControl(window, name);
    input->setFocus();
    if (auto* box = qobject_cast<QLineEdit*>(input)) {
        box->setText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(input)) {
        rich->setPlainText(text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(input)) {
        memo->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(input)) {
        combo->setCurrentText(text);
    } else if (auto* inner = input->findChild<QComboBox*>()) {
        inner->setEditText(text);
        QTest::keyClick(inner, Qt::Key_End);   // a key goes down, as typing makes it
    } else {
        input->findChild<QLineEdit*>()->setText(text);
    }
    return ValidateControls(window);
}

// The text an input shows: its own, or that of the combo box or text box inside it.
inline QString ShownText(const QWidget* input)
{
    if (auto* combo = qobject_cast<const QComboBox*>(input))
        return combo->currentText();
    if (auto* line = qobject_cast<const QLineEdit*>(input))
        return line->text();
    if (auto* combo = input->findChild<QComboBox*>())
        return combo->currentText();
    auto* line = input->findChild<QLineEdit*>();
    return line ? line->text() : QString();
}

// Presses keys over the text of a window's input as a user does, at any speed: the window
// active and the input holding the focus, its text selected so that the first key takes its
// place, each key pressed and released where the focus is, and the events it leaves handled
// before the next key comes. "\b" is Backspace and "\x7f" Delete. False, and the test failed,
// when the focus left the input.
inline bool PressKeysInInput(QWidget* window, QWidget* input, const QString& keys)
{
    // A window of its own is active for the platform while the window it stands over is.
    window->activateWindow();
    if (!QTest::qWaitFor([window] { return window->isActiveWindow(); })) {
        ADD_FAILURE() << "the window did not become active";
        return false;
    }
    input->setFocus();
    // The box the keys go to, which is the input or a box inside it; nothing once the focus left.
    const auto focusInInput = [input]() -> QWidget* {
        QWidget* focus = QApplication::focusWidget();
        if (focus && (focus == input || input->isAncestorOf(focus)))
            return focus;
        ADD_FAILURE() << "the focus is not in " << input->objectName().toStdString() << " but in "
                      << (focus ? focus->objectName().toStdString() : std::string("no control"));
        return nullptr;
    };
    const auto press = [&](auto key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = focusInInput();
        if (!focus)
            return false;
        QTest::keyClick(focus, key, modifiers);
        QCoreApplication::processEvents();
        return true;
    };
    if (!press(Qt::Key_Home) || !press(Qt::Key_End, Qt::ShiftModifier))
        return false;
    for (const QChar key : keys) {
        if (!(key == u'\x7f' ? press(Qt::Key_Delete) : press(char(key.toLatin1()))))
            return false;
    }
    return focusInInput() != nullptr;
}

// The roads by which a user puts a text into a box: keys, the Paste of the box's own menu,
// Shift+Insert, and a drop of text dragged from elsewhere.
enum class EntryRoad { Keys, MenuPaste, ShiftInsert, Drop };

inline std::ostream& operator<<(std::ostream& out, EntryRoad road)
{
    const char* names[] = {"keys", "the menu's Paste", "Shift+Insert", "a drop"};
    return out << names[int(road)];
}

// Puts the text over the text of a window's input by the road, as a user does, the window
// active and the input holding the focus: the keys as PressKeysInInput types them; a paste
// over the whole text, by the Paste of the box's context menu clicked or by Shift+Insert; a
// drop on the box emptied first (a drop inserts where it falls). False, and the test failed,
// when the input took no text.
inline bool EnterByRoad(QWidget* window, QWidget* input, const QString& text, EntryRoad road)
{
    if (road == EntryRoad::Keys)
        return PressKeysInInput(window, input, text);
    window->activateWindow();
    if (!QTest::qWaitFor([window] { return window->isActiveWindow(); })) {
        ADD_FAILURE() << "the window did not become active";
        return false;
    }
    input->setFocus();
    auto* box = qobject_cast<QLineEdit*>(input) ? qobject_cast<QLineEdit*>(input) : input->findChild<QLineEdit*>();
    if (!box) {
        ADD_FAILURE() << input->objectName().toStdString() << " has no text box";
        return false;
    }
    QApplication::clipboard()->setText(text);
    switch (road) {
    case EntryRoad::Keys:
        break;
    case EntryRoad::MenuPaste: {
        box->selectAll();
        const QPoint at = box->rect().center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QCoreApplication::sendEvent(box, &menuEvent);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* paste = nullptr;
        for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
            if (action->objectName() == QLatin1String("edit-paste") || action->text().startsWith(QLatin1String("&Paste")))
                paste = action;
        }
        if (paste && paste->isEnabled())
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
        else if (menu)
            menu->close();
        if (!paste || !paste->isEnabled()) {
            ADD_FAILURE() << "no Paste in the menu of " << input->objectName().toStdString();
            return false;
        }
        break;
    }
    case EntryRoad::ShiftInsert:
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case EntryRoad::Drop: {
        box->setText(QString());
        QMimeData dragged;
        dragged.setText(text);
        const QPointF at = box->rect().center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enter);
        QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &drop);
        break;
    }
    }
    QCoreApplication::processEvents();
    return true;
}

// Types keys over the text of a window's input as PressKeysInInput does; gives the text the
// input then shows, nothing when the focus left it.
inline QString TypeKeyByKey(QWidget* window, const char* name, const QString& keys)
{
    QWidget* input = FindControl(window, name);
    return input && PressKeysInInput(window, input, keys) ? ShownText(input) : QString();
}

// How the user leaves a box once the keys are typed: Tab, a click on another control, or Enter,
// after which the focus stays in the box.
enum class LeaveBy { Tab, Click, Enter };

// Keys typed over a box, how the box is left, and the text it should then show.
struct KeysLeftBy
{
    const char* keys;
    LeaveBy leave;
    const char* shown;
};

// A case as a test's trace names it: the keys, Backspace and Delete written out, and the leaving.
inline std::ostream& operator<<(std::ostream& out, const KeysLeftBy& typed)
{
    const QString keys = QString::fromLatin1(typed.keys)
                             .replace(u'\b', QLatin1String("<Backspace>"))
                             .replace(u'\x7f', QLatin1String("<Delete>"));
    const char* leave = typed.leave == LeaveBy::Tab ? "Tab" : typed.leave == LeaveBy::Click ? "a click" : "Enter";
    return out << '"' << keys.toStdString() << "\" left by " << leave;
}

// Types a case's keys over a window's input as TypeKeyByKey does and leaves it as the case says
// (a click goes to the control named clicked), handling the events that makes; gives the text
// the input then shows.
inline QString TypeKeyByKeyAndLeave(QWidget* window, const char* name, const KeysLeftBy& typed,
                                    const char* clicked = nullptr)
{
    QWidget* input = FindControl(window, name);
    if (!input || !PressKeysInInput(window, input, QString::fromLatin1(typed.keys)))
        return {};
    switch (typed.leave) {
    case LeaveBy::Tab:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        break;
    case LeaveBy::Click:
        if (QWidget* other = FindControl(window, clicked))
            QTest::mouseClick(other, Qt::LeftButton);
        break;
    case LeaveBy::Enter:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        break;
    }
    QCoreApplication::processEvents();
    return ShownText(input);
}

// Keys typed over a box and the text the box should then show.
struct KeysAndShown
{
    const char* box;
    const char* keys;
    const char* shown;
};

// Types each case's keys over its box in turn, as TypeKeyByKey does; succeeds when every box
// showed the text its case expects, else names each box that did not.
inline ::testing::AssertionResult TypedKeyByKeyShow(QWidget* window, std::initializer_list<KeysAndShown> cases)
{
    QStringList wrong;
    for (const KeysAndShown& c : cases) {
        const QString shown = TypeKeyByKey(window, c.box, QString::fromLatin1(c.keys));
        if (shown != QLatin1String(c.shown))
            wrong << QStringLiteral("%1: \"%2\" typed shows \"%3\", not \"%4\"")
                         .arg(QLatin1String(c.box), QLatin1String(c.keys), shown, QLatin1String(c.shown));
    }
    if (wrong.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong.join(u'\n').toStdString();
}

// Turns to another window as the user does by a click on it or a window switch: that window
// becomes the active one, and the input left keeps its own window's focus. False, and the test
// failed, when the window did not become active.
inline bool TurnTo(QWidget* turnedTo)
{
    turnedTo->activateWindow();
    if (!QTest::qWaitForWindowActive(turnedTo)) {
        ADD_FAILURE() << "the window turned to did not become active";
        return false;
    }
    QCoreApplication::processEvents();
    return true;
}

// How a click on a button of a window that is not the active one reaches the program: the
// window system may deliver the window's activation before the click or after it.
enum class ClickOrder { ActivationFirst, ClickFirst };

inline std::ostream& operator<<(std::ostream& out, ClickOrder order)
{
    return out << (order == ClickOrder::ActivationFirst ? "activation first" : "click first");
}

// Clicks a button of another window as the user does, its window's activation arriving in the
// order given. Arriving late, the activation is followed by that of a window the click brought
// forward, which the window system carries out after it. False, and the test failed, when a
// window did not become active.
inline bool ClickInAnotherWindow(QWidget* button, ClickOrder order)
{
    QWidget* window = button->window();
    if (order == ClickOrder::ActivationFirst && !TurnTo(window))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    if (order == ClickOrder::ActivationFirst)
        return true;
    QCoreApplication::processEvents();
    QWidget* broughtForward = QApplication::activeWindow();
    return TurnTo(window) && (!broughtForward || broughtForward == window || TurnTo(broughtForward));
}

// Types keys over a window's input as TypeKeyByKey does, then turns to another window.
// False, and the test failed, when either step failed.
inline bool TypeKeyByKeyAndTurnTo(QWidget* window, const char* name, const QString& keys, QWidget* turnedTo)
{
    QWidget* input = FindControl(window, name);
    return input && PressKeysInInput(window, input, keys) && TurnTo(turnedTo);
}

// Closes a window as the close button of its title bar does: the platform asks the window to
// close, and the window gets a close event that the user caused. True when it closed.
inline bool CloseByTitleBar(QWidget* window)
{
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
    QCoreApplication::processEvents();
    return close.isAccepted();
}

// Keys typed into a box of a child window of a kind, as a test's trace names them.
template <typename Child>
struct KeysInChildWindow
{
    Child child;
    const char* box;
    const char* keys;
};

template <typename Child>
std::ostream& operator<<(std::ostream& out, const KeysInChildWindow<Child>& typed)
{
    return out << typed.box << " \"" << typed.keys << '"';
}

// Keys typed into a box of a child window, and what the save of the window beside it then
// stores: the column (an SQL expression over the child's table) and its text.
template <typename Child>
struct TypedInChildWindow : KeysInChildWindow<Child>
{
    const char* column;
    const char* stored;
};

// Keys typed into a box of a child window that its check refuses, and the message.
template <typename Child>
struct RefusedInChildWindow : KeysInChildWindow<Child>
{
    const char* message;
};

// Clicks the Save of the window beside a child window whose box holds a refused text, twice in
// each order of click and activation: each click shows the refusal's one message, nothing is
// saved (`saved` answers false) and the child window comes to the front with the focus in the box.
template <typename Child>
void ExpectEverySaveStopsOnce(QWidget* save, QWidget* child, const RefusedInChildWindow<Child>& refused,
                              ScriptedUi& dialogs, const std::function<bool()>& saved)
{
    for (const ClickOrder order : {ClickOrder::ClickFirst, ClickOrder::ClickFirst, ClickOrder::ActivationFirst,
                                   ClickOrder::ActivationFirst}) {
        SCOPED_TRACE(::testing::PrintToString(order));
        dialogs.clear();
        ASSERT_TRUE(ClickInAnotherWindow(save, order));
        EXPECT_FALSE(saved());
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromLatin1(refused.message)});
        ASSERT_TRUE(child->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([child] { return QApplication::activeWindow() == child; }));
        const QWidget* box = FindControl(child, refused.box);
        const QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == box || box->isAncestorOf(focus))
            << "the focus is in " << (focus ? focus->objectName().toStdString() : std::string("no control"));
    }
}
