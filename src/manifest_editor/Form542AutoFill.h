#pragma once

#include "platform/value/Value.h"

#include <QList>

class clsManifest;

// Form 542 lines built from the waste descriptions of a manifest's stored containers. Each
// waste description counts under its own generator when that generator exists, else under
// its container's; a waste description with neither is left out.
namespace Form542AutoFill {

enum class Grouping {
    // One line per generator, with the waste text of its first waste description.
    Generator,
    // One line per generator and waste text.
    WasteDescription,
};

struct Row
{
    Value genKey;
    Value genNumber;
    Value genName;
    // Pounds, summed over the group's waste descriptions.
    Value weight;
    // The description of the first waste code; Null when there is none.
    Value wasteText;
};

// The rows of the stored manifest in the order of their first waste descriptions; none for
// a manifest without a key.
QList<Row> Rows(const Value& manifestKey, Grouping grouping);

// Appends a line per row that the manifest does not hold yet (the same generator, and under
// the waste grouping the same waste text too); returns the number of those rows' generators
// that had no line before.
int Append(clsManifest& manifest, const QList<Row>& rows, Grouping grouping);

}
