#pragma once

#include <QString>
#include <QStringView>

// Cuts of a text to at most a number of UTF-16 units that leave no character in two. Every cut
// of a stored text to a column's width, a box's limit or a ceiling falls before a whole
// character: never between the halves of a surrogate pair (an emoji, a letter beyond the Basic
// Multilingual Plane, a variation selector such as U+E0101). A cut for showing or printing also
// keeps each grapheme cluster whole (a letter with its marks, a character with its variation
// selector, an emoji sequence), unless the text's first cluster alone is longer than the cut:
// that one is cut before a whole character, so that the start of the text still shows. Halves
// of a pair the text held already alone stay as they are.
namespace WholeCharacters {

// The length of the longest start of text of at most `units` units that parts no surrogate pair.
qsizetype characterEnd(QStringView text, qsizetype units);

// The length of the longest start of text of at most `units` units that parts no grapheme
// cluster (see above).
qsizetype clusterEnd(QStringView text, qsizetype units);

// The text's start of characterEnd units.
QString leftCharacters(const QString& text, qsizetype units);

// The text's start of clusterEnd units.
QString leftClusters(const QString& text, qsizetype units);

}
