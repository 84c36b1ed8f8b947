/*
 * Words the refusals of text past its ceiling, and throws them for a layout or a page. The phrases
 * can be had alone, so that a caller's own message names the same figure as the constant it
 * checks.
 */
#include "platform/text/TextCeiling.h"

#include "platform/error/VsError.h"

namespace TextCeiling {

namespace {

[[noreturn]] void refuse(const QString& what, const QString& beyond)
{
    // Both places are filled in one call, so a %1 inside either argument stays as it is.
    throw VsError(VsErrorNumber::InvalidFileFormat, QStringLiteral("%1 has %2 and cannot be laid out.").arg(what, beyond),
                  QStringLiteral("Text"));
}

}

QString beyondLayout()
{
    return QStringLiteral("more characters than the %1 that one text may lay out").arg(kMostCharactersInALayout);
}

QString beyondLine()
{
    return QStringLiteral("more characters than the %1 that one line may show").arg(kMostCharactersInALine);
}

QString beyondPage()
{
    return QStringLiteral("more characters than the %1 that one page may lay out").arg(kMostCharactersOnAPage);
}

QString beyondRichText()
{
    return QStringLiteral("more characters of rich text than the %1 that one text may be written in").arg(kMostRichTextOfALayout);
}

void refuseLayoutOf(qsizetype characters)
{
    // The ceiling itself is allowed: 150,000 characters pass and 150,001 throw.
    if (characters > kMostCharactersInALayout)
        refuse(QStringLiteral("The text"), beyondLayout());
}

void refusePageOf(qsizetype characters)
{
    if (characters > kMostCharactersOnAPage)
        refuse(QStringLiteral("The page"), beyondPage());
}

}
