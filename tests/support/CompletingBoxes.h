#pragma once

#include "controls/windows/ListView.h"
#include "controls/windows/altCombo.h"
#include "controls/windows/ctlAutoFill.h"
#include "controls/windows/dlgPickList.h"
#include "core/ValueText.h"
#include "support/WindowInput.h"

#include <QAbstractItemView>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

// A completing box of a window (a lookup combo, an auto-fill combo or a type-ahead combo box),
// an entry of its list, a start of an entry that the box completes to a longer one, and the
// form the window gives what is typed on leaving, where it has one.
struct CompletingInput
{
    const char* name;
    const char* entry;
    const char* start;
    QString (*form)(const QString& typed) = nullptr;
};

namespace completing_boxes {

inline QString otherCase(const QString& text)
{
    QString swapped = text;
    for (QChar& c : swapped)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    return swapped;
}

// The entries of a box's list in their order: the texts of a lookup combo's rows, the items of
// an auto-fill or type-ahead combo.
inline QStringList listEntries(const QWidget* box)
{
    QStringList entries;
    if (auto* lookup = qobject_cast<const altCombo*>(box)) {
        for (int row = 0; row < lookup->DataArray().rowCount(); ++row)
            entries << CellText(lookup->ListData(lookup->TextColumn(), row));
    } else if (auto* combo = qobject_cast<const QComboBox*>(box) ? qobject_cast<const QComboBox*>(box)
                                                                  : box->findChild<const QComboBox*>()) {
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
    }
    return entries;
}

// Presses a key where the focus is, as a user does, and handles the events it leaves.
inline void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        ADD_FAILURE() << "no control holds the focus for " << QTest::toString(QKeySequence(key | modifiers));
        return;
    }
    QTest::keyClick(focus, key, modifiers);
    QCoreApplication::processEvents();
}

// Presses a key as the user does while a drop-down list is open: the window system hands it to
// the open list's window, which holds the keyboard, and that window to the control it gives the
// keys to.
inline void pressKeyOverList(Qt::Key key)
{
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup) {
        ADD_FAILURE() << "no list is open for " << QTest::toString(QKeySequence(key));
        return;
    }
    QTest::keyClick(popup->windowHandle(), key);
    QCoreApplication::processEvents();
}

// The entry a list opened on and the one picked from it.
struct OpenedAndPicked
{
    QString openedOn;
    QString picked;
};

// A key that opens a box's list.
struct ListOpener
{
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

inline constexpr ListOpener kListOpeners[] = {{"F4", Qt::Key_F4, Qt::NoModifier},
                                              {"Alt+Down", Qt::Key_Down, Qt::AltModifier}};

// Opens the box's list by the opener's key, goes Down in it and picks the entry there by Enter,
// each key pressed at once as the user does, not in the list by a click first (a lookup combo's
// pick list is a window that the box's window opens and waits on).
inline OpenedAndPicked openDownAndPick(QWidget* box, const ListOpener& opener = kListOpeners[0])
{
    OpenedAndPicked result;
    if (auto* lookup = qobject_cast<altCombo*>(box)) {
        const auto rowText = [lookup](const QTreeWidgetItem* item) {
            const Value row = item ? static_cast<const ListViewItem*>(item)->Tag() : Value();
            return row.isEmpty() ? QString() : CellText(lookup->ListData(lookup->TextColumn(), int(row.longValue())));
        };
        QTimer::singleShot(0, lookup, [&result, rowText] {
            auto* popup = qobject_cast<dlgPickList*>(QApplication::activePopupWidget());
            if (!popup)
                return;
            auto* list = popup->findChild<ListView*>(QStringLiteral("lvwList"));
            result.openedOn = rowText(list->currentItem());
            pressKeyOverList(Qt::Key_Down);
            result.picked = rowText(list->currentItem());
            pressKeyOverList(Qt::Key_Return);
            if (popup->isVisible()) {
                ADD_FAILURE() << "Enter picked nothing from the list";
                popup->hide();
            }
        });
        pressKey(opener.key, opener.modifiers);
        // The offscreen platform gives the window its activation back only when asked.
        lookup->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(lookup->window()));
        return result;
    }
    auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
    if (!combo)
        return result;
    pressKey(opener.key, opener.modifiers);
    QAbstractItemView* list = combo->view();
    if (!list->isVisible())
        return result;
    result.openedOn = list->currentIndex().data().toString();
    pressKeyOverList(Qt::Key_Down);
    result.picked = list->currentIndex().data().toString();
    pressKeyOverList(Qt::Key_Return);
    QCoreApplication::processEvents();
    return result;
}

} // namespace completing_boxes

// The keys of a list, pressed after the box completed a start typed in other letter case with the
// first entry it begins: they go on from the entry the box shows, not from an entry chosen
// before. Down shows the entry after it (the entry itself at the end of the list), and after
// Delete took the completion away, the entry the keys begin; F4 and Alt+Down each open the list
// on it, and Escape
// after a pick from the list gives back the text the box held when the user entered it (another
// entry of the list, so that neither the completion nor the pick can pass for it); Undo takes
// the completion back, leaving the keys as typed. Each case is left by Tab and the entry typed
// and left again.
inline ::testing::AssertionResult CompletingBoxTakesTheListKeysFromTheEntryShown(QWidget* window,
                                                                                const CompletingInput& box)
{
    using namespace completing_boxes;
    QWidget* input = FindControl(window, box.name);
    const QString start = otherCase(QString::fromLatin1(box.start));
    const QStringList entries = listEntries(input);
    // The box completes the start with the first entry that begins with it.
    const auto begun = std::find_if(entries.begin(), entries.end(), [&start](const QString& listed) {
        return listed.startsWith(start, Qt::CaseInsensitive);
    });
    if (begun == entries.end())
        return ::testing::AssertionFailure() << '\n' << box.name << ": no entry begins with " << box.start;
    const QString entry = *begun;
    const qsizetype at = begun - entries.begin();
    const QString after = at + 1 < entries.size() ? entries.at(at + 1) : entry;
    QString held;
    for (const QString& other : entries)
        if (other != entry && (held.isEmpty() || held == after))
            held = other;

    ::testing::Message wrong;
    bool failed = false;
    const auto expect = [&](const char* road, const QString& shown, const QString& wanted) {
        if (shown == wanted)
            return;
        failed = true;
        wrong << '\n' << box.name << ": " << road << " shows \"" << shown.toStdString() << "\", not \""
              << wanted.toStdString() << '"';
    };
    const auto typeStart = [&](const QString& keys) {
        return PressKeysInInput(window, input, keys) ? ShownText(input) : QString();
    };
    const auto leaveAndTypeTheEntry = [&] {
        pressKey(Qt::Key_Tab);
        const QByteArray entryKeys = entry.toLatin1();
        TypeKeyByKeyAndLeave(window, box.name, {entryKeys.constData(), LeaveBy::Tab, entryKeys.constData()});
    };

    expect("the start typed", typeStart(start), entry);
    pressKey(Qt::Key_Down);
    expect("Down after the completion", ShownText(input), after);
    leaveAndTypeTheEntry();

    typeStart(start + u'\x7f');
    pressKey(Qt::Key_Down);
    expect("Down after Delete", ShownText(input), entry);
    leaveAndTypeTheEntry();

    for (const ListOpener& opener : kListOpeners) {
        if (held.isEmpty())
            break;
        const QByteArray heldKeys = held.toLatin1();
        TypeKeyByKeyAndLeave(window, box.name, {heldKeys.constData(), LeaveBy::Tab, heldKeys.constData()});
        const QString atEntry = ShownText(input);
        typeStart(start);
        const OpenedAndPicked list = openDownAndPick(input, opener);
        const std::string road = opener.name;
        expect((road + " after the completion").c_str(), list.openedOn, entry);
        expect(("a pick after " + road + ", Down in the list").c_str(), ShownText(input), list.picked);
        pressKey(Qt::Key_Escape);
        expect(("Escape after the pick by " + road).c_str(), ShownText(input), atEntry);
        leaveAndTypeTheEntry();
    }

    typeStart(start);
    pressKey(Qt::Key_Z, Qt::ControlModifier);
    expect("Ctrl+Z after the completion", ShownText(input), start);
    leaveAndTypeTheEntry();

    if (!failed)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong;
}

// Picks from a lookup combo's list by each key that opens it, Down and Enter, then presses Escape
// and Tab: the pick is taken at once (`held`, what the window keeps for the box, changes), and
// Escape gives back the box's text and `held` as they were, which Tab leaves in place.
inline ::testing::AssertionResult EscapeAfterEachPickGivesBack(QWidget* window, altCombo* box,
                                                               const std::function<QStringList()>& held)
{
    using namespace completing_boxes;
    const QString shown = ShownText(box);
    const QStringList before = held();
    ::testing::Message wrong;
    bool failed = false;
    const auto expect = [&](const ListOpener& opener, const char* after, bool holds) {
        if (holds)
            return;
        failed = true;
        wrong << '\n' << opener.name << ": " << after << " the box shows \"" << ShownText(box).toStdString()
              << "\" holding " << ::testing::PrintToString(held().join(u'|').toStdString());
    };
    for (const ListOpener& opener : kListOpeners) {
        if (!PressKeysInInput(window, box, QString()))
            return ::testing::AssertionFailure() << "the box takes no focus";
        const OpenedAndPicked list = openDownAndPick(box, opener);
        expect(opener, "after the pick", !list.picked.isEmpty() && ShownText(box) == list.picked && held() != before);
        pressKey(Qt::Key_Escape);
        expect(opener, "after Escape", ShownText(box) == shown && held() == before);
        pressKey(Qt::Key_Tab);
        expect(opener, "after Tab", !box->isAncestorOf(QApplication::focusWidget()) && held() == before);
    }
    if (!failed)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong;
}

// Puts a text off the list and the entry in other letter case into the box by each road a user
// has besides the keys (the box's menu's Paste, Shift+Insert, a drop), then asks the window to
// hand over what the user entered, as every Save does: each road is refused or taken, and shows
// the same text, as the keys typed are. The entry is typed and left after each, so that a refusal
// does not keep the focus from the next.
inline ::testing::AssertionResult CompletingBoxTakesEveryRoadAsTheKeys(QWidget* window, const CompletingInput& box)
{
    using completing_boxes::otherCase;
    QWidget* input = FindControl(window, box.name);
    struct Outcome
    {
        bool handedOver = false;
        QString shown;
        bool operator==(const Outcome&) const = default;
    };
    const auto enter = [&](const QString& text, EntryRoad road) {
        Outcome outcome;
        if (EnterByRoad(window, input, text, road)) {
            outcome.handedOver = ValidateTypedInWindows({window});
            outcome.shown = ShownText(input);
        }
        TypeKeyByKeyAndLeave(window, box.name, {box.entry, LeaveBy::Tab, box.entry});
        return outcome;
    };
    ::testing::Message wrong;
    bool failed = false;
    for (const QString& text : {QStringLiteral("Qq-9"), otherCase(QString::fromLatin1(box.entry))}) {
        const Outcome typed = enter(text, EntryRoad::Keys);
        for (const EntryRoad road : {EntryRoad::MenuPaste, EntryRoad::ShiftInsert, EntryRoad::Drop}) {
            const Outcome entered = enter(text, road);
            if (entered == typed)
                continue;
            failed = true;
            wrong << '\n' << box.name << ": \"" << text.toStdString() << "\" by " << road
                  << (entered.handedOver ? " is taken" : " is refused") << " showing \"" << entered.shown.toStdString()
                  << "\"; typed, it is " << (typed.handedOver ? "taken" : "refused") << " showing \""
                  << typed.shown.toStdString() << '"';
        }
    }
    if (!failed)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong;
}

// Types the inputs that could mix what the keys said with what the list holds into each box,
// key by key, and leaves it by Tab: a start then Delete, which takes the completion away; the
// entry in other letter case; the entry typed on past its end, in other letter case; a text
// that begins no entry. Each box shows the keys as typed or the entry they name, never a mix of
// the two and never another entry. After each input the entry is typed and left again, so that
// a refusal does not keep the focus from the next. The keys of the list follow, as
// CompletingBoxTakesTheListKeysFromTheEntryShown tries them, and the roads other than keys as
// CompletingBoxTakesEveryRoadAsTheKeys does. Names each box and input that failed.
inline ::testing::AssertionResult CompletingBoxesShowTheKeysOrTheirEntry(QWidget* window,
                                                                         std::initializer_list<CompletingInput> boxes)
{
    using completing_boxes::otherCase;
    ::testing::Message wrong;
    bool failed = false;
    for (const CompletingInput& box : boxes) {
        const QString entry = QString::fromLatin1(box.entry);
        const struct {
            QString keys;
            bool mayNameTheEntry;
        } inputs[] = {
            {QString::fromLatin1(box.start) + u'\x7f', false},
            {otherCase(entry), true},
            {otherCase(entry + u'z'), false},
            {QStringLiteral("Qq-9"), false},
        };
        for (const auto& input : inputs) {
            const QByteArray keys = input.keys.toLatin1();
            const KeysLeftBy typed{keys.constData(), LeaveBy::Tab, ""};
            const QString shown = TypeKeyByKeyAndLeave(window, box.name, typed);
            QString asTyped = QString(input.keys).remove(u'\x7f');
            if (box.form)
                asTyped = box.form(asTyped);
            if (shown != asTyped && !(input.mayNameTheEntry && shown == entry)) {
                failed = true;
                wrong << '\n' << box.name << ": " << typed << " shows \"" << shown.toStdString() << '"';
            }
            TypeKeyByKeyAndLeave(window, box.name, {box.entry, LeaveBy::Tab, box.entry});
        }
        if (::testing::AssertionResult keys = CompletingBoxTakesTheListKeysFromTheEntryShown(window, box); !keys) {
            failed = true;
            wrong << keys.message();
        }
        if (::testing::AssertionResult roads = CompletingBoxTakesEveryRoadAsTheKeys(window, box); !roads) {
            failed = true;
            wrong << roads.message();
        }
    }
    if (!failed)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong;
}
