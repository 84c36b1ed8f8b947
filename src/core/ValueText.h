#pragma once

#include "platform/value/Value.h"

#include <QString>

// A cell of a list or combo as text: Null and Empty as the empty text, any other value by
// its standard text.
QString CellText(const Value& cell);
