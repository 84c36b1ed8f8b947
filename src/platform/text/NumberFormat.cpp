#include "platform/text/NumberFormat.h"

#include "platform/text/DecimalDigits.h"

#include <QHash>
#include <QVarLengthArray>

#include <charconv>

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

// The parsed form of a pattern. Printouts format thousands of numbers with a handful of
// patterns, so each thread keeps the patterns it has parsed; a thread's own cache needs no
// lock. Patterns typed by users could be many, so a full cache starts again.
const NumberPattern& parsedPattern(const QString& text)
{
    constexpr qsizetype kMaxCachedPatterns = 256;
    thread_local QHash<QString, NumberPattern> cache;
    auto found = cache.constFind(text);
    if (found != cache.constEnd())
        return *found;
    if (cache.size() >= kMaxCachedPatterns)
        cache.clear();
    return *cache.insert(text, NumberPattern(text));
}

// A number's characters as they are made: most numbers take no room beyond this.
using NumberText = QVarLengthArray<char16_t, 64>;

void append(NumberText& out, const QString& text)
{
    out.append(reinterpret_cast<const char16_t*>(text.constData()), text.size());
}

// Appends the digits of 10^(highest) down to 10^(lowest).
void appendDigitsBetween(NumberText& out, const DecimalDigits& decimal, int highest, int lowest)
{
    for (int power = highest; power >= lowest; --power)
        out.append(char16_t(decimal.digitAt(power)));
}

// Appends the integer and decimal places of a rounded number, the integer part padded to
// the required places and the decimals cut back to the required ones where they end in zeros.
void appendPlaces(NumberText& out, const NumberPattern& pattern, const DecimalDigits& decimal, int unitPower)
{
    const int significantIntegers = decimal.isZero() || decimal.exponent() < unitPower ? 0 : decimal.exponent() - unitPower + 1;
    const int integers = std::max(significantIntegers, pattern.requiredIntegers);
    for (int i = 0; i < integers; ++i) {
        if (pattern.grouping && i > 0 && (integers - i) % 3 == 0)
            out.append(u',');
        out.append(char16_t(decimal.digitAt(unitPower + integers - 1 - i)));
    }
    if (!pattern.hasPoint)
        return;
    out.append(u'.');
    // Digits past the last significant one are zeros: only the required ones are shown.
    int lowest = unitPower - pattern.decimalPlaces;
    while (lowest < unitPower - pattern.requiredDecimals && decimal.digitAt(lowest) == '0')
        ++lowest;
    appendDigitsBetween(out, decimal, unitPower - 1, lowest);
}

} // namespace

QString FormatNumber(double value, const QString& patternText)
{
    const NumberPattern& pattern = parsedPattern(patternText);
    DecimalDigits decimal(value);
    int exponent = 0;
    if (pattern.scientific) {
        const int integerPlaces = std::max(pattern.integerPlaces, 1);
        decimal.roundToSignificant(integerPlaces + pattern.decimalPlaces, DecimalDigits::Rounding::HalfAwayFromZero);
        // The mantissa's leading digit goes to the first integer place.
        exponent = decimal.isZero() ? 0 : decimal.exponent() - (integerPlaces - 1);
    } else {
        decimal.roundToDecimals(pattern.decimalPlaces, DecimalDigits::Rounding::HalfAwayFromZero);
    }
    NumberText out;
    if (decimal.isNegative())
        out.append(u'-');
    append(out, pattern.prefix);
    appendPlaces(out, pattern, decimal, exponent);
    if (pattern.scientific) {
        out.append(pattern.exponentLetter.unicode());
        if (exponent < 0)
            out.append(u'-');
        else if (pattern.exponentPlus)
            out.append(u'+');
        char digits[12];
        const char* end = std::to_chars(digits, digits + sizeof digits, std::abs(exponent)).ptr;
        for (qsizetype pad = pattern.exponentDigits - (end - digits); pad > 0; --pad)
            out.append(u'0');
        for (const char* digit = digits; digit != end; ++digit)
            out.append(char16_t(*digit));
    }
    append(out, pattern.suffix);
    return QString(reinterpret_cast<const QChar*>(out.constData()), out.size());
}
