#include "platform/report/PageRenderer.h"

#include "platform/report/Document.h"
#include "platform/text/LineEnds.h"
#include "platform/text/TextCeiling.h"

#include <QPainter>

namespace {

// The side of a check box's square, twips.
constexpr int kCheckSize = 180;
constexpr int kCheckGap = 60;

QFont fontOf(const DrawOp& op)
{
    return twipFontOf(op.font);
}

int alignmentFlags(const DrawOp& op)
{
    const int horizontal = op.align == TextAlign::Right ? Qt::AlignRight
        : op.align == TextAlign::Center                 ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
    return horizontal | Qt::AlignTop | (op.wordWrap ? Qt::TextWordWrap : 0);
}

QString cellTextOf(const DrawOp& op)
{
    return LineEnds::crLfTo(op.text, u'\n');
}

// The check box's square: at most kCheckSize, centred on the control's height.
QRect checkSquareOf(const DrawOp& op)
{
    const int side = qMin(kCheckSize, op.rect.height());
    return QRect(op.rect.left(), op.rect.top() + (op.rect.height() - side) / 2, side, side);
}

}

QRect PageRenderer::textCellOf(const DrawOp& op)
{
    if (op.kind == DrawOp::Kind::CheckBox)
        return op.rect.adjusted(checkSquareOf(op).width() + kCheckGap, 0, 0, 0);
    return op.rect;
}

int PageRenderer::textHeightOf(const DrawOp& op)
{
    return CellTextPainter::heightOf(fontOf(op), textCellOf(op).width(), alignmentFlags(op), cellTextOf(op));
}

void PageRenderer::drawText(const DrawOp& op, const QRect& rect)
{
    // An empty cell draws nothing; forms print many.
    if (op.text.isEmpty())
        return;
    // A form draws thousands of cells in a few fonts: the painter keeps its font while the
    // cells keep theirs, so neither the font nor its resolution is made again for each cell.
    if (m_textFont != op.font) {
        const QFont font = m_fonts.fontOf(op.font);
        if (m_painter.font() != font)
            m_painter.setFont(font);
        m_textFont = op.font;
    }
    m_painter.setPen(Qt::black);
    const int flags = alignmentFlags(op);
    const QString shown = CellTextPainter::shownPartOf(m_painter.font(), rect, m_page, flags, cellTextOf(op));
    layOutOnPage(shown.size());
    m_cellTexts.drawShown(m_painter, rect, flags, shown);
}

// Counts the characters the page lays out before it draws them, and refuses those beyond the
// page's ceiling.
void PageRenderer::layOutOnPage(qsizetype characters)
{
    m_pageCharacters += characters;
    TextCeiling::refusePageOf(m_pageCharacters);
}

void PageRenderer::drawCheckBox(const DrawOp& op)
{
    const QRect box = checkSquareOf(op);
    m_painter.setPen(QPen(Qt::black, 10));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(box);
    if (op.checked) {
        m_painter.setPen(QPen(Qt::black, 20));
        m_painter.drawLine(box.topLeft() + QPoint(30, 30), box.bottomRight() - QPoint(30, 30));
        m_painter.drawLine(box.topRight() + QPoint(-30, 30), box.bottomLeft() + QPoint(30, -30));
    }
    if (!op.text.isEmpty())
        drawText(op, textCellOf(op));
}

void PageRenderer::draw(const DrawOp& op)
{
    if (op.kind != DrawOp::Kind::Line)
        drawQueuedLines();
    switch (op.kind) {
    case DrawOp::Kind::Text:
        drawText(op, op.rect);
        break;
    case DrawOp::Kind::RichText:
        if (!op.text.isEmpty()) {
            // The lines below the page's bottom are not shown.
            const int shown = qMax(0, qMin(op.rect.height(), m_page.bottom() + 1 - op.rect.top()));
            const RichTextLayout& layout = m_richTexts.layoutOf(op.text, op.rect.width(), m_fonts.fontOf(op.font), op.sliceTop + shown);
            layOutOnPage(layout.characterCount());
            m_fonts.countFontsOf(layout.document());
            layout.draw(m_painter, op.rect, op.sliceTop);
            m_textFont.reset();   // rich text sets fonts of its own
        }
        break;
    case DrawOp::Kind::Line:
        queueLine(op);
        break;
    case DrawOp::Kind::Rectangle:
        m_painter.setPen(QPen(Qt::black, op.penWidth));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(op.rect);
        break;
    case DrawOp::Kind::CheckBox:
        drawCheckBox(op);
        break;
    case DrawOp::Kind::Image: {
        m_pictureArea += PictureGate::areaOf(op.rect);
        PictureGate::refuseAreaOnAPage(m_pictureArea, PictureGate::mostAreaOnAPage(m_page.width(), m_page.height()));
        const QImage& image = m_pictures.of(op.image);
        if (!image.isNull())
            m_painter.drawImage(op.rect, image);
        break;
    }
    }
}

void PageRenderer::draw(const Page& page)
{
    // A page refused half drawn (a text beyond what a page may lay out) leaves the painter as
    // it found it.
    struct SavedState {
        QPainter& painter;
        explicit SavedState(QPainter& p) : painter(p) { painter.save(); }
        ~SavedState() { painter.restore(); }
    } saved(m_painter);
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    m_textFont.reset();
    m_fonts.startPage();
    m_page = QRect(0, 0, page.width, page.height);
    m_pageCharacters = 0;
    m_pictureArea = 0;
    for (const DrawOp& op : page.ops)
        draw(op);
    drawQueuedLines();
    m_textFont.reset();
}

// A form's rules are thousands of lines, mostly one after another in one width. Drawn
// together they make one path instead of one each; the page looks the same.
void PageRenderer::queueLine(const DrawOp& op)
{
    if (!m_queuedLines.isEmpty() && op.penWidth != m_queuedPenWidth)
        drawQueuedLines();
    m_queuedLines.append(op.line);
    m_queuedPenWidth = op.penWidth;
}

void PageRenderer::drawQueuedLines()
{
    if (m_queuedLines.isEmpty())
        return;
    m_painter.setPen(QPen(Qt::black, m_queuedPenWidth, Qt::SolidLine, Qt::FlatCap));
    m_painter.drawLines(m_queuedLines.constData(), int(m_queuedLines.size()));
    m_queuedLines.clear();
}
