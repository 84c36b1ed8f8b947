#include "platform/report/CellTextPainter.h"

#include "platform/rtf/FontFallback.h"
#include "platform/text/StreamSafe.h"
#include "platform/text/TextCeiling.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <optional>

namespace {

constexpr int kRepeatedFlags = Qt::AlignHorizontal_Mask | Qt::AlignTop | Qt::TextWordWrap;

// Enough for the captions of every form and the codes and names its rows repeat; the texts
// of one row alone give way first. A layout weighs one for each caption's length of its text,
// so that the long texts kept hold at most about 260,000 characters, little more than a page
// lays out.
constexpr int kKeptLayouts = 4096;
constexpr qsizetype kCaptionLength = 64;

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

// Whether a fallback font may set some of the text: characters beyond Latin-1, and the controls,
// of which the program's fonts draw none (a tab, a CR and a line end are laid out as spaces and a break).
bool mayTakeFallback(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t unit = c.unicode();
        return unit > 0xff || ((unit < 0x20 || (unit >= 0x7f && unit < 0xa0)) && unit != u'\t' && unit != u'\r' && unit != u'\n');
    });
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
    layout.setFormats(FontFallback::formatsOf(text, font));
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);   // each line is placed by its drawer, as QPainter places it
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    if (mayTakeFallback(text))
        FontFallback::shapeEveryRun(layout);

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

// The narrowest character of the Liberation fonts that takes room, the hair space, is a
// thirteenth of their line height (a space, "i" and "." take about a fifth of it), and a line
// is as high as the ascent and descent of its fonts: the cell's own font, or for a line set
// wholly in a fallback font, not less than four fifths of it. With these a cell's text is cut
// to no less than the cell can show.
constexpr qreal kNarrowestCharacter = 1.0 / 14;
constexpr qreal kLowestLine = 0.8;
// Text is cut as if it were set no smaller than a point, a fifth of the smallest type of the
// program's forms: a cell in dust-sized type shows only what a point's type would.
constexpr qreal kLeastFontTwips = 20;

bool endsLine(QChar c)
{
    return c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Unicode's default-ignorable code points, assigned or not (U+2065, U+FFF0 to U+FFF8, the tag
// block's unassigned ones): the shaper draws every one of them with no width.
bool isDefaultIgnorable(char32_t codePoint)
{
    static constexpr std::pair<char32_t, char32_t> kIgnorable[] = {
        {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
        {0x180B, 0x180F}, {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
        {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF}};
    return std::any_of(std::begin(kIgnorable), std::end(kIgnorable),
                       [codePoint](const auto& range) { return codePoint >= range.first && codePoint <= range.second; });
}

// Whether the character at text[i] takes no room on a line: combining marks, format characters
// (zero-width spaces and joiners, direction marks), the default-ignorable code points, control
// characters other than the tab and carriage return drawn as spaces, and the modifier letters and
// symbols, of which the Liberation fonts draw some without width. A surrogate pair is judged by
// its character, at its first half; its second half, or a lone one, takes none. Where text is
// wrapped, spaces too: those at the end of a line hang beyond it, however many.
bool takesNoRoom(QStringView text, qsizetype i, bool wrapped)
{
    const QChar c = text[i];
    if (wrapped && (c.isSpace() || c == u'\t' || c == u'\r') && !endsLine(c))
        return true;
    if (c.isLowSurrogate())
        return true;
    const char32_t codePoint = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()
                                   ? QChar::surrogateToUcs4(c, text[i + 1])
                                   : c.unicode();
    switch (QChar::category(codePoint)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Letter_Modifier:
    case QChar::Symbol_Modifier:
        return true;
    case QChar::Other_Control:
        return c != u'\t' && c != u'\r';
    default:
        return isDefaultIgnorable(codePoint);
    }
}

// The end of the part of text[begin, end) that holds `room` characters that take room on a
// line, wrapped or not.
qsizetype endOfRoom(QStringView text, qsizetype begin, qsizetype end, qreal room, bool wrapped = false)
{
    qsizetype i = begin;
    for (qreal counted = 0; i < end; ++i) {
        if (takesNoRoom(text, i, wrapped))
            continue;
        if (counted >= room)
            break;
        ++counted;
    }
    return i;
}

// The start of the part of text[begin, end) that ends it and holds `room` characters that take room.
// The part begins with a character that takes room: never with the second half of a surrogate
// pair or the marks of a character left out.
qsizetype startOfRoom(QStringView text, qsizetype begin, qsizetype end, qreal room)
{
    qsizetype i = end;
    for (qreal counted = 0; i > begin; --i) {
        if (takesNoRoom(text, i - 1, false))
            continue;
        if (counted >= room) {
            while (i < end && takesNoRoom(text, i, false))
                ++i;
            break;
        }
        ++counted;
    }
    return i;
}

// The part of a line that a line of `room` characters shows where the line is aligned.
QStringView shownOfLine(QStringView line, int flags, qreal room)
{
    if (line.size() <= room)
        return line;
    if (flags & Qt::AlignRight)
        return line.sliced(startOfRoom(line, 0, line.size(), room));
    if (flags & Qt::AlignHCenter) {
        qsizetype takingRoom = 0;
        for (qsizetype i = 0; i < line.size(); ++i)
            takingRoom += !takesNoRoom(line, i, false);
        if (takingRoom <= room)
            return line;
        const qsizetype from = endOfRoom(line, 0, line.size(), qFloor((takingRoom - room) / 2));
        return line.sliced(from, endOfRoom(line, from, line.size(), room) - from);
    }
    return line.first(endOfRoom(line, 0, line.size(), room));
}

// The line height by which a cell's text is cut: the font's, or a point's type's when smaller.
qreal cutLineHeight(const QFont& font)
{
    const qreal height = QFontMetricsF(font).height();
    const qreal sizeTwips = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 20;
    return sizeTwips > 0 && sizeTwips < kLeastFontTwips ? height * kLeastFontTwips / sizeTwips : qMax<qreal>(1, height);
}

// The room a cell has on its page: lines below the page are not shown, nor the part of an
// unwrapped line beyond the page's edge on the side away from its alignment.
QSize roomOnPage(const QRect& cell, const QRect& page, int flags)
{
    if (!page.isValid())
        return QSize(qMax(0, cell.width()), qMax(0, cell.height()));
    int width = cell.width();
    if (!(flags & Qt::TextWordWrap)) {
        if (flags & Qt::AlignRight)
            width = qMin(width, cell.x() + cell.width() - page.x());
        else if (!(flags & Qt::AlignHCenter))
            width = qMin(width, page.x() + page.width() - cell.x());
    }
    return QSize(qMax(0, width), qMax(0, qMin(cell.height(), page.y() + page.height() - cell.y())));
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
    // The glyphs of a text whose lines are set in several fonts, gathered by font and placed in
    // the cell, made when it is first drawn; none where each line is set in one (drawn by lines).
    std::optional<QList<QGlyphRun>> glyphsByFont;
};

size_t qHash(const CellTextPainter::Key& key, size_t seed)
{
    return qHashMulti(seed, key.text, key.font, key.size.width(), key.size.height(), key.flags, key.direction);
}

CellTextPainter::CellTextPainter() : m_layouts(kKeptLayouts) {}

CellTextPainter::~CellTextPainter() = default;

bool CellTextPainter::laidOutByPainter(const QFont& font, Qt::LayoutDirection direction, int flags,
                                       const QString& text)
{
    // Decorations are drawn after each line, right-to-left text aligns from the other side,
    // and a text with length variants (U+009C) chooses one by the room it has.
    return (flags & ~kRepeatedFlags) != 0 || font.underline() || font.overline() || font.strikeOut()
        || direction == Qt::RightToLeft || (direction == Qt::LayoutDirectionAuto && text.isRightToLeft())
        || text.contains(QChar(0x9c));
}

bool CellTextPainter::drawnByPainterOnly(const QFont& font, Qt::LayoutDirection direction, int flags,
                                         const QString& text)
{
    // A text with runs of a script that Qt sets only with its OpenType tables is laid out here all
    // the same, each run given its font: QPainter would look for one among every font at each
    // size (FontFallback).
    return laidOutByPainter(font, direction, flags, text) && FontFallback::formatsOf(text, font).isEmpty();
}

bool CellTextPainter::gathersGlyphsByFont(const QFont& font, const QString& text)
{
    // Decorations are drawn along each run; text of Latin-1 alone is set in the cell's font.
    return !font.underline() && !font.overline() && !font.strikeOut()
        && std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0xff; });
}

const QList<QGlyphRun>& CellTextPainter::glyphsByFontOf(LaidOutText& laid, const std::function<qreal(qreal)>& offsetFor)
{
    if (laid.glyphsByFont)
        return *laid.glyphsByFont;
    struct FontGlyphs {
        QGlyphRun run;
        QList<quint32> indexes;
        QList<QPointF> positions;
    };
    QList<FontGlyphs> byFont;
    bool severalFontsOnALine = false;
    for (int i = 0; i < laid.layout.lineCount(); ++i) {
        const QTextLine line = laid.layout.lineAt(i);
        const QList<QGlyphRun> runs = line.glyphRuns();
        severalFontsOnALine = severalFontsOnALine || runs.size() > 1;
        const QPointF offset(offsetFor(line.horizontalAdvance()), 0);
        for (const QGlyphRun& run : runs) {
            // Qt's own boxes, for text no font sets, are a font of no tables that the page draws as
            // outlines, placed by their own advances: each run is drawn as it stands.
            const bool boxes = run.rawFont().fontTable("head").isEmpty();
            const auto inItsFont = [&](const FontGlyphs& glyphs) {
                return glyphs.run.rawFont() == run.rawFont() && glyphs.run.flags() == run.flags();
            };
            auto same = boxes ? byFont.end() : std::find_if(byFont.begin(), byFont.end(), inItsFont);
            if (same == byFont.end())
                same = byFont.insert(byFont.end(), FontGlyphs{run, {}, {}});
            same->indexes += run.glyphIndexes();
            for (const QPointF& position : run.positions())
                same->positions.append(position + offset);
        }
    }
    laid.glyphsByFont.emplace();
    if (!severalFontsOnALine)
        return *laid.glyphsByFont;   // drawn by lines, as QPainter draws them
    for (FontGlyphs& glyphs : byFont) {
        glyphs.run.setGlyphIndexes(glyphs.indexes);
        glyphs.run.setPositions(glyphs.positions);
        laid.glyphsByFont->append(glyphs.run);
    }
    return *laid.glyphsByFont;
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

    const qsizetype weight = 1 + text.size() / kCaptionLength;
    if (weight > m_layouts.maxCost()) {
        m_oversized.reset(entry);   // drawn, not kept
        return entry;
    }
    m_layouts.insert(std::move(key), entry, weight);
    return entry;
}

// Word-wrapped text keeps its first lines and one line more, so that the last line shown breaks
// where it breaks in the whole text; otherwise each of the first lines keeps what the cell's width
// can show where the line is aligned. A text that fits stands as it is.
QString CellTextPainter::shownPartOf(const QFont& font, const QRect& cell, const QRect& page, int flags,
                                     const QString& text)
{
    const QSize room = roomOnPage(cell, page, flags);
    const qreal lineHeight = cutLineHeight(font);
    const qreal lines = qFloor(room.height() / (lineHeight * kLowestLine)) + 1;
    const qreal perLine = qFloor(room.width() / (lineHeight * kNarrowestCharacter)) + 1;
    if (text.size() <= (lines + 1) * perLine)
        return StreamSafe::held(text);
    if (flags & Qt::TextWordWrap)
        return StreamSafe::Run().held(QStringView(text).first(endOfRoom(text, 0, text.size(), (lines + 1) * perLine, true)));

    QString shown;
    qsizetype start = 0;
    for (qreal line = 0; line < lines && start <= text.size(); ++line) {
        qsizetype end = start;
        while (end < text.size() && !endsLine(text.at(end)))
            ++end;
        if (line > 0)
            shown += text.at(start - 1);
        shown += shownOfLine(QStringView(text).sliced(start, end - start), flags, perLine);
        start = end + 1;
    }
    return StreamSafe::held(shown);
}

int CellTextPainter::heightOf(const QFont& font, int width, int flags, const QString& text)
{
    return qCeil(extentOf(font, width, flags, text).height());
}

QSizeF CellTextPainter::extentOf(const QFont& font, int width, int flags, const QString& wholeText)
{
    if (wholeText.isEmpty())
        return QSizeF(0, 0);
    const QString text = StreamSafe::held(wholeText);   // as it is drawn
    TextCeiling::refuseLayoutOf(text.size());   // every line of it is laid out
    const Qt::LayoutDirection direction = QGuiApplication::layoutDirection();
    if (drawnByPainterOnly(font, direction, flags, text))
        return QFontMetrics(font).boundingRect(QRect(0, 0, width, 0x01000000), flags, text).size();
    QTextLayout layout;
    const LineExtent extent = layOutLines(layout, text, font, font, direction, lineWidthOf(flags, width), qInf());
    return QSizeF(extent.width, extent.height);
}

QList<QSizeF> CellTextPainter::extentsOfStarts(const QFont& font, int width, int flags, const QString& text,
                                               const QList<qsizetype>& ends, qreal stopAt)
{
    TextCeiling::refuseLayoutOf(text.size());
    const Qt::LayoutDirection direction = QGuiApplication::layoutDirection();
    // What QPainter does not lay out for the text it does not for any start of it either: the
    // start holds no other first letter of a direction, no length variant.
    if (text.isEmpty() || laidOutByPainter(font, direction, flags, text))
        return {};
    QTextLayout layout;
    layOutLines(layout, text, font, font, direction, lineWidthOf(flags, width), stopAt);
    QList<QSizeF> extents;
    extents.reserve(ends.size());
    QSizeF extent;
    for (int i = 0, endIndex = 0; i < layout.lineCount() && endIndex < ends.size(); ++i) {
        const QTextLine line = layout.lineAt(i);
        extent = QSizeF(qMax(extent.width(), line.naturalTextWidth()), line.position().y() + line.ascent() + line.descent());
        const qsizetype lineEnd = line.textStart() + line.textLength();
        // A start ends on the line that holds the line end after it, or on the last: a text ending
        // in a line end has an empty line after it.
        const bool last = lineEnd == text.size() && (line.textStart() == lineEnd || !text.endsWith(u'\n'));
        for (; endIndex < ends.size() && (ends[endIndex] < lineEnd || last); ++endIndex)
            extents.append(ends[endIndex] == 0 ? QSizeF(0, 0) : extent);   // no text, no line
    }
    return extents;
}

void CellTextPainter::draw(QPainter& painter, const QRect& rect, int flags, const QString& wholeText)
{
    drawShown(painter, rect, flags, shownPartOf(painter.font(), rect, QRect(), flags, wholeText));
}

void CellTextPainter::drawShown(QPainter& painter, const QRect& rect, int flags, const QString& text)
{
    if (text.isEmpty())
        return;
    TextCeiling::refuseLayoutOf(text.size());
    if (drawnByPainterOnly(painter.font(), painter.layoutDirection(), flags, text)) {
        painter.drawText(rect, flags, text);
        return;
    }
    LaidOutText& laid = *laidOut(painter, rect, flags, text);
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
    const QList<QGlyphRun>* byFont =
        gathersGlyphsByFont(painter.font(), text) ? &glyphsByFontOf(laid, offsetFor) : nullptr;
    if (byFont && !byFont->isEmpty()) {
        for (const QGlyphRun& glyphs : *byFont)
            painter.drawGlyphRun(cell.topLeft(), glyphs);
    } else {
        for (int i = 0; i < laid.layout.lineCount(); ++i) {
            const QTextLine line = laid.layout.lineAt(i);
            line.draw(&painter, QPointF(cell.x() + offsetFor(line.horizontalAdvance()), cell.y()));
        }
    }
    if (clip)
        painter.restore();
}
