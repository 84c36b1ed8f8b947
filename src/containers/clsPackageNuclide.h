#pragma once

#include "containers/NuclideRecord.h"

// A nuclide of a container as a whole: one row of tblPackageNuclides.
class clsPackageNuclide : public NuclideRecord
{
public:
    const Value& PackageNuclideKey() const { return key(); }
    void setPackageNuclideKey(const Value& v) { setKey(v); }
    const Value& PackageKey() const { return owner(); }
    void setPackageKey(const Value& v) { setOwner(v); }
    // Which part of an exchange file the nuclide came from: "A" for the container, else the
    // waste description's WasteId. Never stored.
    const Value& WasteId() const { return m_wasteId; }
    void setWasteId(const Value& v)
    {
        m_wasteId = v;
        setStatus(1);
    }

    // The nuclide of the same name in the container `origKey` (the source of a decayed copy),
    // as a new record of no collection; its NuclideName is Null when there is none.
    clsPackageNuclide OriginalNuclide(qint32 origKey) const;

private:
    Value m_wasteId = Value::null();
};
