#pragma once

#include <QChar>
#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>

#include <optional>

// The fonts that text of a script is set in where a font lacks it, for the scripts that Qt sets
// only in a font whose OpenType substitutions name the script (Syriac, Thaana, the Indic scripts,
// Sinhala, Khmer, N'Ko). Left to itself, Qt looks for that font by loading every installed font
// in turn, for each family, size and style a text asks for, and finds none where none names the
// script: seconds with a few hundred fonts. Here the font is looked up once for each script,
// family and slant, among the fonts that fontconfig lists with the script's letters, in the
// order Qt's own fallback takes them, and read from its file: the same font Qt would find, found
// in a time that the fonts installed do not decide. Any text layout, painter or document may
// ask; the answers are shared by the whole program.
namespace ScriptFonts {

// Whether Qt sets the script only in a font whose OpenType tables name it.
bool needsOpenType(QChar::Script script);

// A letter of the script that each of its fonts has; 0 for a script that needs no OpenType.
char32_t sampleOf(QChar::Script script);

// The tags that name the script among a font's substitutions; none for a script that needs no OpenType.
QList<QByteArray> tagsOf(QChar::Script script);

// The family that Qt sets the script's text in where `font`'s own family lacks it; none where no
// installed font names the script (Qt then draws boxes). Only for a script that needs OpenType.
std::optional<QString> familyFor(QChar::Script script, const QFont& font);

}
