/*
 * Builds a small report from a layout embedded as JSON and checks a PDF made of it through the
 * external tools pdftotext and pdfinfo. The constructor loads the layout and keeps the note,
 * dataInitialize() supplies the fields that the layout's dataField entries name, and
 * expectPdfShowsSample() looks for the texts that result. Layout, field values and expected texts
 * therefore have to change together.
 */
#include "support/SampleReport.h"

#include "platform/report/LayoutLoader.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

SampleReport::SampleReport(const QString& note)
{
    LayoutLoader::load(*this, R"({
      "title": "Sample {Report}", "paper": "legal", "orientation": "landscape", "margins": [720, 720, 720, 720],
      "sections": [
        { "name": "PageHeader", "kind": "pageHeader", "height": 400, "controls": [
          { "type": "label", "name": "lblTitle", "rect": [0, 0, 6000, 360], "text": "Manifest {Total} \\ Check",
            "font": { "family": "Arial", "size": 12, "bold": true } },
          { "type": "textBox", "name": "txtPage", "rect": [12000, 0, 2000, 360], "align": "right",
            "summary": { "type": "pageCount", "running": true } },
          { "type": "rectangle", "name": "boxHeader", "rect": [0, 0, 18000, 400] } ] },
        { "name": "Detail", "kind": "detail", "height": 600, "controls": [
          { "type": "textBox", "name": "txtActivity", "rect": [0, 0, 3000, 300], "dataField": "Activity",
            "format": "0.0000E+00", "font": { "family": "Courier New", "size": 10 } },
          { "type": "checkBox", "name": "chkExclUseYes", "rect": [3000, 0, 1500, 300], "text": "YES", "checked": true },
          { "type": "richText", "name": "rtfNote", "rect": [5000, 0, 9000, 300], "canGrow": true, "dataField": "Note" },
          { "type": "image", "name": "imgSeal", "rect": [15000, 0, 600, 600], "data": "" },
          { "type": "line", "name": "lineRow", "line": [0, 580, 18000, 580], "penWidth": 10 } ] } ] })",
                           QStringLiteral("sample"));
    m_note = note;
    // The picture is drawn and encoded in memory, so the sample needs no image file. The layout
    // has to be loaded first, as the control is looked up by its name there.
    QImage seal(8, 8, QImage::Format_RGB32);
    seal.fill(Qt::darkBlue);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    seal.save(&buffer, "PNG");
    control(QStringLiteral("imgSeal")).setImage(buffer.data());
}

void SampleReport::dataInitialize()
{
    // The layout's format 0.0000E+00 turns this value into 1.2346E+04, the text expected in the
    // PDF.
    addField(QStringLiteral("Activity"), 12345.678);
    addField(QStringLiteral("Note"), m_note);
    section(QStringLiteral("Detail")).onFormat([this] { addTocEntry(QStringLiteral("entry")); });
}

// Numbered lines let a check find the first and the last one; the braces and the accented letter
// try characters that an output format may have to escape or encode.
QString longNote()
{
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("Note line %1 {braced} caf\u00e9").arg(i);
    return lines.join(QLatin1Char('\n'));
}

// A failure comes back as text in place of the page contents, so the caller's expectations fail
// and print the reason.
QString pdfText(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfInfo(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

void expectPdfShowsSample(const QString& pdf, int pages)
{
    const QString text = pdfText(pdf);
    // pdftotext ends each page with a form feed, so their count is the page count.
    EXPECT_EQ(text.count(QLatin1Char('\f')), pages) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Manifest {Total} \\ Check"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1.2346E+04")));
    EXPECT_TRUE(text.contains(QStringLiteral("YES")));
    EXPECT_TRUE(text.contains(QStringLiteral("Note line 1 {braced} caf\u00e9")));
    EXPECT_TRUE(text.contains(QStringLiteral("Note line 120 {braced}")));
    const QString info = pdfInfo(pdf);
    // Legal paper is 14 by 8.5 inches; at 72 points an inch that is 1008 x 612 on its side.
    EXPECT_TRUE(info.contains(QStringLiteral("1008 x 612 pts"))) << "legal landscape: " << info.toStdString();
}
