/*
 * Prints a sample report to PDF through QPrinter, first whole and then as a page range, and checks
 * the text of each file.
 */
#include "platform/windows/DocumentPrinter.h"

#include "support/SampleReport.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(DocumentExport, PrintsThroughQPrinter)
{
    SampleReport report(longNote());
    const Document& doc = report.run();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    DocumentPrinter::print(doc, printer);
    expectPdfShowsSample(dir.filePath(QStringLiteral("printed.pdf")), doc.pageCount());

    printer.setOutputFileName(dir.filePath(QStringLiteral("range.pdf")));
    // From and to are both 2, so one page is expected.
    printer.setFromTo(2, 2);
    DocumentPrinter::print(doc, printer);
    const QString range = pdfText(dir.filePath(QStringLiteral("range.pdf")));
    EXPECT_EQ(range.count(QLatin1Char('\f')), 1) << "only the chosen page";
    EXPECT_FALSE(range.contains(QStringLiteral("Note line 1 ")));
}
