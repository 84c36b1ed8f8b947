#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>

// A font of one glyph, a box, for the letters of the scripts that Qt sets only in a font whose
// OpenType substitutions name the script (ScriptFonts) where no installed font names it. Qt then
// draws those letters as boxes, but only after loading every installed font in turn to look for
// one, again for each family, size and style a window asks for: seconds each with a few hundred
// fonts. This font names those scripts and has the box for each of their letters, so that Qt's
// search ends at it at once, for every widget, label, list and painter of the program.
namespace BoxFont {

// The family the font is added as.
QString family();

// The font: TrueType, whose substitutions name each of the scripts and whose character map gives
// every character of exactly those scripts (not the common ones they share) the box.
QByteArray fontFile(const QList<QChar::Script>& scripts);

// Adds the font for the scripts that no installed font sets, and has every installed family try
// it first where it lacks them. Once, after the application object is made; returns the scripts.
QList<QChar::Script> install();

}
