#pragma once

#include "platform/value/Value.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The line codec of the container and manifest exchange files, shared by their writer and
// reader. Files are Windows-1252 text (characters outside it become "?") with CR LF after
// every line.
//
// Record lines: a tag letter, then the fields, each in double quotes, joined by `","` (the D
// and C records put `", "` before their last field). Field texts escape what would break the
// line or the record in the style of "&quot;":
//   - `"` as "&quot;";
//   - a line break as "&#13;" / "&#10;", except in D records, whose values keep their CR LF
//     line breaks; there a lone CR or LF is escaped, and a continuation line that would start
//     with "#" or end the record early with a tag letter before the closing quote has that
//     first character written as "&#NN;";
//   - "&" as "&amp;" only where it would begin one of these escapes.
// Block texts (the lines between two "#..." markers) are written as their own lines; a line
// that starts with "#" has it written as "&#35;", a lone CR or LF is escaped, and "&" is
// written "&amp;" only where it would begin an escape. A text that needs none of this is
// written byte for byte, and a reader of the original format sees an escape as plain text.
namespace ExchangeText {

inline constexpr char kLineEnd[] = "\r\n";
inline constexpr char kVersionLine[] = "Version:5.6";
inline constexpr char kCommentPrefix[] = "Comment:";
inline constexpr char kManifestNotesMarker[] = "#MANIFEST NOTES";
inline constexpr char kDotRtfMarker[] = "#DOT DESCRIPTION RTF";
inline constexpr char kGenericInfoMarker[] = "#GENERIC MANIFEST INFO";

// The nine record tags, each followed by a double quote at the start of a record line.
bool IsRecordTag(QChar c);
// Whether a line of the file starts a record (a tag then a double quote) or a block marker
// ("#"), so that it ends a D record's continuation lines.
bool StartsRecordOrMarker(const QString& line);
// The same from the first two characters of a line (a line end or the end of the file in
// place of those it lacks).
bool StartsRecordOrMarker(QChar first, QChar second);

// The field text of a cell: Null and Empty empty; yes/no "Y" / "N"; numbers in their standard
// text; dates in the US form (with the time when there is one); texts escaped for a record of
// the tag.
QString FieldText(const Value& value, QChar tag);
// Whether a total and the parts it is the sum of, each read back from the number a writer
// printed (at most 15 significant digits, as FieldText prints it), agree: they may differ by
// the rounding of each printed number to its digits and by the double arithmetic of summing
// the parts on either side, and by no more.
bool SumAgreesWithinPrintedDigits(double total, const QList<double>& parts);
// The same, with the parts given one at a time as they are read.
class PrintedParts
{
public:
    void add(double part);
    bool agreeWith(double total) const;

private:
    double m_sum = 0;
    double m_magnitude = 0;
    double m_allowance = 0;
    qsizetype m_count = 0;
};
// A text escaped for a field of a record of the tag.
QString EscapeField(const QString& text, QChar tag);
// A record line without its line end: the tag and the fields as given (already field texts).
QString RecordLine(QChar tag, const QStringList& fieldTexts);

// A stored text as the lines of a block (Null or empty text gives one empty line).
QStringList BlockLines(const QString& text);

// Turns "&quot;", "&amp;" and "&#N;" back into their characters; any other "&" stays.
QString Unescape(const QString& text);

// The lines of file text, split at CR LF, CR or LF; the line end after the last line ends it.
QStringList SplitLines(const QString& text);

// Calls `take(start, length)` for each line of a sequence of `size` characters or bytes,
// split as SplitLines splits; `at(i)` gives the code of the i-th.
template <class At, class Take>
void ForEachLine(qsizetype size, At at, Take take)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = at(i);
        if (c != '\r' && c != '\n')
            continue;
        take(start, i - start);
        if (c == '\r' && i + 1 < size && at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        take(start, size - start);
}

// Calls `take(start, length)` for each field of a record of `size` characters or bytes, its
// tag first: from the second on, text outside double quotes is skipped and each pair of quotes
// encloses a field; a field still open at the end is dropped. `at(i)` gives the code of the i-th.
template <class At, class Take>
void ForEachField(qsizetype size, At at, Take take)
{
    qsizetype open = -1;
    for (qsizetype i = 1; i < size; ++i) {
        if (at(i) != '"')
            continue;
        if (open < 0) {
            open = i;
            continue;
        }
        take(open + 1, i - open - 1);
        open = -1;
    }
}

} // namespace ExchangeText
