/*
 * Prints a document as one job, giving each page its own paper layout and scaling twips to printer
 * dots.
 */
#include "platform/report/DocumentPrinter.h"

#include "platform/error/VsError.h"
#include "platform/report/Document.h"
#include "platform/report/FileOutput.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/PageSetup.h"

#include <QPainter>
#include <QPrinter>

namespace DocumentPrinter {

void print(const Document& document, QPrinter& printer)
{
    if (document.pageCount() == 0)
        return;
    printer.setFullPage(true);
    printer.setDocName(document.title());
    printer.setPageLayout(pageLayoutOf(document.page(0)));
    QPainter painter;
    if (!painter.begin(&printer))
        throw VsError(ReportFileError::PathFileAccess, QStringLiteral("The printer could not be started."),
                      QStringLiteral("Report"));
    // At 600 dpi this is 600 / 1440, so a page 12240 twips wide spans 5100 dots.
    const double scale = printer.resolution() / double(Twips::PerInch);
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0) {
            // A layout set while painting takes effect at the next newPage(), so it must come
            // first.
            printer.setPageLayout(pageLayoutOf(document.page(i)));
            printer.newPage();
        }
        // scale() multiplies the current transform, so without the restore the second page would
        // be scaled twice.
        painter.save();
        painter.scale(scale, scale);
        PageRenderer::draw(painter, document.page(i));
        painter.restore();
    }
    painter.end();
}

}
