/*
 * Checks the conversions between values and what users type or read: CStr to text, CDbl to a
 * number, DateOf and IsDate to a date, Format to a patterned text and DateFromNumber from a day
 * number. Most tests run a table of inputs through one conversion and print the input on failure.
 * Where the kind of error matters, the test catches VsError and compares its number, since
 * EXPECT_THROW alone would accept a VsError of another kind.
 */
#include "platform/value/ValueConvert.h"

#include "platform/error/VsError.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
// A time left out is midnight, so at(2024, 3, 5) is a bare date.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}
} // namespace

TEST(CStr, StandardTextOfEachKind)
{
    // Midnight leaves the time out of a date's text, and day zero, 1899-12-30, leaves the date
    // out: half an hour into it reads 12:30:00 AM.
    const std::pair<Value, const char*> cases[] = {
        {Value(), ""},
        {Value(true), "True"},
        {Value(false), "False"},
        {Value(-12), "-12"},
        {Value(0.00001), "1E-05"},
        {Value(2.5), "2.5"},
        {Value("  x "), "  x "},
        {Value(at(2024, 3, 5)), "3/5/2024"},
        {Value(at(2024, 12, 31, 15, 4, 5)), "12/31/2024 3:04:05 PM"},
        {Value(at(1899, 12, 30, 0, 30)), "12:30:00 AM"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CStr(value), QString::fromLatin1(text)) << ::testing::PrintToString(value);
    EXPECT_THROW(CStr(Value::null()), VsError);
}

TEST(IsNumeric, KindsAndTexts)
{
    EXPECT_TRUE(IsNumeric(Value()));
    EXPECT_TRUE(IsNumeric(Value(false)));
    EXPECT_TRUE(IsNumeric(Value(3.5)));
    EXPECT_TRUE(IsNumeric(Value("1,000")));
    EXPECT_TRUE(IsNumeric(Value(" 5 ")));
    EXPECT_TRUE(IsNumeric(Value("1E3")));
    EXPECT_TRUE(IsNumeric(Value("&H10")));
    // Empty counts as a number but an empty text does not, and a date does not either, though it
    // has a day number.
    EXPECT_FALSE(IsNumeric(Value("")));
    EXPECT_FALSE(IsNumeric(Value::null()));
    EXPECT_FALSE(IsNumeric(Value(at(2024, 1, 1))));
    EXPECT_FALSE(IsNumeric(Value("12/31/2024")));
}

TEST(CDbl, ConvertsNumericValuesAndRejectsTheRest)
{
    EXPECT_DOUBLE_EQ(CDbl(Value("1,000.5")), 1000.5);
    EXPECT_DOUBLE_EQ(CDbl(Value(true)), -1.0);
    EXPECT_DOUBLE_EQ(CDbl(Value()), 0.0);
    // FAIL returns from the test, so a conversion that raises nothing is reported here and does
    // not reach the handler.
    try {
        CDbl(Value("abc"));
        FAIL() << "no error";
    } catch (const VsError& e) {
        EXPECT_EQ(e.number(), VsErrorNumber::TypeMismatch);
    }
    try {
        CDbl(Value::null());
        FAIL() << "no error";
    } catch (const VsError& e) {
        EXPECT_EQ(e.number(), VsErrorNumber::InvalidUseOfNull);
    }
}

TEST(IsDate, AcceptsTheDateFormsUsersType)
{
    // Two-digit years fall in either century: 24 is read as 2024 and 30 as 1930. A time alone lies
    // on day zero, and 12:00:01 am is hour 0.
    const std::pair<const char*, QDateTime> dates[] = {
        {"12/31/2024", at(2024, 12, 31)},
        {" 1/5/24 ", at(2024, 1, 5)},
        {"1-5-1985", at(1985, 1, 5)},
        {"01.05.30", at(1930, 1, 5)},
        {"2024-12-31", at(2024, 12, 31)},
        {"2024/1/2", at(2024, 1, 2)},
        {"Dec 31, 2024", at(2024, 12, 31)},
        {"december 31 2024", at(2024, 12, 31)},
        {"31-Dec-2024", at(2024, 12, 31)},
        {"31 Dec 24", at(2024, 12, 31)},
        {"12/31/2024 3:04 PM", at(2024, 12, 31, 15, 4)},
        {"12/31/2024 12:00:01 am", at(2024, 12, 31, 0, 0, 1)},
        {"2024-12-31 23:59:59", at(2024, 12, 31, 23, 59, 59)},
        {"10:30", at(1899, 12, 30, 10, 30)},
    };
    for (const auto& [text, date] : dates) {
        const std::optional<QDateTime> read = DateOf(Value(text));
        // Stops the test before an empty optional is dereferenced on the next line.
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_EQ(*read, date) << text;
    }
    // A number alone, such as 12 or 1.5, is no date, nor is a year of three digits.
    for (const char* text : {"", "abc", "13/13/2024", "2/30/2024", "1/2/3/4", "12/31/2024 25:00",
                             "Foo 3, 2024", "12", "1.5", "12/31/024"})
        EXPECT_FALSE(IsDate(Value(text))) << text;
    // A date typed without a year takes the current one, so the expected year is read from the
    // clock.
    EXPECT_EQ(DateOf(Value("12/31"))->date(), QDate(QDate::currentDate().year(), 12, 31));
    EXPECT_TRUE(IsDate(Value(at(2024, 1, 1))));
    EXPECT_FALSE(IsDate(Value(45000)));
    EXPECT_FALSE(IsDate(Value::null()));
}

// Dates are read month first, as this program and its peers write them: a day-first text
// whose first number cannot be a month is no date, never the date with day and month swapped.
TEST(IsDate, ReadsMonthFirstOnly)
{
    // 13/01/2024 has no month 13 and is refused, while 12/01/2024 is December 1. With the year
    // first or the month named, a day above 12 is no obstacle.
    const std::pair<const char*, std::optional<QDate>> cases[] = {
        {"13/01/2024", std::nullopt},
        {"13/5/2024", std::nullopt},
        {"13-01-24", std::nullopt},
        {"13/01", std::nullopt},
        {"13/01/2024 10:30", std::nullopt},
        {"13/13/2024", std::nullopt},
        {"12/01/2024", QDate(2024, 12, 1)},
        {"01/13/2024", QDate(2024, 1, 13)},
        {"1-13-24", QDate(2024, 1, 13)},
        {"2024-01-13", QDate(2024, 1, 13)},
        {"Jan 13 2024", QDate(2024, 1, 13)},
        {"31-Dec-2024", QDate(2024, 12, 31)},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {" / / ", std::nullopt},
    };
    for (const auto& [text, date] : cases) {
        const std::optional<QDateTime> read = DateOf(Value(text));
        EXPECT_EQ(read.has_value(), date.has_value()) << text;
        // EXPECT_EQ lets the test go on after a mismatch, so both dates must be present before
        // they are dereferenced.
        if (read && date)
            EXPECT_EQ(read->date(), *date) << text;
        EXPECT_EQ(IsDate(Value(text)), date.has_value()) << text;
    }
}

TEST(Format, PicksNumberOrDatePatterns)
{
    // The pattern decides how the value is read: a text of digits is formatted as a number, a date
    // text under a date pattern as a date, and the number 2 under one as 01/01/1900. A text that
    // is no number stays as it is, and Null gives an empty text.
    EXPECT_EQ(Format(Value(1234.5), QStringLiteral("#,##0.00")), QStringLiteral("1,234.50"));
    EXPECT_EQ(Format(Value("0.00012345"), QStringLiteral("0.0000E+00")), QStringLiteral("1.2345E-04"));
    EXPECT_EQ(Format(Value(at(2024, 3, 5)), QStringLiteral("MM/DD/YYYY")), QStringLiteral("03/05/2024"));
    EXPECT_EQ(Format(Value("3/5/2024"), QStringLiteral("mm/dd/yyyy")), QStringLiteral("03/05/2024"));
    EXPECT_EQ(Format(Value(2.0), QStringLiteral("MM/DD/YYYY")), QStringLiteral("01/01/1900"));
    EXPECT_EQ(Format(Value("N/A"), QStringLiteral("0.0000")), QStringLiteral("N/A"));
    EXPECT_EQ(Format(Value::null(), QStringLiteral("0.0000")), QString());
}

TEST(DateFromNumber, RoundTripsDateNumbersOnBothSidesOfDayZero)
{
    // The fraction counts forward from the start of the day even below zero: -1.25 is one day
    // before 1899-12-30 and then 6 hours into that day, not 30 hours back.
    const std::pair<double, QDateTime> cases[] = {
        {0.0, at(1899, 12, 30)},
        {2.5, at(1900, 1, 1, 12)},
        {-1.25, at(1899, 12, 29, 6)},
        {45292.75, at(2024, 1, 1, 18)},
    };
    for (const auto& [number, date] : cases) {
        EXPECT_EQ(DateFromNumber(number), date) << number;
        EXPECT_DOUBLE_EQ(Value(date).toDouble(), number) << number;
    }
}

TEST(DateFromNumber, NumbersOutsideTheDateRangeOverflow)
{
    // The first and the last day of the range are still dates, up to the end of the last:
    // 2958465.5 is its noon, while 2958466 would begin the year 10000.
    EXPECT_EQ(DateFromNumber(-657434.0), at(100, 1, 1));
    EXPECT_EQ(DateFromNumber(2958465.5), at(9999, 12, 31, 12));
    const double outside[] = {-657435.0, 2958466.0, 1.07e11, 3.1e15, 1e300, -1e300,
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    // A month-name pattern needs the number as a date, so each of these must end in Overflow. NaN
    // compares false with either bound, so it needs its own place in the table.
    for (double number : outside) {
        try {
            Format(Value(number), QStringLiteral("mmmm"));
            ADD_FAILURE() << number << " was formatted as a date";
        } catch (const VsError& e) {
            EXPECT_EQ(e.number(), VsErrorNumber::Overflow) << number;
        }
    }
}
