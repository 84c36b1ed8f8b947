#pragma once

#include "platform/error/VsError.h"

#include <QFont>
#include <QString>

class QTextDocument;

// Reads Rich Text Format into a QTextDocument: the font table, fonts (\f), sizes (\fs),
// bold, italic and underline, paragraphs (\par, \pard, \plain, alignment), tabs and line
// breaks, tables as a reader without tables shows them (a tab between the cells of a row, a
// paragraph break after the row), code-page bytes (\'hh, Windows-1252), Unicode characters (\uN
// with \ucN, a fallback of at most four characters) and groups. A word far longer than any real
// word is given breaks for the layout (WordBreaks); a run of combining marks and zero-width
// characters is held to the 30 after a base that any script writes (StreamSafe). Destinations
// it does not show (colour table, style sheet, pictures, \* groups) are skipped; text after the
// closing brace of the document is ignored; unbalanced braces end the document where the text
// ends. Sizes are set as twip pixel sizes, so the document lays out alike on every device that
// paints in twips; a size above 1638 points is read as 1638 points; a font name is read to its
// first 255 characters. A text larger than 16 MB, or of more than kMaxLineBreaks line and
// paragraph breaks, raises a run-time error before any of it is read; one of more characters than
// one text may lay out (TextCeiling), as soon as the reading passes it.
namespace RtfReader {

// 200 pages of the longest paper, far taller than any real text: taller text is refused.
inline constexpr double kMaxHeightTwips = 200.0 * 22 * 1440;
// Each line is at least as high as a font of half a point, the smallest there is (10 twips):
// text of more line or paragraph breaks than this is taller than kMaxHeightTwips.
inline constexpr int kMaxLineBreaks = int(kMaxHeightTwips / 10);

// The run-time error that refuses text taller than kMaxHeightTwips.
VsError TooTallError();

// True when the text is an RTF document: it begins with "{\rtf" exactly.
bool isRtf(const QString& text);

// Replaces the document's content by the RTF text. defaultFont (a twip font) applies
// where the RTF names no font or size. Text set in more fonts than a page may ask for
// (FontCeiling) is refused as the font past the ceiling is read.
void read(const QString& rtf, QTextDocument& document, const QFont& defaultFont);

// RTF when isRtf, otherwise the text as plain text in defaultFont, markup included.
void load(const QString& text, QTextDocument& document, const QFont& defaultFont);

// The text as plain text in defaultFont, markup included, its line ends of every kind read as
// paragraph breaks; refused like RTF when larger than 16 MB or of too many breaks.
void readPlain(const QString& text, QTextDocument& document, const QFont& defaultFont);

}
