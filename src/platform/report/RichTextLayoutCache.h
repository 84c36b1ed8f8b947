#pragma once

#include "platform/rtf/RichTextLayout.h"

#include <QFont>
#include <QString>

#include <optional>

// A note that runs over many pages is drawn one slice a page, each slice from the layout of
// the text's lines down to it. Keeping the last layout lets the pages of one document share it,
// laid out further for each page, so a note of N pages is laid out about once instead of N
// times. One layout is kept: the slices of a note follow one another in page order.
class RichTextLayoutCache
{
public:
    // The layout of the text's lines down to `bottom` twips of it (RichTextLayout::linesDownTo).
    const RichTextLayout& layoutOf(const QString& text, int widthTwips, const QFont& font, int bottom);

private:
    QString m_text;
    int m_width = 0;
    QFont m_font;
    std::optional<RichTextLayout> m_layout;
};
