#include "manifest_forms/FormCellText.h"

#include "platform/report/CellTextPainter.h"
#include "platform/rtf/FontFallback.h"
#include "platform/text/LineEnds.h"
#include "platform/text/StreamSafe.h"

#include <QHash>
#include <QTextBoundaryFinder>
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

// The last of the clusters from `first` on to which the part of the word from `start` fits the
// room; `first` itself whatever its width. A part's advance grows with its clusters, so the last
// is bracketed from a guess in doubling steps and then found by halving: a line of k clusters
// is measured some log k times, not k times.
qsizetype lastFitting(const QFontMetricsF& metrics, QStringView word, const QList<qsizetype>& ends, qsizetype start,
                      qsizetype first, qsizetype guess, qreal room)
{
    const auto fits = [&](qsizetype cluster) {
        return metrics.horizontalAdvance(word.sliced(start, ends[cluster] - start).toString()) <= room;
    };
    qsizetype fitting = first;
    qsizetype failing = ends.size();   // the first known not to fit; the word's end while none is
    for (qsizetype probe = qMin(first + guess, failing - 1), step = 1; probe > fitting; step *= 2) {
        if (!fits(probe)) {
            failing = probe;
            break;
        }
        fitting = probe;
        probe = qMin(probe + step, failing - 1);
    }
    while (failing - fitting > 1) {
        const qsizetype middle = fitting + (failing - fitting) / 2;
        (fits(middle) ? fitting : failing) = middle;
    }
    return fitting;
}

// Appends to the lines the parts of a word too wide for a line, each the longest start of the
// rest that fits the room: up to a separator where one fits, or else up to the last cluster (a
// character with its marks) that fits; at least one cluster. Gives the last part, which fits.
QString cutWord(const QFontMetricsF& metrics, QStringView word, qreal room, QStringList& lines)
{
    QList<qsizetype> ends;   // of the word's clusters
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, word.data(), word.size());
    for (qsizetype end = clusters.toNextBoundary(); end > 0; end = clusters.toNextBoundary())
        ends.append(end);
    qsizetype start = 0;   // of the part
    qsizetype guess = 1;   // clusters after the first that the part takes: as many as the last part's
    for (qsizetype first = 0; first < ends.size();) {
        qsizetype last = lastFitting(metrics, word, ends, start, first, guess, room);
        if (last + 1 == ends.size())
            break;
        guess = qMax<qsizetype>(1, last - first);
        for (qsizetype cluster = last; cluster > first; --cluster)
            if (QStringLiteral("/-,").contains(word.at(ends[cluster] - 1))) {
                last = cluster;
                break;
            }
        lines << word.sliced(start, ends[last] - start).toString();
        start = ends[last];
        first = last + 1;
    }
    return word.sliced(start).toString();
}

// A cut is moved on to the end of the cluster it falls in, which lies among this many
// characters after it: more than a cluster of held marks holds.
constexpr qsizetype kClusterReach = 4 * StreamSafe::kMostMarksAfterABase;

// Where the character after the first `characters` that take room begins, or the text's end.
qsizetype endOfCharacters(QStringView text, qsizetype characters)
{
    qsizetype counted = 0;
    for (qsizetype i = 0; i < text.size();) {
        char32_t codePoint = text[i].unicode();
        qsizetype units = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        if (!StreamSafe::isMark(codePoint) && counted++ == characters)
            return i;
        i += units;
    }
    return text.size();
}

// The first end of a cluster at or after `at`.
qsizetype clusterEndFrom(QStringView text, qsizetype at)
{
    if (at >= text.size())
        return text.size();
    const qsizetype from = qMax<qsizetype>(0, at - kClusterReach);
    const QStringView near = text.sliced(from, qMin(text.size(), at + kClusterReach) - from);
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, near.data(), near.size());
    clusters.setPosition(at - from);
    return clusters.isAtBoundary() ? at : from + clusters.toNextBoundary();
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

bool HoldsMore(QStringView text, qsizetype characters)
{
    return text.size() > characters && endOfCharacters(text, characters) < text.size();
}

QString HeldStart(const QString& text, qsizetype characters)
{
    if (text.size() <= characters)
        return StreamSafe::held(text);
    const qsizetype end = clusterEndFrom(text, endOfCharacters(text, characters));
    return end == text.size() ? StreamSafe::held(text) : StreamSafe::Run().held(QStringView(text).first(end));
}

QString HeldPart(const FontSpec& font, const QSize& cell, const QString& text)
{
    FontSpec smallest = font;
    smallest.pointSize = qMin(font.pointSize, kSmallestPoints);
    return HeldStart(text, MostShown(FontOf(smallest), cell));
}

bool Fits(const Font& font, const QSize& cell, const QString& text)
{
    if (HoldsMore(text, MostShown(font, cell)))
        return false;
    // Only a text longer than a run's most marks can hold a longer run.
    if (text.size() > StreamSafe::kMostMarksAfterABase && StreamSafe::Run().wouldCut(text))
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
            line = fitsRoom(word) ? word : cutWord(font.metrics, word, room, lines);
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
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, line);
    clusters.toEnd();
    qsizetype kept = line.size();
    while (kept > 0 && font.metrics.horizontalAdvance(line.first(kept) + mark) > width * (1 - kWidthReserve))
        kept = clusters.toPreviousBoundary();
    return line.first(kept) + mark;
}

QString Joined(const QStringList& lines)
{
    return lines.join(kLineBreak);
}

}
