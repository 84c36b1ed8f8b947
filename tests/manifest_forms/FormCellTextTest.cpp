// A data text broken into the lines of a form's cell, as the forms print a text wider or taller
// than its cell.
#include "manifest_forms/FormCellText.h"

#include "platform/report/PageRenderer.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

TEST(FormCellText, LinesBreakBetweenWordsThenAfterSeparatorsThenAnywhere)
{
    const FormCellText::Font& font = FormCellText::FontOf(FontSpec{QStringLiteral("Arial"), 7});
    const int width = 1140;   // item 19 of Form 540
    struct Case {
        const char* what;
        QString text;
        QStringList lines;
    };
    const QList<Case> cases{
        {"a text that fits is one line", "RB-2026-001", {"RB-2026-001"}},
        {"a number wider than the cell breaks after a slash", "RB-2026-001/002/003", {"RB-2026-001/", "002/003"}},
        {"its own line breaks are kept", "RB-2026-001\r\nRB-2026-002", {"RB-2026-001", "RB-2026-002"}},
        {"words wrap between them", "Dry active waste: paper, plastic, cloth", {"Dry active waste:", "paper, plastic,", "cloth"}},
        {"a word of no separator breaks where the line is full", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", {"ABCDEFGHIJKL", "MNOPQRSTUV", "WXYZ"}},
    };
    for (const Case& c : cases) {
        const QStringList lines = FormCellText::Lines(font, width, c.text);
        EXPECT_EQ(lines, c.lines) << c.what;
        for (const QString& line : lines)
            EXPECT_LE(font.metrics.horizontalAdvance(line), width) << c.what;
    }
    EXPECT_TRUE(FormCellText::Fits(font, QSize(width, 485), "RB-2026-001"));
    EXPECT_FALSE(FormCellText::Fits(font, QSize(width, 485), "RB-2026-001/002/003")) << "wider than the cell";
    EXPECT_FALSE(FormCellText::Fits(font, QSize(width, 150), "RB-2026-001\r\nRB-2026-002")) << "taller than the cell";
    EXPECT_EQ(FormCellText::LinesShown(font, QSize(width, 485), QStringList(5, "X")), 3);
    EXPECT_EQ(FormCellText::LinesShown(font, QSize(width, 10), QStringList(5, "X")), 1) << "a text always goes on";
    const QString marked = FormCellText::Marked(font, 300, "ABCDEFGHIJ");
    EXPECT_TRUE(marked.endsWith(QChar(0x2026)));
    EXPECT_LE(font.metrics.horizontalAdvance(marked), 300);
}

DrawOp cellOf(const QString& text, const FontSpec& font, int width, int height)
{
    DrawOp cell;
    cell.name = QStringLiteral("txtCell");
    cell.text = text;
    cell.font = font;
    cell.rect = QRect(0, 0, width, height);
    return cell;
}

// The cell's page drawn at a quarter of a twip a pixel, in an image as wide as the widest cell.
QImage drawnCell(const DrawOp& cell, int imageWidth)
{
    QImage image(imageWidth / 4, cell.rect.height() / 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.25, 0.25);
    DecodedPictures pictures;
    PageRenderer(painter, pictures).draw(Page{imageWidth, cell.rect.height(), {cell}});
    return image;
}

// A text broken into a cell's lines is drawn in those lines, right-to-left and underlined text
// too, which the painter lays out itself: the cell paints what a cell ten times as wide paints,
// no line broken again and nothing cut at its edge, and no line below the height measured.
TEST(FormCellText, TheLinesMeasuredAreTheLinesDrawn)
{
    const struct {
        const char* what;
        QString text;
        bool underline;
    } cases[] = {
        {"Hebrew", QStringLiteral(u"\u05E4\u05E1\u05D5\u05DC\u05EA \u05E7\u05E8\u05D9\u05E0\u05D4 \u05DE\u05D5\u05E6\u05E7\u05EA \u05D1\u05EA\u05D5\u05E3 \u05DE\u05D9\u05DB\u05DC ").repeated(6), false},
        {"Arabic", QStringLiteral(u"\u0646\u0641\u0627\u064A\u0627\u062A \u0645\u0634\u0639\u0629 \u0635\u0644\u0628\u0629 \u0641\u064A \u0628\u0631\u0645\u064A\u0644 ").repeated(6), false},
        {"Hebrew with numbers", QStringLiteral(u"\u05DE\u05D9\u05DB\u05DC RB-2026-001/002 \u05E0\u05E4\u05D7 12.5 m3 ").repeated(5), false},
        {"underlined", QStringLiteral("Dry active waste: paper, plastic, cloth; RB-2026-001/002/003 ").repeated(5), true},
        {"Hebrew underlined", QStringLiteral(u"\u05E4\u05E1\u05D5\u05DC\u05EA \u05E7\u05E8\u05D9\u05E0\u05D4 \u05DE\u05D5\u05E6\u05E7\u05EA ").repeated(8), true},
    };
    for (const auto& c : cases)
        for (const double points : {7.0, 8.0, 3.5})
            for (const int width : {700, 1140, 2300, 4000}) {
                FontSpec spec{QStringLiteral("Arial"), points};
                spec.underline = c.underline;
                const FormCellText::Font& font = FormCellText::FontOf(spec);
                const QStringList lines = FormCellText::Lines(font, width, c.text);
                const QString text = FormCellText::Joined(lines);
                const QString what = QStringLiteral("%1 at %2 points in %3 twips").arg(c.what).arg(points).arg(width);
                // Measured as the page measures a cell's text, in the cell and in one ten times as wide.
                const int measured = PageRenderer::textHeightOf(cellOf(text, spec, width, 0));
                EXPECT_EQ(measured, PageRenderer::textHeightOf(cellOf(text, spec, 10 * width, 0))) << qPrintable(what);
                const int height = measured + 4 * font.lineHeight;
                const QImage wide = drawnCell(cellOf(text, spec, 10 * width, height), 10 * width);
                EXPECT_EQ(drawnCell(cellOf(text, spec, width, height), 10 * width), wide) << qPrintable(what);
                for (int y = measured / 4 + 1; y < wide.height(); ++y)
                    for (int x = 0; x < wide.width(); ++x)
                        ASSERT_EQ(wide.pixel(x, y), qRgb(255, 255, 255)) << qPrintable(what) << ": ink below the lines measured";
            }
}

}
