#pragma once

#include <QByteArray>

// A double as the decimal number it stands for: its 15 significant digits, the precision a
// double carries reliably. Rounding and formatting work on these digits, so a value typed as
// 2.675 rounds like the decimal 2.675 the user sees and not like its binary neighbour.
class DecimalDigits
{
public:
    enum class Rounding { HalfEven, HalfAwayFromZero };

    explicit DecimalDigits(double value);

    bool isZero() const { return m_digits.isEmpty(); }
    bool isNegative() const { return m_negative; }
    // The value is d1.d2d3... x 10^exponent(); 0 for zero.
    int exponent() const { return m_exponent; }
    // The significant digits ('0'-'9') without trailing zeros; empty for zero.
    const QByteArray& digits() const { return m_digits; }
    // The digit that stands for 10^power ('0' outside the significant digits).
    char digitAt(int power) const;

    // Keeps the digits down to 10^-decimals.
    void roundToDecimals(int decimals, Rounding rounding);
    void roundToSignificant(int count, Rounding rounding);

    double toDouble() const;

private:
    void readText(const QByteArray& text);
    void roundKeeping(qsizetype keep, Rounding rounding);
    void trimTrailingZeros();

    bool m_negative = false;
    int m_exponent = 0;
    QByteArray m_digits;
};
