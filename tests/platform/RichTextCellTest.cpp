#include "platform/report/Document.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/PictureGate.h"
#include "platform/rtf/FontFamilies.h"
#include "platform/rtf/RichTextLayout.h"

#include <QImage>
#include <QPainter>
#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

#include <gtest/gtest.h>

namespace {

// A rich-text cell of plain text at a size, a few of its lines high, at the top left of a letter page.
DrawOp richTextCell(const QString& text, double points, int widthTwips)
{
    DrawOp cell;
    cell.kind = DrawOp::Kind::RichText;
    cell.name = QStringLiteral("rtfNotes");
    cell.font.pointSize = points;
    cell.rect = QRect(0, 0, widthTwips, qMin(15840, qRound(points * 72)));
    cell.text = text;
    return cell;
}

// The cell's pixels, a pixel for every quarter of the type's size in twips: painted as a page
// shows it, or as the whole text's own layout draws it.
QImage cellPixels(const DrawOp& cell, bool asThePageShowsIt)
{
    const double twipsPerPixel = cell.font.pointSize / 4;
    QImage image(qCeil(cell.rect.width() / twipsPerPixel) + 1, qCeil(cell.rect.height() / twipsPerPixel) + 1,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(1 / twipsPerPixel, 1 / twipsPerPixel);
    if (asThePageShowsIt) {
        DecodedPictures pictures;
        PageRenderer(painter, pictures).draw(Page{12240, 15840, {cell}});
    } else {
        RichTextLayout(cell.text, cell.rect.width(), twipFontOf(cell.font)).draw(painter, cell.rect, 0);
    }
    return image;
}

// Whether a line of the whole text's own layout is no wider than its cell.
bool layoutHasALineThatFits(const DrawOp& cell)
{
    const RichTextLayout layout(cell.text, cell.rect.width(), twipFontOf(cell.font));
    for (QTextBlock block = layout.document().begin(); block.isValid(); block = block.next())
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            if (block.layout()->lineAt(i).naturalTextWidth() <= cell.rect.width())
                return true;
    return false;
}

// Arabic letters take joined forms in a word, far narrower than each alone: a cell narrower than
// the letters alone but as wide as their joined forms shows the lines its text's layout makes, at
// every size, scaled with the type.
TEST(RichTextCell, ShowsItsTextWhereverItsLayoutHasALineThatFits)
{
    const struct {
        const char* what;
        QString text;
        QList<int> widthsAtTenPoints;
    } cases[] = {
        {"beh", QString(20, QChar(0x0628)), {60, 90, 120, 150, 180}},
        {"seen", QString(20, QChar(0x0633)), {180, 200, 220}},
        {"two words", QStringLiteral(u"\u0628\u064A\u062A \u0643\u0628\u064A\u0631"), {60}},
    };
    for (const double points : {0.5, 1.0, 2.0, 5.0, 10.0, 24.0, 72.0, 200.0, 600.0, 1638.0}) {
        for (const auto& c : cases) {
            for (const int width : c.widthsAtTenPoints) {
                SCOPED_TRACE(testing::Message() << c.what << " at " << points << " pt, " << width << " twips at 10 pt");
                const DrawOp cell = richTextCell(c.text, points, qRound(width * points / 10));
                ASSERT_TRUE(layoutHasALineThatFits(cell));
                const QImage shown = cellPixels(cell, true);
                EXPECT_EQ(shown, cellPixels(cell, false));
                EXPECT_NE(shown, cellPixels(richTextCell(QString(), points, cell.rect.width()), true));
            }
        }
    }
}

// The document's pixels, in twips shrunk ten times.
QImage documentPixels(const QTextDocument& document)
{
    QImage image(qCeil(document.size().width() / 10) + 1, qCeil(document.size().height() / 10) + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.1, 0.1);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    return image;
}

// The letters among Tamil, Telugu, Malayalam, Gujarati, Bengali, Devanagari and Khmer ones whose
// script no installed font is for.
QString lettersOfScriptsNoFontIsFor()
{
    const struct {
        char16_t letter;
        QFontDatabase::WritingSystem script;
    } letters[] = {
        {u'\u0B85', QFontDatabase::Tamil},    {u'\u0C05', QFontDatabase::Telugu},   {u'\u0D05', QFontDatabase::Malayalam},
        {u'\u0A85', QFontDatabase::Gujarati}, {u'\u0985', QFontDatabase::Bengali},  {u'\u0905', QFontDatabase::Devanagari},
        {u'\u1780', QFontDatabase::Khmer},
    };
    QString unset;
    for (const auto& letter : letters)
        if (QFontDatabase::families(letter.script).isEmpty())
            unset += QChar(letter.letter);
    return unset;
}

// Letters of scripts no installed font sets are set without fallback, so that no size looks through
// every font for them, and drawn as the fallback draws them: boxes, among letters of other scripts
// that the fonts and their fallback set, in fonts of any size and family.
TEST(FontFallback, RunsThatNoFontSetsAreSetWithoutFallbackAndDrawnAsTheFallbackDrawsThem)
{
    const QString unset = lettersOfScriptsNoFontIsFor();
    if (unset.isEmpty())
        GTEST_SKIP() << "a font is installed for each of the scripts";
    const QString text = QStringLiteral(u"{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}{\\f2 Courier New;}}\\f0\\fs20 Co-60 ")
                         + unset + QStringLiteral(u" 12 \\f1\\fs80 drums ") + unset
                         + QStringLiteral(u"\\par\\f2\\fs7 \u0628\u064A\u062A \u2713 ") + unset + QStringLiteral(u" \u05D0}");
    const RichTextLayout layout(text, 6000, FontFamilies::twipFont(QStringLiteral("Arial"), 10));
    QString setAlone;
    for (QTextBlock block = layout.document().begin(); block.isValid(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().fontStyleStrategy() == QFont::NoFontMerging)
                for (const QChar c : it.fragment().text())
                    if (c.script() > QChar::Script_Common)   // spaces and digits go with the letter before them
                        setAlone += c;
    EXPECT_EQ(setAlone, unset.repeated(3));

    // The same text with every fragment's fallback back, set after the fragments are all read.
    std::unique_ptr<QTextDocument> withFallback(layout.document().clone());
    struct Fragment {
        int position;
        int length;
        QTextCharFormat format;
    };
    QList<Fragment> fragments;
    for (QTextBlock block = withFallback->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            QTextCharFormat format = it.fragment().charFormat();
            format.clearProperty(QTextFormat::FontStyleStrategy);
            fragments.append({it.fragment().position(), it.fragment().length(), format});
        }
    }
    QTextCursor cursor(withFallback.get());
    for (const Fragment& fragment : fragments) {
        cursor.setPosition(fragment.position);
        cursor.setPosition(fragment.position + fragment.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(fragment.format);
    }
    withFallback->documentLayout()->setPaintDevice(layout.document().documentLayout()->paintDevice());
    withFallback->setTextWidth(6000);
    EXPECT_EQ(documentPixels(layout.document()), documentPixels(*withFallback));
}

}
