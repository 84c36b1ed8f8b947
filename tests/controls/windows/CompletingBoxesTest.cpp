#include "ControlHost.h"

#include "controls/windows/ComboTypeAhead.h"
#include "controls/windows/altCombo.h"
#include "controls/windows/ctlAutoFill.h"

#include "controls/windows/PickerPopups.h"

#include "support/CompletingBoxes.h"

#include <QComboBox>

namespace {

const QStringList kEntries{"Ba-133m", "Ba-131", "Yellow-III", "High integrity container", "HIC"};

RowArray entryRows()
{
    RowArray rows(2, int(kEntries.size()));
    for (int r = 0; r < kEntries.size(); ++r) {
        rows(0, r) = Value(r + 1);
        rows(1, r) = Value(kEntries.at(r));
    }
    return rows;
}

// The three kinds of completing box, each filled with kEntries, in a window of its own.
struct Box
{
    const char* kind;
    std::function<QWidget*(QWidget* window)> make;
};

const Box kBoxes[] = {
    {"ctlAutoFill",
     [](QWidget* window) -> QWidget* {
         auto* box = new ctlAutoFill(window);
         for (const QString& entry : kEntries)
             box->AddItem(entry);
         return box;
     }},
    {"altCombo",
     [](QWidget* window) -> QWidget* {
         auto* box = new altCombo(altCombo::Settings{false, 0, 1}, window);
         box->setDataArray(entryRows());
         QObject::connect(box, &altCombo::DropButton, box, [box] { ShowPickListForControl(box, 2000, 0, {0}); });
         return box;
     }},
    {"type-ahead combo box",
     [](QWidget* window) -> QWidget* {
         auto* box = new QComboBox(window);
         box->addItems(kEntries);
         InstallComboTypeAhead(box);
         box->setCurrentIndex(-1);
         box->clearEditText();
         return box;
     }},
};

// Keys typed into an empty box and left by Tab, and what the box then shows: the keys as typed
// or the entry they name, never the entry's spelling mixed with the keys, never another entry.
// Keys typed before, where there are any, are typed over whole.
struct Typed
{
    const char* keys;
    const char* shown;
    const char* before = "";
};

// A new empty box of the kind, in a shown, active window of its own beside a text box.
struct BoxWindow
{
    explicit BoxWindow(const Box& kind) : box(kind.make(&window))
    {
        box->setObjectName(QStringLiteral("box"));
        auto* next = new QLineEdit(&window);
        next->setObjectName(QStringLiteral("next"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(next);
        window.show();
        shown = QTest::qWaitForWindowActive(&window);
        EXPECT_TRUE(shown) << "the window did not become active";
    }

    QWidget window;
    QWidget* box;
    bool shown = false;
};

// Types the case's keys into a new box of the kind, in a window of its own, and leaves it by Tab
// or by closing the window by its title bar; gives the text the box then shows.
QString typeAndLeave(const Box& kind, const Typed& c, bool byClosing)
{
    BoxWindow shown(kind);
    QWidget& window = shown.window;
    QWidget* box = shown.box;
    if (!shown.shown)
        return {};
    if (*c.before)
        TypeKeyByKey(&window, "box", QString::fromLatin1(c.before));
    if (!byClosing)
        return TypeKeyByKeyAndLeave(&window, "box", {c.keys, LeaveBy::Tab, c.shown});
    if (!PressKeysInInput(&window, box, QString::fromLatin1(c.keys)))
        return {};
    EXPECT_TRUE(CloseByTitleBar(&window));
    return ShownText(box);
}

} // namespace

TEST(CompletingBoxes, ShowTheKeysTypedOrTheEntryTheyName)
{
    const Typed cases[] = {
        {"ba-13\x7f", "ba-13"},               // a completion deleted is not taken on leaving
        {"ba-133\x7f", "ba-133"},             // nor one that only added a letter
        {"YELLOW-IIII", "YELLOW-IIII"},       // an entry typed on past its end
        {"Qq-9", "Qq-9"},                     // a text that begins no entry
        {"HIC", "HIC"},                       // an entry of its own past a longer one's start
        {"Hic", "HIC"},                       // an entry in other letter case, once left
        {"yELLOW-iii", "Yellow-III"},
        {"YELLOW-IIII", "YELLOW-IIII", "y"},   // over a completion of keys typed in other case
    };
    for (const Box& kind : kBoxes) {
        for (const Typed& c : cases) {
            for (const bool byClosing : {false, true}) {
                const KeysLeftBy typed{c.keys, LeaveBy::Tab, c.shown};
                SCOPED_TRACE(::testing::Message() << kind.kind << ": " << typed
                                                  << (byClosing ? ", or by closing the window" : ""));
                const QString shown = typeAndLeave(kind, c, byClosing);
                // A type-ahead box leaves the entry's spelling to its window's validation.
                const bool matchesWithoutCase = shown.compare(QLatin1String(c.shown), Qt::CaseInsensitive) == 0;
                if (QString(kind.kind) == "type-ahead combo box" && matchesWithoutCase
                    && kEntries.contains(shown, Qt::CaseInsensitive))
                    EXPECT_TRUE(shown == QLatin1String(c.shown) || shown == QString::fromLatin1(c.keys));
                else
                    EXPECT_EQ(shown, QLatin1String(c.shown));
            }
        }
    }
}

// Keys of the list pressed after keys typed into an empty box: before them, for a pick, the
// opener's key opens the list, Down moves in it and Enter picks the entry there.
struct ListKeys
{
    const char* road;
    const char* typed;
    const completing_boxes::ListOpener* pick;
    QList<QKeyCombination> keys;
    const char* shown;   // nullptr: the entry picked
};

std::ostream& operator<<(std::ostream& out, const ListKeys& c)
{
    return out << c.road << " (\"" << QString::fromLatin1(c.typed).replace(u'\x7f', QLatin1String("<Delete>")).toStdString() << "\")";
}

// The keys of the list go on from the entry the box shows, never from the list's first entry or
// from one chosen earlier; Escape after a pick gives back what the box held when the user
// entered it, here nothing; Undo takes a completion back. What they leave is what the box holds
// once left by Tab or by closing its window by the title bar.
TEST(CompletingBoxes, ListKeysGoOnFromTheEntryShown)
{
    const completing_boxes::ListOpener* const f4 = &completing_boxes::kListOpeners[0];
    const completing_boxes::ListOpener* const altDown = &completing_boxes::kListOpeners[1];
    const ListKeys cases[] = {
        {"Down after a completion", "ba-13", nullptr, {Qt::Key_Down}, "Ba-131"},
        {"Down after Delete", "ba-13\x7f", nullptr, {Qt::Key_Down}, "Ba-133m"},
        {"Down at the list's end", "HIC", nullptr, {Qt::Key_Down}, "HIC"},
        {"Down and Up", "yel", nullptr, {Qt::Key_Down, Qt::Key_Up}, "Yellow-III"},
        {"Up before the first entry", "ba-13\x7f", nullptr, {Qt::Key_Up}, "ba-13"},
        {"Ctrl+Z after a completion", "ba-13", nullptr, {Qt::ControlModifier | Qt::Key_Z}, "ba-13"},
        {"a pick after F4", "ba-13", f4, {}, nullptr},
        {"a pick after Alt+Down", "ba-13", altDown, {}, nullptr},
        {"Escape after a pick by F4", "ba-13", f4, {Qt::Key_Escape}, ""},
        {"Escape after a pick by Alt+Down", "ba-13", altDown, {Qt::Key_Escape}, ""},
    };
    for (const Box& kind : kBoxes) {
        for (const ListKeys& c : cases) {
            for (const bool byClosing : {false, true}) {
                SCOPED_TRACE(::testing::Message() << kind.kind << ": " << c << (byClosing ? ", closed by the title bar" : ""));
                BoxWindow shown(kind);
                if (!shown.shown)
                    return;
                ASSERT_TRUE(PressKeysInInput(&shown.window, shown.box, QString::fromLatin1(c.typed)));
                QString picked;
                if (c.pick) {
                    const completing_boxes::OpenedAndPicked list = completing_boxes::openDownAndPick(shown.box, *c.pick);
                    EXPECT_EQ(list.openedOn, "Ba-133m");
                    EXPECT_NE(list.picked, list.openedOn);
                    EXPECT_EQ(ShownText(shown.box), list.picked);
                    picked = list.picked;
                }
                for (const QKeyCombination key : c.keys)
                    completing_boxes::pressKey(key.key(), key.keyboardModifiers());
                if (byClosing)
                    EXPECT_TRUE(CloseByTitleBar(&shown.window));
                else
                    completing_boxes::pressKey(Qt::Key_Tab);
                EXPECT_EQ(ShownText(shown.box), c.shown ? QString::fromLatin1(c.shown) : picked);
            }
        }
    }
}

// A pick by the keys of a type-ahead box's list counts as typed in the box's window: closing the
// window by its title bar validates the box, so the window takes the entry picked.
TEST(CompletingBoxes, APickByTheListKeysIsHandedOverByATitleBarClose)
{
    BoxWindow shown(kBoxes[2]);
    ASSERT_TRUE(shown.shown);
    QString validated;
    SetValidateHandler(shown.box, [&validated, box = shown.box] {
        validated = ShownText(box);
        return true;
    });
    ASSERT_TRUE(PressKeysInInput(&shown.window, shown.box, QString()));
    EXPECT_EQ(completing_boxes::openDownAndPick(shown.box).picked, QStringLiteral("Ba-131"));
    EXPECT_TRUE(CloseByTitleBar(&shown.window));
    EXPECT_EQ(validated, QStringLiteral("Ba-131"));
}
