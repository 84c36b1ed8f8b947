#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <ostream>

#include <gtest/gtest.h>

// The order of the keys Tab walks through a window, against the order its layout shows its
// controls in, each control named by its objectName.
namespace tab_order {

inline bool holdsControls(const QWidget* widget)
{
    const QMetaObject* type = widget->metaObject();
    return type == &QWidget::staticMetaObject || type == &QFrame::staticMetaObject ||
           type == &QGroupBox::staticMetaObject;
}

// The control a widget belongs to: its outermost named ancestor below the window that is no
// frame or plain container (the inner box of a combo belongs to the combo).
inline QWidget* controlOf(QWidget* widget, const QWidget* window)
{
    QWidget* control = nullptr;
    for (QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) && !holdsControls(w))
            control = w;
    }
    return control;
}

// Reading order of two widgets of one parent: the upper first, and of two side by side (their
// heights overlapping) the left one.
inline bool readsBefore(const QRect& a, const QRect& b)
{
    const bool sideBySide = a.top() < b.bottom() && b.top() < a.bottom();
    return sideBySide ? a.left() < b.left() : a.top() < b.top();
}

// The chain from the window down to the widget, outermost first.
inline QList<const QWidget*> chainBelow(const QWidget* widget, const QWidget* window)
{
    QList<const QWidget*> chain;
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget())
        chain.prepend(w);
    return chain;
}

// The layout's order: a frame's controls together where the frame stands, the controls of one
// parent in reading order.
inline bool laidOutBefore(const QWidget* a, const QWidget* b, const QWidget* window)
{
    const QList<const QWidget*> chainA = chainBelow(a, window);
    const QList<const QWidget*> chainB = chainBelow(b, window);
    for (qsizetype i = 0; i < std::min(chainA.size(), chainB.size()); ++i) {
        if (chainA.at(i) != chainB.at(i))
            return readsBefore(chainA.at(i)->geometry(), chainB.at(i)->geometry());
    }
    return chainA.size() < chainB.size();
}

// A box that types Tab as text: Tab goes no further than it.
inline bool takesTab(const QWidget* control)
{
    if (auto* rich = qobject_cast<const QTextEdit*>(control))
        return !rich->tabChangesFocus() && !rich->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return !plain->tabChangesFocus() && !plain->isReadOnly();
    return false;
}

} // namespace tab_order

// The controls of a window that Tab may stop at, shown and enabled, in the order its layout
// shows them. Of option buttons that exclude each other only the chosen one takes Tab.
inline QStringList LaidOutTabStops(QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->isWindow() || widget->window() != window || !(widget->focusPolicy() & Qt::TabFocus) ||
            !widget->isVisibleTo(window) || !widget->isEnabled())
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget);
            button && button->autoExclusive() && button->isCheckable() && !button->isChecked())
            continue;
        QWidget* control = tab_order::controlOf(widget, window);
        if (control && !controls.contains(control))
            controls << control;
    }
    std::stable_sort(controls.begin(), controls.end(), [window](const QWidget* a, const QWidget* b) {
        return tab_order::laidOutBefore(a, b, window);
    });
    QStringList names;
    for (const QWidget* control : controls)
        names << control->objectName();
    return names;
}

// The controls Tab walks through from the named one, pressed where the focus is as a user
// does, until it comes back to where it began or reaches a box that types Tab as text (or stops
// after as many steps as the window has stops and a few more).
inline QStringList TabWalkFrom(QWidget* window, const char* first)
{
    window->activateWindow();
    if (!QTest::qWaitFor([window] { return window->isActiveWindow(); }))
        return {QStringLiteral("the window did not become active")};
    QWidget* start = window->findChild<QWidget*>(QString::fromLatin1(first));
    if (!start)
        return {QStringLiteral("no control %1").arg(QLatin1String(first))};
    start->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QStringList walked;
    const qsizetype limit = LaidOutTabStops(window).size() + 3;
    for (qsizetype step = 0; step < limit; ++step) {
        QWidget* focus = QApplication::focusWidget();
        QWidget* control = focus ? tab_order::controlOf(focus, window) : nullptr;
        const QString name = control ? control->objectName() : QStringLiteral("<outside the window>");
        if (step > 0 && name == QLatin1String(first))
            break;
        walked << name;
        if (!focus || tab_order::takesTab(control))
            break;
        QTest::keyClick(focus, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    return walked;
}

// The laid-out stops from the named one on, wrapping round to those before it, up to a box
// that types Tab as text.
inline QStringList LaidOutTabStopsFrom(QWidget* window, const char* first)
{
    QStringList stops = LaidOutTabStops(window);
    const qsizetype at = stops.indexOf(QString::fromLatin1(first));
    if (at > 0)
        stops = stops.mid(at) + stops.mid(0, at);
    for (qsizetype i = 0; i < stops.size(); ++i) {
        if (tab_order::takesTab(window->findChild<QWidget*>(stops.at(i))))
            return stops.first(i + 1);
    }
    return stops;
}

// Tab from the named control walks the window's controls in its layout's order, laid out as
// the walk leaves the window (leaving a box may show more of it).
inline ::testing::AssertionResult TabFollowsTheLayout(QWidget* window, const char* first)
{
    const QStringList walked = TabWalkFrom(window, first);
    const QStringList laidOut = LaidOutTabStopsFrom(window, first);
    if (laidOut.size() > 2 && walked == laidOut)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "Tab walks " << walked.join(u',').toStdString() << "\nthe layout shows "
                                         << laidOut.join(u',').toStdString();
}

// A child window of a kind, as a test's trace names it, and the control a Tab walk starts from.
template <typename Child>
struct TabStart
{
    Child child;
    const char* name;
    const char* first;
};

template <typename Child>
void PrintTo(const TabStart<Child>& start, std::ostream* out)
{
    *out << start.name;
}
