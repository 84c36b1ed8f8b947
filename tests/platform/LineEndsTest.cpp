#include "platform/text/LineEnds.h"

#include <gtest/gtest.h>

TEST(LineEnds, EveryKindOfLineEndBecomesANewlineAndNewlinesBecomeCrLf)
{
    const struct {
        QString text;
        QString newlines;
        QString crLf;
    } cases[] = {
        {QStringLiteral("a\r\nb"), QStringLiteral("a\nb"), QStringLiteral("a\r\r\nb")},
        {QStringLiteral("a\rb\r"), QStringLiteral("a\nb\n"), QStringLiteral("a\rb\r")},
        {QStringLiteral("\r\r\n\n"), QStringLiteral("\n\n\n"), QStringLiteral("\r\r\r\n\r\n")},
        {QStringLiteral("a\nb"), QStringLiteral("a\nb"), QStringLiteral("a\r\nb")},
        {QString(), QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineEnds::toNewlines(c.text), c.newlines) << c.text.toStdString();
        EXPECT_EQ(LineEnds::toCrLf(c.text), c.crLf) << c.text.toStdString();
    }
}

TEST(LineEnds, OnlyCrLfPairsBecomeTheLineEndAsked)
{
    const struct {
        QString text;
        QString newlines;
    } cases[] = {
        {QStringLiteral("a\r\nb"), QStringLiteral("a\nb")},
        {QStringLiteral("a\rb\r"), QStringLiteral("a\rb\r")},
        {QStringLiteral("\r\r\n\n\r"), QStringLiteral("\r\n\n\r")},
        {QStringLiteral("\n\r"), QStringLiteral("\n\r")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineEnds::crLfTo(c.text, u'\n'), c.newlines) << c.text.toStdString();
    EXPECT_EQ(LineEnds::crLfTo(QStringLiteral("a\r\nb\r\n"), QChar::LineSeparator),
              QStringLiteral("a") + QChar(QChar::LineSeparator) + QStringLiteral("b") + QChar(QChar::LineSeparator));
}
