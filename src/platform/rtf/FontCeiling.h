#pragma once

#include <QFont>
#include <QSet>
#include <QString>

// The distinct fonts that a page and a document ask for: a font is a family, as the fonts fold
// (FontFamilies), at a size in twips and in a style. Qt builds and keeps a font engine for each,
// and text is measured afresh in each, so a page of texts each at a size of its own costs
// milliseconds a text: the families fold to three, the sizes are held here. A page's texts and
// each rich text are held to a page's ceiling, a document's texts to a document's, and a font
// beyond either is refused with a run-time error that names the ceiling, before anything is set
// in it.
//
// How the figures were found. The fullest of the program's layouts (a Form 542) sets its texts in
// 11 fonts, and all its layouts and reports together in 43 (counted as they name them, before the
// families fold); a printout joins a few of them with the rich text of notes and certifications,
// written in a few fonts each. At the ceilings Qt's fonts cost about half a second.
namespace FontCeiling {

inline constexpr qsizetype kMostOnAPage = 64;
inline constexpr qsizetype kMostInADocument = 128;

// "more fonts than the N that one page may ask for", for a message of the caller's own.
QString beyondPage();
// "more fonts than the N that one document may ask for".
QString beyondDocument();

// Counts the distinct fonts asked for, on the page counted and in the document.
class DistinctFonts
{
public:
    enum class Count { Within, BeyondPage, BeyondDocument };

    // Counts a font made by FontFamilies::twipFont, or its like, and tells whether it is one past
    // a ceiling.
    Count count(const QFont& font);
    // The next fonts counted are the next page's.
    void startPage() { m_page.clear(); }

    qsizetype onPage() const { return m_page.size(); }
    qsizetype inDocument() const { return m_document.size(); }

private:
    struct Font {
        QString family;
        int twips = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool operator==(const Font&) const = default;
    };
    friend size_t qHash(const Font& font, size_t seed);

    QSet<Font> m_document;
    QSet<Font> m_page;
};

// Refuses a text (rich text as it is read) whose fonts pass a page's ceiling.
void refuseTextBeyond(DistinctFonts::Count count);

}
