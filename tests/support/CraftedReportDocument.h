#pragma once

#include "platform/report/Document.h"

#include <QByteArray>
#include <QDataStream>

#include <string_view>

// A report document file as ReportDocumentFile writes one, but without its ceilings: the
// documents of hostile size that opening must refuse or hold within the memory their file
// allows. The content is deflated as it is written, so that a text of tens of millions of
// characters is held once, as the document holds it, and never expanded twice.
namespace CraftedReportDocument {

QByteArray fileOf(const Document& document);
// Serializes the document's content as the writer does, uncompressed.
void writeContent(QDataStream& out, const Document& document);
// The file around content compressed as qCompress gives it: the signature, the format version and
// the content's checksum.
QByteArray fileAround(const QByteArray& compressedContent);

// How a file's content may be compressed: zlib's settings, and a flush of the stream every 5,000
// bytes of content (Z_NO_FLUSH: none). Blocks of 128 symbols (memLevel 1) end at every bit of a
// byte; stored ones (level 0) end on a byte.
struct Compression {
    const char* name;
    int level;
    int memLevel;
    int strategy;
    int flush;
};
// zlib's default, short blocks, short blocks of fixed codes, Huffman codes only, stored blocks and
// a stream flushed whole now and then.
extern const Compression kCompressions[6];

// The document's file, its content compressed so.
QByteArray fileOf(const Document& document, const Compression& compression);

// A document of one letter page of the operations.
Document letterPageOf(const QList<DrawOp>& ops);

// A picture of the bytes given, an inch square.
DrawOp pictureOf(const QByteArray& encoded);

// Copies of the picture, each numbered apart in a chunk that decoding passes over
// (CraftedPictures::numbered), `aPage` on each letter page.
Document numberedCopiesOf(const QByteArray& png, int copies, int aPage);

// A text cell of `characters` letters in type of `points`.
DrawOp textCell(const QRect& rect, double points, qsizetype characters);

// Pages each of a text of its own, "Page <n>" in `txtPage`, and a contents entry that leads to it;
// every other page letter, the rest legal.
Document numberedPages(qsizetype pages);

// Letter pages each of one small text.
Document pagesOfOneSmallText(qsizetype pages);

// A letter page of one small text, and contents entries each of a text of its own: its number,
// filled out with letters to the characters given.
Document distinctContentsEntries(qsizetype entries, qsizetype characters);

// Letter pages of small texts, each in type of its own size, a twip larger than the last, so many
// on a page.
Document cellsEachAtItsOwnSize(qsizetype cells, qsizetype cellsOnAPage);

// A letter of each of seven scripts that no installed font sets (Tamil, Telugu, Malayalam,
// Gujarati, Bengali, Devanagari, Khmer).
QString lettersOfScriptsNoFontSets();

// Cells of `text`, each in type of its own size a twip larger than the last, underlined or not, on
// one letter page.
Document cellsOfTextEachAtItsOwnSize(const QString& text, qsizetype cells, bool underlined);

// A note of `text` set again at each of `sizes` sizes, half a point larger each time.
DrawOp noteOfTextAtSizes(const QString& text, qsizetype sizes);

// The rich text of a notes page: words at half a point, `size` characters of RTF.
DrawOp halfPointWordsNote(qsizetype size);

// The rich text of a notes page whose words are each in a font of its own, a family, a size of
// up to 20 points and a style, up to 960 of them.
DrawOp noteOfWordsEachInAFontOfItsOwn(qsizetype words);

// A rich-text operation of plain text in a cell `widthTwips` wide and a page's body high, in type
// of `points`.
DrawOp narrowRichTextCell(int widthTwips, double points, const QString& text);

// The patterns of the text layout's runs, by name: letters of both directions and digits after
// them, explicit embeddings and isolates, nested up to the deepest the bidirectional algorithm
// keeps, and words of 256 units whose letters change direction 99 times each, some of them or none
// narrow enough for a cell a few twips wide. Empty for any other name.
QString runsPattern(const QString& name);

// The text of `characters` characters that repeats `pattern`.
QString repeatedTo(const QString& pattern, qsizetype characters);

// The UTF-16 code units as they stand: a lone surrogate half stays one.
QString codeUnits(std::u16string_view units);

}
