#include "platform/report/CellTextPainter.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace {

constexpr int kRepeatedFlags = Qt::AlignHorizontal_Mask | Qt::AlignTop | Qt::TextWordWrap;

// Enough for the captions of every form and the codes and names its rows repeat; the texts
// of one row alone give way first.
constexpr int kKeptLayouts = 4096;

// The text QPainter lays out for a cell: carriage returns and tabs become spaces and line
// feeds line separators.
QString textToLayOut(const QString& text)
{
    QString laidOut = text;
    for (QChar& c : laidOut) {
        if (c == u'\r' || c == u'\t')
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
    }
    return laidOut;
}

struct LineExtent {
    qreal width = 0;    // of the widest line
    qreal height = 0;   // of the lines laid out
};

// Lays the text out in lines of lineWidth as QPainter places them: each line begins on a whole
// twip and is as high as its font's ascent and descent. Lines that would begin at or below
// stopAt are not laid out.
LineExtent layOutLines(QTextLayout& layout, const QString& text, const QFont& deviceFont, const QFont& font,
                       Qt::LayoutDirection direction, qreal lineWidth, qreal stopAt)
{
    layout.setText(textToLayOut(text));
    layout.setFont(deviceFont);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);   // each line is placed by its drawer, as QPainter places it
    layout.setTextOption(option);
    layout.setCacheEnabled(true);

    const qreal leading = QFontMetricsF(font).leading();
    LineExtent extent{0, -leading};
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        extent.height = qCeil(extent.height + leading);
        line.setPosition(QPointF(0, extent.height));
        extent.height += line.ascent() + line.descent();
        extent.width = qMax(extent.width, line.naturalTextWidth());
        if (extent.height >= stopAt)
            break;
    }
    layout.endLayout();
    return extent;
}

// No character of a report font is narrower than a twenty-fourth of its line height (a space,
// "i" and "." take about a fifth of it), and no line is lower than a quarter of it, even in a
// fallback font: with these a cell's text is cut to no less than the cell can show.
constexpr qreal kNarrowestCharacter = 1.0 / 24;
constexpr qreal kLowestLine = 1.0 / 4;

bool endsLine(QChar c)
{
    return c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The part of a cell's text that the cell can show, so that a text far longer than its cell is
// not laid out whole. Word-wrapped text keeps its first lines and one line more, so that the last
// line shown breaks where it breaks in the whole text; otherwise each of the first lines keeps
// what the cell's width can show where the line is aligned. A text that fits stands as it is.
QString shownPartOf(const QFont& font, const QSize& cell, int flags, const QString& text)
{
    const qreal lineHeight = qMax<qreal>(1, QFontMetricsF(font).height());
    const qreal lines = qFloor(qMax(0, cell.height()) / (lineHeight * kLowestLine)) + 1;
    const qreal perLine = qFloor(qMax(0, cell.width()) / (lineHeight * kNarrowestCharacter)) + 1;
    if (text.size() <= (lines + 1) * perLine)
        return text;
    if (flags & Qt::TextWordWrap)
        return text.left(qsizetype((lines + 1) * perLine));

    const auto lineLength = qsizetype(perLine);
    QString shown;
    qsizetype start = 0;
    for (qsizetype line = 0; line < lines && start <= text.size(); ++line) {
        qsizetype end = start;
        while (end < text.size() && !endsLine(text.at(end)))
            ++end;
        if (line > 0)
            shown += text.at(start - 1);
        const qsizetype cut = end - start - lineLength;
        const qsizetype from = cut <= 0                    ? start
            : (flags & Qt::AlignRight)                     ? start + cut
            : (flags & Qt::AlignHCenter)                   ? start + cut / 2
                                                           : start;
        shown += QStringView(text).mid(from, qMin(end - start, lineLength));
        start = end + 1;
    }
    return shown;
}

qreal lineWidthOf(int flags, int cellWidth)
{
    return (flags & Qt::TextWordWrap) ? qMax<qreal>(0, cellWidth) : 0x01000000;
}

}

struct CellTextPainter::LaidOutText {
    QTextLayout layout;
    qreal width = 0;    // of the widest line
    qreal height = 0;   // of the lines laid out
};

size_t qHash(const CellTextPainter::Key& key, size_t seed)
{
    return qHashMulti(seed, key.text, key.font, key.size.width(), key.size.height(), key.flags, key.direction);
}

CellTextPainter::CellTextPainter() : m_layouts(kKeptLayouts) {}

CellTextPainter::~CellTextPainter() = default;

bool CellTextPainter::drawnByPainterOnly(const QFont& font, Qt::LayoutDirection direction, int flags,
                                         const QString& text)
{
    // Decorations are drawn after each line, right-to-left text aligns from the other side,
    // and a text with length variants (U+009C) chooses one by the room it has.
    return (flags & ~kRepeatedFlags) != 0 || font.underline() || font.overline() || font.strikeOut()
        || direction == Qt::RightToLeft || (direction == Qt::LayoutDirectionAuto && text.isRightToLeft())
        || text.contains(QChar(0x9c));
}

CellTextPainter::LaidOutText* CellTextPainter::laidOut(const QPainter& painter, const QRect& rect, int flags,
                                                       const QString& text)
{
    Key key{text, painter.font(), rect.size(), flags, painter.layoutDirection()};
    if (LaidOutText* found = m_layouts.object(key))
        return found;

    auto* entry = new LaidOutText;
    // Lines below the cell are not laid out; the cell clips the last one.
    const LineExtent extent = layOutLines(entry->layout, text, QFont(painter.font(), painter.device()), painter.font(),
                                          painter.layoutDirection(), lineWidthOf(flags, rect.width()), rect.height());
    entry->width = extent.width;
    entry->height = extent.height;

    m_layouts.insert(std::move(key), entry);
    return entry;
}

int CellTextPainter::heightOf(const QFont& font, int width, int flags, const QString& text)
{
    if (text.isEmpty())
        return 0;
    const Qt::LayoutDirection direction = QGuiApplication::layoutDirection();
    if (drawnByPainterOnly(font, direction, flags, text))
        return QFontMetrics(font).boundingRect(QRect(0, 0, width, 0x01000000), flags, text).height();
    QTextLayout layout;
    return qCeil(layOutLines(layout, text, font, font, direction, lineWidthOf(flags, width), qInf()).height);
}

void CellTextPainter::draw(QPainter& painter, const QRect& rect, int flags, const QString& wholeText)
{
    if (wholeText.isEmpty())
        return;
    const QString text = shownPartOf(painter.font(), rect.size(), flags, wholeText);
    if (drawnByPainterOnly(painter.font(), painter.layoutDirection(), flags, text)) {
        painter.drawText(rect, flags, text);
        return;
    }
    const LaidOutText& laid = *laidOut(painter, rect, flags, text);
    const QRectF cell(rect);
    const auto offsetFor = [&](qreal width) {
        if (flags & Qt::AlignRight)
            return cell.width() - width;
        if (flags & Qt::AlignHCenter)
            return (cell.width() - width) / 2;
        return qreal(0);
    };

    const bool clip = !cell.contains(QRectF(cell.x() + offsetFor(laid.width), cell.y(), laid.width, laid.height));
    if (clip) {
        painter.save();
        painter.setClipRect(cell, Qt::IntersectClip);
    }
    for (int i = 0; i < laid.layout.lineCount(); ++i) {
        const QTextLine line = laid.layout.lineAt(i);
        line.draw(&painter, QPointF(cell.x() + offsetFor(line.horizontalAdvance()), cell.y()));
    }
    if (clip)
        painter.restore();
}
