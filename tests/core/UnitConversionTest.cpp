/*
 * Fixes the results of ConvertUnits and FormatSignificant. ConvertUnits answers in the kind it is
 * given, a number for a number and a formatted text for a text, and the two kinds round
 * differently. FormatSignificant gives a text in exponent form, apart from the empty text and the
 * spellings of N/A.
 */
#include "core/UnitConversion.h"

#include "platform/error/VsError.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

TEST(ConvertUnits, NumbersByTheFactorTable)
{
    struct Case
    {
        const char* from;
        const char* to;
        double value;
        double expected;
    };
    // Unit names match whatever their case and outer spaces. A pair may be listed in one direction
    // and used in both: 1 uCi is 0.037 MBq, and 0.037 MBq divided by 0.037 is 1 uCi again. A pair
    // without a factor gives the number back unchanged and raises no error, so the caller learns
    // nothing of it from the result.
    const Case cases[] = {
        {"CI", "BQ", 1, 3.7e10},
        {"BQ", "CI", 3.7e10, 1},
        {"ci", " Ci ", 1.5, 1.5},
        {" uci ", "MBQ", 1, 0.037},
        {"MBQ", "UCI", 0.037, 1},
        {"mCi", "uCi", 2, 2000},
        {"MBQ", "DPM", 1.67e-8, 1},
        {"DPM", "MBQ", 1, 1.67e-8},
        {"MR/HR", "MSV/HR", 250, 2.5},
        {"MCSV", "MR", 10, 1},
        {"LBS", "GMS", 1, 453.59},
        {"KGS", "LBS", 0.4535924, 1},
        {"KGS", "TONS", 1000, 1.102311},
        {"TONS", "KGS", 3, 3},      // the table converts only from KGS to TONS
        {"BQ", "MBQ", 5e6, 5e6},    // pairs outside the table pass unconverted
        {"M3", "L", 2, 2},
        {"FT3", "CM3", 1, 28316.85},
        {"GAL", "FT3", 7.48051948, 1},
        {"XYZ", "CI", 4, 4},
    };
    for (const Case& c : cases) {
        const Value result = ConvertUnits(QString::fromLatin1(c.from), QString::fromLatin1(c.to), Value(c.value));
        ASSERT_TRUE(result.isDouble()) << c.from << " -> " << c.to;
        EXPECT_DOUBLE_EQ(result.doubleValue(), c.expected) << c.from << " -> " << c.to;
    }
}

TEST(ConvertUnits, ReverseDirectionDividesByTheFactor)
{
    // A division, not a multiplication by the reciprocal: the two differ in the last bit here.
    const double value = 0.3;
    // Compared with EXPECT_EQ, since EXPECT_DOUBLE_EQ allows a few units in the last place and
    // would hide the difference.
    EXPECT_EQ(ConvertUnits(QStringLiteral("GAL"), QStringLiteral("FT3"), Value(value)).doubleValue(), value / 7.48051948);
}

TEST(ConvertUnits, TextInputComesBackAsText)
{
    struct Case
    {
        Value value;
        std::optional<int> digits;
        const char* expected;
    };
    // The factor is 1000, and four decimals are the default. A leading "<" is kept, an exponent in
    // the input gives an exponent in the result, and a text that is no number counts as 0. Commas
    // and inner spaces are dropped: " 1 . 5 " is 1.5, which gives "1500.00" with two digits. With
    // 0 digits the decimal point stays, as in "0.".
    const Case cases[] = {
        {Value("2"), std::nullopt, "2000.0000"},
        {Value("<2"), std::nullopt, "<2000.0000"},
        {Value("2E-3"), std::nullopt, "2.0000E+00"},
        {Value("<2e-3"), std::nullopt, "<2.0000E+00"},
        {Value("abc"), std::nullopt, "0.0000"},
        {Value(""), std::nullopt, "0.0000"},
        {Value("N/A"), 10, "0.0000000000"},
        {Value("1,000"), std::nullopt, "1000.0000"},
        {Value(" 1 . 5 "), 2, "1500.00"},
        {Value("0.00012345"), 0, "0."},
        {Value("0.0000005"), std::nullopt, "0.0005"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertUnits(QStringLiteral("CI"), QStringLiteral("MCI"), c.value, c.digits),
                  Value(QString::fromLatin1(c.expected)))
            << ::testing::PrintToString(c.value);
    // Equal units still reformat a text.
    EXPECT_EQ(ConvertUnits(QStringLiteral("CI"), QStringLiteral("CI"), Value("12.6"), 0), Value("13."));
    EXPECT_EQ(ConvertUnits(QStringLiteral("CI"), QStringLiteral("CI"), Value("0.00005"), 4), Value("0.0001"))
        << "fixed output rounds halves away from zero";
}

TEST(ConvertUnits, DigitCountRoundsNumbers)
{
    // Converting CI to CI leaves the amount alone, so only the rounding shows.
    const auto same = [](const Value& value, std::optional<int> digits) {
        return ConvertUnits(QStringLiteral("CI"), QStringLiteral("CI"), value, digits);
    };
    EXPECT_EQ(same(Value(1.23456), std::nullopt), Value(1.23456));
    EXPECT_EQ(same(Value(1.23456), 2), Value(1.23));
    // 0.125 is exact in binary and so a true half. Numbers go to the even digit here, unlike the
    // texts above, where halves go away from zero.
    EXPECT_EQ(same(Value(0.125), 2), Value(0.12)) << "halves go to the even neighbour";
    EXPECT_EQ(same(Value(0.0000123456), 4), Value(1.2346e-05)) << "exponent form keeps digits+1 significant";
    EXPECT_EQ(same(Value(1.5e20), 0), Value(2e20));
    EXPECT_EQ(same(Value(3), 4), Value(3.0));
    // True counts as -1, not 1.
    EXPECT_EQ(same(Value(true), std::nullopt), Value(-1.0));
    // 1e-9 Ci is 3.7e-5 MBq. Rounded to four plain decimals it would become 0; the exponent form
    // keeps it.
    EXPECT_EQ(ConvertUnits(QStringLiteral("CI"), QStringLiteral("MBQ"), Value(1e-9), 4), Value(3.7e-5));
}

TEST(ConvertUnits, MissingValuesAndErrors)
{
    EXPECT_EQ(ConvertUnits(QStringLiteral("CI"), QStringLiteral("MCI"), Value::null()), Value::null());
    EXPECT_EQ(ConvertUnits(QStringLiteral("CI"), QStringLiteral("MCI"), Value()), Value::null());
    // 1e300 times 1e12 is beyond the largest double, and this must throw rather than return
    // infinity.
    EXPECT_THROW(ConvertUnits(QStringLiteral("CI"), QStringLiteral("PCI"), Value(1e300)), VsError);
}

TEST(FormatSignificant, ExponentFormWithFixedDecimals)
{
    struct Case
    {
        Value value;
        std::optional<int> digits;
        const char* expected;
    };
    // The digits count the decimals after the point: five by default, but four behind a "<".
    // Halves go away from zero on both sides, so 12350 with two digits gives 1.24E+04 and -12350
    // gives -1.24E+04. Rounding can raise the exponent: 9.99995 becomes 1.0000E+01. The N/A
    // spellings must match from the first character, as " N/A" with a leading space reads as 0.
    const Case cases[] = {
        {Value(0), std::nullopt, "0.00000E+00"},
        {Value(-1234.5), std::nullopt, "-1.23450E+03"},
        {Value(0.00001), std::nullopt, "1.00000E-05"},
        {Value(12345), 2, "1.23E+04"},
        {Value(12350), 2, "1.24E+04"},
        {Value(-12350), 2, "-1.24E+04"},
        {Value(9.99995), 4, "1.0000E+01"},
        {Value(1.5e-120), 1, "1.5E-120"},
        {Value(3), 0, "3.E+00"},
        {Value("n/a"), std::nullopt, "N/A"},
        {Value("N.A."), std::nullopt, "N/A"},
        {Value("na"), std::nullopt, "N/A"},
        {Value("n\\a"), std::nullopt, "N/A"},
        {Value(" N/A"), std::nullopt, "0.00000E+00"},
        {Value(""), std::nullopt, ""},
        {Value("abc"), std::nullopt, "0.00000E+00"},
        {Value("1,500"), 1, "1.5E+03"},
        {Value::null(), std::nullopt, "0.00000E+00"},
        {Value(), std::nullopt, "0.00000E+00"},
        {Value(true), 1, "-1.0E+00"},
        {Value("<0.5"), std::nullopt, "<5.0000E-01"},
        {Value("<0.5"), 2, "<5.00E-01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatSignificant(c.value, c.digits), QString::fromLatin1(c.expected))
            << ::testing::PrintToString(c.value);
    // Behind a "<" a text that is no number throws, while a plain "abc" reads as 0.
    EXPECT_THROW(FormatSignificant(Value("<abc")), VsError);
}
