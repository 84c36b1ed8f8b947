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

// SQLite's matching, by characters (code points, as SQLite counts them in UTF-8).
bool likeFrom(const QList<uint>& text, qsizetype t, const QList<uint>& pattern, qsizetype p)
{
    while (p < pattern.size()) {
        const char32_t c = pattern.at(p++);
        if (c == kAnyRun) {
            // A run of wildcards: each '_' takes one character, the '%'s any number.
            for (; p < pattern.size() && (pattern.at(p) == kAnyRun || pattern.at(p) == kAnyOne); ++p)
                if (pattern.at(p) == kAnyOne && t++ >= text.size())
                    return false;
            if (p == pattern.size())
                return true;
            for (; t < text.size(); ++t)
                if (likeFrom(text, t, pattern, p))
                    return true;
            return false;
        }
        if (t >= text.size())
            return false;
        const char32_t d = text.at(t++);
        if (c != kAnyOne && !sameCharacter(c, d))
            return false;
    }
    return t == text.size();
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
    return likeFrom(text.toUcs4(), 0, m_characters, 0);
}
