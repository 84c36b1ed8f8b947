#pragma once

#include "core/ValueText.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>

#include <optional>

// How records treat missing and blank values, and the small value tests the subsystems share.
// Comparisons follow CompareValues.

// The default for Null, Empty and the empty text; the value unchanged otherwise (texts of
// spaces, 0, False and dates included).
Value NzValue(const Value& value, const Value& defaultValue);

// Null for Null and for a value whose text, trimmed of spaces, is empty; otherwise that
// trimmed text (a number comes back as its text). Only the space character is trimmed.
Value NullIfBlank(const Value& value);

// The start of the value's text up to `width` UTF-16 units, cut before a whole grapheme cluster
// (WholeCharacters::leftClusters; Empty gives the empty text); Null stays Null. A negative
// width raises the invalid-procedure-call error.
Value LeftOrNull(const Value& value, int width);

// True when an element of the list equals the value (letter case matters; Null equals nothing).
bool IsInArray(const Value& value, const QList<Value>& list);

// The value as the row sort orders it: numbers, dates and texts that read as a number or a
// date unchanged, Null as Null, anything else as its text in upper case.
Value SortKeyValue(const Value& value);

// True for a Boolean, and for the texts "True" and "False" in any letter case; false for
// numbers, numeric texts, dates, Null, Empty and every other text.
bool IsBooleanText(const Value& value);

// The truth of a Boolean or a "True" / "False" text; otherwise True for exactly "T" or "Y",
// False for exactly "F" or "N", else the default.
bool ToBoolean(const Value& value, bool defaultValue);

// Null unless both read as numbers; then the first when it is less, else the second.
Value MinOfTwo(const Value& first, const Value& second);

// The largest of the values, Null ones skipped; of equal largest values the first. Null when
// no value is left.
Value MaxOfValues(const QList<Value>& values);

// value >= low and value <= high, a Null among the three taken as Empty.
bool IsBetween(const Value& value, const Value& low, const Value& high);

// A stored quantity as a calculation needs it: a number (a Boolean or a date as CDbl reads
// them), or a text that reads as one; Null, Empty and a text of nothing but spaces count as 0.
// Nullopt for any other value, such as a word a database from elsewhere holds in a number column.
std::optional<double> NumberForCalculation(const Value& value);
// "Type mismatch: <holder> holds '<value>', which is no number."
[[noreturn]] void RaiseNoNumber(const QString& holder, const Value& value);
// The same, where a value that is no number raises a type mismatch that says which field of
// which record holds what: `holder` gives, only then, the field and its record, as in "the
// ActivityCi of nuclide Co-60 of container C-100".
template <class Holder>
double NumberForCalculation(const Value& value, Holder holder)
{
    if (const std::optional<double> number = NumberForCalculation(value))
        return *number;
    RaiseNoNumber(holder(), value);
}
// A stored quantity as a listing shows it: `format` of its number, or, for a value that is no
// number, its text as it stands, so a word a site's file holds in a number column is shown and
// never taken for 0.
template <class Format>
QString NumberOrAsItStands(const Value& value, Format format)
{
    if (const std::optional<double> number = NumberForCalculation(value))
        return format(*number);
    return CellText(value);
}
