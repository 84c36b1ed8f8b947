#pragma once

#include "platform/value/Value.h"

// Nuclide names and postal addresses as the lists, forms and reports write them.

// A typed nuclide name in the element-dash-mass-number form of the nuclide list: the part up
// to the first dash in proper case ("CO-60m" -> "Co-60m"), or, without a dash, the part before
// the first digit in proper case joined to the rest by a dash ("cs137" -> "Cs-137"; "60Co" ->
// "-60Co"). Only the first length-of-the-trimmed-name characters are searched. A name with
// neither a dash nor a digit comes back unchanged.
QString NormalizeNuclideName(const QString& name);

// The lines of an address joined by CR LF: name, line 1 and line 2 each with its line break
// when not Null (an empty text still gives its line break); then, when the city is not Null,
// the last line "city, state zip" without a line break, a Null state or zip left out with its
// separator. Without a city, state and zip are not used.
QString FormatAddressBlock(const Value& name, const Value& line1, const Value& line2, const Value& city,
                           const Value& state, const Value& zip);
