#pragma once

#include "platform/report/ReportTypes.h"

#include <QFont>
#include <QFontMetricsF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

// A data text as a form's cell shows it: laid out in the cell's twip font at the cell's width,
// top down, as the page draws it (PageRenderer).
namespace FormCellText {

// A cell's font with what measuring texts in it takes, made once for the many texts of a form.
struct Font {
    QFont font;             // the twip font
    QFontMetricsF metrics;
    int lineHeight = 0;     // of one line of text in the font's own glyphs
    qreal lineExtent = 0;   // that line's ascent and descent, unrounded
    qreal leading = 0;      // between lines
    // Of the Latin-1 characters other than the controls, each on its own: a control has no glyph
    // of its own, and measuring it sends the font's engine through the fallback fonts.
    std::array<qreal, 256> advances{};
    qreal narrowest = 0;   // of those characters that take room
};
const Font& FontOf(const FontSpec& spec);

// The most characters the cell shows in the font: a text longer is never shown whole, however
// narrow its characters, and is not laid out to find it.
qsizetype MostShown(const Font& font, const QSize& cell);

// Whether the text holds more than that many characters that take room on a line: a mark (a
// combining mark, a zero-width or other format character; StreamSafe), which draws on the
// character before it, takes none.
bool HoldsMore(QStringView text, qsizetype characters);

// The start of the text up to that many characters that take room, to the end of the last one's
// cluster (a letter with its marks, a pair of flags, an emoji joined to the next), with each run
// of marks held to what Unicode's stream-safe text format allows after a character: the text
// itself when it holds no more and no longer run. What a cell draws of a text, and what is
// measured of it, so that neither costs more than the characters the cell can show.
QString HeldStart(const QString& text, qsizetype characters);

// The smallest type a data text is set in to fit its cell (DataTextFitter).
inline constexpr double kSmallestPoints = 3.5;

// The start of the text that the cell can show in the font or in any smaller type down to the
// smallest, the whole text when it is no longer: what lies beyond is never shown, whatever the
// cell's text becomes, and is cut before anything is laid out.
QString HeldPart(const FontSpec& font, const QSize& cell, const QString& text);

// Whether the cell shows the whole text as it stands: no word wider than the cell, no line
// below its foot and no run of marks longer than a cell draws.
bool Fits(const Font& font, const QSize& cell, const QString& text);

// The text in lines no wider than the cell: broken at its own line breaks and between words, a
// word wider than the cell after the last "/", "-" or "," at which a part of it fits, or else
// after the last cluster (a character with its marks) that fits.
QStringList Lines(const Font& font, int width, const QString& text);

// The first lines of the text as Lines gives them, but at most one more than the cell's height
// shows: a text of more is never shown whole in the cell, and its lines past those are not cut.
QStringList FirstLines(const Font& font, const QSize& cell, const QString& text);

// How many of the first lines the cell's height shows whole (at least one when any is given, so
// that a text goes on even in a cell lower than one line).
int LinesShown(const Font& font, const QSize& cell, const QStringList& lines);

// The line, shortened by whole clusters where needed, with "…" after it, no wider than the cell: the last line
// shown of a text cut.
QString Marked(const Font& font, int width, const QString& line);

// Lines as one text, with the line breaks the forms write.
QString Joined(const QStringList& lines);

}
