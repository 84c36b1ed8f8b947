#pragma once

#include <QString>

// A number written by a format pattern, halves rounded away from zero on the number's decimal
// digits. A pattern is optional literal text, then digit places and then optional literal text:
//   "0" a digit always shown, "#" a digit shown only when significant, "," (among the integer
//   places) thousands separators, "." the decimal point (kept even with no decimals after it:
//   "0." writes "13."), and "E+00" / "E-00" an exponent with at least as many digits as zeros
//   ("+" shows the sign of a positive exponent too; the mantissa keeps as many integer digits
//   as there are integer places).
// Examples: "0.0000", "#,##0.00", "0.0000E+00", ".00000", "000000000".
QString FormatNumber(double value, const QString& pattern);
