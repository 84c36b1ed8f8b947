#include "manifest_forms/FormCellText.h"

#include "platform/report/CellTextPainter.h"
#include "platform/rtf/FontFallback.h"
#include "platform/text/LineEnds.h"
#include "platform/text/StreamSafe.h"

#include <QCache>
#include <QHash>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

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

// Values worked out for texts in the fonts measured, kept so that a text asked about again is not
// laid out again: a printout asks about the same texts in the same cells row after row, as the
// page draws them (CellTextPainter keeps their layouts alike). Each weighs one for each 64
// characters of its text, at most 4,096 in all: about 260,000 characters.
template <typename Value>
class Kept
{
public:
    template <typename Make>
    Value of(const Font& font, const QSize& cell, const QString& text, const Make& make)
    {
        if (const Value* found = m_kept.object(Key{&font, cell, text}))
            return *found;
        Value value = make();
        keep(font, cell, text, value);
        return value;
    }

    void keep(const Font& font, const QSize& cell, const QString& text, const Value& value)
    {
        m_kept.insert(Key{&font, cell, text}, new Value(value), 1 + text.size() / 64);
    }

private:
    struct Key {
        const Font* font = nullptr;
        QSize cell;
        QString text;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& key, size_t seed)
        {
            return qHashMulti(seed, key.font, key.cell.width(), key.cell.height(), key.text);
        }
    };
    QCache<Key, Value> m_kept{4096};
};

// The text's widest line and the height of its lines, laid out at the width as the page lays it
// out (CellTextPainter): between words, a script no font sets without the fallback's search.
QSizeF extentOf(const QFont& font, int width, const QString& text)
{
    return CellTextPainter::extentOf(font, width, kFlags, LineEnds::crLfTo(text, u'\n'));
}

// The advance of a text in the cell's font as the page sets it (CellTextPainter): each run of a script
// that Qt sets only with its OpenType tables in the font that FontFallback gives it. Measured in
// the cell's font alone, such a run sends Qt through every font installed at each new size.
qreal advanceOf(const Font& font, const QString& text)
{
    const bool latin1 = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xff; });
    if (latin1)
        return font.metrics.horizontalAdvance(text);
    // Breaking a text's lines for the fitter and again for the cell it continues in measures the
    // same starts of a cut word in the same font.
    thread_local Kept<qreal> kept;
    return kept.of(font, QSize(), text, [&] {
        const QList<QTextLayout::FormatRange> formats = FontFallback::formatsOf(text, font.font);
        if (formats.isEmpty())
            return font.metrics.horizontalAdvance(text);
        QTextLayout layout(text, font.font);
        layout.setFormats(formats);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(0);   // one line of the whole text, which does not wrap
        layout.endLayout();
        return line.horizontalAdvance();
    });
}

// A control character of Latin-1 (C0, DEL, C1): the fonts draw none of them as a glyph of their own.
bool isControl(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0);
}

// Whether a line of Latin-1 characters shows on one line of the width. The characters' own
// advances, kerning left out, settle most lines without shaping them; the reserve covers what
// kerning adds.
bool fitsOneLine(const Font& font, int width, QStringView line)
{
    qreal advance = 0;
    for (const QChar c : line)
        advance += font.advances[c.unicode()];
    return advance <= width * (1 - kWidthReserve) || font.metrics.horizontalAdvance(line.toString()) <= width;
}

// The height of the text's lines as the page lays them out, worked out without laying it out
// where each of its lines (a line end is CR LF or LF) holds Latin-1 characters alone, no control
// among them, and shows on one line of the width: every line is then as high as the font's own,
// placed as the page places lines (CellTextPainter). Most of a form's texts, one line or a few,
// are such. Not where the painter places the lines itself: text with length variants (split by
// a control), lines in an underlined font.
std::optional<int> heightOfLatin1Lines(const Font& font, int width, QStringView text)
{
    qreal height = -font.leading;
    for (qsizetype start = 0;;) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r') {
            if (text[end].unicode() > 0xff || isControl(text[end]))
                return std::nullopt;
            ++end;
        }
        if (!fitsOneLine(font, width, text.sliced(start, end - start)))
            return std::nullopt;
        height = qCeil(height + font.leading) + font.lineExtent;
        if (end == text.size())
            return qCeil(height);
        if (font.font.underline())
            return std::nullopt;
        // A CR alone is drawn as a space, which the advances do not tell.
        if (text[end] == u'\r' && (end + 1 == text.size() || text[++end] != u'\n'))
            return std::nullopt;
        start = end + 1;
    }
}

// The extents of texts in the fonts measured at a width: the lines a cell is given, found fitting
// as they were chosen, are asked about again as the cell prints.
Kept<QSizeF>& keptExtents()
{
    thread_local Kept<QSizeF> kept;
    return kept;
}

// The extent of a text in one of the fonts measured, as extentOf gives it.
QSizeF extentIn(const Font& font, int width, const QString& text)
{
    return keptExtents().of(font, QSize(width, 0), text, [&] { return extentOf(font.font, width, text); });
}

// The extents of the lines' first one, first two, ... all, joined, from one layout of them all, as
// the page lays them out (CellTextPainter::extentsOfStarts), up to the first that reaches below
// the height: empty where that is not one layout.
QList<QSizeF> extentsOfFirst(const Font& font, const QSize& cell, const QStringList& lines)
{
    QString text;
    QList<qsizetype> ends;
    for (const QString& line : lines) {
        if (!ends.isEmpty())
            text += u'\n';
        text += StreamSafe::held(LineEnds::crLfTo(line, u'\n'));
        ends.append(text.size());
    }
    thread_local Kept<QList<QSizeF>> kept;
    return kept.of(font, cell, text, [&] {
        // A line's bottom is a multiple of 1/64 twip: one below the cell is at least that much below it.
        return CellTextPainter::extentsOfStarts(font.font, cell.width(), kFlags, text, ends, cell.height() + 1.0 / 128);
    });
}

int heightOf(const Font& font, int width, const QString& text)
{
    if (const std::optional<int> height = heightOfLatin1Lines(font, width, text))
        return *height;
    return qCeil(extentIn(font, width, text).height());
}

// The last index from `first` to `last` at which `holds` holds, where it holds up to some index
// and at none after it; `first` itself whether it holds or not. Searched from a guess in doubling
// steps either way, then by halving: an index some k steps from the guess is found with about
// 2 log k tests, one at the guess with two.
template <typename Holds>
qsizetype lastHolding(qsizetype first, qsizetype last, qsizetype guess, const Holds& holds)
{
    qsizetype holding = first;   // known to hold
    qsizetype failing = last + 1;   // known not to
    guess = qBound(first, guess, last);
    if (guess > first && holds(guess)) {
        holding = guess;
        for (qsizetype step = 1; holding + step < failing; step *= 2) {
            if (!holds(holding + step)) {
                failing = holding + step;
                break;
            }
            holding += step;
        }
    } else if (guess > first) {
        failing = guess;
        for (qsizetype step = 1; failing - step > holding; step *= 2) {
            if (holds(failing - step)) {
                holding = failing - step;
                break;
            }
            failing -= step;
        }
    }
    while (failing - holding > 1) {
        const qsizetype middle = holding + (failing - holding) / 2;
        (holds(middle) ? holding : failing) = middle;
    }
    return holding;
}

// The advances of a word's clusters, each measured on its own once whatever times it recurs: the
// sum of a part's tells about where a line of it ends, which the part's own measure then settles.
class ClusterAdvances
{
public:
    ClusterAdvances(const Font& font, QStringView word, const QList<qsizetype>& ends)
        : m_font(font), m_word(word), m_ends(ends)
    {
    }

    // The last of the clusters from `first` on whose advances, from `first`'s start, add up to no
    // more than the room; `first` itself whatever its advance.
    qsizetype lastWithin(qsizetype first, qreal room)
    {
        qreal advance = 0;
        for (qsizetype cluster = first; cluster < m_ends.size(); ++cluster) {
            advance += advanceOfCluster(cluster);
            if (advance > room)
                return qMax(first, cluster - 1);
        }
        return m_ends.size() - 1;
    }

private:
    qreal advanceOfCluster(qsizetype cluster)
    {
        const qsizetype start = cluster == 0 ? 0 : m_ends[cluster - 1];
        const QString text = m_word.sliced(start, m_ends[cluster] - start).toString();
        const auto found = m_advances.constFind(text);
        if (found != m_advances.constEnd())
            return *found;
        return *m_advances.insert(text, advanceOf(m_font, text));
    }

    const Font& m_font;
    QStringView m_word;
    const QList<qsizetype>& m_ends;
    QHash<QString, qreal> m_advances;   // of each distinct cluster of the word
};

// Appends to the lines the parts of a word too wide for a line, each the longest start of the
// rest that fits the room: up to a separator where one fits, or else up to the last cluster (a
// character with its marks) that fits; at least one cluster. Gives the last part, which fits.
// A part's advance grows with its clusters: the last that fits is searched from where the
// clusters' own advances put it, so that each line is measured a few times, whatever its length.
QString cutWord(const Font& font, QStringView word, qreal room, QStringList& lines, qsizetype most)
{
    QList<qsizetype> ends;   // of the word's clusters
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, word.data(), word.size());
    for (qsizetype end = clusters.toNextBoundary(); end > 0; end = clusters.toNextBoundary())
        ends.append(end);
    ClusterAdvances advances(font, word, ends);
    qsizetype start = 0;   // of the part
    for (qsizetype first = 0; first < ends.size();) {
        const auto fits = [&](qsizetype cluster) {
            return advanceOf(font, word.sliced(start, ends[cluster] - start).toString()) <= room;
        };
        qsizetype last = lastHolding(first, ends.size() - 1, advances.lastWithin(first, room), fits);
        if (last + 1 == ends.size())
            break;
        for (qsizetype cluster = last; cluster > first; --cluster)
            if (QStringLiteral("/-,").contains(word.at(ends[cluster] - 1))) {
                last = cluster;
                break;
            }
        lines << word.sliced(start, ends[last] - start).toString();
        start = ends[last];
        first = last + 1;
        if (lines.size() > most)
            break;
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
    // Each font measured is held apart, so that a font given out stays where it is while others
    // are added: callers hold several at once.
    thread_local QHash<FontSpec, std::shared_ptr<const Font>> fonts;
    // A form's cells take few fonts, each mostly that of the cell before: it is given again
    // without hashing its family.
    thread_local std::pair<FontSpec, const Font*> last;
    if (last.second && last.first == spec)
        return *last.second;
    auto found = fonts.constFind(spec);
    if (found == fonts.constEnd()) {
        const QFont font = twipFontOf(spec);
        Font measured{font, QFontMetricsF(font)};
        measured.lineExtent = extentOf(font, 0x01000000, QStringLiteral("0")).height();
        measured.lineHeight = qCeil(measured.lineExtent);
        measured.leading = measured.metrics.leading();
        measured.narrowest = measured.metrics.height();
        for (int c = 0; c < 256; ++c) {
            if (isControl(QChar(c)))
                continue;
            const qreal advance = measured.metrics.horizontalAdvance(QChar(c));
            measured.advances[size_t(c)] = advance;
            if (advance > 0)
                measured.narrowest = qMin(measured.narrowest, advance);
        }
        found = fonts.insert(spec, std::make_shared<const Font>(std::move(measured)));
    }
    last = {spec, found->get()};
    return *last.second;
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
    if (const std::optional<int> height = heightOfLatin1Lines(font, cell.width(), text))
        return *height <= cell.height();
    const QSizeF extent = extentIn(font, cell.width(), text);
    return extent.width() <= cell.width() && qCeil(extent.height()) <= cell.height();
}

namespace {

// The lines of a text as Lines gives them, worked out anew, but no more than one past `most`.
QStringList linesOf(const Font& font, int width, const QString& text, qsizetype most)
{
    const qreal room = width * (1 - kWidthReserve);
    const auto fitsRoom = [&](const QString& line) { return advanceOf(font, line) <= room; };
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
            // A word of more characters than the room holds of the narrowest is not measured
            // whole: it is cut at once, which finds it whole where it fits all the same.
            const bool longerThanRoom = HoldsMore(word, qsizetype(room / font.narrowest) + 1);
            line = !longerThanRoom && fitsRoom(word) ? word : cutWord(font, word, room, lines, most);
            if (lines.size() > most)
                return lines.first(most + 1);
        }
        lines << line;
        if (lines.size() > most)
            return lines;
    }
    return lines;
}

}

QStringList Lines(const Font& font, int width, const QString& text)
{
    thread_local Kept<QStringList> kept;
    return kept.of(font, QSize(width, 0), text, [&] { return linesOf(font, width, text, std::numeric_limits<qsizetype>::max()); });
}

QStringList FirstLines(const Font& font, const QSize& cell, const QString& text)
{
    const qsizetype most = qsizetype(cell.height() / (font.lineHeight * kLowestLine)) + 1;
    thread_local Kept<QStringList> kept;
    return kept.of(font, QSize(cell.width(), int(most)), text, [&] { return linesOf(font, cell.width(), text, most); });
}

int LinesShown(const Font& font, const QSize& cell, const QStringList& lines)
{
    if (lines.size() <= 1)
        return int(lines.size());
    // The first lines' height grows with their number: the most the cell holds is searched from
    // as many as it holds of the font's own lines, so that a few of the first lines are laid out,
    // not each number of them in turn.
    const auto holds = [&](qsizetype shown) {
        return heightOf(font, cell.width(), Joined(lines.first(shown))) <= cell.height();
    };
    const qsizetype ownLines = qsizetype((cell.height() + font.leading) / (font.lineExtent + font.leading));
    // Lines of other glyphs than the font's own are laid out once, as many as that and one more:
    // the layout tells the height of each number of them.
    const qsizetype laidOut = qBound<qsizetype>(2, ownLines + 1, lines.size());
    if (heightOfLatin1Lines(font, cell.width(), Joined(lines.first(laidOut))))
        return int(lastHolding(1, lines.size(), ownLines, holds));
    const QList<QSizeF> extents = extentsOfFirst(font, cell, lines.first(laidOut));
    if (extents.isEmpty())
        return int(lastHolding(1, lines.size(), ownLines, holds));
    qsizetype shown = 1;
    while (shown < extents.size() && qCeil(extents[shown].height()) <= cell.height())
        ++shown;
    if (shown < laidOut || laidOut == lines.size()) {
        keptExtents().keep(font, QSize(cell.width(), 0), Joined(lines.first(shown)), extents[shown - 1]);
        return int(shown);
    }
    return int(lastHolding(laidOut, lines.size(), laidOut + 1, holds));
}

QString Marked(const Font& font, int width, const QString& line)
{
    const QString mark(QChar(0x2026));
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, line);
    clusters.toEnd();
    qsizetype kept = line.size();
    while (kept > 0 && advanceOf(font, line.first(kept) + mark) > width * (1 - kWidthReserve))
        kept = clusters.toPreviousBoundary();
    return line.first(kept) + mark;
}

QString Joined(const QStringList& lines)
{
    return lines.join(kLineBreak);
}

}
