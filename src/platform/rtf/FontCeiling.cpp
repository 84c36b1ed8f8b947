/*
 * Counts distinct fonts in two sets, one emptied at each page and one kept for the whole document,
 * and words the refusals.
 */
#include "platform/rtf/FontCeiling.h"

#include "platform/error/VsError.h"

namespace FontCeiling {

QString beyondPage()
{
    return QStringLiteral("more fonts than the %1 that one page may ask for").arg(kMostOnAPage);
}

QString beyondDocument()
{
    return QStringLiteral("more fonts than the %1 that one document may ask for").arg(kMostInADocument);
}

size_t qHash(const DistinctFonts::Font& font, size_t seed)
{
    return qHashMulti(seed, font.family, font.twips, font.bold, font.italic, font.underline);
}

DistinctFonts::Count DistinctFonts::count(const QFont& font)
{
    // The pixel size stands for twips; a font sized in points would give -1 whatever its size.
    const Font counted{font.family(), font.pixelSize(), font.bold(), font.italic(), font.underline()};
    m_page.insert(counted);
    m_document.insert(counted);
    // The 64th font still fits and the 65th does not; from then on even a known font is reported
    // until startPage().
    if (m_page.size() > kMostOnAPage)
        return Count::BeyondPage;
    return m_document.size() > kMostInADocument ? Count::BeyondDocument : Count::Within;
}

void refuseTextBeyond(DistinctFonts::Count count)
{
    if (count != DistinctFonts::Count::Within)
        throw VsError(VsErrorNumber::InvalidFileFormat,
                      QStringLiteral("The text has %1 and cannot be laid out.").arg(beyondPage()), QStringLiteral("Text"));
}

}
