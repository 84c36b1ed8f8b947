#include "inventory/StoredAmount.h"

#include "core/ValueHelpers.h"
#include "platform/value/ValueConvert.h"

double StoredAmount(const Value& value)
{
    if (value.isDouble())   // the common case, read without copies
        return value.doubleValue();
    if (value.isString() && value.stringValue().trimmed().isEmpty())
        return 0.0;
    return CDbl(NzValue(value, 0.0));
}
