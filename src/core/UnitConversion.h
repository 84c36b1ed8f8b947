#pragma once

#include "platform/value/Value.h"

#include <optional>

// Converting stored quantities between unit codes and writing them for display.

// Converts an activity, dose, dose rate, weight or volume from one unit code to another
// (codes trimmed, any letter case) by the fixed factor table; equal codes, or a pair the table
// does not hold, leave the number unconverted and the result is shaped all the same.
// - Null and Empty give Null.
// - A text gives a text: its leading number (Val, so unreadable text reads 0) converted, in
//   exponent form by FormatSignificant when the text holds the letter E, else with `digits`
//   decimals ("0.0000" for 4, "13." for 0); a leading "<" stays in front.
// - Any other value gives a double: unrounded when `digits` is not given; otherwise rounded to
//   `digits` decimal places, halves to even, or to digits+1 significant digits when the
//   number's standard text is in exponent notation.
// `digits` defaults to 4 for text. A value without a numeric reading raises a type mismatch,
// a result beyond the range of a double the overflow error.
Value ConvertUnits(const QString& fromUnit, const QString& toUnit, const Value& value,
                   std::optional<int> digits = std::nullopt);

// The number in exponent form with `digits` decimals ("0.00000E+00" for 5), halves away from
// zero. Texts: "NA", "N/A", "N.A." and "N\A" in any case give "N/A", the empty text gives the
// empty text, a leading "<" stays in front (4 decimals when `digits` is not given; a rest that
// is no number raises a type mismatch); other values that read as no number count as 0.
// `digits` is 5 when not given.
QString FormatSignificant(const Value& value, std::optional<int> digits = std::nullopt);
