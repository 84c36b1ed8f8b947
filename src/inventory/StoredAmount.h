#pragma once

#include "platform/value/Value.h"

// A stored quantity (weight, volume, activity) as a number: Null, Empty and text of nothing
// but spaces count as 0; any other value as CDbl reads it.
double StoredAmount(const Value& value);
