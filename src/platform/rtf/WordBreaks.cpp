#include "platform/rtf/WordBreaks.h"

#include "platform/text/LineEnds.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>
#include <vector>

namespace WordBreaks {

namespace {

// Set in the character format of each break that addBreaks gives, so that a break that stood
// in the text, or that the user typed, is told from it however the text is edited later.
constexpr int kGivenBreakProperty = QTextFormat::UserProperty + 1;

// A character after which the layout may break a line already.
bool opensBreak(char32_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == kBreak.unicode() || c == QChar::LineSeparator
        || c == QChar::ParagraphSeparator;
}

// A character that belongs to the cluster before it: an accent or other mark, or a joiner.
bool continuesCluster(char32_t codePoint)
{
    return QChar::isMark(codePoint) || codePoint == 0x200D;
}

// Finds the positions of the breaks that the runs of a block's text need, taken one UTF-16 unit
// after another: before a character that starts a cluster once a run holds kLongestWord units,
// and after kLongestCluster marks of one cluster.
class RunBreaker
{
public:
    RunBreaker(std::vector<int>& breaks, int blockStart) : m_breaks(breaks), m_runStart(blockStart) { }

    void take(QChar unit, int position)
    {
        if (m_highAt >= 0) {
            const int highAt = std::exchange(m_highAt, -1);
            if (unit.isLowSurrogate()) {
                takeCodePoint(QChar::surrogateToUcs4(m_high, unit), highAt, 2);
                return;
            }
            takeCodePoint(m_high.unicode(), highAt, 1);   // a lone high half
        }
        if (unit.isHighSurrogate()) {
            m_high = unit;
            m_highAt = position;
            return;
        }
        takeCodePoint(unit.unicode(), position, 1);
    }

private:
    void takeCodePoint(char32_t codePoint, int position, int length)
    {
        if (opensBreak(codePoint)) {
            m_runStart = position + length;
            m_marksInCluster = 0;
            return;
        }
        const bool joins = continuesCluster(codePoint) && m_marksInCluster < kLongestCluster;
        m_marksInCluster = continuesCluster(codePoint) ? (joins ? m_marksInCluster + 1 : 1) : 0;
        const bool startsCluster = !joins && position > m_runStart;
        if (startsCluster)
            m_lastClusterStart = position;
        if (startsCluster && continuesCluster(codePoint))
            breakAt(position);
        else if (position + length - m_runStart > kLongestWord)
            breakAt(m_lastClusterStart > m_runStart ? m_lastClusterStart : position);
    }

    void breakAt(int position)
    {
        m_breaks.push_back(position);
        m_runStart = position;
    }

    std::vector<int>& m_breaks;
    int m_runStart;               // where the run without a break begins (a document position)
    int m_lastClusterStart = -1;  // the last position in the run that a break may go before
    int m_marksInCluster = 0;
    QChar m_high;                 // a high surrogate half waiting for its low half
    int m_highAt = -1;
};

bool isGiven(const QTextFragment& fragment)
{
    return fragment.charFormat().boolProperty(kGivenBreakProperty);
}

// The document positions of the breaks given in the block, in order.
void collectGivenBreaks(const QTextBlock& block, std::vector<int>& positions)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!isGiven(fragment))
            continue;
        const QString text = fragment.text();
        for (int i = 0; i < text.size(); ++i)
            if (text.at(i) == kBreak)
                positions.push_back(fragment.position() + i);
    }
}

// The document positions of all the breaks given, in order.
std::vector<int> givenBreaks(const QTextDocument& document)
{
    std::vector<int> positions;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        collectGivenBreaks(block, positions);
    return positions;
}

// The text, which starts at document position `origin`, without the characters at the
// positions given (in order; those outside the text are passed over).
QString without(const QString& text, int origin, const std::vector<int>& positions)
{
    if (positions.empty())
        return text;
    QString kept;
    kept.reserve(text.size());
    qsizetype from = 0;
    for (const int position : positions) {
        const qsizetype at = position - origin;
        if (at < from || at >= text.size())
            continue;
        kept += QStringView(text).sliced(from, at - from);
        from = at + 1;
    }
    kept += QStringView(text).sliced(from);
    return kept;
}

} // namespace

void addBreaks(QTextDocument& document)
{
    std::vector<int> breaks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() <= kLongestWord)
            continue;
        RunBreaker run(breaks, block.position());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString text = fragment.text();
            for (int i = 0; i < text.size(); ++i)
                run.take(text.at(i), fragment.position() + i);
        }
    }
    if (breaks.empty())
        return;
    // The breaks are no edit of the text: undoing them would give the layout the long word
    // back, and they leave the document as modified as it was. (The history of a document just
    // read is empty, so none is lost.)
    const bool undoable = document.isUndoRedoEnabled();
    const bool modified = document.isModified();
    document.setUndoRedoEnabled(false);
    // Given from the last, so that each position found still holds; in one edit block, so that
    // a document laid out already is laid out again once. Each break takes the format of the
    // character it goes before, the one before the cursor placed after it.
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (auto position = breaks.rbegin(); position != breaks.rend(); ++position) {
        cursor.setPosition(*position + 1);
        QTextCharFormat format = cursor.charFormat();
        format.setProperty(kGivenBreakProperty, true);
        cursor.setPosition(*position);
        cursor.insertText(QString(kBreak), format);
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undoable);
    document.setModified(modified);
}

void setPlainText(QTextDocument& document, const QString& text)
{
    // One line end a character, so that the positions in the text are the document's.
    const QString plain = LineEnds::toNewlines(text);
    std::vector<int> breaks;
    RunBreaker run(breaks, 0);
    for (int i = 0; i < plain.size(); ++i)
        run.take(plain.at(i), i);
    QString broken;
    broken.reserve(plain.size() + qsizetype(breaks.size()));
    int from = 0;
    for (const int position : breaks) {
        broken += QStringView(plain).sliced(from, position - from);
        broken += kBreak;
        from = position;
    }
    broken += QStringView(plain).sliced(from);

    const bool undoable = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(broken, QTextCharFormat());
    QTextCharFormat given;
    given.setProperty(kGivenBreakProperty, true);
    for (int i = 0; i < int(breaks.size()); ++i) {
        const int position = breaks[i] + i;   // after the breaks before it
        cursor.setPosition(position);
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(given);
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undoable);
    document.setModified(false);
}

void removeBreaks(QTextDocument& document)
{
    const std::vector<int> given = givenBreaks(document);
    if (given.empty())
        return;
    // Taken from the last, so that each position found still holds.
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (auto position = given.rbegin(); position != given.rend(); ++position) {
        cursor.setPosition(*position);
        cursor.deleteChar();
    }
    cursor.endEditBlock();
}

QString plainText(const QTextDocument& document)
{
    const std::vector<int> given = givenBreaks(document);
    // A position of the document is the index of its character in the plain text.
    return without(document.toPlainText(), 0, given);
}

QString textOf(const QTextBlock& block, int from, int length)
{
    std::vector<int> given;
    collectGivenBreaks(block, given);
    return without(block.text().mid(from, length), block.position() + from, given);
}

QString textOf(const QTextFragment& fragment)
{
    QString text = fragment.text();
    if (isGiven(fragment))
        text.remove(kBreak);
    return text;
}

}
