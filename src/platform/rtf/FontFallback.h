#pragma once

#include <QFont>
#include <QList>
#include <QStringView>
#include <QTextLayout>

class QTextDocument;

// Text of a script that only a font with that script's OpenType tables sets (the Indic scripts,
// Syriac, Thaana, Sinhala, Khmer, N'Ko) where no installed font has them. Qt looks for such a font
// among every installed one, loading each, for each font and size the text is set in, and finds
// none: it draws boxes, and the search costs tens of milliseconds for each size, more the more
// fonts are installed. Whether a family's fallback finds a font for a script is found once, at
// one size; the runs of a script it finds none for are set without fallback
// (QFont::NoFontMerging), which draws the same boxes without the search. Runs of any other script,
// and of a script that some font sets, keep the fallback as they had it.
namespace FontFallback {

// A run of a paragraph's text, in UTF-16 units.
struct Run {
    qsizetype start = 0;
    qsizetype length = 0;
};

// The runs of the paragraph, parted by script as the text layout parts it, that the font's
// fallback finds no font for.
QList<Run> runsNoFontSets(QStringView paragraph, const QFont& font);

// Those runs of a text laid out in one font, as formats of the layout.
QList<QTextLayout::FormatRange> formatsOf(QStringView text, const QFont& font);

// What becomes of the runs that the fallback finds no font for (runsNoFontSets): set without
// fallback, or left to it.
enum class UnsetScripts { WithoutFallback, KeepFallback };

// Qt looks for a font for each character its font lacks among the machine's fonts, in an order of
// its own, for every character and every time the text is shaped: with many fonts installed a
// word of such characters costs hundreds of look-ups a character. Each run of a paragraph in one
// format and script whose lacking characters Qt sets all in one font is given that font next to
// its own: Qt then finds it at once, the same font for the same characters. The font is looked for
// once for each character of each format and script. Characters that no font sets are left to Qt,
// whose search for them grows with the fonts installed, unless they are runs that no font sets
// set without fallback. Each part of a run is set in the font of its own fragment.
void setRunFonts(QTextDocument& document, UnsetScripts unsetScripts);

}
