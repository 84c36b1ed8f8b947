// Container and manifest exchange files read as the import window reads them before anything
// is saved: any bytes judged, their lines, records and blocks read, the candidates built and
// marked. Without the database work of `exchange`, it tries many more inputs a second.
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
    try {
        imports.ReadBytes(FuzzSupport::bytesOf(data, size), QStringLiteral("fuzz.int"));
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
