#pragma once

#include <QByteArray>
#include <QByteArrayView>

// A stretch of a deflate stream that expands on its own, as a block of packed pages
// (PagePacker::expanded): the stream's bytes from the boundary of one of its deflate blocks on,
// with the bits of the byte it starts in and the output before it that the stretch may copy
// from (the window, at most 32 KiB). A document opened from a file holds its pages so, in the
// file's own compression: compressing them again would cost more than reading them.
namespace StreamExcerpt {

// Where a stretch starts: a deflate block's boundary, as inflate() tells it with Z_BLOCK.
struct Start {
    qint64 input = 0;       // the stream's bytes taken up to the boundary
    int bits = 0;           // the bits of the last byte taken that are still unread
    QByteArray window;      // the output just before the boundary
};

// The stream's byte the stretch starts in (the start's own bits lie in the byte before the
// boundary when some are still unread).
inline qint64 firstByte(const Start& start) { return start.input - (start.bits > 0 ? 1 : 0); }

// The stretch of the stream's bytes given, from firstByte(start) on, which expands to
// expandedBytes.
QByteArray make(const Start& start, QByteArrayView input, qint64 expandedBytes);

// Whether the block is a stretch made by make(), rather than one PagePacker::compressed() gave.
bool isExcerpt(const QByteArray& block);

// The bytes the stretch expands to; empty when it does not expand to its size.
QByteArray expanded(const QByteArray& excerpt);

} // namespace StreamExcerpt
