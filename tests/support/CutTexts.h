#pragma once

#include <QList>
#include <QString>

// Stored texts of 1,000 characters whose cut to a column's width falls inside a character, each
// with what shows of it cut there: inside a surrogate pair (an emoji, a letter beyond the Basic
// Multilingual Plane, a variation selector after 辻) and inside a grapheme cluster (a letter and
// its mark, a flag, a family of joined emoji). Cut before its whole cluster, each shows only the
// letters before it.
namespace CutTexts {

struct Case {
    const char* what;
    QString stored;
    QString shown;
};

QList<Case> cutAt(int width);

// Whether the text holds half a character (a surrogate without its other half) or the
// replacement character that a half turns into.
bool holdsHalfACharacter(const QString& text);

}
