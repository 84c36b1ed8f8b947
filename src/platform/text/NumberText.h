#pragma once

#include <QString>

#include <optional>

// The program's conversions between numbers and text, with the US conventions its files and
// screens use whatever the machine's locale: "." as decimal point, "," as thousands separator.

// The standard text of a double: 15 significant digits, trailing zeros dropped, and exponent
// notation ("1.5E-05", "1E+15") below 0.0001 and from 10^15 up.
QString DoubleToText(double value);

// The leading number of a text, for texts that may hold anything: spaces, tabs and line feeds
// are skipped wherever they stand; an optional sign, digits with one ".", and an optional
// exponent (E or D) are taken; "&H" and "&O" read hexadecimal and octal integers. Reading stops
// at the first character that does not fit; no number reads as 0 ("1,000" reads 1).
// Raises the overflow error when the number is too large for a double.
double Val(const QString& text);
// The same leading number, or nothing where Val raises the overflow error.
std::optional<double> ValInRange(const QString& text);

// The number a whole text stands for, or nothing when it is not a number: surrounding spaces,
// an optional sign, digits with thousands separators, one decimal point, an optional exponent,
// or an "&H" / "&O" integer. The test behind IsNumeric and the conversion behind CDbl.
std::optional<double> TextToNumber(const QString& text);

// Rounds to a number of decimal places, a half going to the even neighbour (Round).
// Raises the invalid-procedure-call error for negative decimals.
double RoundHalfEven(double value, int decimals = 0);

// The 16-bit integer nearest the value, a half going to the even neighbour (CInt).
// Raises the overflow error outside -32,768 to 32,767.
qint16 CInt(double value);
