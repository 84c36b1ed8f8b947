/*
 * Writes text documents and plain strings as RTF. The body is appended to one string while the
 * font list grows beside it, so the header, which holds the font table, is complete no sooner than
 * the body. Each fragment of a document passes through charFormat, which registers its font, and
 * then through text, which escapes it. Font numbers hold within one builder alone.
 */
#include "platform/rtf/RtfWriter.h"

#include "platform/rtf/FontFamilies.h"
#include "platform/rtf/WordBreaks.h"
#include "platform/text/Cp1252.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QtMath>

#include <utility>

// A font's place in the list is its number after \f, so the list may grow but must not be
// reordered once a number is written. Families that map to the same Windows name share one entry.
int RtfBuilder::fontIndex(const QString& family)
{
    const QString name = FontFamilies::windowsName(family);
    int index = m_fonts.indexOf(name);
    if (index < 0) {
        m_fonts.append(name);
        index = m_fonts.size() - 1;
    }
    return index;
}

RtfBuilder& RtfBuilder::control(const QString& rtf)
{
    m_body += rtf;
    return *this;
}

RtfBuilder& RtfBuilder::text(const QString& plain)
{
    m_body += escape(plain);
    return *this;
}

QString RtfBuilder::escape(const QString& plain)
{
    QString out;
    out.reserve(plain.size() + 8);
    for (int i = 0; i < plain.size(); ++i) {
        const QChar c = plain.at(i);
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '{': out += QLatin1String("\\{"); break;
        case '}': out += QLatin1String("\\}"); break;
        case '\t': out += QLatin1String("\\tab "); break;
        case '\r':
            if (i + 1 < plain.size() && plain.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += QLatin1String("\\par\n");
            break;
        case '\n': case QChar::ParagraphSeparator:
            out += QLatin1String("\\par\n");
            break;
        case QChar::LineSeparator: out += QLatin1String("\\line "); break;
        default:
            if (c.unicode() < 128) {
                out += c;
            } else if (const int byte = Cp1252::byteOf(c); byte >= 0) {
                out += QStringLiteral("\\'%1").arg(byte, 2, 16, QLatin1Char('0'));
            } else {
                const int code = c.unicode();
                out += QStringLiteral("\\u%1?").arg(code > 32767 ? code - 65536 : code);
            }
        }
    }
    return out;
}

RtfBuilder& RtfBuilder::charFormat(const QTextCharFormat& format, const QFont& defaultFont)
{
    const QFont font = format.font().resolve(defaultFont);
    const QStringList families = format.fontFamilies().toStringList();
    // In a twip font ten pixels make the half point that \fs counts: 165 pixels give 16.5, rounded
    // to 17. pixelSize() is -1 for a font set in points, and the size then comes from the resolved
    // font.
    const int pixels = format.hasProperty(QTextFormat::FontPixelSize) ? format.property(QTextFormat::FontPixelSize).toInt()
                                                                      : defaultFont.pixelSize();
    const int halfPoints = pixels > 0 ? qRound(pixels / 10.0) : qRound(font.pointSizeF() * 2);
    // Fragments are not put in groups, so without the words that turn a style off, bold would run
    // on into the next fragment. The closing space ends the last control word, which would
    // otherwise take in letters of the text.
    m_body += QStringLiteral("\\f%1\\fs%2%3%4%5 ")
                  .arg(fontIndex(families.isEmpty() ? defaultFont.family() : families.first()))
                  .arg(qMax(1, halfPoints))
                  .arg(font.bold() ? QLatin1String("\\b") : QLatin1String("\\b0"))
                  .arg(font.italic() ? QLatin1String("\\i") : QLatin1String("\\i0"))
                  .arg(font.underline() ? QLatin1String("\\ul") : QLatin1String("\\ulnone"));
    return *this;
}

RtfBuilder& RtfBuilder::document(const QTextDocument& doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // \pard also drops the alignment of the paragraph before, so a left-aligned block needs no
        // word of its own.
        m_body += QLatin1String("\\pard");
        const Qt::Alignment align = block.blockFormat().alignment();
        if (align & Qt::AlignHCenter)
            m_body += QLatin1String("\\qc");
        else if (align & Qt::AlignRight)
            m_body += QLatin1String("\\qr");
        else if (align & Qt::AlignJustify)
            m_body += QLatin1String("\\qj");
        m_body += QLatin1Char(' ');
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString written = WordBreaks::textOf(fragment);
            if (written.isEmpty())
                continue;   // a break given for the layout alone
            charFormat(fragment.charFormat(), doc.defaultFont());
            text(written);
        }
        // The break stands between blocks: one after the last would read back as an extra empty
        // paragraph.
        if (block.next().isValid())
            m_body += QLatin1String("\\par\n");
    }
    return *this;
}

QString RtfBuilder::finish(const QString& extraHeader) const
{
    return head(extraHeader) + m_body + tail();
}

QString RtfBuilder::takeBody()
{
    // The font list stays, so numbers in the parts already taken still match those written later.
    return std::exchange(m_body, QString());
}

QString RtfBuilder::tail()
{
    return QStringLiteral("\n}\n");
}

QString RtfBuilder::head(const QString& extraHeader) const
{
    QString fonts;
    for (int i = 0; i < m_fonts.size(); ++i) {
        const QString& name = m_fonts.at(i);
        const QLatin1String kind = name == QLatin1String("Courier New") ? QLatin1String("fmodern")
            : name == QLatin1String("Times New Roman") ? QLatin1String("froman")
                                                       : QLatin1String("fswiss");
        // Kind and name are filled in by one call, so a percent sign in a font name is not taken
        // for a place marker.
        fonts += QStringLiteral("{\\f%1\\%2\\fcharset0 %3;}").arg(i).arg(kind, name);
    }
    if (fonts.isEmpty())
        fonts = QStringLiteral("{\\f0\\fswiss\\fcharset0 Arial;}");
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl%1}\n%2").arg(fonts, extraHeader);
}

namespace RtfWriter {

QString write(const QTextDocument& document)
{
    RtfBuilder builder;
    builder.document(document);
    return builder.finish();
}

QString fromPlainText(const QString& plain, const QString& family, double pointSize)
{
    RtfBuilder builder;
    builder.control(QStringLiteral("\\pard\\f%1\\fs%2 ")
                        .arg(builder.fontIndex(family))
                        .arg(qRound(pointSize * 2)));
    builder.text(plain);
    return builder.finish();
}

}
