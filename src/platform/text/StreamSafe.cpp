/*
 * Walks UTF-16 text by code point, counts the marks since the last base, and leaves out those past
 * the ceiling. One template does the counting for both cutting and asking, and its callback
 * decides whether the walk goes on. A Run carries the count from piece to piece, so pieces must be
 * given in text order.
 */
#include "platform/text/StreamSafe.h"

#include <QChar>

namespace StreamSafe {

namespace {

// Marks after the last base as the piece's code points are walked; `keep` is told each code
// point's place and whether it stays.
template<typename Keep>
int walk(QStringView piece, int marks, Keep keep)
{
    const qsizetype size = piece.size();
    for (qsizetype i = 0; i < size;) {
        char32_t codePoint = piece[i].unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(codePoint) && i + 1 < size && piece[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(piece[i], piece[i + 1]);
            width = 2;
        }
        // At the ceiling the count stands still: of 32 marks after a letter, the 31st and the 32nd
        // each go to `keep`.
        if (!isMark(codePoint))
            marks = 0;
        else if (marks < kMostMarksAfterABase)
            ++marks;
        else if (!keep(i, width))
            return marks;
        i += width;
    }
    return marks;
}

}

bool isMarkFromDiacritics(char32_t codePoint)
{
    // Unicode classes these as letters of combining class 0, so the switch below would miss them.
    if ((codePoint >= 0x1160 && codePoint <= 0x11FF) || (codePoint >= 0xD7B0 && codePoint <= 0xD7FF))
        return true; // Hangul vowels and finals, which join the syllable before them
    if (codePoint >= 0x1F3FB && codePoint <= 0x1F3FF)
        return true; // skin-tone modifiers, which join the emoji before them
    switch (QChar::category(codePoint)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
        return true;
    default:
        return QChar::combiningClass(codePoint) != 0;
    }
}

QString Run::held(QStringView piece)
{
    QString kept;
    bool cut = false;
    qsizetype keptUpTo = 0;
    m_marks = walk(piece, m_marks, [&](qsizetype at, qsizetype width) {
        if (!cut)
            kept.reserve(piece.size());
        cut = true;
        // Copies what lies between the last mark dropped and this one, then steps past this one.
        kept.append(piece.sliced(keptUpTo, at - keptUpTo));
        keptUpTo = at + width;
        return true;
    });
    if (!cut)
        return piece.toString();
    kept.append(piece.sliced(keptUpTo));
    return kept;
}

bool Run::wouldCut(QStringView piece) const
{
    bool cut = false;
    walk(piece, m_marks, [&](qsizetype, qsizetype) {
        cut = true;
        // One mark too many settles the answer, so the walk ends here and its count is discarded.
        return false;
    });
    return cut;
}

QString held(const QString& text)
{
    Run run;
    if (!run.wouldCut(text))
        return text;
    return run.held(text);
}

}
