/*
 * Pins how two values are ordered, as a std::partial_ordering, across numbers, dates, texts, Empty
 * and Null. Tables of pairs go through CompareValues, ValuesEqual is held to the same answer for
 * Null, and CompareValueWithText is checked apart, since it compares the value's text instead of
 * its number.
 */
#include "platform/value/ValueCompare.h"

#include <gtest/gtest.h>

namespace {

struct OrderCase
{
    Value a;
    Value b;
    std::partial_ordering expected;
};

QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

} // namespace

TEST(CompareValues, OrdersByTheProgramsRules)
{
    using O = std::partial_ordering;
    // A date compares by its day number, 1900-01-01 being 2, and True as -1. A number comes before
    // a text whatever the text reads, so 99 is less than "10". Texts compare by character code:
    // "a" comes after "Z".
    const OrderCase cases[] = {
        {Value(2), Value(10), O::less},
        {Value(2.5), Value(2), O::greater},
        {Value(qint64(1) << 62), Value((qint64(1) << 62) + 1), O::less}, // no loss through double
        {Value(true), Value(-1), O::equivalent},
        {Value(false), Value(0.0), O::equivalent},
        {Value(day(1900, 1, 1)), Value(2), O::equivalent},
        {Value(day(2024, 1, 2)), Value(day(2024, 1, 1)), O::greater},
        {Value("a"), Value("Z"), O::greater},
        {Value("abc"), Value("abcd"), O::less},
        {Value("10"), Value("9"), O::less},
        {Value("A"), Value("a"), O::less},
        {Value(99), Value("10"), O::less},
        {Value("0"), Value(1000), O::greater},
        {Value(day(2024, 1, 1)), Value("a"), O::less},
        {Value(), Value(0), O::equivalent},
        {Value(), Value(-1), O::greater},
        {Value(), Value(""), O::equivalent},
        {Value(), Value("a"), O::less},
        {Value(), Value(), O::equivalent},
    };
    for (const OrderCase& c : cases) {
        EXPECT_EQ(CompareValues(c.a, c.b), c.expected) << ::testing::PrintToString(c.a) << " vs "
                                                       << ::testing::PrintToString(c.b);
    }
}

TEST(CompareValues, NullAnswersNothing)
{
    const Value values[] = {Value::null(), Value(), Value(0), Value(""), Value("x")};
    for (const Value& other : values) {
        const std::partial_ordering order = CompareValues(Value::null(), other);
        // An unordered result answers false to each of these five, Null against Null included;
        // only != would answer true.
        EXPECT_FALSE(order == 0 || order < 0 || order > 0 || order <= 0 || order >= 0);
        EXPECT_FALSE(ValuesEqual(other, Value::null()));
    }
}

TEST(CompareValueWithText, TurnsTheValueIntoText)
{
    EXPECT_FALSE(CompareValueWithText(Value(0), QString()) == 0);
    EXPECT_TRUE(CompareValueWithText(Value(), QString()) == 0);
    EXPECT_TRUE(CompareValueWithText(Value(12.5), QStringLiteral("12.5")) == 0);
    // As texts 99 is the beginning of 990, so it comes first; the number 0 above became the text
    // 0, which is not empty.
    EXPECT_TRUE(CompareValueWithText(Value(99), QStringLiteral("990")) < 0);
    EXPECT_TRUE(CompareValueWithText(Value(true), QStringLiteral("True")) == 0);
    EXPECT_EQ(CompareValueWithText(Value::null(), QString()), std::partial_ordering::unordered);
}
