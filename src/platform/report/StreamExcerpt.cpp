/*
 * Packs a stretch of a raw deflate stream into one self-contained block and expands it again.
 * make() lays down a header, the window and the input bytes; expanded() reads them back in that
 * order and hands zlib the leftover bits and the window before inflating.
 */
#include "platform/report/StreamExcerpt.h"

#include <QtEndian>

#include <zlib.h>

namespace StreamExcerpt {

namespace {

// The block begins, as one that PagePacker::compressed() gives, with its expanded size, then a
// mark that tells the two apart.
constexpr char kMark = 0;
// Expanded size, mark, bit count and window size, the two sizes big-endian.
constexpr qsizetype kHeaderBytes = 4 + 1 + 1 + 4;

}

QByteArray make(const Start& start, QByteArrayView input, qint64 expandedBytes)
{
    QByteArray excerpt(kHeaderBytes + start.window.size() + input.size(), Qt::Uninitialized);
    char* at = excerpt.data();
    qToBigEndian(quint32(expandedBytes), at);
    at[4] = kMark;
    at[5] = char(start.bits);
    qToBigEndian(quint32(start.window.size()), at + 6);
    at += kHeaderBytes;
    memcpy(at, start.window.constData(), size_t(start.window.size()));
    memcpy(at + start.window.size(), input.data(), size_t(input.size()));
    return excerpt;
}

bool isExcerpt(const QByteArray& block)
{
    return block.size() >= kHeaderBytes && block.at(4) == kMark;
}

QByteArray expanded(const QByteArray& excerpt)
{
    const auto* at = reinterpret_cast<const uchar*>(excerpt.constData());
    const qsizetype size = qFromBigEndian<quint32>(at);
    const int bits = at[5];
    const qsizetype window = qFromBigEndian<quint32>(at + 6);
    const uchar* input = at + kHeaderBytes + window;
    const uchar* end = at + excerpt.size();
    z_stream stream{};
    // Negative window bits mean raw deflate: a stretch from mid-stream has no zlib header or
    // checksum.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return {};
    bool ok = true;
    // Deflate fills a byte from its low bit, so the unread bits are the high ones: with 3 left,
    // 0xB4 >> 5 gives 5.
    if (bits > 0 && input < end)
        ok = inflatePrime(&stream, bits, *input++ >> (8 - bits)) == Z_OK;
    if (ok && window > 0)
        ok = inflateSetDictionary(&stream, at + kHeaderBytes, uInt(window)) == Z_OK;
    QByteArray expanded(size, Qt::Uninitialized);
    stream.next_in = const_cast<Bytef*>(input);
    stream.avail_in = uInt(end - input);
    stream.next_out = reinterpret_cast<Bytef*>(expanded.data());
    stream.avail_out = uInt(size);
    if (ok) {
        const int result = inflate(&stream, Z_SYNC_FLUSH);
        // The stretch may stop before the stream's end, so success is judged by the output being
        // filled exactly.
        ok = (result == Z_OK || result == Z_STREAM_END || result == Z_BUF_ERROR) && stream.avail_out == 0;
    }
    inflateEnd(&stream);
    return ok ? expanded : QByteArray();
}

} // namespace StreamExcerpt
