/*
 * Converts paper and font choices to twips and range-checks lengths and font sizes.
 */
#include "platform/report/ReportTypes.h"

#include "platform/rtf/FontFamilies.h"

#include <utility>

PaperDimensions paperDimensions(PaperSize paper, Orientation orientation)
{
    PaperDimensions size{12240, paper == PaperSize::Legal ? 20160 : 15840};
    // The size starts out portrait, so landscape Letter becomes 15840 wide by 12240 high.
    if (orientation == Orientation::Landscape)
        std::swap(size.width, size.height);
    return size;
}

QFont twipFontOf(const FontSpec& font)
{
    return FontFamilies::twipFont(font.family, font.pointSize, font.bold, font.italic, font.underline);
}

bool IsPageLength(int twips)
{
    // Both limits are included: 31680 passes, 31681 fails.
    return twips >= -kMaxPageTwips && twips <= kMaxPageTwips;
}

bool IsFontSize(double points)
{
    return points > 0 && points <= kMaxFontPoints;   // false for NaN
}
