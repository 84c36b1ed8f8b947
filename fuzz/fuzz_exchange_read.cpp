// Container and manifest exchange files read as the import window reads them before anything
// is saved: any bytes judged, their lines, records and blocks read, the candidates built and
// marked. Without the database work of `exchange`, it tries many more inputs a second. Bytes
// that begin as a zip archive are read as one, its only entry being the exchange file.
#include "support/ExchangeCandidates.h"
#include "support/FuzzSupport.h"
#include "support/FuzzTarget.h"

#include "exchange/cImports.h"
#include "platform/error/VsError.h"
#include "platform/ui/ScriptedUi.h"

VS_FUZZ_TARGET(exchange_read)
{
    FuzzSupport::installProgramFolder();   // the column maps come from its structure database
    FuzzSupport::installFieldLengths();    // the candidates' numbers are read cut to them
    ScriptedUi dialogs;
    const ScriptedUi::Install installed(dialogs);
    cImports imports;
    const QByteArray bytes = FuzzSupport::bytesOf(data, size);
    try {
        if (bytes.startsWith("PK\x03\x04"))
            imports.ReadFile(FuzzSupport::writeInput(bytes, QStringLiteral("fuzz.zip")));
        else
            imports.ReadBytes(bytes, QStringLiteral("fuzz.int"));
        imports.Version();
        imports.Comment();
        imports.PackageLines();
        imports.ManifestLines();
        for (int n = 0; n <= imports.Count() + 1; ++n)
            imports.Item(n);
    } catch (const VsError&) {
        return 0;   // a refused file
    }
    // Every candidate of a file read can be marked: an error here is a fault, not the input's.
    MarkEveryExchangeCandidate(imports);
    return 0;
}
