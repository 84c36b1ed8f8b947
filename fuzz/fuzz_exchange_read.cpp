// Container and manifest exchange files read as the import window reads them before anything
// is saved: any bytes judged, their lines, records and blocks read, the candidates built and
// marked. Without the import that `exchange` runs, it tries many more inputs a second. The
// window has a data database open, which a candidate naming its generator by blanks reads for
// the generator of neither number nor name: an empty one here. Bytes that begin as a zip archive
// are read as one, its only entry being the exchange file.
#include "support/ExchangeCandidates.h"
#include "support/FuzzDataDatabase.h"
#include "support/FuzzSupport.h"
#include "support/FuzzTarget.h"

#include "exchange/cImports.h"
#include "platform/error/VsError.h"
#include "platform/ui/ScriptedUi.h"

VS_FUZZ_TARGET(exchange_read)
{
    // The column maps come from the program folder's structure database, and the candidates'
    // numbers are read cut to the field lengths: both installed with the database.
    const FuzzDataDatabase database([] {});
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
