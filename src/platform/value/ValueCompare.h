#pragma once

#include "platform/value/Value.h"

#include <compare>

// How two values compare throughout the program:
// - either side Null: no answer (unordered), so every test (==, <, >, <=, >=) is false;
// - numbers compare numerically, dates and Booleans (True is -1) counting as numbers;
// - texts compare by character code, letter case significant ('a' > 'Z'), a text that begins
//   a longer one being the smaller;
// - a number (or date, or Boolean) and a text never compare by content: the number is smaller;
// - Empty counts as 0 against a number, as the empty text against a text, and equals Empty.
// Use with the comparison operators: CompareValues(a, b) == 0, CompareValues(a, b) < 0.
std::partial_ordering CompareValues(const Value& a, const Value& b);

// A value against a fixed text of the program (such as the empty text): the value is turned
// into its standard text first, so the number 0 does not equal the empty text. Null still
// gives no answer.
std::partial_ordering CompareValueWithText(const Value& value, const QString& text);

inline bool ValuesEqual(const Value& a, const Value& b)
{
    return CompareValues(a, b) == 0;
}
