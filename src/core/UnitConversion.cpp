#include "core/UnitConversion.h"

#include "platform/error/VsError.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberText.h"
#include "platform/value/ValueConvert.h"

#include <QStringList>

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

double convertNumber(const QString& fromUnit, const QString& toUnit, double number)
{
    const QString from = fromUnit.trimmed().toUpper();
    const QString to = toUnit.trimmed().toUpper();
    if (from == to)
        return number;
    double result = number;
    for (const UnitFactor& row : kFactors) {
        if (from == row.from && to == row.to) {
            result = number * row.factor;
            break;
        }
        if (row.reversible && from == row.to && to == row.from) {
            result = number / row.factor;
            break;
        }
    }
    if (!std::isfinite(result))
        throw VsError(VsErrorNumber::Overflow, QStringLiteral("Overflow"));
    return result;
}

QString fixedPattern(int digits)
{
    return QStringLiteral("0.") + QString(std::max(digits, 0), u'0');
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
    return prefix + FormatNumber(number, fixedPattern(places) + QStringLiteral("E+00"));
}
