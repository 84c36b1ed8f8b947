#include "support/CraftedPictures.h"

#include <QString>
#include <QtEndian>

#include <zlib.h>

namespace CraftedPictures {

namespace {

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A zlib stream, as qCompress writes one after the size it puts first.
QByteArray zlibOf(const QByteArray& data, int level)
{
    return qCompress(data, level).mid(4);
}

}

QByteArray pngChunk(const char* type, const QByteArray& data)
{
    const QByteArray typed = QByteArray(type, 4) + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()));
    return bigEndian(quint32(data.size())) + typed + bigEndian(quint32(crc));
}

QByteArray zeroPng(quint32 width, quint32 height, Pixels pixels, const QList<QByteArray>& chunksBeforeImage, int level)
{
    QByteArray header = bigEndian(width) + bigEndian(height);
    header += char(pixels == Pixels::Rgba16 ? 16 : 8);   // bits a sample
    header += char(pixels == Pixels::Grey ? 0 : 6);      // grey, or colour and alpha
    header.append("\x00\x00\x00", 3);   // deflate, no filter, not interlaced
    QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header);
    for (const QByteArray& chunk : chunksBeforeImage)
        png += chunk;
    // Each row: its filter byte and its pixels, all zero.
    const qsizetype rowBytes = 1 + qsizetype(width) * (pixels == Pixels::Rgba16 ? 8 : pixels == Pixels::Rgba ? 4 : 1);
    png += pngChunk("IDAT", zlibOf(QByteArray(height * rowBytes, '\0'), level));
    return png + pngChunk("IEND", {});
}

QByteArray storedPngOfBytes(qsizetype bytes)
{
    constexpr quint32 kWidth = 1024;
    // Room for the chunks and the stored blocks' own headers, a few bytes in every 64 KB.
    return zeroPng(kWidth, quint32((bytes - bytes / 1000 - 128) / (kWidth + 1)), Pixels::Grey, {}, 0);
}

QByteArray compressedTextChunk()
{
    // Its keyword and the compression method, then the text deflated.
    return pngChunk("zTXt", QByteArray("Comment", 8) + '\0' + zlibOf(QByteArray(7999000, '\0'), 9));
}

QByteArray pngOfCompressedTexts(int chunks)
{
    return zeroPng(1, 1, Pixels::Grey, QList<QByteArray>(chunks, compressedTextChunk()));
}

QByteArray gifOfOnePixelOnAScreen(quint16 side)
{
    QByteArray gif("GIF89a");
    gif += char(side & 0xff);
    gif += char(side >> 8);
    gif += char(side & 0xff);
    gif += char(side >> 8);
    gif.append("\x80\x00\x00", 3);                 // a global table of two colours
    gif.append("\x00\x00\x00\xff\xff\xff", 6);
    gif.append("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);   // one frame of 1 x 1 at the corner
    gif.append("\x02\x02\x44\x01\x00", 5);         // its pixel: clear, colour 0, end
    return gif + ';';
}

QByteArray headerClaimingManyPixels(const QString& format)
{
    if (format == QLatin1String("ppm"))
        return QByteArray("P6\n20000 20000\n255\n") + QByteArray(12, '\0');
    if (format == QLatin1String("xpm"))
        return "/* XPM */\nstatic const char *picture[] = {\n\"20000 20000 1 1\",\n\"a c #000000\",\n\"aaaa\"};\n";
    if (format == QLatin1String("ico")) {
        // One entry of a bitmap 20,000 pixels square (its height doubled for the mask).
        QByteArray ico("\x00\x00\x01\x00\x01\x00" "\x00\x00\x00\x00\x01\x00\x20\x00", 14);
        ico += QByteArray("\x28\x00\x00\x00\x16\x00\x00\x00", 8);   // its size, from byte 22
        ico += QByteArray("\x28\x00\x00\x00" "\x20\x4e\x00\x00" "\x40\x9c\x00\x00" "\x01\x00\x20\x00", 16);
        return ico + QByteArray(24, '\0');
    }
    if (format == QLatin1String("progressive-jpeg")) {
        // Start of image, then a progressive frame header of 20,000 lines of 20,000 samples, three components.
        return QByteArray("\xff\xd8\xff\xc2\x00\x11\x08\x4e\x20\x4e\x20\x03"
                          "\x01\x22\x00\x02\x11\x01\x03\x11\x01\xff\xd9", 23);
    }
    if (format == QLatin1String("animated-gif")) {
        QByteArray gif = gifOfOnePixelOnAScreen(5700);
        gif.chop(1);
        gif.insert(13 + 6, QByteArray("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19));   // loop for ever
        const QByteArray frame = gif.mid(13 + 6 + 19);
        return gif + frame + ';';
    }
    return QByteArray();
}

}
