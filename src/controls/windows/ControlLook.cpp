/*
 * Gives pop-ups their common frame and font, and reads or replaces single colours in a widget's
 * palette.
 */
#include "controls/windows/ControlLook.h"

#include <QFrame>

QFont SmallBoldArial()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    return font;
}

void MakeDropDownPopup(QFrame* frame, const QString& objectName)
{
    frame->setWindowFlags(Qt::Popup);
    frame->setObjectName(objectName);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setFont(SmallBoldArial());
}

QColor PaletteColor(const QWidget* widget, QPalette::ColorRole role)
{
    return widget->palette().color(role);
}

void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    // Works on a copy of the palette, so the widget's other colour roles keep their values when it
    // is set back.
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}
