#include "inventory/StoredAmount.h"

#include "core/ValueHelpers.h"
#include "platform/value/ValueConvert.h"

double StoredAmount(const Value& value)
{
    if (value.isString() && value.stringValue().trimmed().isEmpty())
        return 0.0;
    return CDbl(NzValue(value, 0.0));
}
