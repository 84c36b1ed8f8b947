#pragma once

#include "containers/clsWastePackage.h"
#include "core/ValueHelpers.h"
#include "exchange/cImports.h"
#include "platform/value/ValueConvert.h"

// Marks every candidate of a read exchange file for import, each container under its own
// number, as a user ticking every line of the import window would.
inline void MarkEveryExchangeCandidate(cImports& imports)
{
    for (int n = 1; n <= imports.PackageCount(); ++n)
        imports.ImportPackage(n, CStr(NzValue(imports.Package(n)->PackageNumber(), QString())));
    for (int n = 1; n <= imports.ManifestCount(); ++n)
        imports.ImportManifest(n);
}
