#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The text layout lays a paragraph out in runs: a new one at each change of format, at each
// change of embedding level the bidirectional algorithm makes (letters of the other direction,
// digits after right-to-left letters, Arabic-Indic digits, explicit embeddings, overrides and
// isolates) and at each change of script the shaper makes. It measures a word again from its start
// at each run inside it, so a word of thousands of runs takes seconds and a text of them hours. One
// ceiling holds for every box and cell that lays text out: a word, the text between two of the
// layout's own break opportunities, may change its run at most kMostChangesInAWord times.
namespace LayoutRuns {

// No real word changes format, direction or script nearly so often.
inline constexpr int kMostChangesInAWord = 100;

// What the first word of the text that changes its run more often than the ceiling changes:
// "format", "direction", "script" or those of them it changes, joined ("format and direction");
// empty when every word is within it. formatStarts: the positions in the text where a fragment
// of another format begins, in order. The text is a paragraph, or plain text of any line ends.
QString overTheCeiling(QStringView text, const std::vector<int>& formatStarts = {});

// "changes its <what> more than 100 times inside one word", for a message of the caller's own.
QString changesInAWord(const QString& what);

}
