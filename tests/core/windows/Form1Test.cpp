/*
 * Clicks the form's paint button over a long off-screen text and reads the measured height back
 * from a label. The label first holds the word "height" and must hold a plain number after the
 * click.
 */
#include "core/windows/Form1.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

TEST(Form1, HeightOfATallTextIsShownWhole)
{
    Form1 window;
    window.show();
    auto* height = window.findChild<QLabel*>(QStringLiteral("lblHeight"));
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(height->text(), QStringLiteral("height"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblWidth"))->text(), QStringLiteral("width"));

    // 400 short lines of 8.25-point text stand far more than 32,767 twips tall.
    constexpr int lines = 400;
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << QStringLiteral("line %1").arg(i);
    window.findChild<QTextEdit*>(QStringLiteral("txtOffscreen"))->setPlainText(text.join(QLatin1Char('\n')));
    auto* paint = window.findChild<QPushButton*>(QStringLiteral("cmdPaint"));
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->text(), QStringLiteral("Command1"));
    paint->click();

    bool whole = false;
    const int twips = height->text().toInt(&whole);
    ASSERT_TRUE(whole) << height->text().toStdString();
    EXPECT_GT(twips, 32767);
    // An 8.25-point letter is 165 twips high (20 twips to a point). Allowing 150 to 300 twips a
    // line puts 400 lines between 60,000 and 120,000.
    EXPECT_GT(twips, lines * 150);
    EXPECT_LT(twips, lines * 300);
}
