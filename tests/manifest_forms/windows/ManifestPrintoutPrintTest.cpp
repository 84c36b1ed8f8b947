// A joined printout printed through QPrinter's PDF output: each page in its own size.
#include "manifest_forms/ManifestPrintout.h"
#include "platform/windows/DocumentPrinter.h"

#include "support/DataDbFixture.h"
#include "support/ManifestFormFixture.h"
#include "support/SampleReport.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// pdfinfo's page size line of one page.
QString pageSize(const QString& pdf, int page)
{
    // Passing the same number to -f and -l limits pdfinfo to one page. If the tool doesn't start
    // or prints nothing, the search below finds nothing and the result is an empty string, so the
    // caller's startsWith check fails instead of passing by accident.
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                              QString::number(page), pdf});
    process.waitForFinished(30000);
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    // With a page range pdfinfo writes a line such as "Page    1 size:  1008 x 612 pts". The text
    // after the colon is kept and its runs of blanks are reduced, giving "1008 x 612 pts".
    const qsizetype at = info.indexOf(QStringLiteral(" size:"));
    return at < 0 ? QString() : info.mid(at).section(QLatin1Char('\n'), 0, 0).section(QLatin1Char(':'), 1).simplified();
}

TEST(ManifestPrintoutPrint, FormPagesLegalLandscapeNotesLetter)
{
    SharedConnectionFixture database;
    ManifestFormFixture::ManifestBuilder manifest(QStringLiteral("PDF-1"));
    manifest.header({{"ManifestNotes", "Keep upright."}});
    manifest.addContainer(manifest.addDotLine({{"IdentificationNumber", "ID-1"}}), {{"Co-60", 0.001}});
    ManifestPrintoutRequest request;
    request.lngGetManKey = manifest.key();
    request.strManifestNbr = QStringLiteral("PDF-1");
    request.manifestType = QStringLiteral("NRC");
    request.form540 = request.additionalNotes = true;
    Document printout;
    BuildManifestPrintout(request, printout);
    ASSERT_EQ(printout.pageCount(), 2);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printout.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    DocumentPrinter::print(printout, printer);
    // PDF sizes are in points of 1/72 inch: legal landscape is 14 x 8.5 inches, so 1008 x 612, and
    // letter is 8.5 x 11, so 612 x 792.
    EXPECT_TRUE(pageSize(pdf, 1).startsWith(QStringLiteral("1008 x 612 pts"))) << pageSize(pdf, 1).toStdString();
    EXPECT_TRUE(pageSize(pdf, 2).startsWith(QStringLiteral("612 x 792 pts"))) << pageSize(pdf, 2).toStdString();
    // Form feeds separate the pages in the extracted text. Skipping empty parts drops the piece
    // after a closing form feed, which would otherwise count as a third page.
    const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains(QStringLiteral("ADDITIONAL NOTES")) && pages[1].contains(QStringLiteral("Keep upright.")))
        << pages[1].toStdString();
}

}
