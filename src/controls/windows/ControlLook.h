#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QFrame;
class QWidget;

// What the shared controls look like.

// Arial 8.25 point bold, the font of the pop-ups and the auto-fill combo.
QFont SmallBoldArial();

// Makes a frame a drop-down pop-up: no title bar, a raised border, the small bold font; a
// click outside it hides it.
void MakeDropDownPopup(QFrame* frame, const QString& objectName);

// One colour of a widget's palette (the background of an input is QPalette::Base).
QColor PaletteColor(const QWidget* widget, QPalette::ColorRole role);
void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color);
