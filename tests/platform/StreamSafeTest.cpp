/*
 * Checks that a run of marks after a base character is cut to thirty, for a whole text through
 * StreamSafe::held and for a text that comes in pieces through a StreamSafe::Run. The first test
 * puts one table to both, so the forecast of a cut and the cut itself must agree. The second keeps
 * one Run through several calls, each result resting on the marks counted before it.
 */
#include "platform/text/StreamSafe.h"

#include <gtest/gtest.h>

namespace {

QString repeated(const QString& unit, int times)
{
    return unit.repeated(times);
}

const QString kAcute = QStringLiteral("\u0301");

}

TEST(StreamSafe, EachRunOfMarksAfterABaseIsHeldToThirty)
{
    const QString thirtyAcutes = repeated(kAcute, 30);
    const QString zeroWidthPair = QStringLiteral("\u200D\u200B");
    const QString pileOfPoo = QStringLiteral("\U0001F4A9");
    const QString toneModifier = QStringLiteral("\U0001F3FB");
    // Marks are counted by character, whatever their kind. In the Hangul case the vowel takes one
    // place of the thirty, so 29 of the 40 finals fit; the unit of five marks repeated 7 times
    // makes 35, and 6 units are exactly 30.
    const struct {
        QString text;
        QString held;
    } cases[] = {
        {QStringLiteral("a") + thirtyAcutes + QStringLiteral("b"), QStringLiteral("a") + thirtyAcutes + QStringLiteral("b")},
        {QStringLiteral("a") + repeated(kAcute, 31) + QStringLiteral("b"), QStringLiteral("a") + thirtyAcutes + QStringLiteral("b")},
        {QStringLiteral("a") + repeated(kAcute, 5000), QStringLiteral("a") + thirtyAcutes},
        // Each base begins a run of its own.
        {repeated(QStringLiteral("a") + repeated(kAcute, 40), 3), repeated(QStringLiteral("a") + thirtyAcutes, 3)},
        // Marks with no base before them.
        {repeated(kAcute, 31), thirtyAcutes},
        // Zero-width characters, joiners and other marks in one run.
        {QStringLiteral("x") + repeated(zeroWidthPair, 1500), QStringLiteral("x") + repeated(zeroWidthPair, 15)},
        {QStringLiteral("a") + repeated(QStringLiteral("\u0301\u0903\u20DD\u00AD\uFE0F"), 7),
         QStringLiteral("a") + repeated(QStringLiteral("\u0301\u0903\u20DD\u00AD\uFE0F"), 6)},
        // Marks beyond the basic plane are cut whole, never half a surrogate pair.
        {pileOfPoo + repeated(toneModifier, 31) + pileOfPoo, pileOfPoo + repeated(toneModifier, 30) + pileOfPoo},
        {QStringLiteral("a") + repeated(QStringLiteral("\U0001D167"), 32), QStringLiteral("a") + repeated(QStringLiteral("\U0001D167"), 30)},
        // Hangul finals join the syllable before them.
        {QStringLiteral("\u1100\u1161") + repeated(QStringLiteral("\u11A8"), 40), QStringLiteral("\u1100\u1161") + repeated(QStringLiteral("\u11A8"), 29)},
        // Text of letters, spaces, private-use characters and lone surrogates stays whole.
        {QStringLiteral("Cs-137 \u00E9\u00E8 \uE200\uE200 ") + QChar(0xD800) + QStringLiteral("a\t\u2029"),
         QStringLiteral("Cs-137 \u00E9\u00E8 \uE200\uE200 ") + QChar(0xD800) + QStringLiteral("a\t\u2029")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StreamSafe::held(c.text), c.held) << qPrintable(c.text.left(40).toUtf8().toHex());
        StreamSafe::Run run;
        EXPECT_EQ(run.wouldCut(c.text), c.held != c.text);
    }
}

TEST(StreamSafe, ARunGoesOnFromOnePieceIntoTheNextUntilRestarted)
{
    StreamSafe::Run run;
    EXPECT_EQ(run.held(QStringLiteral("a") + repeated(kAcute, 20)), QStringLiteral("a") + repeated(kAcute, 20));
    // After 20 marks 10 more just fit and 11 do not. Asking must not count them, as the next call
    // still has room for 10.
    EXPECT_FALSE(run.wouldCut(repeated(kAcute, 10)));
    EXPECT_TRUE(run.wouldCut(repeated(kAcute, 11)));
    // The first 10 of the 15 marks fill the run; the letter begins another, which 30 of its 31
    // marks fill again.
    EXPECT_EQ(run.held(repeated(kAcute, 15) + QStringLiteral("b") + repeated(kAcute, 31)),
              repeated(kAcute, 10) + QStringLiteral("b") + repeated(kAcute, 30));
    EXPECT_EQ(run.held(kAcute), QString());
    run.restart();
    EXPECT_EQ(run.held(kAcute), kAcute);
}
