#include "core/UnitConversion.h"

#include "platform/error/VsError.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberText.h"
#include "platform/value/ValueConvert.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct UnitFactor
{
    constexpr UnitFactor(const char* fromCode, const char* toCode, double multiplier, bool canReverse)
        : from(fromCode), to(toCode), factor(multiplier), reversible(canReverse)
    {
    }

    QLatin1StringView from;
    QLatin1StringView to;
    double factor;
    bool reversible; // the reverse direction divides by the same factor
};

// Each row converts from -> to by multiplying; where reversible, to -> from divides.
// 63 directed pairs in all; no other pair of codes converts.
constexpr UnitFactor kFactors[] = {
    {"CI", "BQ", 3.7e10, true},
    {"CI", "DPM", 2.22e12, true},
    {"CI", "DPS", 3.7e10, true},
    {"CI", "GBQ", 37, true},
    {"CI", "KBQ", 3.7e7, true},
    {"CI", "MBQ", 3.7e4, true},
    {"CI", "MCI", 1000, true},
    {"CI", "NCI", 1e9, true},
    {"CI", "PCI", 1e12, true},
    {"CI", "TBQ", 0.037, true},
    {"CI", "UCI", 1e6, true},
    {"DPM", "MBQ", 1.67e-8, true},
    {"MCI", "MBQ", 37, true},
    {"UCI", "MBQ", 0.037, true},
    {"MCI", "UCI", 1000, true},
    {"MR", "MCSV", 10, true},
    {"MR", "MSV", 0.01, true},
    {"MR", "USV", 10, true},
    {"MR/HR", "MCSV/HR", 10, true},
    {"MR/HR", "MSV/HR", 0.01, true},
    {"MR/HR", "USV/HR", 10, true},
    {"LBS", "GMS", 453.59, true},
    {"LBS", "KGS", 0.4535924, true},
    {"LBS", "OZ", 16, true},
    {"LBS", "TONS", 0.0005, true},
    {"KGS", "TONS", 0.001102311, false},
    {"FT3", "CC", 28316.85, true},
    {"FT3", "CM3", 28316.85, true},
    {"FT3", "GAL", 7.48051948, true},
    {"FT3", "L", 28.31685, true},
    {"FT3", "M3", 0.02831685, true},
    {"FT3", "ML", 28316.85, true},
};

// Whether the unit, in capitals, is the code: compared inline, as every conversion searches the
// table with it.
bool isCode(const QString& unit, QLatin1StringView code)
{
    return unit.size() == code.size()
           && std::equal(code.begin(), code.end(), unit.begin(), [](char c, QChar u) { return u.unicode() == uchar(c); });
}

double convertNumber(const QString& fromUnit, const QString& toUnit, double number)
{
    const QString from = fromUnit.trimmed().toUpper();
    const QString to = toUnit.trimmed().toUpper();
    if (from == to)
        return number;
    double result = number;
    for (const UnitFactor& row : kFactors) {
        if (isCode(from, row.from) && isCode(to, row.to)) {
            result = number * row.factor;
            break;
        }
        if (row.reversible && isCode(from, row.to) && isCode(to, row.from)) {
            result = number / row.factor;
            break;
        }
    }
    if (!std::isfinite(result))
        throw VsError(VsErrorNumber::Overflow, QStringLiteral("Overflow"));
    return result;
}

// The pattern of a number with that many decimals, then the suffix.
QString decimalsPattern(int digits, QLatin1StringView suffix)
{
    return QStringLiteral("0.") + QString(std::max(digits, 0), u'0') + suffix;
}

// The patterns of the digit counts the forms ask for, made once: a form converts and formats a
// number for each of its cells.
constexpr int kKeptPatterns = 16;
using KeptPatterns = std::array<QString, kKeptPatterns>;

KeptPatterns keptPatterns(QLatin1StringView suffix)
{
    KeptPatterns patterns;
    for (int digits = 0; digits < kKeptPatterns; ++digits)
        patterns[size_t(digits)] = decimalsPattern(digits, suffix);
    return patterns;
}

QString patternOf(const KeptPatterns& kept, int digits, QLatin1StringView suffix)
{
    return digits >= 0 && digits < kKeptPatterns ? kept[size_t(digits)] : decimalsPattern(digits, suffix);
}

QString fixedPattern(int digits)
{
    static const KeptPatterns kept = keptPatterns({});
    return patternOf(kept, digits, {});
}

// fixedPattern with an exponent of at least two digits.
QString exponentPattern(int digits)
{
    static constexpr QLatin1StringView kExponent("E+00");
    static const KeptPatterns kept = keptPatterns(kExponent);
    return patternOf(kept, digits, kExponent);
}

// A converted double shaped to the caller's digit count: decimal places for numbers whose
// standard text is plain, significant digits for those written with an exponent.
double roundToDigits(double number, int digits)
{
    if (DoubleToText(number).contains(u'E'))
        return *TextToNumber(FormatSignificant(Value(number), digits));
    return RoundHalfEven(number, std::max(digits, 0));
}

} // namespace

Value ConvertUnits(const QString& fromUnit, const QString& toUnit, const Value& value, std::optional<int> digits)
{
    if (value.isMissing())
        return Value::null();
    if (!value.isString()) {
        const double converted = convertNumber(fromUnit, toUnit, value.toDouble());
        return Value(digits ? roundToDigits(converted, *digits) : converted);
    }
    const QString& text = value.stringValue();
    const bool lessThan = text.startsWith(u'<');
    const double converted = convertNumber(fromUnit, toUnit, Val(lessThan ? text.mid(1) : text));
    const int places = digits.value_or(4);
    const QString shaped = text.contains(u'E', Qt::CaseInsensitive) ? FormatSignificant(Value(converted), places)
                                                                     : FormatNumber(converted, fixedPattern(places));
    return Value(lessThan ? u'<' + shaped : shaped);
}

QString FormatSignificant(const Value& value, std::optional<int> digits)
{
    int places = digits.value_or(5);
    QString prefix;
    double number = 0.0;
    if (value.isString()) {
        const QString& text = value.stringValue();
        static const QStringList notApplicable{QStringLiteral("NA"), QStringLiteral("N/A"), QStringLiteral("N.A."),
                                               QStringLiteral("N\\A")};
        if (text.startsWith(u'<')) {
            prefix = QStringLiteral("<");
            places = digits.value_or(4);
            number = CDbl(Value(text.mid(1)));
        } else if (notApplicable.contains(text.toUpper())) {
            return QStringLiteral("N/A");
        } else if (text.isEmpty()) {
            return QString();
        } else {
            number = TextToNumber(text).value_or(0.0);
        }
    } else if (IsNumeric(value)) {
        number = CDbl(value);
    }
    return prefix + FormatNumber(number, exponentPattern(places));
}
