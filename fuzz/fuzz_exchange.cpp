// Container and manifest exchange files from other installations: any bytes read as one,
// every candidate marked, and the import run into a fresh data database holding one
// generator, so records reach the code lookups, the saves and the rollback.
#include "support/FuzzDataDatabase.h"
#include "support/FuzzSupport.h"
#include "support/FuzzTarget.h"

#include "containers/clsWastePackage.h"
#include "core/Database.h"
#include "core/ValueHelpers.h"
#include "exchange/cImports.h"
#include "platform/error/VsError.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/value/ValueConvert.h"

namespace {

void seedGenerator()
{
    ExecuteSql(QStringLiteral("INSERT INTO tblGenerators (GenKey, GenNumber, GenName) VALUES (1, 'G-1', 'Acme Power')"));
}

void markEveryCandidate(cImports& imports)
{
    for (int n = 1; n <= int(imports.Packages().size()); ++n)
        imports.ImportPackage(n, CStr(NzValue(imports.Packages()[size_t(n - 1)]->PackageNumber(), QString())));
    for (int n = 1; n <= int(imports.Manifests().size()); ++n)
        imports.ImportManifest(n);
}

} // namespace

VS_FUZZ_TARGET(exchange)
{
    const FuzzDataDatabase database(seedGenerator);
    ScriptedUi dialogs;
    const ScriptedUi::Install installed(dialogs);
    try {
        cImports imports;
        imports.ReadBytes(FuzzSupport::bytesOf(data, size), QStringLiteral("fuzz.int"));
        markEveryCandidate(imports);
        imports.setSecureManifest(true);
        imports.Run(size % 2 == 0);
    } catch (const VsError&) {
    }
    return 0;
}
