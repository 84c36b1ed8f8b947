#include "platform/rtf/RtfReader.h"

#include "platform/error/VsError.h"
#include "platform/rtf/FontCeiling.h"
#include "platform/rtf/FontFamilies.h"
#include "platform/rtf/WordBreaks.h"
#include "platform/text/Cp1252.h"
#include "platform/text/LineEnds.h"
#include "platform/text/StreamSafe.h"
#include "platform/text/TextCeiling.h"

#include <algorithm>

#include <QHash>
#include <QSet>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace RtfReader {

namespace {

// Far above any real rich text; larger text is refused before it is read.
constexpr qsizetype kMaxRtfSize = 16 * 1024 * 1024;
// 1638 points, the largest font size Windows gives a character.
constexpr int kMaxHalfPoints = 3276;
// Far longer than any family name (Windows keeps 31 characters); the rest of a longer name
// is dropped as it is read.
constexpr qsizetype kMaxFontNameLength = 255;
// The most characters (\'hh bytes or plain characters) that stand in for one \uN: a character
// of a Windows code page takes one byte, of the East Asian double-byte ones two, and of GB18030,
// the longest there is, four. A larger \ucN would swallow the text after each \uN.
constexpr int kMaxFallbackLength = 4;

bool isAsciiLetter(QChar c)
{
    return c.unicode() < 128 && c.isLetter();
}

// A font of the font table, resolved once when the table is read: its text is set in it.
struct TableFont {
    QString family;           // the family that stands in for the Windows font
    bool wingdings = false;
};

// Character and paragraph properties in force inside one group.
struct GroupState {
    int font = -1;            // index into the font table, -1 for the default font
    int halfPoints = 0;       // 0: the default font's size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    int unicodeSkip = 1;      // characters that stand in for each \uN
    bool skip = false;        // inside a destination that is not shown
    bool fontTable = false;   // inside the font table
};

const QSet<QString>& skippedDestinations()
{
    static const QSet<QString> names = {
        QStringLiteral("colortbl"), QStringLiteral("stylesheet"), QStringLiteral("info"),
        QStringLiteral("pict"), QStringLiteral("object"), QStringLiteral("header"),
        QStringLiteral("footer"), QStringLiteral("headerl"), QStringLiteral("headerr"),
        QStringLiteral("headerf"), QStringLiteral("footerl"), QStringLiteral("footerr"),
        QStringLiteral("footerf"), QStringLiteral("listtable"), QStringLiteral("listoverridetable"),
        QStringLiteral("rsidtbl"), QStringLiteral("generator"), QStringLiteral("filetbl"),
        QStringLiteral("revtbl"), QStringLiteral("xmlnstbl"), QStringLiteral("themedata"),
        QStringLiteral("latentstyles"), QStringLiteral("datastore"), QStringLiteral("footnote"),
        QStringLiteral("fldinst"),
    };
    return names;
}

class Parser
{
public:
    Parser(const QString& rtf, QTextDocument& document, const QFont& defaultFont)
        : m_rtf(rtf), m_document(document), m_cursor(&document), m_defaultFont(defaultFont)
    {
    }

    void run()
    {
        m_document.clear();
        m_document.setDefaultFont(m_defaultFont);
        m_document.setUndoRedoEnabled(false);   // a read document is never edited back
        m_cursor = QTextCursor(&m_document);
        // One edit block: the document is laid out once at its end, not after each insertion.
        m_cursor.beginEditBlock();
        int depth = 0;
        const int n = m_rtf.size();
        for (m_pos = 0; m_pos < n;) {
            const QChar c = m_rtf.at(m_pos);
            if (c == QLatin1Char('{')) {
                flush();
                m_stack.push_back(m_state);
                ++depth;
                ++m_pos;
                m_groupStart = true;
                continue;
            }
            if (c == QLatin1Char('}')) {
                flush();
                endFontName();
                ++m_pos;
                if (m_stack.empty())
                    break;
                m_state = m_stack.back();
                m_stack.pop_back();
                if (--depth == 0)
                    break;   // the document's closing brace: anything after it is ignored
                continue;
            }
            const bool groupStart = m_groupStart;
            m_groupStart = false;
            if (c == QLatin1Char('\\')) {
                controlSequence(groupStart);
                continue;
            }
            ++m_pos;
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                continue;
            text(c);
        }
        flush();
        applyParagraph();
        m_cursor.endEditBlock();
    }

private:
    void controlSequence(bool groupStart)
    {
        ++m_pos;   // the backslash
        if (m_pos >= m_rtf.size())
            return;
        const QChar c = m_rtf.at(m_pos);
        if (!c.isLetter()) {
            ++m_pos;
            controlSymbol(c, groupStart);
            return;
        }
        const int wordStart = m_pos;
        while (m_pos < m_rtf.size() && isAsciiLetter(m_rtf.at(m_pos)))
            ++m_pos;
        const QString word = m_rtf.mid(wordStart, m_pos - wordStart);
        bool hasParam = false;
        int param = 0;
        const int paramStart = m_pos;
        if (m_pos < m_rtf.size() && m_rtf.at(m_pos) == QLatin1Char('-'))
            ++m_pos;
        while (m_pos < m_rtf.size() && m_rtf.at(m_pos).isDigit() && m_pos - paramStart < 10)
            ++m_pos;
        if (m_pos > paramStart && !(m_pos == paramStart + 1 && m_rtf.at(paramStart) == QLatin1Char('-'))) {
            hasParam = true;
            param = m_rtf.mid(paramStart, m_pos - paramStart).toInt();
        } else {
            m_pos = paramStart;
        }
        if (m_pos < m_rtf.size() && m_rtf.at(m_pos) == QLatin1Char(' '))
            ++m_pos;   // the delimiting space belongs to the control word
        controlWord(word, hasParam, param, groupStart);
    }

    void controlSymbol(QChar c, bool groupStart)
    {
        switch (c.unicode()) {
        case '\\': case '{': case '}':
            text(c);
            break;
        case '~':
            text(QChar(0x00A0));
            break;
        case '_':
            text(QChar(0x2011));
            break;
        case '-':
            break;   // optional hyphen: not shown
        case '*':
            if (groupStart)
                m_state.skip = true;
            break;
        case '\'': {
            const QString hex = m_rtf.mid(m_pos, 2);
            bool ok = false;
            const int byte = hex.toInt(&ok, 16);
            if (ok && hex.size() == 2) {
                m_pos += 2;
                text(Cp1252::charOf(static_cast<unsigned char>(byte)));
            }
            break;
        }
        case '\r': case '\n':
            paragraph();
            break;
        default:
            break;
        }
    }

    void controlWord(const QString& word, bool hasParam, int param, bool groupStart)
    {
        if (word == QLatin1String("fonttbl")) {
            m_state.fontTable = true;
            return;
        }
        if (groupStart && skippedDestinations().contains(word)) {
            m_state.skip = true;
            return;
        }
        if (m_state.fontTable) {
            if (word == QLatin1String("f")) {
                endFontName();
                m_tableFont = param;
            }
            return;   // font family and charset words are not needed
        }
        if (m_state.skip)
            return;
        const bool on = !hasParam || param != 0;
        if (word == QLatin1String("par")) {
            paragraph();
        } else if (word == QLatin1String("line")) {
            text(QChar::LineSeparator);
        } else if (word == QLatin1String("tab")) {
            text(QLatin1Char('\t'));
        } else if (word == QLatin1String("cell") || word == QLatin1String("nestcell")) {
            ++m_cellsEnded;
        } else if (word == QLatin1String("row") || word == QLatin1String("nestrow")) {
            paragraph();
        } else if (word == QLatin1String("pard")) {
            m_state.alignment = Qt::AlignLeft;
        } else if (word == QLatin1String("plain")) {
            m_state.font = -1;
            m_state.halfPoints = 0;
            m_state.bold = m_state.italic = m_state.underline = false;
        } else if (word == QLatin1String("f")) {
            m_state.font = param;
        } else if (word == QLatin1String("deff")) {
            m_defaultFontIndex = param;
        } else if (word == QLatin1String("fs")) {
            m_state.halfPoints = hasParam && param > 0 ? qMin(param, kMaxHalfPoints) : 0;
        } else if (word == QLatin1String("b")) {
            m_state.bold = on;
        } else if (word == QLatin1String("i")) {
            m_state.italic = on;
        } else if (word == QLatin1String("ul")) {
            m_state.underline = on;
        } else if (word == QLatin1String("ulnone")) {
            m_state.underline = false;
        } else if (word == QLatin1String("ql")) {
            m_state.alignment = Qt::AlignLeft;
        } else if (word == QLatin1String("qr")) {
            m_state.alignment = Qt::AlignRight;
        } else if (word == QLatin1String("qc")) {
            m_state.alignment = Qt::AlignHCenter;
        } else if (word == QLatin1String("qj")) {
            m_state.alignment = Qt::AlignJustify;
        } else if (word == QLatin1String("uc")) {
            m_state.unicodeSkip = qBound(0, param, kMaxFallbackLength);
        } else if (word == QLatin1String("u") && hasParam) {
            text(QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param)));
            skipFallback();
        } else if (word == QLatin1String("emdash")) {
            text(QChar(0x2014));
        } else if (word == QLatin1String("endash")) {
            text(QChar(0x2013));
        } else if (word == QLatin1String("bullet")) {
            text(QChar(0x2022));
        } else if (word == QLatin1String("lquote")) {
            text(QChar(0x2018));
        } else if (word == QLatin1String("rquote")) {
            text(QChar(0x2019));
        } else if (word == QLatin1String("ldblquote")) {
            text(QChar(0x201C));
        } else if (word == QLatin1String("rdblquote")) {
            text(QChar(0x201D));
        }
    }

    // Skips the characters that stand in for a \uN character in readers without Unicode.
    void skipFallback()
    {
        for (int left = m_state.unicodeSkip; left > 0 && m_pos < m_rtf.size(); --left) {
            const QChar c = m_rtf.at(m_pos);
            if (c == QLatin1Char('{') || c == QLatin1Char('}'))
                return;
            if (c == QLatin1Char('\\')) {
                if (m_rtf.mid(m_pos, 2) == QLatin1String("\\'"))
                    m_pos += 4;
                else
                    return;   // a control word ends the fallback
            } else {
                ++m_pos;
            }
        }
    }

    void text(QChar c)
    {
        if (m_state.skip)
            return;   // also alternate font names and panose data inside the font table
        if (m_state.fontTable) {
            if (c == QLatin1Char(';'))
                endFontName();
            else if (m_fontName.size() < kMaxFontNameLength)
                m_fontName += c;
            return;
        }
        countCharacter();
        // The format is built once for each run of characters that look alike.
        const Look look = currentLook();
        if (m_pending.isEmpty() || look != m_pendingLook) {
            flush();
            m_pendingLook = look;
            m_pendingFormat = countedCharFormat();
        }
        // Cells are read as a reader without tables shows them: a tab between the cells of a
        // row, which ends its line.
        for (; m_cellsEnded > 0; --m_cellsEnded) {
            countCharacter();
            m_pending += QLatin1Char('\t');
        }
        const TableFont* font = currentFont();
        m_pending += FontFamilies::symbolStandIn(font && font->wingdings, c);
    }

    void endFontName()
    {
        const QString name = m_fontName.trimmed();
        if (m_tableFont >= 0 && !name.isEmpty()) {
            m_fonts.insert(m_tableFont, TableFont{FontFamilies::resolve(name), FontFamilies::isWingdings(name)});
            ++m_fontTableEntries;
        }
        m_fontName.clear();
        if (!m_state.fontTable)
            m_tableFont = -1;
    }

    // The font table's entry of the current font; null when the table does not name it.
    const TableFont* currentFont() const
    {
        const auto found = m_fonts.constFind(m_state.font >= 0 ? m_state.font : m_defaultFontIndex);
        return found != m_fonts.cend() ? &found.value() : nullptr;
    }

    // What decides the character format in force.
    struct Look {
        int font;
        int halfPoints;
        bool bold;
        bool italic;
        bool underline;
        int fontTableEntries;   // a font may be named after text that is set in it
        bool operator==(const Look&) const = default;
    };

    Look currentLook() const
    {
        return {m_state.font >= 0 ? m_state.font : m_defaultFontIndex, m_state.halfPoints, m_state.bold,
                m_state.italic, m_state.underline, m_fontTableEntries};
    }

    QTextCharFormat charFormat() const
    {
        QTextCharFormat format;
        const TableFont* font = currentFont();
        format.setFontFamilies({font ? font->family : m_defaultFont.family()});
        const int pixels = m_state.halfPoints > 0 ? m_state.halfPoints * 10 : m_defaultFont.pixelSize();
        format.setProperty(QTextFormat::FontPixelSize, pixels);
        format.setFontWeight(m_state.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(m_state.italic);
        format.setFontUnderline(m_state.underline);
        return format;
    }

    // The format in force, its font counted against those a text may ask for.
    QTextCharFormat countedCharFormat()
    {
        QTextCharFormat format = charFormat();
        FontCeiling::refuseTextBeyond(m_fontsAskedFor.count(format.font()));
        return format;
    }

    void flush()
    {
        if (m_pending.isEmpty())
            return;
        m_paragraphAlignment = m_state.alignment;
        m_cursor.insertText(m_marks.held(m_pending), m_pendingFormat);
        m_pending.clear();
    }

    void applyParagraph()
    {
        QTextBlockFormat block = m_cursor.blockFormat();
        block.setAlignment(m_paragraphAlignment);
        m_cursor.setBlockFormat(block);
    }

    void paragraph()
    {
        if (m_state.skip || m_state.fontTable)
            return;
        m_cellsEnded = 0;   // the cells ended are ended by the line end
        countCharacter();
        flush();
        m_paragraphAlignment = m_state.alignment;
        applyParagraph();
        // The new paragraph keeps the character format in force, so an empty line has the
        // height of the text around it.
        m_cursor.insertBlock(QTextBlockFormat(), countedCharFormat());
        m_marks.restart();
    }

    // Each character shown counts against the ceiling as it is read, so that the document never
    // grows beyond it.
    void countCharacter() { TextCeiling::refuseLayoutOf(++m_characters); }

    const QString& m_rtf;
    QTextDocument& m_document;
    QTextCursor m_cursor;
    QFont m_defaultFont;
    int m_pos = 0;
    bool m_groupStart = false;
    GroupState m_state;
    std::vector<GroupState> m_stack;
    QHash<int, TableFont> m_fonts;
    int m_defaultFontIndex = 0;
    int m_tableFont = -1;
    QString m_fontName;
    int m_fontTableEntries = 0;
    qsizetype m_characters = 0;
    FontCeiling::DistinctFonts m_fontsAskedFor;
    QString m_pending;
    // The marks after the last base, across the runs of a paragraph.
    StreamSafe::Run m_marks;
    int m_cellsEnded = 0;   // cells ended since the last text of their row
    Look m_pendingLook{};
    QTextCharFormat m_pendingFormat;
    Qt::Alignment m_paragraphAlignment = Qt::AlignLeft;
};

}

VsError TooTallError()
{
    return VsError(VsErrorNumber::InvalidFileFormat,
                   QStringLiteral("The rich text is taller than 200 pages and cannot be laid out."), QStringLiteral("RTF"));
}

bool isRtf(const QString& text)
{
    return text.startsWith(QLatin1String("{\\rtf"));
}

namespace {
void refuseOversized(const QString& text)
{
    if (text.size() > kMaxRtfSize)
        throw VsError(VsErrorNumber::InvalidFileFormat,
                      QStringLiteral("The rich text is larger than 16 MB and cannot be read."), QStringLiteral("RTF"));
}

// The line and paragraph breaks of RTF text (\par, \line, a backslash before a line end),
// counted wherever they stand, in groups that are not shown too: no real text holds too many
// anywhere. One quick pass, so that text of millions of breaks is refused before the document
// grows by any of them.
bool isLineOrParagraphSeparator(QChar c)
{
    return c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// A character that starts a new line where the text is put into the document.
bool breaksLine(uint code)
{
    return code == '\r' || code == '\n' || code == QChar::LineSeparator || code == QChar::ParagraphSeparator;
}

// The line and paragraph breaks the text asks for: \par and \line, the ends of table rows
// (\row, \nestrow), a backslash before a line end, line ends and separators given as \'hh or
// \uN, and separators standing in the text.
qsizetype breaksOf(const QString& rtf)
{
    qsizetype breaks = 0;
    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (isLineOrParagraphSeparator(rtf.at(i))) {
            ++breaks;
            continue;
        }
        if (rtf.at(i) != u'\\' || i + 1 == n)
            continue;
        const QChar next = rtf.at(i + 1);
        if (next == u'\'' && i + 3 < n) {
            bool hex = false;
            breaks += breaksLine(QStringView(rtf).sliced(i + 2, 2).toUInt(&hex, 16)) && hex;
            i += 3;
            continue;
        }
        if (!isAsciiLetter(next)) {
            breaks += next == u'\r' || next == u'\n';
            ++i;   // a control symbol, an escaped backslash among them
            continue;
        }
        const qsizetype wordStart = i + 1;
        qsizetype wordEnd = wordStart;
        while (wordEnd < n && isAsciiLetter(rtf.at(wordEnd)))
            ++wordEnd;
        const QStringView word = QStringView(rtf).sliced(wordStart, wordEnd - wordStart);
        breaks += word == u"par" || word == u"line" || word == u"row" || word == u"nestrow";
        if (word == u"u") {
            qsizetype numberEnd = wordEnd + (wordEnd < n && rtf.at(wordEnd) == u'-');
            while (numberEnd < n && numberEnd - wordEnd < 7 && rtf.at(numberEnd).isDigit())
                ++numberEnd;
            const int code = QStringView(rtf).sliced(wordEnd, numberEnd - wordEnd).toInt();
            breaks += breaksLine(uint(code < 0 ? code + 65536 : code));
        }
        i = wordEnd - 1;
    }
    return breaks;
}
}

void read(const QString& rtf, QTextDocument& document, const QFont& defaultFont)
{
    refuseOversized(rtf);
    if (breaksOf(rtf) > kMaxLineBreaks)
        throw TooTallError();
    Parser(rtf, document, defaultFont).run();
    WordBreaks::addBreaks(document);
}

void load(const QString& text, QTextDocument& document, const QFont& defaultFont)
{
    if (isRtf(text))
        read(text, document, defaultFont);
    else
        readPlain(text, document, defaultFont);
}

void readPlain(const QString& text, QTextDocument& document, const QFont& defaultFont)
{
    refuseOversized(text);
    document.clear();
    document.setDefaultFont(defaultFont);
    const QString plain = LineEnds::toNewlines(text);
    if (std::count_if(plain.cbegin(), plain.cend(), [](QChar c) { return c == u'\n' || isLineOrParagraphSeparator(c); })
        > kMaxLineBreaks)
        throw TooTallError();
    TextCeiling::refuseLayoutOf(plain.size());
    document.setPlainText(plain);
    WordBreaks::addBreaks(document);
}

}
