#include "manifest_forms/FormCellText.h"

#include "platform/report/CellTextPainter.h"
#include "platform/rtf/FontFallback.h"
#include "platform/text/LineEnds.h"

#include <QHash>
#include <QTextLayout>

// The fonts of a form's cells, kept by their specification.
static size_t qHash(const FontSpec& spec, size_t seed)
{
    return qHashMulti(seed, spec.family, spec.pointSize, spec.bold, spec.italic, spec.underline);
}

namespace FormCellText {

namespace {

constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
// A line broken here keeps this share of the cell's width free: a device that measures the
// font a little wider than its twip metrics still shows it on one line.
constexpr qreal kWidthReserve = 0.02;

const QString kLineBreak = QStringLiteral("\r\n");

// The text's widest line, laid out at the width as the page lays it out: between words, a script
// no font sets without the fallback's search.
qreal widestLine(const QFont& font, int width, const QString& text)
{
    QString laidOut = LineEnds::crLfTo(text, u'\n');
    laidOut.replace(u'\r', u' ').replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    layout.setFormats(FontFallback::formatsOf(laidOut, font));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return widest;
}

int heightOf(const QFont& font, int width, const QString& text)
{
    return CellTextPainter::heightOf(font, width, kFlags, LineEnds::crLfTo(text, u'\n'));
}

// A text that most cells of a form hold, one line in the font's own glyphs, is measured without
// being laid out.
bool isOneLineOfLatin1(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 0xff || c == u'\n' || c == u'\r')
            return false;
    return true;
}

// The longest start of a word that fits the room, all of it when it fits: else up to a
// separator where one fits, or up to the last character that fits; at least one character.
qsizetype fittingPart(const QFontMetricsF& metrics, QStringView word, qreal room)
{
    qsizetype fits = 1;
    while (fits < word.size() && metrics.horizontalAdvance(word.first(fits + 1).toString()) <= room)
        ++fits;
    for (qsizetype end = fits; end > 1 && fits < word.size(); --end)
        if (QStringLiteral("/-,").contains(word.at(end - 1)))
            return end;
    return fits;
}

// A line of a cell shows at least this share of its height, whatever glyphs it holds.
constexpr qreal kLowestLine = 0.8;

}

const Font& FontOf(const FontSpec& spec)
{
    thread_local QHash<FontSpec, Font> fonts;
    auto found = fonts.constFind(spec);
    if (found == fonts.constEnd()) {
        const QFont font = twipFontOf(spec);
        Font measured{font, QFontMetricsF(font), heightOf(font, 0x01000000, QStringLiteral("0"))};
        measured.narrowest = measured.metrics.height();
        for (int c = 0; c < 256; ++c) {
            const qreal advance = measured.metrics.horizontalAdvance(QChar(c));
            measured.advances[size_t(c)] = advance;
            if (advance > 0)
                measured.narrowest = qMin(measured.narrowest, advance);
        }
        found = fonts.insert(spec, measured);
    }
    return *found;
}

qsizetype MostShown(const Font& font, const QSize& cell)
{
    const qsizetype lines = qsizetype(cell.height() / (font.lineHeight * kLowestLine)) + 1;
    return lines * (qsizetype(cell.width() / font.narrowest) + 1);
}

QString HeldPart(const FontSpec& font, const QSize& cell, const QString& text)
{
    FontSpec smallest = font;
    smallest.pointSize = qMin(font.pointSize, kSmallestPoints);
    return text.left(MostShown(FontOf(smallest), cell));
}

bool Fits(const Font& font, const QSize& cell, const QString& text)
{
    if (text.size() > MostShown(font, cell))
        return false;
    if (isOneLineOfLatin1(text)) {
        // The characters' own advances, kerning left out, settle most texts without shaping
        // them; the reserve covers what kerning adds.
        qreal advance = 0;
        for (const QChar c : text)
            advance += font.advances[c.unicode()];
        if (advance <= cell.width() * (1 - kWidthReserve) || font.metrics.horizontalAdvance(text) <= cell.width())
            return font.lineHeight <= cell.height();
    }
    return widestLine(font.font, cell.width(), text) <= cell.width() && heightOf(font.font, cell.width(), text) <= cell.height();
}

QStringList Lines(const Font& font, int width, const QString& text)
{
    const qreal room = width * (1 - kWidthReserve);
    const auto fitsRoom = [&](const QString& line) { return font.metrics.horizontalAdvance(line) <= room; };
    QStringList lines;
    for (const QString& paragraph : LineEnds::crLfTo(text, u'\n').split(u'\n')) {
        QString line;
        for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            if (!line.isEmpty() && fitsRoom(line + u' ' + word)) {
                line += u' ' + word;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            // A word too wide for a line is cut into lines that fit, measured part by part.
            QStringView rest(word);
            for (qsizetype part = fittingPart(font.metrics, rest, room); part < rest.size();
                 part = fittingPart(font.metrics, rest, room)) {
                lines << rest.first(part).toString();
                rest = rest.sliced(part);
            }
            line = rest.toString();
        }
        lines << line;
    }
    return lines;
}

int LinesShown(const Font& font, const QSize& cell, const QStringList& lines)
{
    int shown = 1;
    while (shown < lines.size() && heightOf(font.font, cell.width(), Joined(lines.first(shown + 1))) <= cell.height())
        ++shown;
    return qMin(shown, int(lines.size()));
}

QString Marked(const Font& font, int width, const QString& line)
{
    const QString mark(QChar(0x2026));
    QString kept = line;
    while (!kept.isEmpty() && font.metrics.horizontalAdvance(kept + mark) > width * (1 - kWidthReserve))
        kept.chop(1);
    return kept + mark;
}

QString Joined(const QStringList& lines)
{
    return lines.join(kLineBreak);
}

}
