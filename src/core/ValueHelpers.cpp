/*
 * Tests, compares and converts loosely typed Values for callers that must cope with Null, Empty
 * and text holding numbers. The functions keep no state beyond one constant Empty value, and they
 * differ mainly in how they take Null: MaxOfValues passes over it, IsBetween compares it as Empty,
 * and NumberForCalculation counts it as 0. NumberForCalculation builds on NullIfBlank, and
 * ToBoolean on IsBooleanText.
 */
#include "core/ValueHelpers.h"

#include "core/TextHelpers.h"
#include "platform/error/VsError.h"
#include "platform/text/WholeCharacters.h"
#include "platform/value/ValueCompare.h"
#include "platform/value/ValueConvert.h"

namespace {

// Returns a reference to the argument or to the shared Empty, so the result must not outlive the
// argument.
const Value& emptyForNull(const Value& value)
{
    static const Value empty;
    return value.isNull() ? empty : value;
}

} // namespace

Value NzValue(const Value& value, const Value& defaultValue)
{
    // Of the non-Null values only Empty and the empty text have an empty text.
    const bool blank = value.isMissing() || (value.isString() && value.stringValue().isEmpty());
    // A text of spaces is not blank here and is returned as it stands, unlike in NullIfBlank.
    return blank ? defaultValue : value;
}

Value NullIfBlank(const Value& value)
{
    if (value.isNull())
        return Value::null();
    // Whatever is not blank comes back as text, even a number: 5 gives "5".
    const QString trimmed = TrimSpaces(CStr(value));
    return trimmed.isEmpty() ? Value::null() : Value(trimmed);
}

Value LeftOrNull(const Value& value, int width)
{
    // Checked before Null, so a negative width raises whatever the value is.
    if (width < 0)
        throw VsError(VsErrorNumber::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    if (value.isNull())
        return Value::null();
    return Value(WholeCharacters::leftClusters(CStr(value), width));
}

bool IsInArray(const Value& value, const QList<Value>& list)
{
    for (const Value& element : list) {
        if (ValuesEqual(element, value))
            return true;
    }
    return false;
}

Value SortKeyValue(const Value& value)
{
    if (value.isNull() || value.isNumber() || value.isDate())
        return value;
    if (value.isString() && (IsNumeric(value) || IsDate(value)))
        return value;
    // Capitals give "abc" and "ABC" the same key; texts that read as numbers or dates have already
    // been returned unchanged.
    return Value(CStr(value).toUpper());
}

bool IsBooleanText(const Value& value)
{
    if (value.isBoolean())
        return true;
    if (!value.isString())
        return false;
    // The words first: they are cheap to compare, where reading a text as a date is not.
    const QString& text = value.stringValue();
    const bool word = text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
                      || text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
    return word && !IsNumeric(value) && !IsDate(value);
}

bool ToBoolean(const Value& value, bool defaultValue)
{
    if (value.isBoolean())
        return value.boolValue();
    // Booleans were returned above, so a value that passes this test is a string and stringValue()
    // fits it.
    if (IsBooleanText(value))
        return value.stringValue().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    if (!value.isString())
        return defaultValue;
    const QString& text = value.stringValue();
    // The single letters are matched in capitals only: "t" gives the default, while "true" in any
    // case was taken above.
    if (text == QLatin1String("T") || text == QLatin1String("Y"))
        return true;
    if (text == QLatin1String("F") || text == QLatin1String("N"))
        return false;
    return defaultValue;
}

Value MinOfTwo(const Value& first, const Value& second)
{
    if (!IsNumeric(first) || !IsNumeric(second))
        return Value::null();
    // When the two compare equal, the second is returned.
    return CompareValues(first, second) < 0 ? first : second;
}

Value MaxOfValues(const QList<Value>& values)
{
    // Null stands for nothing found yet, so an empty list or one of Nulls gives Null; of equal
    // values the first is kept.
    Value largest = Value::null();
    for (const Value& value : values) {
        if (!value.isNull() && (largest.isNull() || CompareValues(value, largest) > 0))
            largest = value;
    }
    return largest;
}

bool IsBetween(const Value& value, const Value& low, const Value& high)
{
    const Value& v = emptyForNull(value);
    // Both bounds belong to the range.
    return CompareValues(v, emptyForNull(low)) >= 0 && CompareValues(v, emptyForNull(high)) <= 0;
}

std::optional<double> NumberForCalculation(const Value& value)
{
    if (value.isNumber() || value.isBoolean() || value.isDate())
        return value.toDouble();
    const Value text = NullIfBlank(value);
    // Blank text counts as 0, while text such as "abc" gives no value at all, so a caller can tell
    // the two apart and raise its own error. " 12 " is trimmed first and gives 12.
    if (text.isNull())
        return 0.0;
    if (!IsNumeric(text))
        return std::nullopt;
    return CDbl(text);
}

// Always throws, so control never comes back to the caller.
void RaiseNoNumber(const QString& holder, const Value& value)
{
    throw VsError(VsErrorNumber::TypeMismatch, QStringLiteral("Type mismatch: %1 holds '%2', which is no number.").arg(holder, CStr(value)));
}
