/*
 * Turns values into display text and summary numbers; missing ones give empty text and 0.
 */
#include "platform/report/OutputFormat.h"

#include "platform/value/ValueConvert.h"

QString formatOutput(const Value& value, const QString& format)
{
    if (value.isMissing())
        return QString();
    return format.isEmpty() ? CStr(value) : Format(value, format);
}

double summaryNumber(const Value& value)
{
    // CDbl gets only numeric values; a date gives its own number.
    if (value.isMissing() || value.isDate() || !IsNumeric(value))
        return value.isDate() ? value.toDouble() : 0;
    return CDbl(value);
}
