#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;
class QTextCharFormat;
class QFont;

// Writes Rich Text Format. Text is escaped (\, { and } as control symbols, tabs and line
// breaks as control words, characters of Windows-1252 beyond ASCII as \'hh, others as \uN
// with a '?' fallback); fonts are written under their Windows names. An RtfBuilder gathers
// the font table while the body is written, so whole documents and positioned page
// exports share one writer.
class RtfBuilder
{
public:
    // The index of a font in the font table, added on first use.
    int fontIndex(const QString& family);

    // Appends raw RTF control text.
    RtfBuilder& control(const QString& rtf);
    // Appends text, escaped.
    RtfBuilder& text(const QString& plain);
    // Appends the paragraphs of a document with their character formats.
    RtfBuilder& document(const QTextDocument& doc);
    // Appends control words that select the character format (font, size, bold, italic,
    // underline), each given in full; what the format leaves unset comes from defaultFont.
    RtfBuilder& charFormat(const QTextCharFormat& format, const QFont& defaultFont);

    // The complete RTF document: header, font table and body. extraHeader (paper size,
    // margins) follows the font table.
    QString finish(const QString& extraHeader = QString()) const;
    // The same in parts, for a document written as it is made: the header and font table of the
    // fonts indexed so far (so every font is indexed first), then the body written since the last
    // call, and last the end.
    QString head(const QString& extraHeader = QString()) const;
    QString takeBody();
    static QString tail();

    static QString escape(const QString& plain);

private:
    QStringList m_fonts;
    QString m_body;
};

namespace RtfWriter {
// The document as a complete RTF document.
QString write(const QTextDocument& document);
// Plain text as a complete RTF document in one font.
QString fromPlainText(const QString& plain, const QString& family = QStringLiteral("Arial"),
                      double pointSize = 8.25);
}
