#pragma once

#include "platform/value/Value.h"

#include <QString>

// The text a text box shows for a value under its output format ("0.0000E+00", "0.0000",
// "MM/DD/YYYY"; empty: the value's own text). The program's VB Format rules are installed
// at start-up with setOutputFormatter; until then numbers print in their shortest form
// and the format is not applied.
using OutputFormatter = QString (*)(const Value& value, const QString& format);

QString formatOutput(const Value& value, const QString& format);
void setOutputFormatter(OutputFormatter formatter);
