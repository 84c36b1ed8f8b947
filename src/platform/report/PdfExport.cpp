#include "platform/report/PdfExport.h"

#include "platform/report/Document.h"
#include "platform/report/FileOutput.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/PageSetup.h"

#include <QPainter>
#include <QPdfWriter>

namespace PdfExport {

void write(const Document& document, const QString& fileName)
{
    writeFileAtomically(fileName, [&](QIODevice& device) {
        QPdfWriter writer(&device);
        writer.setResolution(Twips::PerInch);
        writer.setTitle(document.title());
        writer.setCreator(QStringLiteral("Vessimar"));
        // Each page expanded once, if the document holds it packed: the first before the
        // painter begins, which takes its layout.
        Page page = document.pageCount() > 0 ? document.page(0) : Page();
        if (document.pageCount() > 0)
            writer.setPageLayout(pageLayoutOf(page));
        QPainter painter(&writer);
        // Each distinct picture decoded once, and so written into the file once.
        DecodedPictures pictures;
        PageRenderer renderer(painter, pictures);
        for (int i = 0; i < document.pageCount(); ++i) {
            if (i > 0) {
                page = document.page(i);
                writer.setPageLayout(pageLayoutOf(page));
                writer.newPage();
            }
            renderer.draw(page);
        }
        painter.end();
    });
}

}
