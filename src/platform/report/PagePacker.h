#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

struct DrawOp;

// How a document holds its pages packed: each page's operations, serialized as a report document
// holds them (their count, then each), lie one after another in blocks of some tens of
// kilobytes, each compressed once when the document's blocks pass a size. A page then costs a
// share of one block, whatever its size and however many pages there are.
namespace PagePacker {

// Large enough that the pages of a block share most of what they repeat, small enough that
// expanding a block to read one page of it costs little.
inline constexpr qsizetype kBlockBytes = 64 * 1024;

// The most bytes of blocks a document holds uncompressed: the printout of a shipment of a thousand
// containers is made, printed and saved without compressing, while a larger document compresses
// its blocks once they pass this, holding an eighth of them (a form's pages) or less.
inline constexpr qsizetype kMostUncompressedBytes = 64 * 1024 * 1024;

// The block compressed (its expanded size, big-endian, a mark, then an LZ4 block). LZ4 packs the
// pages of a form or a report tighter than deflate at its fastest, for a tenth of the work, and
// expands them for less still: pages are packed as a run makes them and expanded as they are
// printed, exported or saved, each within a small share of the time that takes.
QByteArray compressed(QByteArrayView block);

// The bytes of a block that compressed() gave, or of a stretch of a file's stream that holds
// pages as the file does (StreamExcerpt); empty when it does not expand.
QByteArray expanded(const QByteArray& block);

// Appends the operations to the block, as a report document holds them.
void appendSerialized(QByteArray& block, const QList<DrawOp>& ops);

// The operations serialized, from their count on. Their strings share the characters of the
// same operation's on a page drawn alike (the page read before) where they are equal.
QList<DrawOp> operationsOf(QByteArrayView serialized, const QList<DrawOp>& alike = {});

} // namespace PagePacker
