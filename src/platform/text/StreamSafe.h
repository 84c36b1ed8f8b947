#pragma once

#include <QString>
#include <QStringView>

// Runs of characters that draw on the character before them (combining marks, zero-width and
// other format characters, Hangul vowels and finals) held to what Unicode's Stream-Safe Text Format
// allows after a base: 30. No script writes more; a longer run is shaped as one cluster, whose
// cost grows far faster than its length, and draws nothing more than the first 30 of it.
namespace StreamSafe {

inline constexpr int kMostMarksAfterABase = 30;

// isMark of a code point from the combining diacritics on.
bool isMarkFromDiacritics(char32_t codePoint);

// Whether the code point draws on the one before it rather than beginning a character of its own.
// Below the combining diacritics only the soft hyphen, a format character, does: most text is
// told without a look-up.
inline bool isMark(char32_t codePoint)
{
    return codePoint < 0x300 ? codePoint == 0xAD : isMarkFromDiacritics(codePoint);
}

// Text that arrives in pieces (the runs of one paragraph in their formats): a run of marks
// goes on from one piece into the next, as the shaping of the paragraph sees it.
class Run {
public:
    // The piece without the marks past the most that the run may hold. A surrogate pair is one
    // code point; a lone surrogate begins a character, as the shaping draws it.
    QString held(QStringView piece);
    // Whether the piece would lose a mark; the run is left as it was.
    bool wouldCut(QStringView piece) const;
    // The next piece begins a paragraph of its own.
    void restart() { m_marks = 0; }

private:
    int m_marks = 0;
};

// The text with each run of marks held to the first kMostMarksAfterABase; the text itself
// (shared, not copied) where no run is longer.
QString held(const QString& text);

}
