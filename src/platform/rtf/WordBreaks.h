#pragma once

#include <QString>

class QTextBlock;
class QTextDocument;
class QTextFragment;

// Text, printed or shown in a box, breaks a word that is longer than its line wherever the line
// is full. The text layout does so one line at a time and measures the rest of the word again for
// each line, so a word of a million characters takes minutes to lay out. A run of characters
// without a space that is far longer than any real word is therefore given a zero-width space at
// least every kLongestWord UTF-16 units as it is read into a document, whatever the characters
// are (lone surrogate halves, marks, joiners, format characters): the layout may break there, and
// measures at most that far ahead for each line. A break goes before a character that starts a
// cluster, never inside a surrogate pair, and inside a cluster only after kLongestCluster marks.
// Text of ordinary words is left as it is. Such a word breaks where its line is full, as before,
// or at one of these breaks, so a line of it may end up to kLongestWord characters early. (Plain
// text drawn in a report cell breaks no word: a longer one runs past the cell's edge, in time
// that grows with it.)
//
// The breaks are for the layout alone: a document marks each one it was given, and its text is
// read back without them (plainText, textOf), so they never reach stored, exported or compared
// text.
namespace WordBreaks {

// Far longer than any real word: the longest words of English run to about 45 letters, and part
// numbers and addresses of web pages seldom pass a hundred characters.
inline constexpr int kLongestWord = 256;

// More marks after one character than any script uses: Unicode's stream-safe text format parts a
// longer run of them (UAX #15), and so does a break here. The shaper takes a cluster whole, in
// time that grows faster than its length.
inline constexpr int kLongestCluster = 30;

// The break given: a zero-width space, which the layout may break after and never draws.
inline constexpr QChar kBreak{0x200B};

// Gives each over-long run of the document's text its breaks, each marked as given here, outside
// its undo history (which it clears: for a document just read).
void addBreaks(QTextDocument& document);

// Gives the document the plain text with the breaks its runs need, each marked as addBreaks
// marks it, in one edit outside its undo history (which it clears): a document that a box lays
// out as soon as its text changes lays the text out once, with its breaks, and never the runs
// without them. Line ends become the document's block ends, as QTextDocument::setPlainText
// makes them.
void setPlainText(QTextDocument& document, const QString& text);

// Takes out of the document every break that addBreaks gave it.
void removeBreaks(QTextDocument& document);

// The document's plain text as QTextDocument::toPlainText gives it, without the breaks given.
QString plainText(const QTextDocument& document);

// The text of the block from `from` for `length` characters (positions in the block), without
// the breaks given.
QString textOf(const QTextBlock& block, int from, int length);

// The fragment's text without the breaks given.
QString textOf(const QTextFragment& fragment);

}
