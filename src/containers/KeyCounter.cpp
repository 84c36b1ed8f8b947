#include "containers/KeyCounter.h"

#include "platform/error/VsError.h"

#include <limits>

namespace {

[[noreturn]] void raiseKeyOverflow()
{
    throw VsError(VsErrorNumber::Overflow, QStringLiteral("Overflow: a key must lie within %1 to %2.")
                                               .arg(std::numeric_limits<qint32>::min())
                                               .arg(std::numeric_limits<qint32>::max()));
}

} // namespace

qint32 KeyCounter::following() const
{
    if (m_value == std::numeric_limits<qint32>::max())
        raiseKeyOverflow();
    return m_value + 1;
}

bool KeyCounter::inKeyRange(double key)
{
    // Also false for NaN.
    return key >= std::numeric_limits<qint32>::min() && key <= std::numeric_limits<qint32>::max();
}

qint32 KeyCounter::checkedKey(double key)
{
    if (!inKeyRange(key))
        raiseKeyOverflow();
    return qint32(key);
}
