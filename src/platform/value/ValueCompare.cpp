#include "platform/value/ValueCompare.h"

#include "platform/value/ValueConvert.h"

namespace {

std::partial_ordering compareTexts(const QString& a, const QString& b)
{
    const int order = QString::compare(a, b, Qt::CaseSensitive);
    return order < 0 ? std::partial_ordering::less
         : order > 0 ? std::partial_ordering::greater
                     : std::partial_ordering::equivalent;
}

} // namespace

std::partial_ordering CompareValues(const Value& a, const Value& b)
{
    if (a.isNull() || b.isNull())
        return std::partial_ordering::unordered;
    if (a.isString() || b.isString()) {
        if (a.isString() && b.isString())
            return compareTexts(a.stringValue(), b.stringValue());
        if (a.isEmpty() || b.isEmpty())
            return compareTexts(CStr(a), CStr(b));
        return a.isString() ? std::partial_ordering::greater : std::partial_ordering::less;
    }
    if (a.isLong() && b.isLong())
        return a.longValue() <=> b.longValue();
    // Empty, Booleans, dates and doubles all have a numeric reading.
    return a.toDouble() <=> b.toDouble();
}

std::partial_ordering CompareValueWithText(const Value& value, const QString& text)
{
    if (value.isNull())
        return std::partial_ordering::unordered;
    return compareTexts(CStr(value), text);
}
