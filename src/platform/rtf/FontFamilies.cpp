/*
 * Sorts a font name into one of four fixed families by matching parts of it, case ignored. Both
 * the fonts built for layout and the names written back go through that one sorting, so a name
 * added there changes both.
 */
#include "platform/rtf/FontFamilies.h"

#include <QtMath>

namespace FontFamilies {

namespace {
const QString kSans = QStringLiteral("Liberation Sans");
const QString kSerif = QStringLiteral("Liberation Serif");
const QString kMono = QStringLiteral("Liberation Mono");
// Stands in for the Windows symbol font Wingdings, of whose signs the program prints only
// the check mark (see symbolStandIn).
const QString kSymbols = QStringLiteral("DejaVu Sans");
}

// Ask this of the name as written: once resolved to DejaVu Sans, it no longer tells that the text
// was Wingdings.
bool isWingdings(const QString& windowsFamily)
{
    return windowsFamily.trimmed().compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0;
}

QChar symbolStandIn(bool wingdings, QChar c)
{
    // Wingdings 0xFC, read through code page 1252 as U+00FC, is the check mark.
    if (wingdings && c == QChar(0x00FC))
        return QChar(0x2713);
    return c;
}

QString resolve(const QString& windowsFamily)
{
    if (isWingdings(windowsFamily))
        return kSymbols;
    const QString name = windowsFamily.trimmed().toLower();
    if (name.contains(QLatin1String("courier")) || name.contains(QLatin1String("mono"))
        || name.contains(QLatin1String("consol")) || name.contains(QLatin1String("lucida console")))
        return kMono;
    // "serif" counts only as the whole name, since "MS Sans Serif" contains it and belongs with
    // the sans fonts below.
    if (name.contains(QLatin1String("times")) || name.contains(QLatin1String("roman"))
        || name == QLatin1String("liberation serif") || name == QLatin1String("serif")
        || name.contains(QLatin1String("georgia")) || name.contains(QLatin1String("garamond")))
        return kSerif;
    return kSans;
}

QString windowsName(const QString& family)
{
    // Resolving again is harmless for the Liberation names, which come back as themselves.
    const QString resolved = resolve(family);
    if (resolved == kMono)
        return QStringLiteral("Courier New");
    if (resolved == kSerif)
        return QStringLiteral("Times New Roman");
    return QStringLiteral("Arial");
}

QFont twipFont(const QString& windowsFamily, double pointSize, bool bold, bool italic, bool underline)
{
    QFont font(resolve(windowsFamily));
    // Twenty twips to the point: 10.5 points give 210. Qt refuses a pixel size of zero, hence the
    // minimum.
    font.setPixelSize(qMax(1, qRound(pointSize * 20)));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

}
