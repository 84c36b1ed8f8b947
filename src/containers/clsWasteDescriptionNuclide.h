#pragma once

#include "containers/NuclideRecord.h"

// A nuclide of one waste description: one row of tblWasteDescriptionNuclides.
class clsWasteDescriptionNuclide : public NuclideRecord
{
public:
    const Value& WasteDescNuclideKey() const { return key(); }
    void setWasteDescNuclideKey(const Value& v) { setKey(v); }
    const Value& WasteDescKey() const { return owner(); }
    void setWasteDescKey(const Value& v) { setOwner(v); }

    // The nuclide of the same name in the source container of a decayed copy, found in its
    // waste description with the same first waste code and generator as the copy's waste
    // description `wdKey`; a new record of no collection, whose NuclideName is Null when
    // there is none. Two Null codes, or two Null generators, count as the same.
    clsWasteDescriptionNuclide OriginalNuclide(qint32 wdKey) const;
};
