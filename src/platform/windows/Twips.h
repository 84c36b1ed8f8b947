#pragma once

class QWidget;

// Window geometry of the original program is given in twips (1/1440 inch). These convert
// between twips and the pixels of the screen a widget is on (its logical resolution), so
// 15 twips make one pixel on an ordinary 96 dpi screen.
namespace Twips {
int toPixelsX(int twips, const QWidget* widget);
int toPixelsY(int twips, const QWidget* widget);
int fromPixelsX(int pixels, const QWidget* widget);
int fromPixelsY(int pixels, const QWidget* widget);
}
