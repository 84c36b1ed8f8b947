#include "ControlHost.h"

#include "controls/windows/ctlAutoFill.h"

#include <QComboBox>
#include <QHideEvent>
#include <QLineEdit>
#include <QListWidget>

namespace {

// An auto-fill combo holding nuclide names, with a log of SelectionMade and a host answer
// for its Cancel.
class AutoFillHost : public ControlHost<ctlAutoFill>
{
public:
    explicit AutoFillHost(const QStringList& entries = {"Co-60", "Co-58", "Cs-137"})
    {
        for (const QString& entry : entries)
            control->AddItem(entry);
        QObject::connect(control, &ctlAutoFill::SelectionMade, &window, [this](bool& cancel) {
            events.append(QStringLiteral("SelectionMade(%1)").arg(combo()->currentIndex()));
            cancel = cancelSelection;
        });
        next->setFocus();
        control->setFocus();
        events.clear();
    }
    QComboBox* combo() const { return control->findChild<QComboBox*>(QStringLiteral("cboCombo")); }
    QString selected() const { return combo()->lineEdit()->selectedText(); }
    void type(const char* keys) { QTest::keyClicks(combo(), QString::fromUtf8(keys)); }
    void key(Qt::Key key) { QTest::keyClick(combo(), key); }

    bool cancelSelection = false;
};

} // namespace

TEST(ctlAutoFill, TypingCompletesWithTheFirstEntryBeginningWithTheText)
{
    AutoFillHost host;
    host.type("c");
    EXPECT_EQ(host.control->Text(), QStringLiteral("Co-60"));
    EXPECT_EQ(host.selected(), QStringLiteral("o-60"));
    host.type("o-5");
    EXPECT_EQ(host.control->Text(), QStringLiteral("Co-58"));
    EXPECT_EQ(host.selected(), QStringLiteral("8"));
    EXPECT_TRUE(host.events.isEmpty());
}

TEST(ctlAutoFill, AfterBackspaceNothingIsCompletedUntilAnotherKeyGoesDown)
{
    AutoFillHost host;
    host.type("cs");
    EXPECT_EQ(host.control->Text(), QStringLiteral("Cs-137"));
    host.key(Qt::Key_Backspace);   // takes the selected completion away
    host.key(Qt::Key_Backspace);
    EXPECT_EQ(host.control->Text(), QStringLiteral("c"));   // the key as typed
    // Enter does not lift the suppression either.
    host.key(Qt::Key_Return);
    QCoreApplication::processEvents();
    host.combo()->setEditText(QStringLiteral("C"));
    // The next ordinary key lifts it, and its own change is completed.
    host.type("o");
    EXPECT_EQ(host.control->Text(), QStringLiteral("Co-60"));
    EXPECT_EQ(host.selected(), QStringLiteral("-60"));
}

TEST(ctlAutoFill, EscapePutsBackTheTextAtFocusAndLeavingThenValidatesOnly)
{
    AutoFillHost host;
    host.control->SetValue(QStringLiteral("co-60"));
    host.next->setFocus();
    host.control->setFocus();
    host.events.clear();
    EXPECT_EQ(host.control->OldValue(), QStringLiteral("Co-60"));
    host.combo()->lineEdit()->selectAll();
    host.type("x");
    EXPECT_EQ(host.control->Text(), QStringLiteral("x"));
    EXPECT_TRUE(host.control->isChanged());
    host.key(Qt::Key_Escape);
    EXPECT_EQ(host.control->Text(), QStringLiteral("Co-60"));
    EXPECT_FALSE(host.control->isChanged());
    EXPECT_TRUE(host.events.isEmpty());

    host.next->setFocus();
    EXPECT_EQ(host.events, QStringList{"SelectionMade(0)"});
}

// A window that opens with the focus in the box: Escape at once keeps the text shown.
TEST(ctlAutoFill, EscapeRightAfterTheWindowOpensKeepsTheText)
{
    QWidget window;
    auto* control = new ctlAutoFill(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(control);
    for (const char* entry : {"Co-60", "Co-58"})
        control->AddItem(QString::fromLatin1(entry));
    control->SetValue(QStringLiteral("Co-58"));
    control->setFocus();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(control->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(control->Text(), QStringLiteral("Co-58"));
    EXPECT_FALSE(control->isChanged());
}

// The text at focus is taken whenever the box gains the focus, and kept while the focus only
// steps away to a pop-up or another window and comes back, also when the box saw no focus-out:
// a move refused in a message box gives the focus back while the window is not active.
TEST(ctlAutoFill, TheTextAtFocusIsTakenOnEveryGainOfTheFocus)
{
    struct Case {
        const char* name;
        QList<std::pair<QEvent::Type, Qt::FocusReason>> events;   // after typing "Cs-137"
        const char* textAtFocus;
    };
    const Case cases[] = {
        {"tab in", {{QEvent::FocusOut, Qt::TabFocusReason}, {QEvent::FocusIn, Qt::TabFocusReason}}, "Cs-137"},
        {"back after a move refused in a message box", {{QEvent::FocusIn, Qt::ActiveWindowFocusReason}}, "Co-60"},
        {"back from a pop-up", {{QEvent::FocusOut, Qt::PopupFocusReason}, {QEvent::FocusIn, Qt::PopupFocusReason}}, "Co-60"},
        {"back from another window",
         {{QEvent::FocusOut, Qt::ActiveWindowFocusReason}, {QEvent::FocusIn, Qt::ActiveWindowFocusReason}}, "Co-60"},
        {"window shown again",
         {{QEvent::FocusOut, Qt::ActiveWindowFocusReason}, {QEvent::Hide, Qt::OtherFocusReason},
          {QEvent::FocusIn, Qt::ActiveWindowFocusReason}}, "Cs-137"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoFillHost host;
        host.control->SetValue(QStringLiteral("Co-60"));
        host.next->setFocus();
        host.control->setFocus();
        host.control->SetValue(QStringLiteral("Cs-137"));
        for (const auto& [type, reason] : c.events) {
            if (type == QEvent::Hide) {
                QHideEvent hide;
                QCoreApplication::sendEvent(host.combo(), &hide);
            } else {
                QFocusEvent focus(type, reason);
                QCoreApplication::sendEvent(host.combo(), &focus);
            }
        }
        EXPECT_EQ(host.control->OldValue(), QString::fromLatin1(c.textAtFocus));
        host.key(Qt::Key_Escape);
        EXPECT_EQ(host.control->Text(), QString::fromLatin1(c.textAtFocus));
    }
}

// Leaving after a change selects the entry the text names before the host is told, so the host
// reads what the box shows: the entry equal to the text; a completion the user deleted is not
// taken, the keys staying as typed.
TEST(ctlAutoFill, LeavingAfterTypingSelectsTheEntryThenRaisesSelectionMadeFromValidationAndFocusLoss)
{
    const struct {
        QStringList entries;
        const char* keys;
        bool deleteCompletion;
        const char* shown;
        int index;
    } cases[] = {
        {{"Co-60", "Co-58", "Cs-137"}, "co-58", false, "Co-58", 1},
        {{"LSA-I", "LSA-II"}, "lsa-ii", false, "LSA-II", 1},   // its own spelling, not the keys'
        {{"LSA-I", "LSA-II"}, "lsa-", true, "lsa-", -1},      // the completion deleted
        {{"Co-60m", "Co-60"}, "co-60", true, "Co-60", 1},      // equal, though a longer entry stands first
        {{"Co-60", "Co-58"}, "sr", false, "sr", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        AutoFillHost host(c.entries);
        QStringList shownToHost;
        QObject::connect(host.control, &ctlAutoFill::SelectionMade, &host.window,
                         [&](bool&) { shownToHost << host.control->Text(); });
        host.type(c.keys);
        if (c.deleteCompletion)
            host.key(Qt::Key_Delete);
        host.next->setFocus();
        const QString index = QString::number(c.index);
        EXPECT_EQ(host.events, (QStringList{"SelectionMade(" + index + ")", "SelectionMade(" + index + ")"}));
        EXPECT_EQ(shownToHost, (QStringList{c.shown, c.shown}));
        QCoreApplication::processEvents();
        EXPECT_EQ(host.control->Text(), QString::fromLatin1(c.shown));
    }
}

// A stored text the user passes through is neither completed nor replaced by the entry it begins.
TEST(ctlAutoFill, LeavingAnUntouchedStoredTextKeepsIt)
{
    AutoFillHost host;
    host.next->setFocus();
    host.control->ShowText(QStringLiteral("Co-6"));
    host.control->setFocus();
    host.events.clear();
    QTest::keyClick(host.combo(), Qt::Key_Tab);
    EXPECT_EQ(host.events, QStringList{"SelectionMade(-1)"});
    EXPECT_EQ(host.control->Text(), QStringLiteral("Co-6"));
}

TEST(ctlAutoFill, CancelFromTheHostKeepsTheFocusWithoutAFocusLoss)
{
    AutoFillHost host;
    host.cancelSelection = true;
    host.type("xyz");
    host.next->setFocus();
    EXPECT_EQ(host.events, QStringList{"SelectionMade(-1)"});
    EXPECT_TRUE(host.combo()->hasFocus());

    // Cancel means nothing outside validation: a move to a control that does not validate.
    host.events.clear();
    host.next->setProperty("CausesValidation", false);
    host.next->setFocus();
    EXPECT_EQ(host.events, QStringList{"SelectionMade(-1)"});
    EXPECT_TRUE(host.next->hasFocus());
}

TEST(ctlAutoFill, EnterSelectsTheEntryBeforeRaisingSelectionMade)
{
    AutoFillHost host;
    host.type("co-60");   // the keys, as typed, name an entry of their length
    EXPECT_EQ(host.control->Text(), QStringLiteral("co-60"));
    host.key(Qt::Key_Return);
    EXPECT_EQ(host.events, QStringList{"SelectionMade(0)"});
    EXPECT_EQ(host.control->Text(), QStringLiteral("Co-60"));
    // Enter does not count as a selection made: leaving still validates and reports the change.
    host.next->setFocus();
    EXPECT_EQ(host.events, (QStringList{"SelectionMade(0)", "SelectionMade(0)", "SelectionMade(0)"}));

    // A completion taken away names no entry: Enter leaves the keys as typed.
    AutoFillHost deleted;
    deleted.type("co");
    deleted.key(Qt::Key_Backspace);
    deleted.key(Qt::Key_Return);
    EXPECT_EQ(deleted.events, QStringList{"SelectionMade(-1)"});
    EXPECT_EQ(deleted.control->Text(), QStringLiteral("co"));
}

TEST(ctlAutoFill, ListClicksAreReportedUnlessBackspaceCameJustBefore)
{
    AutoFillHost host;
    emit host.combo()->activated(2);
    EXPECT_EQ(host.events, QStringList{"SelectionMade(-1)"});

    host.events.clear();
    host.type("x");
    host.key(Qt::Key_Backspace);
    host.combo()->setCurrentIndex(1);
    emit host.combo()->activated(1);
    EXPECT_TRUE(host.events.isEmpty());
    host.next->setFocus();   // reported when the focus leaves
    EXPECT_EQ(host.events, (QStringList{"SelectionMade(1)", "SelectionMade(1)"}));
}

TEST(ctlAutoFill, WritingTextOrValue)
{
    AutoFillHost host;
    host.control->setText(QStringLiteral("co-60"));   // same length: not completed
    EXPECT_EQ(host.control->Text(), QStringLiteral("co-60"));
    EXPECT_TRUE(host.control->EntryInList());
    EXPECT_EQ(host.events, QStringList{"SelectionMade(-1)"});

    host.events.clear();
    host.control->setText(QStringLiteral("Sr-90"));
    EXPECT_FALSE(host.control->EntryInList());
    EXPECT_TRUE(host.events.isEmpty());

    host.control->SetValue(QStringLiteral("nothing"));
    EXPECT_EQ(host.control->Text(), QStringLiteral("Sr-90"));
    host.control->SetValue(QStringLiteral("CS-137"));
    EXPECT_EQ(host.control->Text(), QStringLiteral("Cs-137"));
    EXPECT_TRUE(host.events.isEmpty());

    host.control->setListIndex(3);   // past the end: ignored
    EXPECT_EQ(host.control->Text(), QStringLiteral("Cs-137"));
    host.control->setListIndex(1);
    EXPECT_EQ(host.control->Text(), QStringLiteral("Co-58"));
    EXPECT_EQ(host.events, QStringList{"SelectionMade(1)"});

    host.events.clear();
    host.control->setText(QString());   // cleared, not completed with the first entry
    EXPECT_EQ(host.control->Text(), QString());
    EXPECT_TRUE(host.events.isEmpty());
}

TEST(ctlAutoFill, ListKeepsTheOrderOfAdding)
{
    AutoFillHost host{QStringList()};
    host.control->AddItem(QStringLiteral("b"));
    host.control->AddItem(QStringLiteral("a"));
    host.control->AddItem(QStringLiteral("c"), 1);
    EXPECT_EQ(host.control->NewIndex(), 1);
    host.control->setItemData(1, 42);
    EXPECT_EQ(host.control->ItemData(1), 42);
    ASSERT_EQ(host.control->ListCount(), 3);
    EXPECT_EQ(host.control->List(0) + host.control->List(1) + host.control->List(2), QStringLiteral("bca"));
    host.control->RemoveItem(0);
    EXPECT_EQ(host.control->NewIndex(), -1);
    host.control->setText(QStringLiteral("a"));
    host.control->Clear();
    EXPECT_EQ(host.control->ListCount(), 0);
    EXPECT_EQ(host.control->Text(), QString());
}

TEST(ctlAutoFill, SearchListFindsRoundTheListWithoutRegardToCase)
{
    QComboBox combo;
    combo.addItems({"Co-60", "Cs-137", "co-58"});
    QListWidget list;
    list.addItems({"Co-60", "Cs-137", "co-58"});
    QLineEdit other;
    struct Case {
        const char* seek;
        bool exact;
        int from;
        int found;
    };
    for (const Case& c : {Case{"co", false, -1, 0}, Case{"co", false, 0, 2}, Case{"co", false, 2, 0},
                          Case{"CS-137", true, -1, 1}, Case{"cs", true, -1, -1}, Case{"x", false, -1, -1}}) {
        EXPECT_EQ(ctlAutoFill::SearchList(&combo, QString::fromUtf8(c.seek), c.exact, c.from), c.found) << c.seek;
        EXPECT_EQ(ctlAutoFill::SearchList(&list, QString::fromUtf8(c.seek), c.exact, c.from), c.found) << c.seek;
    }
    EXPECT_EQ(ctlAutoFill::SearchList(&other, QStringLiteral("co"), false, -1), -2);
}

TEST(ctlAutoFill, LockedKeepsTextAndSelection)
{
    AutoFillHost host;
    host.control->setText(QStringLiteral("Co-60"));
    host.control->setLocked(true);
    host.type("x");
    host.key(Qt::Key_Down);
    EXPECT_EQ(host.control->Text(), QStringLiteral("Co-60"));
    EXPECT_EQ(host.control->ListIndex(), -1);
    host.control->ShowText(QStringLiteral("Co"));
    host.events.clear();
    host.key(Qt::Key_Return);   // reported, but selects nothing
    EXPECT_EQ(host.control->Text(), QStringLiteral("Co"));
    EXPECT_EQ(host.control->ListIndex(), -1);
    EXPECT_EQ(host.events, QStringList{"SelectionMade(-1)"});
    host.control->setLocked(false);
    host.key(Qt::Key_Down);
    EXPECT_EQ(host.control->ListIndex(), 0);
}
