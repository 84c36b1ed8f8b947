#pragma once

#include <QString>
#include <QtGlobal>

// The most characters of text that one layout takes and that one page lays out, wherever text
// from a file is laid out: rich text as it is read (printed, measured or shown in a rich-text
// box), a report cell's text as it is cut to what the cell shows, a page as it is drawn,
// exported or printed, and a report document as it is read and saved. Text beyond either is
// refused with a run-time error that names the ceiling, before any of it is laid out.
//
// How the figures were found. The longest texts the program lays out are the certification
// texts it carries (the longest in resources/certifications holds about 1,100 characters), the
// texts of its forms and reports (text columns of at most 255 characters, the published forms'
// texts of a few hundred), and a manifest's notes, printed on the additional-notes pages in
// 8-point type, about 7,000 characters a page. A layout of 150,000 characters holds notes of
// twenty full pages and more than a hundred certification texts. A page holds one such text and
// the cells of the fullest form page (Form 540, about 540 operations of short texts) with room
// to spare. The costliest text of a page's ceiling (one-letter words each in a format of its
// own, words or tabs at half a point, a size changed before each word) lays out in about a
// second and under 30 MB; at that cost text is laid out, in time and memory that follow the
// ceiling and not the size of the file that held it.
namespace TextCeiling {

inline constexpr qsizetype kMostCharactersInALayout = 150'000;
inline constexpr qsizetype kMostCharactersOnAPage = 200'000;
// A one-line box shows a value of a record or a setting. The widest text column the program
// writes holds 255 characters and a box shows a few dozen at a time: eight columns' worth is
// more than anyone reads on one line. A one-line box cannot be given the breaks that bound the
// layout of a long run, and it measures its whole text each time it is painted, so this ceiling
// is what bounds that work: at it, the costliest run (a letter and its marks, which the font
// shapes as one cluster) is shown in about 30 ms, and any other in a few.
inline constexpr qsizetype kMostCharactersInALine = 8 * 256;
// The rich text (RTF) that holds one text's ceiling of characters as the program writes it, and
// that a page may hold: a character the writer gives as a Unicode escape takes up to eight, and
// so does a character in a format of its own every few characters. A page's cells and the
// characters its rich text lays out are held to the page's ceiling as they are laid out.
inline constexpr qsizetype kMostRichTextOfALayout = 8 * kMostCharactersInALayout;

// "more characters than the N that one text may lay out", for a message of the caller's own.
QString beyondLayout();
// "more characters than the N that one line may show".
QString beyondLine();
// "more characters than the N that one page may lay out".
QString beyondPage();
// "more characters of rich text than the N that one text may be written in".
QString beyondRichText();

// Refuse text of more characters than its ceiling, naming it.
void refuseLayoutOf(qsizetype characters);
void refusePageOf(qsizetype characters);

}
