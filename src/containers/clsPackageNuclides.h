#pragma once

#include "containers/NuclideCollection.h"
#include "containers/clsPackageNuclide.h"

// The nuclides of a container as a whole.
class clsPackageNuclides : public NuclideCollection<clsPackageNuclide>
{
public:
    // Adds the container's stored nuclides, in NuclideName order.
    void Load(qint32 packageKey) { LoadMany({{packageKey, this}}); }
    // The same for many containers at once, each collection under its container's key.
    static void LoadMany(const QHash<qint64, clsPackageNuclides*>& owners)
    {
        LoadOwners(QStringLiteral("tblPackageNuclides"), QStringLiteral("PackageNuclideKey"), QStringLiteral("PackageKey"), owners);
    }
};
