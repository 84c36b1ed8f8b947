#include "platform/report/RichTextLayoutCache.h"

#include <QList>

#include <algorithm>

// Whole layouts kept on a thread, the last given first: the description parts of a row and the
// few before them. A report that slices a text holds its layout as long as it shows it.
constexpr qsizetype kKeptWholeLayouts = 4;

QList<RichTextLayoutCache::KeptWhole>& RichTextLayoutCache::keptWholes()
{
    thread_local QList<KeptWhole> kept;
    return kept;
}

const RichTextLayout& RichTextLayoutCache::layoutOf(const QString& text, int widthTwips, const QFont& font, int bottom)
{
    Key key{text, widthTwips, font};
    if (m_key == key && m_whole)
        return *m_whole;
    if (m_key == key && m_layout) {
        m_layout->layOutDownTo(bottom);
        return *m_layout;
    }
    m_layout.reset();   // a text that cannot be laid out leaves nothing behind
    m_whole.reset();
    const QList<KeptWhole>& kept = keptWholes();
    const auto found = std::find_if(kept.cbegin(), kept.cend(), [&](const KeptWhole& whole) { return whole.key == key; });
    if (found != kept.cend())
        m_whole = found->layout;
    else
        m_layout.emplace(RichTextLayout::linesDownTo(text, widthTwips, font, bottom));
    m_key = std::move(key);
    return m_whole ? *m_whole : *m_layout;
}

std::shared_ptr<const RichTextLayout> RichTextLayoutCache::wholeLayoutOf(const QString& text, int widthTwips,
                                                                         const QFont& font)
{
    auto layout = std::make_shared<const RichTextLayout>(text, widthTwips, font);
    QList<KeptWhole>& kept = keptWholes();
    if (kept.size() == kKeptWholeLayouts)
        kept.removeLast();
    kept.prepend({Key{text, widthTwips, font}, layout});
    return layout;
}
