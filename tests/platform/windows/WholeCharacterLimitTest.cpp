#include "platform/windows/WholeCharacterLimit.h"

#include "platform/windows/PlainTextBox.h"
#include "platform/windows/StoredLineText.h"

#include "support/CutTexts.h"
#include "support/QStringPrinter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

const QString kEmoji = QStringLiteral("\U0001F600");

void typeText(QWidget* box, const QString& text)
{
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(box, &key);
}

} // namespace

// Qt cuts what goes past a one-line box's limit at the limit's unit: a character of two units
// typed, pasted or inserted where one is left is left out whole, and what fits stays.
TEST(WholeCharacterLimit, WhatGoesPastTheLimitIsLeftOutWhole)
{
    const struct {
        const char* what;
        int limit;
        QString before;
        std::function<void(QLineEdit&)> act;
        QString held;
    } cases[] = {
        {"typed", 3, QStringLiteral("ab"), [](QLineEdit& box) { typeText(&box, kEmoji); }, QStringLiteral("ab")},
        {"inserted", 3, QStringLiteral("ab"), [](QLineEdit& box) { box.insert(QStringLiteral("x") + kEmoji); },
         QStringLiteral("abx")},
        {"inserted where it fits", 4, QStringLiteral("ab"), [](QLineEdit& box) { box.insert(kEmoji); },
         QStringLiteral("ab") + kEmoji},
        {"limit lowered", 10, QStringLiteral("ab") + kEmoji, [](QLineEdit& box) { WholeCharacterLimit::set(&box, 3); },
         QStringLiteral("ab")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit box;
        WholeCharacterLimit::set(&box, c.limit);
        box.setText(c.before);
        box.end(false);
        c.act(box);
        EXPECT_EQ(box.text(), c.held);
        EXPECT_FALSE(CutTexts::holdsHalfACharacter(box.text()));
    }
}

// A stored text longer than the limit is shown whole, its last character included.
TEST(WholeCharacterLimit, AStoredTextIsShownWhole)
{
    QLineEdit box;
    WholeCharacterLimit::set(&box, 3);
    StoredLineText::show(&box, QStringLiteral("abc") + kEmoji);
    EXPECT_EQ(box.text(), QStringLiteral("abc") + kEmoji);
}

// A multi-line box keeps to its limit before a whole character too.
TEST(WholeCharacterLimit, AMultiLineBoxKeepsToItsLimitBeforeAWholeCharacter)
{
    PlainTextBox box;
    box.setMaxLength(3);
    box.insertPlainText(QStringLiteral("ab") + kEmoji);
    EXPECT_EQ(box.text(), QStringLiteral("ab"));
}
