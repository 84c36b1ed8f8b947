#pragma once

#include <QByteArray>
#include <QChar>
#include <QFont>
#include <QStringList>
#include <QStringView>

#include <vector>

// The fonts that Qt's own fallback sets a text's characters in where the text's font lacks them,
// for the scripts that Qt sets without their OpenType tables (ScriptFonts answers for the others).
// Left to itself, Qt asks fontconfig for each of its fallback families in turn, a match over every
// installed font each, until one has the character, and again for every font, size and style a
// text is set in. Here that order is worked out once per font and script, each family's font read
// once, and each character's family found once: the same family Qt's walk ends at, found in a
// time that the fonts installed do not decide. The answers are kept per thread.
namespace FallbackFamilies {

// The language Qt's fallback sorts the fonts by for a script (Qt's own table, which is not always
// the script's own language: N'Ko goes by Mandingo's); the machine's language for common text and
// for the scripts Qt names none for.
QByteArray languageOf(QChar::Script script);

// Qt's walk for a character matches each family it tries against every installed font. Where it
// compares no more fonts than this (a walk through a few dozen fonts), the characters are left to
// it: giving them fonts costs each layout of the text a font of its own for each part, more than
// such a walk. Among hundreds of fonts every walk is longer.
constexpr qsizetype kMostFontsWalked = 1024;

// A part of a run of one script that Qt's fallback sets alike.
struct Part {
    qsizetype start = 0;    // in the run, in UTF-16 units
    qsizetype length = 0;
    QStringList families;   // that set the characters of it the font lacks, in the order Qt's fallback
                            // tries them; none where no installed font sets them, or it lacks none
    bool noFont = false;    // it holds characters that the font lacks and no installed font sets,
                            // which Qt draws as the font's own missing glyph
};

// The run parted between characters that the font's own face lacks and no installed font sets,
// and characters that it lacks and fonts set: for each of these the first family, in the order
// Qt's fallback tries them for the font and script, whose font (as fontconfig matches the family)
// lists it and whose face of the font's weight and slant has its glyph. The characters the font
// has go with the part they are in. A part whose characters Qt's own walk finds, or finds in no
// font, after comparing no more than kMostFontsWalked fonts is given neither families nor noFont:
// it is left to Qt. A font whose family is no installed one (Qt sets it in another family) has no
// part of no font.
std::vector<Part> partsOf(QStringView run, QChar::Script script, const QFont& font);

}
