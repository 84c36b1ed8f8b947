#include "platform/report/PictureGate.h"

#include "platform/error/VsError.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QtEndian>

namespace {

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
// A chunk's length, type and CRC.
constexpr qsizetype kChunkFrame = 12;

// The size the header chunk gives.
struct PngHeader {
    quint32 width = 0;
    quint32 height = 0;
};

quint32 bigEndianAt(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

bool isChunkType(QByteArrayView type)
{
    for (const char c : type)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

// The chunks a picture is drawn from: the critical ones (a capital first letter) and the
// transparency. The others (texts, compressed or not, colour profiles, frames of an animation)
// do not change what a report draws.
bool isImageChunk(QByteArrayView type)
{
    return (type.at(0) >= 'A' && type.at(0) <= 'Z') || type == "tRNS";
}

// Walks a PNG picture's chunks, a constant work each, from its header chunk to its end chunk,
// and copies its image chunks after the signature into imageChunks. None unless the chunks run
// whole, each within the picture, from a header chunk of a size to the end chunk.
std::optional<PngHeader> walkChunks(const QByteArray& png, QByteArray& imageChunks)
{
    if (!png.startsWith(kPngSignature))
        return std::nullopt;
    imageChunks.reserve(png.size());
    imageChunks = kPngSignature;
    std::optional<PngHeader> header;
    for (qsizetype at = kPngSignature.size(); png.size() - at >= kChunkFrame;) {
        const quint32 length = bigEndianAt(png, at);
        const QByteArrayView type(png.constData() + at + 4, 4);
        if (length > quint64(png.size() - at - kChunkFrame) || !isChunkType(type))
            return std::nullopt;
        if (!header) {
            if (type != "IHDR" || length != 13)
                return std::nullopt;
            header = PngHeader{bigEndianAt(png, at + 8), bigEndianAt(png, at + 12)};
        }
        const qsizetype end = at + kChunkFrame + length;
        if (isImageChunk(type))
            imageChunks.append(png.constData() + at, end - at);
        if (type == "IEND")
            return header->width > 0 && header->height > 0 ? header : std::nullopt;
        at = end;
    }
    return std::nullopt;
}

// A picture read through the PNG reader alone, from its image chunks: its size as the reader
// reads it from the header, then, asked, its pixels.
class PngReading
{
public:
    explicit PngReading(const QByteArray& encoded)
    {
        const std::optional<PngHeader> header = walkChunks(encoded, m_chunks);
        if (!header)
            return;
        m_buffer.setBuffer(&m_chunks);
        m_buffer.open(QIODevice::ReadOnly);
        m_reader.setDevice(&m_buffer);
        m_reader.setFormat("png");
        m_reader.setAutoDetectImageFormat(false);
        m_reader.setDecideFormatFromContent(false);
        const QSize size = m_reader.size();
        if (size.isValid() && quint32(size.width()) == header->width && quint32(size.height()) == header->height)
            m_pixels = qint64(size.width()) * size.height();
    }

    std::optional<qint64> pixels() const { return m_pixels; }
    QImage read() { return m_reader.read(); }

private:
    QByteArray m_chunks;
    QBuffer m_buffer;
    QImageReader m_reader;
    std::optional<qint64> m_pixels;
};

QByteArray digestOf(const QByteArray& encoded)
{
    return QCryptographicHash::hash(encoded, QCryptographicHash::Sha256);
}

}

namespace PictureGate {

qint64 mostDrawnBytesOf(qint64 fileBytes)
{
    return kMostDrawnBytes + kDrawnBytesPerFileByte * fileBytes;
}

qint64 mostAreaOnAPage(int pageWidth, int pageHeight)
{
    return qint64(pageWidth) * pageHeight;
}

qint64 areaOf(const QRect& rect)
{
    return qAbs(qint64(rect.width())) * qAbs(qint64(rect.height()));
}

QString beyondAreaOnAPage(qint64 most)
{
    return QStringLiteral("pictures that cover more than the %1 square twips of their page").arg(most);
}

void refuseAreaOnAPage(qint64 covered, qint64 most)
{
    if (covered > most)
        throw VsError(VsErrorNumber::InvalidFileFormat,
                      QStringLiteral("The page has %1 and cannot be drawn.").arg(beyondAreaOnAPage(most)),
                      QStringLiteral("Report"));
}

std::optional<qint64> pixelsOf(const QByteArray& encoded)
{
    return PngReading(encoded).pixels();
}

QString faultOf(const QByteArray& encoded)
{
    const std::optional<qint64> pixels = pixelsOf(encoded);
    if (pixels && *pixels > kMostPixels)
        return QStringLiteral("it has %1 pixels, more than the %2 that a picture may have").arg(*pixels).arg(kMostPixels);
    if (decoded(encoded).isNull())
        return QStringLiteral("it is not a PNG picture that can be read");
    return QString();
}

QImage decoded(const QByteArray& encoded)
{
    PngReading reading(encoded);
    if (!reading.pixels() || *reading.pixels() > kMostPixels)
        return QImage();
    return reading.read();
}

}

std::optional<PictureGate::Refusal> DocumentPictures::add(const QByteArray& encoded)
{
    using namespace PictureGate;
    m_drawnBytes += encoded.size();
    if (m_drawnBytes > m_mostDrawnBytes)
        return drawnBeyond(m_drawnBytes, m_mostDrawnBytes);
    // An image control without a picture draws nothing; a form's seal is met page after page.
    if (encoded.isEmpty() || encoded == m_last)
        return std::nullopt;
    const QByteArray digest = digestOf(encoded);
    if (m_seen.contains(digest)) {
        m_last = encoded;
        return std::nullopt;
    }
    const std::optional<qint64> pixels = pixelsOf(encoded);
    if (!pixels)
        return Refusal{QStringLiteral("a picture that is not a PNG picture that can be read"), QString(), 0, 0};
    if (*pixels > kMostPixels)
        return Refusal{QStringLiteral("a picture of more pixels than the %1 that a picture may have").arg(kMostPixels),
                       QStringLiteral("pixels in a picture"), *pixels, kMostPixels};
    m_pixels += qMax(*pixels, kLeastPixelsCounted);
    if (m_pixels > kMostPixels)
        return Refusal{QStringLiteral("pictures of more pixels in all than the %1 that one document may hold (each "
                                      "counted as at least %2)").arg(kMostPixels).arg(kLeastPixelsCounted),
                       QStringLiteral("pixels in its distinct pictures"), m_pixels, kMostPixels};
    m_seen.insert(digest);
    m_last = encoded;
    return std::nullopt;
}

PictureGate::Refusal DocumentPictures::drawnBeyond(qint64 drawnBytes, qint64 most)
{
    return PictureGate::Refusal{
        QStringLiteral("pictures drawn of more bytes in all than the %1 that a document of its size may draw").arg(most),
        QStringLiteral("bytes of pictures drawn"), drawnBytes, most};
}

const QImage& DecodedPictures::of(const QByteArray& encoded)
{
    if (m_lastImage && encoded == m_last)
        return *m_lastImage;
    const QByteArray digest = digestOf(encoded);
    m_last = encoded;
    if (const auto found = m_images.constFind(digest); found != m_images.constEnd())
        return *(m_lastImage = &*found);
    QImage image = PictureGate::decoded(encoded);
    const qint64 counted = qMax(qint64(image.width()) * image.height(), PictureGate::kLeastPixelsCounted);
    if (m_pixels + counted > PictureGate::kMostPixels) {
        m_images.clear();
        m_pixels = 0;
    }
    m_pixels += counted;
    return *(m_lastImage = &*m_images.insert(digest, std::move(image)));
}
