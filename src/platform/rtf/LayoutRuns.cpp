#include "platform/rtf/LayoutRuns.h"

#include <QTextBoundaryFinder>

namespace LayoutRuns {

namespace {

// The embedding level a character asks for, as far as it tells runs apart: the bidirectional
// algorithm gives European digits the level of left-to-right letters after them (rule W7) and a
// level of their own after right-to-left ones, and Arabic-Indic digits always one of their own.
enum class Level { None, LeftToRight, RightToLeft, EuropeanDigits, ArabicDigits };

bool isExplicit(QChar::Direction direction)
{
    switch (direction) {
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

// Scripts that take the script of the text around them, as the shaper's runs do.
bool hasOwnScript(QChar::Script script)
{
    return script != QChar::Script_Common && script != QChar::Script_Inherited && script != QChar::Script_Unknown;
}

// The changes of run inside the word being read, and what made them.
class Word
{
public:
    void start()
    {
        *this = Word();
    }

    // The character at the position, of the direction and script given; formatChanged when a
    // fragment of another format begins there.
    void take(QChar::Direction direction, QChar::Script script, bool formatChanged, Level& lastStrong)
    {
        const bool explicitLevel = isExplicit(direction);
        const Level level = levelOf(direction, lastStrong);
        const bool levelChanged = explicitLevel || (level != Level::None && m_level != Level::None && level != m_level);
        const bool scriptChanged = hasOwnScript(script) && m_script != QChar::Script_Unknown && script != m_script;
        if (level != Level::None)
            m_level = level;
        if (hasOwnScript(script))
            m_script = script;
        if (!formatChanged && !levelChanged && !scriptChanged)
            return;
        // One new run, whatever made it.
        ++m_changes;
        m_format |= formatChanged;
        m_direction |= levelChanged;
        m_otherScript |= scriptChanged && !levelChanged;
    }

    bool overTheCeiling() const { return m_changes > kMostChangesInAWord; }

    QString whatChanges() const
    {
        QStringList what;
        if (m_format)
            what << QStringLiteral("format");
        if (m_direction)
            what << QStringLiteral("direction");
        if (m_otherScript)
            what << QStringLiteral("script");
        const QString last = what.takeLast();
        return what.isEmpty() ? last : what.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    }

private:
    static Level levelOf(QChar::Direction direction, Level& lastStrong)
    {
        switch (direction) {
        case QChar::DirL:
            return lastStrong = Level::LeftToRight;
        case QChar::DirR:
        case QChar::DirAL:
            return lastStrong = Level::RightToLeft;
        case QChar::DirEN:
            return lastStrong == Level::LeftToRight ? Level::LeftToRight : Level::EuropeanDigits;
        case QChar::DirAN:
            return Level::ArabicDigits;
        case QChar::DirB:
            lastStrong = Level::None;   // a paragraph of its own begins
            return Level::None;
        default:
            return Level::None;   // neutrals and marks take the level around them
        }
    }

    int m_changes = 0;
    Level m_level = Level::None;
    QChar::Script m_script = QChar::Script_Unknown;
    bool m_format = false;
    bool m_direction = false;
    bool m_otherScript = false;
};

} // namespace

QString overTheCeiling(QStringView text, const std::vector<int>& formatStarts)
{
    // The words end where the layout may break a line: the line-breaking rule it breaks lines
    // by, under which a no-break space joins and a zero-width space parts.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text.data(), text.size());
    qsizetype nextBreak = breaks.toNextBoundary();
    auto nextFormat = formatStarts.begin();
    Level lastStrong = Level::None;
    Word word;
    for (qsizetype i = 0; i < text.size();) {
        const bool wordStarts = i == nextBreak;
        if (wordStarts) {
            word.start();
            nextBreak = breaks.toNextBoundary();
        }
        while (nextFormat != formatStarts.end() && *nextFormat < i)
            ++nextFormat;
        const bool formatChanged = !wordStarts && i > 0 && nextFormat != formatStarts.end() && *nextFormat == i;
        char32_t codePoint = text[i].unicode();
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        }
        word.take(QChar::direction(codePoint), QChar::script(codePoint), formatChanged, lastStrong);
        if (word.overTheCeiling())
            return word.whatChanges();
        i += length;
        // A break inside a surrogate pair is none the layout makes.
        while (nextBreak >= 0 && nextBreak < i)
            nextBreak = breaks.toNextBoundary();
    }
    return {};
}

QString changesInAWord(const QString& what)
{
    return QStringLiteral("changes its %1 more than %2 times inside one word").arg(what).arg(kMostChangesInAWord);
}

}
