#pragma once

#include <QFont>

// The program's windows are laid out for Arial (Liberation Sans where Arial is missing).
inline QFont ArialFont(qreal points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
