#pragma once

#include <QFont>
#include <QList>
#include <QStringView>
#include <QTextCharFormat>
#include <QTextLayout>

class QTextDocument;

// Qt looks for a font for text that its font lacks among the machine's fonts, again for each font,
// size and style the text is set in: for the scripts that Qt sets only with their OpenType tables
// (ScriptFonts) by loading every installed font, for others by asking for each fallback font in
// its order until one has the character. Both grow with the fonts installed. These functions give
// each run of a text the font that sets it beside its own, found once, so that Qt goes straight to
// it: the fonts installed decide which font sets a text, never how long the search takes.
namespace FontFallback {

// The formats of a text laid out in one font that give each run of a script that Qt sets only with
// its OpenType tables the font that sets it beside its own, or no fallback where no font sets it
// (drawn as the fallback draws it: as boxes); and each part of a run of another script, beyond
// Latin-1, whose characters the font lacks the families that Qt's fallback sets them in, in its
// order, or, where no font sets them, no fallback (drawn as the font's own missing glyph, as the
// fallback draws them): FallbackFamilies::partsOf, which leaves what Qt finds in a short walk to
// Qt. Every text layout and painter that sets text of any script in a font of its own takes them.
QList<QTextLayout::FormatRange> formatsOf(QStringView text, const QFont& font);

// Shapes every run of the layout's text, once, before its lines are measured. The text layout
// shapes a paragraph's runs as its lines first reach them and measures each line as high as the
// fonts its runs were shaped in then: a run whose shaping is the first in the program to load a
// fallback font of the layout's font leaves its line as high as that font alone, and where a
// character is wider than the line the first layout gives its lines other heights than every
// later one. Lines as wide as the layout takes reach every run in one pass over the text.
void shapeEveryRun(QTextLayout& layout);

// Gives the runs of a document's text their fonts as formatsOf gives them, each part of a run in
// the font of its own fragment, and holds those fonts with the document so that each is set up
// once for its height check, layout and drawing. The document is left as modified as it was.
void setRunFonts(QTextDocument& document);

// The format without what setRunFonts gives a run (families beside its own, no fallback): text
// typed or pasted beside a run takes the run's format, and text of another script typed after
// characters set without fallback would be set without it too.
QTextCharFormat withoutRunFonts(QTextCharFormat format);

}
