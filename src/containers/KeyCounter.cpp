#include "containers/KeyCounter.h"

#include "platform/error/VsError.h"

qint32 KeyCounter::following() const
{
    if (m_value == kGreatestRecordKey)
        throw VsError(VsErrorNumber::Overflow,
                      QStringLiteral("Overflow: a key must lie within %1 to %2.").arg(kLeastRecordKey).arg(kGreatestRecordKey));
    return m_value + 1;
}
