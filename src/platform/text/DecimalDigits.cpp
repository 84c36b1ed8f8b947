#include "platform/text/DecimalDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr int kSignificantDigits = 15;

} // namespace

// Sixteen significant digits, correctly rounded, tell the fifteen: a sixteenth other than 5
// rounds the fifteenth down or up as the exact value would. A 5 may stand for an exact half,
// which the number's text rounds away from zero; those few numbers are written out in full.
DecimalDigits::DecimalDigits(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return;
    m_negative = value < 0;
    // "d.ddddddddddddddde+XX"
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific,
                                    kSignificantDigits).ptr;
    if (text[kSignificantDigits + 1] == '5') {
        readText(QByteArray::number(std::fabs(value), 'e', kSignificantDigits - 1));
        return;
    }
    char digits[kSignificantDigits];
    digits[0] = text[0];
    std::copy(text + 2, text + kSignificantDigits + 1, digits + 1);
    int exponent = 0;
    std::from_chars(text + kSignificantDigits + 4, end, exponent);   // after "e+" or "e-"
    m_exponent = text[kSignificantDigits + 3] == '-' ? -exponent : exponent;
    if (text[kSignificantDigits + 1] > '5') {
        int i = kSignificantDigits - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits[0] = '1';
            ++m_exponent;
        }
    }
    qsizetype count = kSignificantDigits;   // the leading digit is never 0
    while (digits[count - 1] == '0')
        --count;
    m_digits = QByteArray(digits, count);
}

// Reads the digits and exponent of a positive number's "d.dddddddddddddde+XX".
void DecimalDigits::readText(const QByteArray& text)
{
    const qsizetype e = text.indexOf('e');
    m_digits.reserve(e);
    for (qsizetype i = 0; i < e; ++i) {
        if (text.at(i) != '.')
            m_digits.append(text.at(i));
    }
    m_exponent = text.mid(e + 1).toInt();
    trimTrailingZeros();
}

char DecimalDigits::digitAt(int power) const
{
    const qsizetype index = qsizetype(m_exponent) - power;
    return index >= 0 && index < m_digits.size() ? m_digits.at(index) : '0';
}

void DecimalDigits::roundToDecimals(int decimals, Rounding rounding)
{
    roundKeeping(qsizetype(m_exponent) + decimals + 1, rounding);
}

void DecimalDigits::roundToSignificant(int count, Rounding rounding)
{
    roundKeeping(count, rounding);
}

// Keeps the first `keep` significant digits (none or fewer than none when the rounding place
// lies above the leading digit) and rounds by the digits dropped.
void DecimalDigits::roundKeeping(qsizetype keep, Rounding rounding)
{
    if (isZero() || keep >= m_digits.size())
        return;
    if (keep < 0) {
        // The rounding place lies at least two places above the leading digit: below half.
        *this = DecimalDigits(0.0);
        return;
    }
    const char first = m_digits.at(keep);
    const bool moreAfterFirst = m_digits.size() > keep + 1; // trailing zeros are trimmed
    bool up = first > '5' || (first == '5' && moreAfterFirst);
    if (first == '5' && !moreAfterFirst) {
        const bool lastKeptOdd = keep > 0 && (m_digits.at(keep - 1) - '0') % 2 == 1;
        up = rounding == Rounding::HalfAwayFromZero || lastKeptOdd;
    }
    const int placeExponent = m_exponent - int(keep) + 1; // power of ten of the last kept digit
    m_digits.truncate(keep);
    if (up) {
        qsizetype i = m_digits.size() - 1;
        while (i >= 0 && m_digits.at(i) == '9')
            m_digits[i--] = '0';
        if (i >= 0) {
            ++m_digits[i];
        } else {
            m_digits.prepend('1');
            m_exponent = keep == 0 ? placeExponent : m_exponent + 1;
        }
    }
    trimTrailingZeros();
}

void DecimalDigits::trimTrailingZeros()
{
    while (!m_digits.isEmpty() && m_digits.endsWith('0'))
        m_digits.chop(1);
    if (m_digits.isEmpty()) {
        m_negative = false;
        m_exponent = 0;
    }
}

double DecimalDigits::toDouble() const
{
    if (isZero())
        return 0.0;
    QByteArray text = m_negative ? QByteArray("-") : QByteArray();
    text += m_digits.left(1) + '.' + m_digits.mid(1) + 'e' + QByteArray::number(m_exponent);
    return text.toDouble();
}
