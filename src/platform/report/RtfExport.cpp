/*
 * Turns a document's pages into RTF one at a time: write() sends the head, a section for each page
 * and the tail to one device. PageWriter turns drawing operations into control words that gather
 * in the shared RtfBuilder, and flush() moves them on to the device in code page 1252. Picture
 * digits bypass the builder, so what it holds must be flushed before them to keep the output in
 * order.
 */
#include "platform/report/RtfExport.h"

#include "platform/report/Document.h"
#include "platform/report/FileOutput.h"
#include "platform/report/FontChoice.h"
#include "platform/report/RichTextLayoutCache.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/text/Cp1252.h"
#include "platform/text/LineEnds.h"

#include <QBuffer>
#include <QIODevice>
#include <QtMath>

namespace RtfExport {

namespace {

// Every font a page names is one of the three its families fold to (FontFamilies).
const QString kFonts[] = {QStringLiteral("Arial"), QStringLiteral("Times New Roman"), QStringLiteral("Courier New")};

// Writes the pages one by one to the device as they are made: what is held at a time is one page's
// RTF, and a picture's hexadecimal digits go to the device a slice at a time.
class PageWriter
{
public:
    PageWriter(RtfBuilder& rtf, QIODevice& device) : m_rtf(rtf), m_device(device) {}

    void page(const Page& page, bool first)
    {
        // \sect ends a section, so it stands between pages: three pages take two, with none before
        // the first.
        if (!first)
            m_rtf.control(QStringLiteral("\\sect"));
        m_fonts.startPage();
        // \sectd drops the page size and orientation set for the section before, which would
        // otherwise carry over.
        m_rtf.control(QStringLiteral("\\sectd\\pgwsxn%1\\pghsxn%2\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0%3\n")
                          .arg(page.width)
                          .arg(page.height)
                          .arg(page.width > page.height ? QLatin1String("\\lndscpsxn") : QLatin1String("")));
        for (const DrawOp& op : page.ops)
            this->op(op);
        flush();
    }

    // Writes what the builder holds.
    void flush() { write(Cp1252::encode(m_rtf.takeBody())); }
    void write(const QByteArray& bytes) { m_device.write(bytes); }

private:
    void op(const DrawOp& op)
    {
        switch (op.kind) {
        case DrawOp::Kind::Text:
            frame(op, op.text);
            break;
        case DrawOp::Kind::CheckBox:
            frame(op, (op.checked ? QStringLiteral("[X] ") : QStringLiteral("[ ] ")) + op.text);
            break;
        case DrawOp::Kind::RichText: {
            // A slice that starts at 12000 twips and is 3000 high needs the lines down to 15000;
            // sliceText then takes only those from 12000 on.
            const RichTextLayout& layout =
                m_richTexts.layoutOf(op.text, op.rect.width(), m_fonts.fontOf(op.font), op.sliceTop + op.rect.height());
            m_fonts.countFontsOf(layout.document());
            frame(op, layout.sliceText(op.sliceTop, op.rect.height()));
            break;
        }
        case DrawOp::Kind::Line:
            drawing(lineGeometry(op), op);
            break;
        case DrawOp::Kind::Rectangle:
            drawing(QStringLiteral("\\dprect"), op);
            break;
        case DrawOp::Kind::Image:
            picture(op);
            break;
        }
    }

    void framePosition(const QRect& rect)
    {
        // \pard ends the previous frame's paragraph settings, so it comes before the alignment.
        // The minus sign makes the height exact rather than a minimum, and a width or height of 0
        // would mean automatic, hence at least 1.
        m_rtf.control(QStringLiteral("\\pard\\pvpg\\phpg\\posx%1\\posy%2\\absw%3\\absh-%4")
                          .arg(rect.left()).arg(rect.top()).arg(qMax(1, rect.width())).arg(qMax(1, rect.height())));
    }

    void frame(const DrawOp& op, const QString& text)
    {
        framePosition(op.rect);
        m_rtf.control(op.align == TextAlign::Right ? QStringLiteral("\\qr")
                      : op.align == TextAlign::Center ? QStringLiteral("\\qc")
                                                      : QStringLiteral("\\ql"));
        // \plain clears the previous text's style, so only the styles that are on need writing.
        // \fs counts half-points: 9.5 points give \fs19. The closing space ends the last control
        // word and is not part of the text.
        m_rtf.control(QStringLiteral("\\plain\\f%1\\fs%2%3%4%5 ")
                          .arg(m_rtf.fontIndex(op.font.family))
                          .arg(qRound(op.font.pointSize * 2))
                          .arg(op.font.bold ? QLatin1String("\\b") : QLatin1String(""))
                          .arg(op.font.italic ? QLatin1String("\\i") : QLatin1String(""))
                          .arg(op.font.underline ? QLatin1String("\\ul") : QLatin1String("")));
        // The whole text stays one paragraph, with line separators for its breaks, so that the
        // \par below ends the frame. CR LF goes first: replacing \n before it would leave the CR
        // behind.
        QString shown = LineEnds::crLfTo(text, QChar::LineSeparator);
        shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
        m_rtf.text(shown);
        m_rtf.control(QStringLiteral("\\par\n"));
    }

    // Drawing objects are placed relative to the page (the page has no margins).
    void drawing(const QString& shape, const DrawOp& op)
    {
        const QRect& box = op.rect;
        // \* lets a reader that does not know drawing objects skip the group. The fill pattern 0
        // leaves a rectangle open, so what lies under it still shows.
        m_rtf.control(QStringLiteral("{\\*\\do\\dobxpage\\dobypage%1\\dpx%2\\dpy%3\\dpxsize%4\\dpysize%5"
                                     "\\dplinew%6\\dplinesolid\\dpfillpat0}\n")
                          .arg(shape)
                          .arg(box.left()).arg(box.top()).arg(box.width()).arg(box.height())
                          .arg(op.penWidth));
    }

    // A line from (1000, 500) to (3000, 500) in a box at (1000, 500) gives the points (0, 0) and
    // (2000, 0).
    static QString lineGeometry(const DrawOp& op)
    {
        // Line end points relative to the object's box, with the direction flags.
        return QStringLiteral("\\dpline\\dpptx%1\\dppty%2\\dpptx%3\\dppty%4")
            .arg(op.line.x1() - op.rect.left()).arg(op.line.y1() - op.rect.top())
            .arg(op.line.x2() - op.rect.left()).arg(op.line.y2() - op.rect.top());
    }

    void picture(const DrawOp& op)
    {
        // Checked before the frame is begun, so that a missing picture leaves no empty frame.
        if (op.image.isEmpty())
            return;
        framePosition(op.rect);
        m_rtf.control(QStringLiteral("{\\pict\\pngblip\\picwgoal%1\\pichgoal%2\n").arg(op.rect.width()).arg(op.rect.height()));
        // The digits below go straight to the device, so the frame and the picture's opening must
        // get there first.
        flush();
        constexpr qsizetype kSlice = 64 * 1024;
        // Each byte becomes two digits, so a slice of 64 KiB puts at most 128 KiB of text in
        // memory, however large the picture.
        for (qsizetype at = 0; at < op.image.size(); at += kSlice)
            write(op.image.sliced(at, qMin(kSlice, op.image.size() - at)).toHex());
        m_rtf.control(QStringLiteral("}\\par\n"));
    }

    RtfBuilder& m_rtf;
    QIODevice& m_device;
    RichTextLayoutCache m_richTexts;
    FontChoice m_fonts;
};

}

void write(const Document& document, QIODevice& device)
{
    RtfBuilder rtf;
    // The head is written before any page, so the fonts must be known to the builder by then; one
    // first met on a page would come too late for it.
    for (const QString& font : kFonts)
        rtf.fontIndex(font);
    QString header;
    // The first page gives the document's own paper size, though each section sets its own again.
    // A document without pages gets no size, only the head and the tail.
    if (document.pageCount() > 0) {
        const Page first = document.page(0);
        header = QStringLiteral("\\paperw%1\\paperh%2\\margl0\\margr0\\margt0\\margb0%3\n")
                     .arg(first.width)
                     .arg(first.height)
                     .arg(first.width > first.height ? QLatin1String("\\landscape") : QLatin1String(""));
    }
    PageWriter writer(rtf, device);
    writer.write(Cp1252::encode(rtf.head(header)));
    for (int i = 0; i < document.pageCount(); ++i)
        writer.page(document.page(i), i == 0);
    writer.write(Cp1252::encode(RtfBuilder::tail()));
}

// Holds the whole output in memory, first as bytes and then as text, unlike the overload that
// writes to a device.
QString toRtf(const Document& document)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    write(document, buffer);
    return Cp1252::decode(buffer.data());
}

void write(const Document& document, const QString& fileName)
{
    writeFileAtomically(fileName, [&](QIODevice& device) { write(document, device); });
}

}
