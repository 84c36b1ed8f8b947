#pragma once

#include "platform/rtf/RichTextLayout.h"

#include <QFont>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// A note that runs over many pages is drawn one slice a page, each slice from the layout of
// the text's lines down to it. Keeping the last layout lets the pages of one document share it,
// laid out further for each page, so a note of N pages is laid out about once instead of N
// times. One layout is kept: the slices of a note follow one another in page order.
class RichTextLayoutCache
{
public:
    // The layout of the text's lines down to `bottom` twips of it (RichTextLayout::linesDownTo),
    // or the whole layout of the text where wholeLayoutOf gave it lately on this thread.
    const RichTextLayout& layoutOf(const QString& text, int widthTwips, const QFont& font, int bottom);

    // The whole layout of the text (RichTextLayout's own), kept with the last few given on this
    // thread: a report that slices a text over its rows lays it out whole as it is built, and
    // its pages draw the slices from that layout rather than lay the text out again.
    static std::shared_ptr<const RichTextLayout> wholeLayoutOf(const QString& text, int widthTwips, const QFont& font);

private:
    struct Key {
        QString text;
        int width = 0;
        QFont font;
        bool operator==(const Key&) const = default;
    };
    struct KeptWhole {
        Key key;
        std::shared_ptr<const RichTextLayout> layout;
    };
    static QList<KeptWhole>& keptWholes();

    Key m_key;
    std::optional<RichTextLayout> m_layout;
    std::shared_ptr<const RichTextLayout> m_whole;   // instead of m_layout, for a text kept whole
};
