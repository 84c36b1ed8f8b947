#pragma once

#include "containers/NuclideCollection.h"
#include "containers/clsWasteDescriptionNuclide.h"

// The nuclides of one waste description.
class clsWasteDescriptionNuclides : public NuclideCollection<clsWasteDescriptionNuclide>
{
public:
    // Adds the waste description's stored nuclides, in NuclideName order.
    void Load(qint32 wasteDescKey)
    {
        LoadOwners(QStringLiteral("tblWasteDescriptionNuclides"), QStringLiteral("WasteDescNuclideKey"),
                   QStringLiteral("WasteDescKey"), QHash<qint64, clsWasteDescriptionNuclides*>{{wasteDescKey, this}});
    }
};
