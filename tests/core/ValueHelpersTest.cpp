/*
 * Fixes how the value helpers treat null, the empty Value, the empty text and values of different
 * types. The helpers do not agree on these, so each test states the rule of its own helper, and a
 * rule seen in one must not be assumed for another.
 */
#include "core/ValueHelpers.h"

#include "platform/error/VsError.h"

#include <gtest/gtest.h>

namespace {
const QDateTime kDate(QDate(2024, 5, 1), QTime(0, 0));
} // namespace

TEST(NzValue, DefaultOnlyForNullEmptyAndTheEmptyText)
{
    EXPECT_EQ(NzValue(Value::null(), Value(0)), Value(0));
    EXPECT_EQ(NzValue(Value(""), Value(0)), Value(0));
    EXPECT_EQ(NzValue(Value(), Value("x")), Value("x"));
    // Spaces alone are not empty here, unlike in NullIfBlank, and 0 and false are real values that
    // keep their place.
    EXPECT_EQ(NzValue(Value("  "), Value(0)), Value("  "));
    EXPECT_EQ(NzValue(Value(0), Value(5)), Value(0));
    EXPECT_EQ(NzValue(Value(false), Value(true)), Value(false));
    EXPECT_EQ(NzValue(Value(kDate), Value(0)), Value(kDate));
}

TEST(NullIfBlank, TrimsSpacesOnly)
{
    EXPECT_EQ(NullIfBlank(Value("  abc ")), Value("abc"));
    EXPECT_EQ(NullIfBlank(Value("   ")), Value::null());
    EXPECT_EQ(NullIfBlank(Value()), Value::null());
    EXPECT_EQ(NullIfBlank(Value::null()), Value::null());
    // What is not blank comes back as text, so the number 12 becomes "12".
    EXPECT_EQ(NullIfBlank(Value(12)), Value("12"));
    EXPECT_EQ(NullIfBlank(Value("\t")), Value("\t"));
    EXPECT_EQ(NullIfBlank(Value(" a\r\n ")), Value("a\r\n"));
}

TEST(LeftOrNull, CutsToTheWidth)
{
    EXPECT_EQ(LeftOrNull(Value::null(), 3), Value::null());
    EXPECT_EQ(LeftOrNull(Value("abcdef"), 3), Value("abc"));
    EXPECT_EQ(LeftOrNull(Value("ab"), 5), Value("ab"));
    // An empty Value is cut as the empty text; only null stays null.
    EXPECT_EQ(LeftOrNull(Value(), 5), Value(""));
    EXPECT_EQ(LeftOrNull(Value(12345), 2), Value("12"));
    EXPECT_THROW(LeftOrNull(Value("a"), -1), VsError);
}

TEST(IsInArray, EqualityByValueRules)
{
    const QList<Value> list{Value("a"), Value(2), Value::null()};
    EXPECT_TRUE(IsInArray(Value("a"), list));
    EXPECT_FALSE(IsInArray(Value("A"), list));
    // Numbers compare across their types, so 2.0 finds 2, but the text "2" does not.
    EXPECT_TRUE(IsInArray(Value(2.0), list));
    EXPECT_FALSE(IsInArray(Value("2"), list));
    // Null is not found although the list holds one, so a caller looking for nulls needs another
    // test.
    EXPECT_FALSE(IsInArray(Value::null(), list));
    EXPECT_FALSE(IsInArray(Value("a"), {}));
}

TEST(SortKeyValue, NumbersAndDatesKeptOtherTextsUpperCased)
{
    EXPECT_EQ(SortKeyValue(Value(5)), Value(5));
    EXPECT_EQ(SortKeyValue(Value(kDate)), Value(kDate));
    // A text that reads as a number or a date is kept as text and not converted.
    EXPECT_EQ(SortKeyValue(Value("10")), Value("10"));
    EXPECT_EQ(SortKeyValue(Value("5/1/2024")), Value("5/1/2024"));
    EXPECT_EQ(SortKeyValue(Value("abc")), Value("ABC"));
    EXPECT_EQ(SortKeyValue(Value(true)), Value("TRUE"));
    EXPECT_EQ(SortKeyValue(Value()), Value(""));
    EXPECT_EQ(SortKeyValue(Value::null()), Value::null());
}

TEST(BooleanText, IsBooleanTextAndToBoolean)
{
    EXPECT_TRUE(IsBooleanText(Value(true)));
    EXPECT_TRUE(IsBooleanText(Value("false")));
    EXPECT_TRUE(IsBooleanText(Value("TRUE")));
    for (const Value& v : {Value("1"), Value(0), Value(kDate), Value("Yes"), Value::null(), Value(), Value("")})
        EXPECT_FALSE(IsBooleanText(v)) << ::testing::PrintToString(v);

    EXPECT_TRUE(ToBoolean(Value("TRUE"), false));
    EXPECT_FALSE(ToBoolean(Value("false"), true));
    EXPECT_TRUE(ToBoolean(Value(true), false));
    EXPECT_TRUE(ToBoolean(Value("Y"), false));
    EXPECT_TRUE(ToBoolean(Value("T"), false));
    EXPECT_FALSE(ToBoolean(Value("N"), true));
    EXPECT_FALSE(ToBoolean(Value("F"), true));
    // The single letters count only as capitals: a small "y" gives the default, here true and on
    // the next line false. The number 1 and null give the default too.
    EXPECT_TRUE(ToBoolean(Value("y"), true));
    EXPECT_FALSE(ToBoolean(Value("y"), false));
    EXPECT_FALSE(ToBoolean(Value(1), false));
    EXPECT_TRUE(ToBoolean(Value::null(), true));
}

TEST(MinOfTwoAndMaxOfValues, NullAndTies)
{
    // Equal values give the second; 3 and 3.0 tell which one came back.
    EXPECT_EQ(MinOfTwo(Value(3), Value(3.0)), Value(3.0));
    EXPECT_EQ(MinOfTwo(Value(2), Value(100)), Value(2));
    EXPECT_EQ(MinOfTwo(Value("150"), Value(100)), Value(100)) << "a text is greater than a number";
    EXPECT_EQ(MinOfTwo(Value::null(), Value(3)), Value::null());
    // A text that is no number gives null, whereas the numeric text "150" above is compared and
    // ranks over any number.
    EXPECT_EQ(MinOfTwo(Value("x"), Value(3)), Value::null());

    // Nulls are passed over, and of equal values the first is kept, 7 and not 7.0, the opposite of
    // MinOfTwo.
    EXPECT_EQ(MaxOfValues({Value(3), Value::null(), Value(7), Value(7.0)}), Value(7));
    EXPECT_EQ(MaxOfValues({Value::null()}), Value::null());
    EXPECT_EQ(MaxOfValues({}), Value::null());
    // The text wins over 99 because of its type, not its amount.
    EXPECT_EQ(MaxOfValues({Value(99), Value("10")}), Value("10"));
}

TEST(IsBetween, InclusiveWithNullAsEmpty)
{
    EXPECT_TRUE(IsBetween(Value("5"), Value("0"), Value("9")));
    // Null takes the part of an empty value: beside texts it lies below "0", and beside numbers,
    // as in the next line, it works as a lower bound that lets 0 in.
    EXPECT_FALSE(IsBetween(Value::null(), Value("0"), Value("9")));
    EXPECT_TRUE(IsBetween(Value(0), Value::null(), Value(1)));
    EXPECT_TRUE(IsBetween(Value(9), Value(0), Value(9)));
    EXPECT_FALSE(IsBetween(Value(10), Value(0), Value(9)));
}
