#pragma once

#include "platform/rtf/FontCeiling.h"

#include <QFont>

class QTextDocument;
struct DrawOp;
struct FontSpec;

// The fonts that a renderer or an export sets a document's text in, each counted against the
// ceilings of its page and its document (FontCeiling) as it is chosen.
class FontChoice
{
public:
    // The twip font of spec (twipFontOf); one beyond the page's or the document's ceiling is
    // refused with a run-time error that names it.
    QFont fontOf(const FontSpec& spec);
    // Counts the fonts that rich text is laid out in, as fontOf counts one.
    void countFontsOf(const QTextDocument& richText);
    // The next fonts chosen are the next page's.
    void startPage() { m_fonts.startPage(); }

    // Whether an operation sets text in its font: a text or a check box's caption, and the font
    // that rich text falls back on.
    static bool drawsInItsFont(const DrawOp& op);

private:
    void refuseBeyond(FontCeiling::DistinctFonts::Count count) const;

    FontCeiling::DistinctFonts m_fonts;
};
