#pragma once

#include <QList>
#include <QStringList>
#include <QString>
#include <QtGlobal>

#include <utility>

// Whole shipments written into the data database on the shared connection, to print every
// manifest form with: the tests that read and measure the printed pages and the formpages tool,
// which prints them to be looked at.
namespace FormShipments {

// A shipment whose every text is as wide as the windows take it, each column at its full
// width: names and addresses, a DOT description of ten containers with their identification
// numbers, a rich-text description three times the plain text's length, waste descriptions of
// three waste codes of the longest descriptions with sorbent, solidification and media, twelve
// generators with Form 542 lines of five received manifests, the shipper's notes. Its key.
qint32 AddWidestShipment();

// Manifest types of the user's own, one of each style such a type borrows, whose text for item 20
// of Form 540 is longer than the item's box on any layout shows even in the smallest type: forty
// paragraphs in three type sizes, bold, italic and underlined. Each type's name and style.
QList<std::pair<QString, QString>> AddWidestManifestTypes();

// An ordinary shipment whose texts fit their cells: three containers of two generators, two
// under one DOT description and one under another, waste descriptions with one code each, a few
// nuclides, and one Form 542 line per generator. Its key.
qint32 AddOrdinaryShipment();

// A shipment of nine containers that each hold two to four waste descriptions of one to three
// nuclides and one to three waste codes, and a tenth whose three waste descriptions stand beside
// its six nuclides of its own (one list): every waste code's description of its full 50
// characters, every media vendor of its 50 and every chemical form of its 30, each its own, so
// that a waste description fits its row or goes on over the next ones and across the page ends.
// The containers are on one DOT line whose texts are of their full widths too.
struct SeveralWasteDescriptions {
    qint32 manifestKey = 0;
    QStringList lineTexts;        // the DOT line's texts, which Form 540 and the MSR print
    QStringList containerTexts;   // the waste descriptions' texts, which Form 541 prints
};
SeveralWasteDescriptions AddSeveralWasteDescriptionsShipment();

// Gives every text of the data database's records the text instead, as a database handed over
// from elsewhere may hold them: every text but a number, a date and the codes the forms are
// chosen and summed by (a manifest's type, a container's class and units, a nuclide's name,
// weight and weight unit, a code's type); a text that a column must hold once is given once.
void GiveEveryText(const QString& text);

// A text of that many characters (code points) that cycle through 29 scripts, a letter of each in
// turn: Latin, Greek, Cyrillic, Armenian, Hebrew, Arabic, Syriac, NKo, Devanagari, Bengali, Tamil,
// Sinhala, Thai, Tibetan, Myanmar, Georgian, Hangul, Ethiopic, Cherokee, Runic, Khmer, Mongolian,
// Balinese, Javanese, Han, Cuneiform, Egyptian hieroglyphs, mathematical letters and emoji. Most
// of them no font of a plain machine sets.
QString MixedScripts(qsizetype characters);

// A text of as many emoji families as that many characters hold: man, woman, girl and boy joined
// by zero-width joiners, each family one cluster of seven characters.
QString EmojiJoinedSequences(qsizetype characters);

}
