/*
 * Fixes how the text helpers cut, pad, replace and split. The expected values keep the empty text
 * and the empty Value apart, a difference that callers of SplitQuotedFields can see.
 */
#include "core/TextHelpers.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

TEST(PadToWidth, CutsOrPads)
{
    EXPECT_EQ(PadToWidth(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
    EXPECT_EQ(PadToWidth(QStringLiteral("ab"), 4), QStringLiteral("ab  "));
    EXPECT_EQ(PadToWidth(QString(), 0), QString());
}

TEST(ReplaceText, ScansOnBehindEachReplacement)
{
    EXPECT_EQ(ReplaceText(Value("a\r\nb\r\n"), QStringLiteral("\r\n"), QStringLiteral("\\par ")),
              QStringLiteral("a\\par b\\par "));
    // Text that was put in is not searched again: each of the three letters is doubled once,
    // giving six. Searching again from the same place would find a new "a" without end.
    EXPECT_EQ(ReplaceText(Value("aaa"), QStringLiteral("a"), QStringLiteral("aa")), QStringLiteral("aaaaaa"));
    // The search minds case, so the capital A stays.
    EXPECT_EQ(ReplaceText(Value("aAa"), QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("xAx"));
    EXPECT_EQ(ReplaceText(Value::null(), QStringLiteral("a"), QStringLiteral("b")), QString());
    EXPECT_EQ(ReplaceText(Value(1.5), QStringLiteral("."), QStringLiteral(",")), QStringLiteral("1,5"));
}

TEST(SplitToCollection, KeepsEmptyPieces)
{
    EXPECT_EQ(SplitToCollection(QStringLiteral("a,,b")), (QStringList{"a", "", "b"}));
    // Even an empty text gives one piece, never an empty list.
    EXPECT_EQ(SplitToCollection(QString()), QStringList{QString()});
    EXPECT_EQ(SplitToCollection(QStringLiteral(" a ,")), (QStringList{" a ", ""}));
}

TEST(SplitQuotedFields, QuotesDelimitersAndEmptyFields)
{
    const auto split = [](const char* line) {
        return SplitQuotedFields(QString::fromLatin1(line), u',', u'"');
    };
    EXPECT_EQ(split(R"(a,"b,c",,d)"), (QList<Value>{Value("a"), Value("b,c"), Value(""), Value("d")}));
    // An empty field that a delimiter follows is the empty text, but an empty last field is an
    // empty Value, as is the single field of an empty line.
    EXPECT_EQ(split("a,"), (QList<Value>{Value("a"), Value()}));
    EXPECT_EQ(split(""), QList<Value>{Value()});
    EXPECT_EQ(split(R"(x"",y)"), (QList<Value>{Value(""), Value("y")})) << "two quotes empty the field";
    EXPECT_EQ(split(R"("Co-60",1.5E-03)"), (QList<Value>{Value("Co-60"), Value("1.5E-03")}));
    EXPECT_EQ(split(R"(a,"open)"), (QList<Value>{Value("a"), Value("open")})) << "an unclosed quote runs to the end";
}

TEST(SplitQuotedFields, ALimitGivesTheFirstFieldsAsTheWholeSplitGivesThem)
{
    struct Case {
        const char* line;
        qsizetype maxFields;
        QList<Value> expected;
    };
    // A limit above the number of fields adds none. The kind of an empty field depends on what
    // follows it in the line, not on the limit: the third field of "a,b," ends the line and is an
    // empty Value, while the third of ",,,,,," has a delimiter after it and is the empty text.
    const Case cases[] = {
        {"a,b,c", 2, {Value("a"), Value("b")}},
        {"a,b", 2, {Value("a"), Value("b")}},
        {"a,b", 5, {Value("a"), Value("b")}},
        {"a,b,", 3, {Value("a"), Value("b"), Value()}},
        {",,,,,,", 3, {Value(""), Value(""), Value("")}},
        {R"("a,b,c",d,e)", 1, {Value("a,b,c")}},
        {R"(x"",y,z)", 1, {Value("")}},
        {R"(a,"open,x)", 2, {Value("a"), Value("open,x")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QString line = QString::fromLatin1(c.line);
        EXPECT_EQ(SplitQuotedFields(line, u',', u'"', c.maxFields), c.expected);
        // Guards against the limited split drifting from the full one, whichever of the two is
        // changed.
        EXPECT_EQ(SplitQuotedFields(line, u',', u'"').mid(0, c.maxFields), c.expected);
    }
}
