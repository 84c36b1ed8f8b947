// Container and manifest exchange files from other installations: any bytes read as one,
// every candidate marked, and the import run into a fresh data database holding one
// generator, so records reach the code lookups, the saves and the rollback.
#include "support/ExchangeCandidates.h"
#include "support/FuzzDataDatabase.h"
#include "support/FuzzSupport.h"
#include "support/FuzzTarget.h"

#include "core/Database.h"
#include "exchange/cImports.h"
#include "platform/error/VsError.h"
#include "platform/ui/ScriptedUi.h"

VS_FUZZ_TARGET(exchange)
{
    const FuzzDataDatabase database(
        [] { ExecuteSql(QStringLiteral("INSERT INTO tblGenerators (GenKey, GenNumber, GenName) VALUES (1, 'G-1', 'Acme Power')")); });
    ScriptedUi dialogs;
    const ScriptedUi::Install installed(dialogs);
    try {
        cImports imports;
        imports.ReadBytes(FuzzSupport::bytesOf(data, size), QStringLiteral("fuzz.int"));
        MarkEveryExchangeCandidate(imports);
        imports.setSecureManifest(true);
        imports.Run(size % 2 == 0);
    } catch (const VsError&) {
    }
    return 0;
}
