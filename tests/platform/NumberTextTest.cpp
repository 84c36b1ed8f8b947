#include "platform/text/NumberText.h"

#include "platform/error/VsError.h"
#include "support/QStringPrinter.h"

#include <QList>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

TEST(DoubleToText, FifteenSignificantDigitsAndExponentSwitch)
{
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {1234567890123456789.0, "1.23456789012346E+18"},
        {999999999999999.9, "1E+15"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.00001, "1E-05"},
        {-1.5e-5, "-1.5E-05"},
        {1.2346e-05, "1.2346E-05"},
        {1.5e300, "1.5E+300"},
        {3.7e10, "37000000000"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(DoubleToText(value), QString::fromLatin1(text)) << value;
}

TEST(Val, ReadsTheLeadingNumberOfAnyText)
{
    const std::pair<const char*, double> cases[] = {
        {"", 0.0},
        {"abc", 0.0},
        {"1,000", 1.0},
        {" 5 ", 5.0},
        {"1 2 3", 123.0},
        {"\t-\n 4.5kg", -4.5},
        {"1E3", 1000.0},
        {"2e-3", 0.002},
        {"1D2", 100.0},
        {"1e", 1.0},
        {"1.2.3", 1.2},
        {".5", 0.5},
        {"+7", 7.0},
        {"--5", 0.0},
        {"&H10", 16.0},
        {"&hff", 255.0},
        {"&HFFFF", -1.0},
        {"&H10000", 65536.0},
        {"&O17", 15.0},
        {"&H", 0.0},
        {"<2", 0.0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(text)), value) << text;
        EXPECT_EQ(ValInRange(QString::fromLatin1(text)), Val(QString::fromLatin1(text))) << text;
    }
    for (const char* outOfRange : {"1E400", "-4E999x", "&H100000000"}) {
        EXPECT_THROW(Val(QString::fromLatin1(outOfRange)), VsError) << outOfRange;
        EXPECT_EQ(ValInRange(QString::fromLatin1(outOfRange)), std::nullopt) << outOfRange;
    }
}

TEST(TextToNumber, AcceptsOnlyWholeNumbers)
{
    const std::pair<const char*, double> numbers[] = {
        {"1,000", 1000.0}, {" 5 ", 5.0}, {"1E3", 1000.0}, {"-1.5e-2", -0.015}, {"+.5", 0.5},
        {"5.", 5.0},       {"&H10", 16.0}, {"1,234,567.25", 1234567.25}, {"2D2", 200.0},
    };
    for (const auto& [text, value] : numbers) {
        const std::optional<double> parsed = TextToNumber(QString::fromLatin1(text));
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_DOUBLE_EQ(*parsed, value) << text;
    }
    for (const char* text : {"", " ", "abc", "1 2", "1e", "1E+", ".", "-", ",5", "5kg", "&H", "&HG", "1E400", "&H100000000", "N/A"})
        EXPECT_FALSE(TextToNumber(QString::fromLatin1(text)).has_value()) << text;
}

// Every number reads to the double nearest it, exactly as Qt's reader of the C locale's form
// gives it, out to the edges of a double's range.
TEST(TextToNumber, ReadsTheNearestDoubleAsQtDoes)
{
    QList<QByteArray> texts{"9007199254740993", "9007199254740993.0000000000000000001", "2.2250738585072011e-308",
                            "4.9e-324", "2e-324", "1e-400", "1.7976931348623157e308", "1.7976931348623159e308",
                            "+0.1", "-0", "0.30000000000000004", "123456789012345678901234567890e-20"};
    std::mt19937_64 random(60);
    for (int i = 0; i < 20000; ++i) {
        QByteArray text = random() % 2 ? "-" : "";
        text += QByteArray::number(random() % 10000000000000000000ull);
        text += '.' + QByteArray::number(random());
        text += 'e' + QByteArray::number(int(random() % 640) - 320);
        texts << text;
    }
    for (const QByteArray& text : texts) {
        bool ok = false;
        const double expected = text.toDouble(&ok);
        const std::optional<double> read = TextToNumber(QString::fromLatin1(text));
        if (!ok || !std::isfinite(expected)) {
            EXPECT_FALSE(read.has_value()) << text.constData();
            continue;
        }
        ASSERT_TRUE(read.has_value()) << text.constData();
        ASSERT_EQ(std::signbit(*read), std::signbit(expected)) << text.constData();
        ASSERT_EQ(*read, expected) << text.constData();
        ASSERT_EQ(Val(QString::fromLatin1(text)), expected) << text.constData();
    }
}

TEST(RoundHalfEven, RoundsTheDecimalNumberHalvesToEven)
{
    const std::tuple<double, int, double> cases[] = {
        {0.5, 0, 0.0},        {1.5, 0, 2.0},       {2.5, 0, 2.0},       {-2.5, 0, -2.0},
        {-3.5, 0, -4.0},      {1.23456, 2, 1.23},  {0.125, 2, 0.12},    {0.135, 2, 0.14},
        {2.675, 2, 2.68},     {1.005, 2, 1.0},     {0.96, 1, 1.0},      {99.95, 1, 100.0},
        {0.004, 2, 0.0},      {1234.5678, 0, 1235.0}, {1.0000123456, 4, 1.0},
    };
    for (const auto& [value, decimals, expected] : cases)
        EXPECT_DOUBLE_EQ(RoundHalfEven(value, decimals), expected) << value << " to " << decimals;
    EXPECT_THROW(RoundHalfEven(1.0, -1), VsError);
}

TEST(CInt, HalfToEvenWithinSixteenBits)
{
    EXPECT_EQ(CInt(2.5), 2);
    EXPECT_EQ(CInt(3.5), 4);
    EXPECT_EQ(CInt(-32768.4), -32768);
    EXPECT_EQ(CInt(32766.5), 32766);
    EXPECT_THROW(CInt(32767.5), VsError) << "rounds to the even 32768";
}
