#include "platform/report/CellTextPainter.h"

#include <QFontMetricsF>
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

bool CellTextPainter::drawnByPainterOnly(const QPainter& painter, int flags, const QString& text)
{
    const QFont& font = painter.font();
    // Decorations are drawn after each line, right-to-left text aligns from the other side,
    // and a text with length variants (U+009C) chooses one by the room it has.
    const Qt::LayoutDirection direction = painter.layoutDirection();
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
    QTextLayout& layout = entry->layout;
    layout.setText(textToLayOut(text));
    layout.setFont(QFont(painter.font(), painter.device()));
    QTextOption option;
    option.setTextDirection(painter.layoutDirection());
    option.setAlignment(Qt::AlignLeft);   // each line is placed below, as QPainter places it
    layout.setTextOption(option);
    layout.setCacheEnabled(true);

    const qreal lineWidth = (flags & Qt::TextWordWrap) ? qMax<qreal>(0, rect.width()) : 0x01000000;
    const qreal leading = QFontMetricsF(painter.font()).leading();
    qreal height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        // Each line begins on a whole twip; it is as high as its font's ascent and descent.
        height = qCeil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        entry->width = qMax(entry->width, line.naturalTextWidth());
        // Lines below the cell are not laid out; the cell clips the last one.
        if (height >= rect.height())
            break;
    }
    layout.endLayout();
    entry->height = height;

    m_layouts.insert(std::move(key), entry);
    return entry;
}

void CellTextPainter::draw(QPainter& painter, const QRect& rect, int flags, const QString& text)
{
    if (text.isEmpty() || drawnByPainterOnly(painter, flags, text)) {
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
