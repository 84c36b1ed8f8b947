#include "ManifestListStandIn.h"

ManifestListStandIn::ManifestListStandIn()
{
    setObjectName(QString::fromLatin1(frmManifests::kManifestListWindowName));
}
