// Container and manifest exchange files from other installations: any bytes read as one,
// every candidate marked, and the import run into a fresh data database holding one
// generator, so records reach the code lookups, the saves and the rollback. Bytes that begin as
// a zip archive are read as one, its only entry being the exchange file.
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
        const QByteArray bytes = FuzzSupport::bytesOf(data, size);
        if (bytes.startsWith("PK\x03\x04"))
            imports.ReadFile(FuzzSupport::writeInput(bytes, QStringLiteral("fuzz.zip")));
        else
            imports.ReadBytes(bytes, QStringLiteral("fuzz.int"));
        MarkEveryExchangeCandidate(imports);
        imports.setSecureManifest(true);
        imports.Run(size % 2 == 0);
    } catch (const VsError&) {
    }
    return 0;
}
