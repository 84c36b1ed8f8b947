#include "platform/windows/DocumentPrinter.h"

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
    // The range the user chose in the print dialog, 1-based; all pages when none was chosen.
    const int first = printer.fromPage() > 0 ? qMin(printer.fromPage(), document.pageCount()) - 1 : 0;
    const int last = printer.toPage() > 0 ? qMin(printer.toPage(), document.pageCount()) - 1 : document.pageCount() - 1;
    printer.setPageLayout(pageLayoutOf(document.page(first)));
    QPainter painter;
    if (!painter.begin(&printer))
        throw VsError(ReportFileError::PathFileAccess, QStringLiteral("The printer could not be started."),
                      QStringLiteral("Report"));
    const double scale = printer.resolution() / double(Twips::PerInch);
    DecodedPictures pictures;
    PageRenderer renderer(painter, pictures);
    for (int i = first; i <= last; ++i) {
        const Page page = document.page(i);   // expanded once, if the document holds it packed
        if (i > first) {
            printer.setPageLayout(pageLayoutOf(page));
            printer.newPage();
        }
        painter.save();
        painter.scale(scale, scale);
        renderer.draw(page);
        painter.restore();
    }
    painter.end();
}

}
