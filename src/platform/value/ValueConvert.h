#pragma once

#include "platform/value/Value.h"

#include <optional>

// The conversions of a Value that every subsystem shares, as the program's rules define them.

// The standard text of a value: Empty as the empty text, Booleans "True" / "False", numbers
// by DoubleToText, dates by DateToText. Null raises the invalid-use-of-Null error.
QString CStr(const Value& value);

// True when the value reads as a number: numbers, Booleans, Empty, and texts that
// TextToNumber accepts. False for Null and dates.
bool IsNumeric(const Value& value);

// True when the value reads as a date: dates, and texts that TextToDate accepts.
bool IsDate(const Value& value);

// The value as a double: numbers, Booleans (-1 / 0), dates (days since 30 Dec 1899), Empty (0)
// and numeric texts. Null raises the invalid-use-of-Null error, other texts a type mismatch.
double CDbl(const Value& value);

// The value as a date when it reads as one (a date, or a text that TextToDate accepts).
std::optional<QDateTime> DateOf(const Value& value);

// The value written by a format pattern: a number, Boolean or numeric text by FormatNumber,
// a date or date text by FormatDate when the pattern is a date pattern, else by its number.
// Null and Empty give the empty text; other texts come back unchanged.
QString Format(const Value& value, const QString& pattern);

// The date a date number stands for (whole days since 30 Dec 1899, the fraction the time).
// A number outside 1 Jan 100 to 31 Dec 9999, NaN or an infinity raises "Overflow".
QDateTime DateFromNumber(double days);
// The same without raising: nullopt outside that range.
std::optional<QDateTime> DateOfNumber(double days);
