#include "platform/text/DecimalDigits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// The digits and exponent as the number's text writes them: 15 significant digits, an exact
// half rounded away from zero.
std::pair<QByteArray, int> fifteenDigitsOfText(double value)
{
    const QByteArray text = QByteArray::number(std::fabs(value), 'e', 14);
    const qsizetype e = text.indexOf('e');
    QByteArray digits = text.left(e).replace(".", "");
    while (digits.endsWith('0'))
        digits.chop(1);
    return {digits, text.mid(e + 1).toInt()};
}

void expectDigitsOfText(double value)
{
    const DecimalDigits decimal(value);
    const auto [digits, exponent] = fifteenDigitsOfText(value);
    ASSERT_EQ(decimal.digits().toStdString(), digits.toStdString()) << value;
    ASSERT_EQ(decimal.exponent(), exponent) << value;
    ASSERT_EQ(decimal.isNegative(), value < 0) << value;
}

} // namespace

TEST(DecimalDigits, FifteenDigitsAsTheNumbersTextRoundsThem)
{
    const double edges[] = {
        1000000000000005.0, 1000000000000025.0, -292412377032120.5, 33110032036284.25,   // exact halves
        12345678901234.5, 0.9999999999999999, 9999999999999999.0, 999999999999999.4,   // carries
        1.0 / 3.0, 2.0 / 3.0, 2.675, 1.005, 0.1, 3.7e10, -1.5e-5, 123456789012345.6,
        5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 1e22, 1e23,
    };
    for (double value : edges)
        expectDigitsOfText(value);

    std::mt19937_64 random(60);
    for (int i = 0; i < 50000; ++i) {
        const quint64 bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value) && value != 0)
            expectDigitsOfText(value);
        // Halves and hundredths of whole numbers, where a 5 in the sixteenth digit is common.
        expectDigitsOfText(double(random() % 100000000000000ull) + 0.5);
        expectDigitsOfText(-double(random() % 100000000000000000ull) / 100);
    }
}
