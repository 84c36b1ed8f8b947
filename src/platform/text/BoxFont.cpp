/*
 * Builds a small TrueType font in memory whose glyphs are boxes, and registers it as a substitute
 * for the installed families. install picks the scripts that need OpenType and for which
 * ScriptFonts gives no family; fontFile then makes the tables for them and joins them behind a
 * directory. Each table is written field by field through chained calls on Table, so the order and
 * width of the calls are the file format itself. The tables repeat facts about one another, such
 * as two glyphs and the box's bounds, and must be changed together.
 */
#include "platform/text/BoxFont.h"

#include "platform/text/ScriptFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMap>
#include <QtEndian>

#include <algorithm>
#include <utility>

namespace BoxFont {

namespace {

// The font's measures, in units of 1,000 to the em: a box of most of a letter's height, its line
// that of a common font.
constexpr int kUnitsPerEm = 1000;
// Ascent and descent add up to the em, and both the horizontal header and the Windows metrics
// carry them, so the line height agrees whichever is read.
constexpr int kAscent = 800;
constexpr int kDescent = 200;
constexpr int kAdvance = 600;
constexpr int kLeft = 50, kRight = 550, kTop = 700, kStroke = 50;

// A table of the font, written big-endian as every sfnt table is.
class Table
{
public:
    Table& u8(quint8 value) { return put(value); }
    Table& u16(quint16 value) { return put(qToBigEndian(value)); }
    Table& i16(qint16 value) { return put(qToBigEndian(value)); }
    Table& u32(quint32 value) { return put(qToBigEndian(value)); }
    // Shorter tags are filled with spaces to four bytes and longer ones cut, so the fields after a
    // tag keep their places.
    Table& tag(const QByteArray& fourLetters) { m_bytes += fourLetters.leftJustified(4, ' ', true); return *this; }
    Table& zeros(int count) { m_bytes += QByteArray(count, '\0'); return *this; }
    Table& utf16(const QString& text)
    {
        for (const QChar c : text)
            u16(c.unicode());
        return *this;
    }
    const QByteArray& bytes() const { return m_bytes; }
    int size() const { return int(m_bytes.size()); }

private:
    // Appends the value's bytes as they lie in memory, so the caller must have swapped them
    // already, and the type of the argument sets the width of the field.
    template <typename Number>
    Table& put(Number bigEndian)
    {
        m_bytes.append(reinterpret_cast<const char*>(&bigEndian), sizeof bigEndian);
        return *this;
    }
    QByteArray m_bytes;
};

Table head()
{
    Table t;
    t.u32(0x00010000).u32(0x00010000).u32(0).u32(0x5F0F3CF5).u16(0x000B).u16(kUnitsPerEm).zeros(16);
    // The bounds must be those of box(): 50 to 550 across, 0 to 700 up. The choice of short
    // offsets here is why glyphLocations halves what it writes.
    t.i16(kLeft).i16(0).i16(kRight).i16(kTop).u16(0).u16(8).i16(2).i16(0).i16(0);   // short offsets
    return t;
}

Table horizontalHeader()
{
    Table t;
    t.u32(0x00010000).i16(kAscent).i16(-kDescent).i16(0).u16(kAdvance).i16(0).i16(kAdvance - kRight).i16(kRight);
    // The closing 2 counts the pairs of advance and left bearing that horizontalMetrics writes,
    // one for each glyph.
    t.i16(1).i16(0).i16(0).zeros(8).i16(0).u16(2);
    return t;
}

Table horizontalMetrics()
{
    Table t;
    t.u16(kAdvance).i16(kLeft).u16(kAdvance).i16(kLeft);
    return t;
}

Table maximumProfile()
{
    Table t;
    // The glyph, point and contour counts follow box(): two glyphs, each of 8 points in 2
    // contours. A change to the outline must be made here too.
    t.u32(0x00010000).u16(2).u16(8).u16(2).u16(0).u16(0).u16(2).zeros(16);
    return t;
}

// The box, an outer rectangle clockwise and an inner one the other way, each point given as a
// move from the last. It is both glyphs: the one for the characters the font lacks (0), which a
// machine with no other font draws for all, as Qt's own box, and the one for the scripts' letters.
Table box()
{
    // The inner rectangle runs from 100 to 500 across and 50 to 650 up. Its opposite direction
    // cancels the outer one's winding, which leaves a hole rather than a filled block.
    const int inLeft = kLeft + kStroke, inRight = kRight - kStroke, inBottom = kStroke, inTop = kTop - kStroke;
    const int xs[] = {kLeft, kLeft, kRight, kRight, inLeft, inRight, inRight, inLeft};
    const int ys[] = {0, kTop, kTop, 0, inBottom, inBottom, inTop, inTop};
    Table t;
    t.i16(2).i16(kLeft).i16(0).i16(kRight).i16(kTop).u16(3).u16(7).u16(0);
    for (int i = 0; i < 8; ++i)
        t.u8(0x01);   // on the outline, each move a 16-bit number
    int last = 0;
    for (const int x : xs)
        t.i16(qint16(x - std::exchange(last, x)));
    // The moves up start again from 0; without the reset the first would be measured from the last
    // x.
    last = 0;
    for (const int y : ys)
        t.i16(qint16(y - std::exchange(last, y)));
    return t;
}

Table glyphLocations(int boxSize)
{
    Table t;
    // Offsets are stored halved. The box takes 56 bytes, so the entries are 0, 28 and 56: the
    // start of each glyph and the end of the second.
    t.u16(0).u16(quint16(boxSize / 2)).u16(quint16(boxSize));
    return t;
}

// Each character of exactly the scripts (a group of one character each) to the box.
Table characterMap(const QList<QChar::Script>& scripts)
{
    // Code points are gathered in ascending order, which the groups of the map must keep.
    QList<char32_t> characters;
    for (char32_t c = 0; c <= QChar::LastValidCodePoint; ++c)
        if (scripts.contains(QChar::script(c)))
            characters << c;
    Table t;
    t.u16(0).u16(1).u16(3).u16(10).u32(12);
    // The length covers the 16 bytes of this header and 12 for each group: 10 characters give 136.
    t.u16(12).u16(0).u32(quint32(16 + 12 * characters.size())).u32(0).u32(quint32(characters.size()));
    // Glyph numbers count up within a group, so a group of several characters would run past glyph
    // 1, the last there is.
    for (const char32_t c : characters)
        t.u32(c).u32(c).u32(1);
    return t;
}

// Every tag of the scripts in the substitutions' list of scripts, each with no features.
Table substitutions(const QList<QChar::Script>& scripts)
{
    QList<QByteArray> tags;
    for (const QChar::Script script : scripts)
        tags += ScriptFonts::tagsOf(script);
    // Script records must stand in tag order, and unique drops repeated tags only where they are
    // neighbours.
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    const int scriptRecord = 6, scriptTable = 10;
    const int scriptList = 10, scriptListSize = 2 + int(tags.size()) * (scriptRecord + scriptTable);
    Table t;
    // The offsets pass over the script list: two tags make it 34 bytes long, so the empty feature
    // list is at 44 and the empty lookup list at 46.
    t.u32(0x00010000).u16(scriptList).u16(quint16(scriptList + scriptListSize)).u16(quint16(scriptList + scriptListSize + 2));
    t.u16(quint16(tags.size()));
    for (qsizetype i = 0; i < tags.size(); ++i)
        t.tag(tags[i]).u16(quint16(2 + tags.size() * scriptRecord + i * scriptTable));
    for (qsizetype i = 0; i < tags.size(); ++i)
        t.u16(4).u16(0).u16(0).u16(0xFFFF).u16(0);
    t.u16(0).u16(0);   // no features, no lookups
    return t;
}

Table names()
{
    const QString texts[] = {family(), QStringLiteral("Regular"), family(), family(), QString(family()).remove(u' ')};
    const quint16 ids[] = {1, 2, 3, 4, 6};
    Table t;
    // The strings begin after a 6-byte header and five 12-byte records. The five here, the loop's
    // bound and both arrays must agree.
    t.u16(0).u16(5).u16(6 + 5 * 12);
    int offset = 0;
    for (int i = 0; i < 5; ++i) {
        t.u16(3).u16(1).u16(0x409).u16(ids[i]).u16(quint16(2 * texts[i].size())).u16(quint16(offset));
        offset += 2 * int(texts[i].size());
    }
    for (const QString& text : texts)
        t.utf16(text);
    return t;
}

Table metricsForWindows()
{
    Table t;
    t.u16(4).i16(kAdvance).u16(400).u16(5).u16(0).zeros(16).i16(kStroke).i16(250).i16(0).zeros(10).zeros(16);
    // The descent is negative in the signed field and positive in the unsigned one at the end.
    t.tag("    ").u16(0x40).u16(0).u16(0xFFFF).i16(kAscent).i16(-kDescent).i16(0).u16(kAscent).u16(kDescent);
    t.zeros(8).i16(500).i16(kTop).u16(0).u16(0x20).u16(0);
    return t;
}

Table postScript()
{
    Table t;
    t.u32(0x00030000).u32(0).i16(-100).i16(kStroke).zeros(20);
    return t;
}

// A table as the font holds it, padded to whole 32-bit words.
QByteArray padded(const QByteArray& table)
{
    // The outer remainder keeps a table of whole words as it is: 10 bytes gain 2, 56 gain none.
    return table + QByteArray((4 - table.size() % 4) % 4, '\0');
}

quint32 checksum(const QByteArray& table)
{
    const QByteArray words = padded(table);
    // The sum is meant to wrap at 32 bits, as sfnt checksums do.
    quint32 sum = 0;
    for (qsizetype at = 0; at < words.size(); at += 4)
        sum += qFromBigEndian<quint32>(words.constData() + at);
    return sum;
}

}

QString family()
{
    return QStringLiteral("Vessimar Script Boxes");
}

QByteArray fontFile(const QList<QChar::Script>& scripts)
{
    const Table glyph = box();
    // The map's key order gives the directory its ascending tags, which readers may search by
    // halving.
    const QMap<QByteArray, QByteArray> tables{{"GSUB", substitutions(scripts).bytes()},
                                             {"OS/2", metricsForWindows().bytes()},
                                             {"cmap", characterMap(scripts).bytes()},
                                             {"glyf", glyph.bytes() + glyph.bytes()},
                                             {"head", head().bytes()},
                                             {"hhea", horizontalHeader().bytes()},
                                             {"hmtx", horizontalMetrics().bytes()},
                                             {"loca", glyphLocations(glyph.size()).bytes()},
                                             {"maxp", maximumProfile().bytes()},
                                             {"name", names().bytes()},
                                             {"post", postScript().bytes()}};
    const int count = int(tables.size());
    // Finds the largest power of two within the count for the directory's search fields: 11 tables
    // give 8 and 3, written as 128, 3 and 48.
    int powerOfTwo = 1, log2 = 0;
    while (powerOfTwo * 2 <= count) {
        powerOfTwo *= 2;
        ++log2;
    }
    Table directory;
    directory.u32(0x00010000).u16(quint16(count)).u16(quint16(16 * powerOfTwo)).u16(quint16(log2)).u16(quint16(16 * (count - powerOfTwo)));
    const int firstTable = 12 + 16 * count;   // after the directory
    QByteArray data;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        // The offset is taken before the table is appended, and the length leaves out the padding.
        directory.tag(it.key()).u32(checksum(it.value())).u32(quint32(firstTable + data.size())).u32(quint32(it.value().size()));
        data += padded(it.value());
    }
    return directory.bytes() + data;
}

// Returns the scripts the boxes now stand in for, or an empty list when none needs them or Qt
// refuses the font.
QList<QChar::Script> install()
{
    QList<QChar::Script> scripts;
    const QFont font = QGuiApplication::font();
    for (int s = 0; s < QChar::ScriptCount; ++s)
        if (ScriptFonts::needsOpenType(QChar::Script(s)) && !ScriptFonts::familyFor(QChar::Script(s), font))
            scripts << QChar::Script(s);
    if (scripts.isEmpty() || QFontDatabase::addApplicationFontFromData(fontFile(scripts)) < 0)
        return {};
    // The families are listed after the font is registered, so its own name may be among them and
    // is passed over.
    for (const QString& installed : QFontDatabase::families())
        if (installed != family())
            QFont::insertSubstitution(installed, family());
    return scripts;
}

}
