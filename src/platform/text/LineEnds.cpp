/*
 * Rewrites line ends by copying a text into a new string, looking at most one character ahead; the
 * functions share no state.
 */
#include "platform/text/LineEnds.h"

namespace LineEnds {

QString toNewlines(const QString& text)
{
    if (!text.contains(u'\r'))
        return text;   // shared, not copied
    QString result;
    result.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r') {
            result += c;
            continue;
        }
        result += u'\n';
        // Skips the LF of a pair, so "\r\n" gives one LF while "\r\r\n" gives two.
        if (i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
    }
    return result;
}

QString toCrLf(const QString& text)
{
    QString result;
    // One extra place per LF is exactly the final size.
    result.reserve(text.size() + text.count(u'\n'));
    for (const QChar c : text) {
        // The character before is not checked: "\r\n" becomes "\r\r\n", so the text should hold
        // bare LFs.
        if (c == u'\n')
            result += u'\r';
        result += c;
    }
    return result;
}

QString crLfTo(const QString& text, QChar lineEnd)
{
    const qsizetype first = text.indexOf(QLatin1String("\r\n"));
    if (first < 0)
        return text;   // shared, not copied: a report cell's text may be millions of characters
    QString result = text.first(first);
    result.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = first; i < n; ++i) {
        const QChar c = text.at(i);
        // The bound check lets a CR at the very end be copied as it is.
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') {
            result += lineEnd;
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

}
