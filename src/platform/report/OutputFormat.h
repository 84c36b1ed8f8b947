#pragma once

#include "platform/value/Value.h"

#include <QString>

// The text a text box shows for a value under its output format ("0.0000E+00", "0.0000",
// "MM/DD/YYYY"); without a format, the value's standard text. Null and Empty show nothing.
QString formatOutput(const Value& value, const QString& format);

// The value as a number for a summary: numbers, Booleans, dates and numeric texts; anything
// else counts 0.
double summaryNumber(const Value& value);
