#include "platform/text/NumberFormat.h"

#include "platform/text/DecimalDigits.h"

namespace {

bool isPlaceChar(QChar c) { return c == u'0' || c == u'#' || c == u',' || c == u'.'; }

struct NumberPattern
{
    QString prefix;
    QString suffix;
    int integerPlaces = 0;    // "0" and "#" before the point
    int requiredIntegers = 0; // "0" before the point
    bool grouping = false;
    bool hasPoint = false;
    int requiredDecimals = 0; // "0" after the point
    int decimalPlaces = 0;    // "0" and "#" after the point
    bool scientific = false;
    QChar exponentLetter = u'E';
    bool exponentPlus = false;
    int exponentDigits = 0;

    explicit NumberPattern(const QString& pattern)
    {
        qsizetype pos = 0;
        while (pos < pattern.size() && !isPlaceChar(pattern.at(pos)))
            prefix += pattern.at(pos++);
        for (; pos < pattern.size() && isPlaceChar(pattern.at(pos)); ++pos) {
            const QChar c = pattern.at(pos);
            if (c == u'.') {
                hasPoint = true;
            } else if (c == u',') {
                grouping = grouping || !hasPoint;
            } else if (hasPoint) {
                ++decimalPlaces;
                requiredDecimals = c == u'0' ? decimalPlaces : requiredDecimals;
            } else {
                ++integerPlaces;
                requiredIntegers += c == u'0' ? 1 : 0;
            }
        }
        const bool exponentFollows = pos + 1 < pattern.size() && pattern.at(pos).toUpper() == u'E'
                                     && (pattern.at(pos + 1) == u'+' || pattern.at(pos + 1) == u'-');
        if (exponentFollows) {
            scientific = true;
            exponentLetter = pattern.at(pos);
            exponentPlus = pattern.at(pos + 1) == u'+';
            for (pos += 2; pos < pattern.size() && (pattern.at(pos) == u'0' || pattern.at(pos) == u'#'); ++pos)
                exponentDigits += pattern.at(pos) == u'0' ? 1 : 0;
        }
        suffix = pattern.mid(pos);
    }
};

QString groupThousands(const QString& digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits.at(i);
    }
    return out;
}

// The digits of 10^(highest) down to 10^(lowest).
QString digitsBetween(const DecimalDigits& decimal, int highest, int lowest)
{
    QString out;
    for (int power = highest; power >= lowest; --power)
        out += QChar::fromLatin1(decimal.digitAt(power));
    return out;
}

// Integer and decimal places of a rounded number, the integer part padded to the required
// places and the decimals cut back to the required ones where they end in zeros.
QString placeDigits(const NumberPattern& pattern, const DecimalDigits& decimal, int unitPower)
{
    QString integer = decimal.isZero() || decimal.exponent() < unitPower
                          ? QString()
                          : digitsBetween(decimal, decimal.exponent(), unitPower);
    if (integer.size() < pattern.requiredIntegers)
        integer.prepend(QString(pattern.requiredIntegers - integer.size(), u'0'));
    if (pattern.grouping)
        integer = groupThousands(integer);
    QString fraction = digitsBetween(decimal, unitPower - 1, unitPower - pattern.decimalPlaces);
    while (fraction.size() > pattern.requiredDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    return pattern.hasPoint ? integer + u'.' + fraction : integer;
}

} // namespace

QString FormatNumber(double value, const QString& patternText)
{
    const NumberPattern pattern(patternText);
    DecimalDigits decimal(value);
    QString body;
    if (pattern.scientific) {
        const int integerPlaces = std::max(pattern.integerPlaces, 1);
        decimal.roundToSignificant(integerPlaces + pattern.decimalPlaces, DecimalDigits::Rounding::HalfAwayFromZero);
        // The mantissa's leading digit goes to the first integer place.
        const int exponent = decimal.isZero() ? 0 : decimal.exponent() - (integerPlaces - 1);
        body = placeDigits(pattern, decimal, exponent);
        const QString sign = exponent < 0 ? QStringLiteral("-") : pattern.exponentPlus ? QStringLiteral("+") : QString();
        body += pattern.exponentLetter + sign + QStringLiteral("%1").arg(std::abs(exponent), pattern.exponentDigits, 10, QChar(u'0'));
    } else {
        decimal.roundToDecimals(pattern.decimalPlaces, DecimalDigits::Rounding::HalfAwayFromZero);
        body = placeDigits(pattern, decimal, 0);
    }
    const QString sign = decimal.isNegative() ? QStringLiteral("-") : QString();
    return sign + pattern.prefix + body + pattern.suffix;
}
