/*
 * Builds text fonts and counts them against the ceilings as they are asked for. Single fonts and
 * the fonts of rich text go through one refusal, which throws. The counts carry over between
 * calls, so startPage has to come before a new page's first font.
 */
#include "platform/report/FontChoice.h"

#include "platform/error/VsError.h"
#include "platform/report/Document.h"

#include <QTextDocument>
#include <QTextFormat>

QFont FontChoice::fontOf(const FontSpec& spec)
{
    QFont font = twipFontOf(spec);
    // Counted before it is returned, so the caller gets no font beyond a ceiling.
    refuseBeyond(m_fonts.count(font));
    return font;
}

void FontChoice::countFontsOf(const QTextDocument& richText)
{
    // A format of no size of its own is set in the text's own font, counted already.
    for (const QTextFormat& format : richText.allFormats())
        if (format.isCharFormat() && format.hasProperty(QTextFormat::FontPixelSize))
            refuseBeyond(m_fonts.count(format.toCharFormat().font()));
}

bool FontChoice::drawsInItsFont(const DrawOp& op)
{
    return !op.text.isEmpty()
        && (op.kind == DrawOp::Kind::Text || op.kind == DrawOp::Kind::CheckBox || op.kind == DrawOp::Kind::RichText);
}

void FontChoice::refuseBeyond(FontCeiling::DistinctFonts::Count count) const
{
    using Count = FontCeiling::DistinctFonts::Count;
    if (count == Count::Within)
        return;
    // A result other than Within and BeyondPage is worded as the document's ceiling.
    const bool page = count == Count::BeyondPage;
    throw VsError(VsErrorNumber::InvalidFileFormat,
                  QStringLiteral("The %1 has %2 and cannot be drawn.")
                      .arg(page ? QLatin1String("page") : QLatin1String("document"),
                           page ? FontCeiling::beyondPage() : FontCeiling::beyondDocument()),
                  QStringLiteral("Text"));
}
