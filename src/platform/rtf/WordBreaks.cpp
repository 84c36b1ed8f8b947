#include "platform/rtf/WordBreaks.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace WordBreaks {

namespace {

// Set in the character format of each break that addBreaks gives, so that a break that stood
// in the text, or that the user typed, is told from it however the text is edited later.
constexpr int kGivenBreakProperty = QTextFormat::UserProperty + 1;

// A character after which the layout may break a line already.
bool opensBreak(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == kBreak || c == QChar::LineSeparator
        || c == QChar::ParagraphSeparator;
}

// Counts the characters of a run without a break and says where the run needs one.
class RunCounter
{
public:
    // Whether a break goes before c, the next character of the text.
    bool breakBefore(QChar c)
    {
        if (opensBreak(c)) {
            m_run = 0;
            return false;
        }
        // A break never parts a character from its accents, a joiner or its surrogate half.
        if (m_run >= kLongestWord && !c.isMark() && !c.isLowSurrogate() && c != QChar(0x200D)) {
            m_run = 1;
            return true;
        }
        ++m_run;
        return false;
    }

private:
    int m_run = 0;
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
    struct Spot {
        int position;
        QTextCharFormat format;   // of the character the break goes before
    };
    std::vector<Spot> spots;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() <= kLongestWord)
            continue;
        RunCounter run;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString text = fragment.text();
            for (int i = 0; i < text.size(); ++i)
                if (run.breakBefore(text.at(i)))
                    spots.push_back({fragment.position() + i, fragment.charFormat()});
        }
    }
    if (spots.empty())
        return;
    // The breaks are no edit of the text: undoing them would give the layout the long word
    // back, and they leave the document as modified as it was. (The history of a document just
    // read is empty, so none is lost.)
    const bool undoable = document.isUndoRedoEnabled();
    const bool modified = document.isModified();
    document.setUndoRedoEnabled(false);
    // Given from the last, so that each position found still holds; in one edit block, so that
    // a document laid out already is laid out again once.
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (auto spot = spots.rbegin(); spot != spots.rend(); ++spot) {
        spot->format.setProperty(kGivenBreakProperty, true);
        cursor.setPosition(spot->position);
        cursor.insertText(QString(kBreak), spot->format);
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undoable);
    document.setModified(modified);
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
