/*
 * Runs message boxes with different button sets and default positions, answers each with Enter and
 * compares the result with the expected button.
 */
#include "platform/windows/QtUserInterface.h"

#include "support/ModalDialogs.h"

#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

// Enter presses the default button, counted in the order the buttons stand.
TEST(QtUserInterface, EnterPressesTheDefaultButton)
{
    const struct {
        MsgButtons buttons;
        MsgDefaultButton defaultButton;
        MsgResult enterAnswers;
    } cases[] = {
        {MsgButtons::YesNo, MsgDefaultButton::First, MsgResult::Yes},
        {MsgButtons::YesNo, MsgDefaultButton::Second, MsgResult::No},
        {MsgButtons::YesNoCancel, MsgDefaultButton::Third, MsgResult::Cancel},
        {MsgButtons::AbortRetryIgnore, MsgDefaultButton::Second, MsgResult::Retry},
        {MsgButtons::OKCancel, MsgDefaultButton::Third, MsgResult::OK},   // past the last button: the first
    };
    QtUserInterface qtUi;
    for (const auto& c : cases) {
        // Names the row in a failure, with the enums as numbers.
        SCOPED_TRACE(::testing::Message() << "buttons " << int(c.buttons) << ", default " << int(c.defaultButton));
        // Must be arranged before messageBox is called: that call returns its answer only after
        // the box closes, so the key has to arrive while it waits.
        whenModalShown<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
        EXPECT_EQ(qtUi.messageBox(QStringLiteral("Go on?"), c.buttons, MsgIcon::None, kAppTitle, c.defaultButton),
                  c.enterAnswers);
    }
}
