#pragma once

#include "platform/rtf/RichTextLayout.h"

#include <QFont>
#include <QString>

#include <optional>

// A note that runs over many pages is drawn one slice a page, each slice from the layout of
// the whole text. Keeping the last layout lets the pages of one document share it, so a note of
// N pages is laid out once instead of N times. One layout is kept: the slices of a note follow
// one another in page order.
class RichTextLayoutCache
{
public:
    const RichTextLayout& layoutOf(const QString& text, int widthTwips, const QFont& font);

private:
    QString m_text;
    int m_width = 0;
    QFont m_font;
    std::optional<RichTextLayout> m_layout;
};
