#include "core/RecordKeys.h"

#include "platform/error/VsError.h"
#include "platform/value/ValueConvert.h"

#include <cmath>

bool IsRecordKey(double key)
{
    return std::trunc(key) == key && key >= double(kLeastRecordKey) && key <= double(kGreatestRecordKey);
}

bool IsRecordKey(const Value& key)
{
    if (key.isLong())
        return key.longValue() >= kLeastRecordKey && key.longValue() <= kGreatestRecordKey;
    return key.isDouble() && IsRecordKey(key.doubleValue());
}

QString NoRecordKeyText(const QString& value)
{
    return QStringLiteral("%1 is no key: a key is a whole number from %2 to %3").arg(value).arg(kLeastRecordKey).arg(kGreatestRecordKey);
}

qint32 RecordKey(const Value& key)
{
    // A Long is never taken through a double, which cannot tell 2^53 + 1 from 2^53.
    const Value number = key.isLong() ? key : Value(CDbl(key));
    if (!IsRecordKey(number))
        throw VsError(VsErrorNumber::Overflow, QStringLiteral("Overflow: ") + NoRecordKeyText(CStr(number)) + QLatin1Char('.'));
    return number.isLong() ? qint32(number.longValue()) : qint32(number.doubleValue());
}
