#include "platform/report/DrawOpStream.h"

#include "platform/report/ContentReader.h"
#include "platform/report/Document.h"

#include <QtEndian>

#include <limits>

namespace {

QDataStream& writeFont(QDataStream& out, const FontSpec& font)
{
    return out << font.family << font.pointSize << font.bold << font.italic << font.underline;
}

// Reads the size in bytes that QDataStream writes before a string or byte array, and gives its
// length in units of unitBytes: whether to read that many bytes, which is not so for a null or
// empty one, nor for one of more than most units, which marks the stream corrupt.
template <typename Stream>
bool boundedSize(Stream& in, qsizetype unitBytes, qsizetype most, qsizetype& length, quint32& bytes)
{
    constexpr quint32 kNull = 0xffffffff;
    bytes = 0;
    in >> bytes;
    length = bytes == kNull ? 0 : qsizetype(bytes) / unitBytes;
    if (in.status() != QDataStream::Ok || bytes == kNull || bytes == 0)
        return false;
    if (bytes % unitBytes != 0 || length > most || bytes > quint32(std::numeric_limits<int>::max())) {
        in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    return true;
}

// Whether the size read was that of an empty string or byte array, which stays empty rather
// than null, so that a document opened and saved again is written as it was.
template <typename Stream>
bool isEmptyNotNull(const Stream& in, quint32 bytes)
{
    return bytes == 0 && in.status() == QDataStream::Ok;
}

// Reads into value, sized to `bytes`, the bytes the stream holds for it.
template <typename Stream, typename Value>
bool readRaw(Stream& in, Value& value, quint32 bytes)
{
    if (in.readRawData(reinterpret_cast<char*>(value.data()), int(bytes)) == int(bytes))
        return true;
    value = Value();
    in.setStatus(QDataStream::ReadPastEnd);
    return false;
}

// Reads a byte array as QDataStream writes it, as readBoundedText reads a string.
template <typename Stream>
Stream& readBoundedBytes(Stream& in, QByteArray& bytes, qsizetype most, qsizetype& length)
{
    quint32 stated = 0;
    if (!boundedSize(in, 1, most, length, stated)) {
        bytes = isEmptyNotNull(in, stated) ? QByteArray("") : QByteArray();
        return in;
    }
    bytes.resize(length);   // in the array's own room, when it is large enough, as a string's
    readRaw(in, bytes, stated);
    return in;
}

}

template <typename Stream>
Stream& readBoundedText(Stream& in, QString& text, qsizetype most, qsizetype& length)
{
    quint32 bytes = 0;
    if (!boundedSize(in, 2, most, length, bytes)) {
        text = isEmptyNotNull(in, bytes) ? QStringLiteral("") : QString();
        return in;
    }
    // In the string's own room, when it is large enough: an operation read over and over, as
    // opening checks a file's, takes no fresh memory for each of its strings.
    text.resize(length);
    if (!readRaw(in, text, bytes))
        return in;
    if (in.byteOrder() == QDataStream::BigEndian)
        qFromBigEndian<char16_t>(text.data(), length, text.data());
    else
        qFromLittleEndian<char16_t>(text.data(), length, text.data());
    return in;
}

QDataStream& operator<<(QDataStream& out, const DrawOp& op)
{
    out << qint32(op.kind) << op.name << op.rect << op.text;
    writeFont(out, op.font);
    return out << qint32(op.align) << op.wordWrap << op.line << qint32(op.penWidth) << op.checked
               << qint32(op.sliceTop) << op.image;
}

QDataStream& operator>>(QDataStream& in, DrawOp& op)
{
    constexpr qsizetype kUnlimited = std::numeric_limits<qsizetype>::max();
    OperationLengths lengths;
    return readDrawOp(in, op, OperationLimits{kUnlimited, kUnlimited, kUnlimited}, lengths);
}

template <typename Stream>
Stream& readDrawOp(Stream& in, DrawOp& op, const OperationLimits& limits, OperationLengths& lengths)
{
    qint32 kind = 0, align = 0, penWidth = 0, sliceTop = 0;
    in >> kind;
    readBoundedText(in, op.name, kMostControlNameCharacters, lengths.name);
    in >> op.rect;
    op.kind = DrawOp::Kind(kind);   // a kind out of range marks the stream corrupt below
    if (in.status() == QDataStream::Ok)
        readBoundedText(in, op.text, op.kind == DrawOp::Kind::RichText ? limits.richText : limits.text, lengths.text);
    if (in.status() == QDataStream::Ok)
        readBoundedText(in, op.font.family, kMostFontNameCharacters, lengths.fontName);
    if (in.status() != QDataStream::Ok)
        return in;
    in >> op.font.pointSize >> op.font.bold >> op.font.italic >> op.font.underline;
    in >> align >> op.wordWrap >> op.line >> penWidth >> op.checked >> sliceTop;
    readBoundedBytes(in, op.image, limits.picture, lengths.picture);
    if (kind < 0 || kind > qint32(DrawOp::Kind::Image) || align < 0 || align > 2)
        in.setStatus(QDataStream::ReadCorruptData);
    if (!IsPageLength(op.rect.left()) || !IsPageLength(op.rect.top()) || !IsPageLength(op.rect.right())
        || !IsPageLength(op.rect.bottom()) || !IsPageLength(op.line.x1()) || !IsPageLength(op.line.y1())
        || !IsPageLength(op.line.x2()) || !IsPageLength(op.line.y2()) || !IsPageLength(penWidth) || sliceTop < 0
        || !IsFontSize(op.font.pointSize))
        in.setStatus(QDataStream::ReadCorruptData);
    op.align = TextAlign(align);
    op.penWidth = penWidth;
    op.sliceTop = sliceTop;
    return in;
}

template QDataStream& readBoundedText(QDataStream&, QString&, qsizetype, qsizetype&);
template ContentReader& readBoundedText(ContentReader&, QString&, qsizetype, qsizetype&);
template QDataStream& readDrawOp(QDataStream&, DrawOp&, const OperationLimits&, OperationLengths&);
template ContentReader& readDrawOp(ContentReader&, DrawOp&, const OperationLimits&, OperationLengths&);
