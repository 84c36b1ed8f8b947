#pragma once

#include <QFont>
#include <QString>

// Windows font names mapped to the metric-compatible Liberation families, so that text
// measured for a layout, shown on screen and written to PDF has the same widths on every
// machine: Arial (and the sans-serif system fonts) -> Liberation Sans, Times New Roman ->
// Liberation Serif, Courier New -> Liberation Mono.
namespace FontFamilies {
QString resolve(const QString& windowsFamily);
// No Wingdings here: a Wingdings text resolves to DejaVu Sans, and its check mark (0xFC)
// becomes U+2713, which that font has. Other characters, and those of other fonts, come
// back unchanged.
bool isWingdings(const QString& windowsFamily);
QChar symbolStandIn(bool wingdings, QChar c);
// The Windows name written back into RTF for a resolved family ("Liberation Sans" -> "Arial").
QString windowsName(const QString& family);
// A font of the resolved family whose size is given in twips as its pixel size, so it keeps
// its size on any device that paints in twips (PDF at 1440 dpi, a scaled screen painter).
QFont twipFont(const QString& windowsFamily, double pointSize, bool bold = false,
               bool italic = false, bool underline = false);
}
