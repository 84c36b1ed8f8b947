// The report document reader: any bytes as a .rdf file, and the first page of a document
// it accepts drawn.
#include "support/FuzzSupport.h"
#include "support/FuzzTarget.h"

#include "platform/error/VsError.h"
#include "platform/report/Document.h"
#include "platform/report/ReportDocumentFile.h"

VS_FUZZ_TARGET(rdf)
{
    FuzzSupport::ensureApplication();
    const QString path = FuzzSupport::writeInput(FuzzSupport::bytesOf(data, size), QStringLiteral("fuzz.rdf"));
    try {
        FuzzSupport::drawFirstPage(ReportDocumentFile::open(path));
    } catch (const VsError&) {
    }
    return 0;
}
