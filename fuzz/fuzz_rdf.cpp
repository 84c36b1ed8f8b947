// The report document reader: any bytes as a .rdf file, and the first page of a document
// it accepts drawn.
#include "support/FuzzSupport.h"

#include "platform/error/VsError.h"
#include "platform/report/Document.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/ReportDocumentFile.h"

#include <QPainter>
#include <QPicture>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    const QString path = FuzzSupport::writeInput(FuzzSupport::bytesOf(data, size), QStringLiteral("fuzz.rdf"));
    try {
        const Document document = ReportDocumentFile::open(path);
        if (document.pageCount() > 0) {
            QPicture picture;
            QPainter painter(&picture);
            PageRenderer::draw(painter, document.pages().front());
        }
    } catch (const VsError&) {
    }
    return 0;
}
