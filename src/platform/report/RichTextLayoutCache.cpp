#include "platform/report/RichTextLayoutCache.h"

const RichTextLayout& RichTextLayoutCache::layoutOf(const QString& text, int widthTwips, const QFont& font, int bottom)
{
    if (m_layout && widthTwips == m_width && font == m_font && text == m_text) {
        m_layout->layOutDownTo(bottom);
    } else {
        m_layout.reset();   // a text that cannot be laid out leaves nothing behind
        m_layout.emplace(RichTextLayout::linesDownTo(text, widthTwips, font, bottom));
        m_text = text;
        m_width = widthTwips;
        m_font = font;
    }
    return *m_layout;
}
