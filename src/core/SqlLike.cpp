#include "core/SqlLike.h"

namespace {

constexpr char32_t kAnyRun = U'%';
constexpr char32_t kAnyOne = U'_';

char32_t foldAscii(char32_t c)
{
    return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

bool sameCharacter(char32_t a, char32_t b)
{
    return a == b || (a < 0x80 && b < 0x80 && foldAscii(a) == foldAscii(b));
}

enum class Like { Match, NoMatch, NoMatchAfterAnyRun };

// SQLite's matching, by characters (code points, as SQLite counts them in UTF-8). When the
// rest after a '%' matches no end of the text, no earlier '%' can make it match either, since
// each only leaves it a shorter end: NoMatchAfterAnyRun ends the whole search, as in SQLite,
// so a pattern of many '%' costs about the text's length times the pattern's, not a power.
Like likeFrom(const QList<uint>& text, qsizetype t, const QList<uint>& pattern, qsizetype p)
{
    while (p < pattern.size()) {
        const char32_t c = pattern.at(p++);
        if (c == kAnyRun) {
            // A run of wildcards: each '_' takes one character, the '%'s any number.
            for (; p < pattern.size() && (pattern.at(p) == kAnyRun || pattern.at(p) == kAnyOne); ++p)
                if (pattern.at(p) == kAnyOne && t++ >= text.size())
                    return Like::NoMatchAfterAnyRun;
            if (p == pattern.size())
                return Like::Match;
            for (; t < text.size(); ++t) {
                const Like rest = likeFrom(text, t, pattern, p);
                if (rest != Like::NoMatch)
                    return rest;
            }
            return Like::NoMatchAfterAnyRun;
        }
        if (t >= text.size())
            return Like::NoMatch;
        const char32_t d = text.at(t++);
        if (c != kAnyOne && !sameCharacter(c, d))
            return Like::NoMatch;
    }
    return t == text.size() ? Like::Match : Like::NoMatch;
}

} // namespace

SqlLikePattern::SqlLikePattern(const QString& pattern) : m_characters(pattern.toUcs4())
{
    const QStringView head = QStringView(pattern).chopped(pattern.endsWith(u'%') ? 1 : 0);
    m_prefixOnly = pattern.endsWith(u'%') && !head.contains(u'%') && !head.contains(u'_');
    if (m_prefixOnly)
        m_prefix = head.toString();
}

bool SqlLikePattern::matches(QStringView text) const
{
    if (m_prefixOnly) {
        // Unit by unit: outside the ASCII range only equal units match, and a surrogate pair
        // matches only the same pair.
        if (text.size() < m_prefix.size())
            return false;
        for (qsizetype i = 0; i < m_prefix.size(); ++i)
            if (!sameCharacter(m_prefix.at(i).unicode(), text.at(i).unicode()))
                return false;
        return true;
    }
    return likeFrom(text.toUcs4(), 0, m_characters, 0) == Like::Match;
}
