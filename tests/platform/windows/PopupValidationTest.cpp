#include "platform/windows/PopupWait.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Validation.h"
#include "support/WindowInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

TEST(Twips, ConvertAtTheScreensResolution)
{
    QWidget widget;
    EXPECT_EQ(Twips::toPixelsX(1440, &widget), widget.logicalDpiX());
    EXPECT_EQ(Twips::toPixelsY(1440, &widget), widget.logicalDpiY());
    EXPECT_EQ(Twips::fromPixelsX(Twips::toPixelsX(2880, &widget), &widget), 2880);
    if (widget.logicalDpiX() == 96)
        EXPECT_EQ(Twips::toPixelsX(825, &widget), 55);   // 15 twips a pixel
}

TEST(WaitWhileVisible, ReturnsWhenThePopupHidesOrIsDestroyed)
{
    QWidget hidden;
    EXPECT_TRUE(WaitWhileVisible(&hidden));   // not shown: no wait

    QWidget popup;
    popup.show();
    QTimer::singleShot(0, &popup, &QWidget::hide);
    EXPECT_TRUE(WaitWhileVisible(&popup));
    EXPECT_FALSE(popup.isVisible());

    auto owner = std::make_unique<QWidget>();
    auto* child = new QWidget(owner.get(), Qt::Popup);
    child->show();
    QTimer::singleShot(0, [&owner] { owner.reset(); });
    EXPECT_FALSE(WaitWhileVisible(child));
}

namespace {

// A window with an outer control holding an inner text box, and a second text box.
struct ValidationWindow {
    ValidationWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        auto* innerLayout = new QVBoxLayout(outer);
        innerLayout->addWidget(inner);
        innerLayout->addWidget(innerSibling);
        layout->addWidget(outer);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        SetValidateHandler(inner, [this] { log.append("inner"); return true; });
        SetValidateHandler(outer, [this] { log.append("outer"); return outerAccepts; });
        inner->setFocus();
    }
    QWidget window;
    QWidget* outer = new QWidget(&window);
    QLineEdit* inner = new QLineEdit(outer);
    QLineEdit* innerSibling = new QLineEdit(outer);
    QLineEdit* other = new QLineEdit(&window);
    QStringList log;
    bool outerAccepts = true;
};

// A handler's message, shown modal and taking the activation from the window it stands over.
void showRefusal()
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), QStringLiteral("Invalid Weight"));
    QTimer::singleShot(0, &box, [&box] {
        box.activateWindow();
        QTimer::singleShot(0, &box, &QMessageBox::accept);
    });
    box.exec();
}

} // namespace

TEST(Validation, RunsInnerFirstAndACancelKeepsTheFocus)
{
    ValidationWindow w;
    w.innerSibling->setFocus();   // a move inside the outer control validates the inner box only
    EXPECT_EQ(w.log, QStringList{"inner"});

    w.log.clear();
    w.outerAccepts = false;
    w.other->setFocus();
    EXPECT_EQ(w.log, QStringList{"outer"});
    EXPECT_TRUE(w.innerSibling->hasFocus());

    w.log.clear();
    w.outerAccepts = true;
    EXPECT_TRUE(ValidateControls(&w.window));
    EXPECT_EQ(w.log, QStringList{"outer"});
}

TEST(Validation, MovesToControlsThatDoNotValidateOrToPopupsValidateNothing)
{
    ValidationWindow w;
    w.outerAccepts = false;
    SetCausesValidation(w.other, false);
    EXPECT_FALSE(CausesValidation(w.other));
    w.other->setFocus();
    EXPECT_TRUE(w.other->hasFocus());
    EXPECT_TRUE(w.log.isEmpty());

    w.inner->setFocus();
    w.log.clear();
    QComboBox combo(&w.window);
    combo.addItems({QStringLiteral("one"), QStringLiteral("two")});
    combo.show();
    combo.showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&combo] { return combo.view()->isVisible(); }));
    combo.hidePopup();
    EXPECT_TRUE(w.log.isEmpty());
    EXPECT_TRUE(w.window.isActiveWindow());
}

// Text typed into a window and not yet left was lost when the user turned to the window that
// saves the record: only a move between the controls of one window validated.
TEST(Validation, TurningToAnotherWindowValidatesWhatWasTypedOnce)
{
    ValidationWindow w;
    QLineEdit elsewhere;
    const auto turnTo = [](QWidget* window) {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    };
    // A box left as it was shown asks nothing.
    ASSERT_TRUE(turnTo(&elsewhere));
    EXPECT_TRUE(w.log.isEmpty());

    ASSERT_TRUE(turnTo(&w.window));
    QTest::keyClick(w.inner, Qt::Key_A);
    ASSERT_TRUE(turnTo(&elsewhere));
    EXPECT_EQ(w.log, (QStringList{"inner", "outer"}));
    EXPECT_EQ(w.window.focusWidget(), w.inner);
    ASSERT_TRUE(turnTo(&w.window));
    ASSERT_TRUE(turnTo(&elsewhere));   // accepted: nothing waits
    EXPECT_EQ(w.log, (QStringList{"inner", "outer"}));

    // Another program: nothing yet, as its user may come back; the first window of this program
    // turned to then validates the window left, and coming back to that window validates nothing.
    for (QWidget* back : {static_cast<QWidget*>(&elsewhere), &w.window}) {
        ASSERT_TRUE(turnTo(&w.window));
        QTest::keyClick(w.inner, Qt::Key_B);
        w.log.clear();
        QApplication::setActiveWindow(nullptr);
        EXPECT_TRUE(w.log.isEmpty());
        ASSERT_TRUE(turnTo(back));
        EXPECT_EQ(w.log, back == &w.window ? QStringList{} : (QStringList{"inner", "outer"}));
    }

    // A refusal keeps the window's focus control and shows its message once, though the
    // message box takes the activation. The typed text is still waiting: turning away again
    // does not tell the refusal again, a check of the windows that hold typed text (a save's)
    // does, and so does the next turn once a key has been typed.
    ASSERT_TRUE(turnTo(&w.window));
    w.log.clear();
    SetValidateHandler(w.outer, [&w] {
        showRefusal();
        w.log.append("message");
        return false;
    });
    turnTo(&elsewhere);
    EXPECT_EQ(w.log, (QStringList{"inner", "message"}));
    EXPECT_EQ(w.window.focusWidget(), w.inner);
    ASSERT_TRUE(turnTo(&w.window));
    turnTo(&elsewhere);
    EXPECT_EQ(w.log, (QStringList{"inner", "message"}));
    EXPECT_FALSE(ValidateTypedInWindows({&w.window}));
    EXPECT_EQ(w.log, (QStringList{"inner", "message", "inner", "message"}));
    ASSERT_TRUE(turnTo(&w.window));
    QTest::keyClick(w.inner, Qt::Key_C);
    turnTo(&elsewhere);
    EXPECT_EQ(w.log, (QStringList{"inner", "message", "inner", "message", "inner", "message"}));
}

// Keys that type nothing (a modifier, Tab) leave no text waiting, so turning away asks nothing;
// a key that changes the text does, and so does a paste by the box's menu or Shift+Insert, or a
// drop: what counts is the user's change, whatever its road.
TEST(Validation, OnlyKeysThatTypeWaitForValidation)
{
    ValidationWindow w;
    QLineEdit elsewhere;
    const auto turnAwayAndBack = [&] {
        elsewhere.show();
        elsewhere.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        w.window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w.window));
    };
    for (const Qt::Key key : {Qt::Key_Alt, Qt::Key_Shift, Qt::Key_Control, Qt::Key_Meta, Qt::Key_Tab}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        w.inner->setFocus();
        w.log.clear();
        QTest::keyPress(w.inner, key);
        QTest::keyRelease(w.inner, key);
        w.inner->setFocus();   // after Tab, back where the keys went
        w.log.clear();
        turnAwayAndBack();
        EXPECT_TRUE(w.log.isEmpty());
    }
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_Delete, Qt::Key_Backspace}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        w.inner->setText(QStringLiteral("ab"));   // a text each key changes, the caret between
        w.inner->setCursorPosition(1);
        w.log.clear();
        QTest::keyClick(w.inner, key);
        turnAwayAndBack();
        EXPECT_EQ(w.log, (QStringList{"inner", "outer"}));
    }
    for (const EntryRoad road : {EntryRoad::MenuPaste, EntryRoad::ShiftInsert, EntryRoad::Drop}) {
        SCOPED_TRACE(::testing::PrintToString(road));
        ASSERT_TRUE(EnterByRoad(&w.window, w.inner, QStringLiteral("pasted"), road));
        w.log.clear();
        turnAwayAndBack();
        EXPECT_EQ(w.log, (QStringList{"inner", "outer"}));
        EXPECT_EQ(w.inner->text(), "pasted");
    }
}

// Closed by its title bar, a window validates what was typed into it first; a refusal keeps it
// open with the focus where it was. A close in code, or with nothing typed, validates nothing.
TEST(Validation, AWindowClosedByItsTitleBarValidatesWhatWasTyped)
{
    ValidationWindow w;
    const auto closeByTitleBar = [&w] {
        QCloseEvent close;
        QCoreApplication::sendEvent(w.window.windowHandle(), &close);
        return close.isAccepted();
    };
    w.outerAccepts = false;
    QTest::keyClick(w.inner, Qt::Key_A);
    EXPECT_FALSE(closeByTitleBar());
    EXPECT_TRUE(w.window.isVisible());
    EXPECT_EQ(w.window.focusWidget(), w.inner);
    EXPECT_EQ(w.log, (QStringList{"inner", "outer"}));

    w.log.clear();
    w.outerAccepts = true;
    EXPECT_TRUE(closeByTitleBar());
    EXPECT_FALSE(w.window.isVisible());
    EXPECT_EQ(w.log, (QStringList{"inner", "outer"}));

    ValidationWindow untouched;
    untouched.outerAccepts = false;
    untouched.log.clear();
    QCloseEvent close;
    QCoreApplication::sendEvent(untouched.window.windowHandle(), &close);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_TRUE(untouched.log.isEmpty());

    ValidationWindow inCode;
    inCode.outerAccepts = false;
    QTest::keyClick(inCode.inner, Qt::Key_A);
    inCode.log.clear();
    EXPECT_TRUE(inCode.window.close());
    EXPECT_TRUE(inCode.log.isEmpty());
}

TEST(Validation, AHandlerThatShowsAModalMessageKeepsTheFocus)
{
    ValidationWindow w;
    SetValidateHandler(w.outer, [&w] {
        showRefusal();
        w.log.append("message");
        return false;
    });
    w.other->setFocus();
    EXPECT_EQ(w.log, (QStringList{"inner", "message"}));
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    EXPECT_EQ(QApplication::focusWidget(), w.inner);
}

// A click on a button used to go on after the input it left had refused its value, so the
// button acted on a value the window had just rejected.
TEST(Validation, ARefusedMoveKeepsTheClickThatAskedForIt)
{
    ValidationWindow w;
    auto* button = new QPushButton(QStringLiteral("OK"), &w.window);
    button->show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });

    w.outerAccepts = false;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(w.inner->hasFocus());

    w.outerAccepts = true;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button->hasFocus());
}
