#pragma once

#include "containers/clsWastePackage.h"
#include "core/ValueHelpers.h"
#include "exchange/cImports.h"
#include "platform/value/ValueConvert.h"

// Marks every candidate of a read exchange file for import, each container under its own
// number, as a user ticking every line of the import window would.
inline void MarkEveryExchangeCandidate(cImports& imports)
{
    for (int n = 1; n <= int(imports.Packages().size()); ++n)
        imports.ImportPackage(n, CStr(NzValue(imports.Packages()[size_t(n - 1)]->PackageNumber(), QString())));
    for (int n = 1; n <= int(imports.Manifests().size()); ++n)
        imports.ImportManifest(n);
}
