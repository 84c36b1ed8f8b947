#include "platform/report/DrawOpStream.h"

#include "platform/report/Document.h"

#include <QtEndian>

#include <limits>

namespace {

QDataStream& writeFont(QDataStream& out, const FontSpec& font)
{
    return out << font.family << font.pointSize << font.bold << font.italic << font.underline;
}

QDataStream& readFont(QDataStream& in, FontSpec& font)
{
    return in >> font.family >> font.pointSize >> font.bold >> font.italic >> font.underline;
}

// Reads a string as QDataStream writes it, when the length it states is at most most
// characters; a longer one is left unread and the stream marked corrupt. Gives the length stated.
QDataStream& readBoundedText(QDataStream& in, QString& text, qsizetype most, qsizetype& length)
{
    constexpr quint32 kNullString = 0xffffffff;
    quint32 bytes = 0;
    in >> bytes;
    length = bytes == kNullString ? 0 : qsizetype(bytes / 2);
    text = QString();
    if (in.status() != QDataStream::Ok || bytes == kNullString || bytes == 0)
        return in;
    if ((bytes & 1) || length > most || bytes > quint32(std::numeric_limits<int>::max())) {
        in.setStatus(QDataStream::ReadCorruptData);
        return in;
    }
    text.resize(length);
    if (in.readRawData(reinterpret_cast<char*>(text.data()), int(bytes)) != int(bytes)) {
        text = QString();
        in.setStatus(QDataStream::ReadPastEnd);
        return in;
    }
    if (in.byteOrder() == QDataStream::BigEndian)
        qFromBigEndian<char16_t>(text.data(), length, text.data());
    else
        qFromLittleEndian<char16_t>(text.data(), length, text.data());
    return in;
}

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
    qsizetype textLength = 0;
    return readDrawOp(in, op, TextLimits{kUnlimited, kUnlimited}, textLength);
}

QDataStream& readDrawOp(QDataStream& in, DrawOp& op, const TextLimits& limits, qsizetype& textLength)
{
    qint32 kind = 0, align = 0, penWidth = 0, sliceTop = 0;
    in >> kind >> op.name >> op.rect;
    op.kind = DrawOp::Kind(kind);   // a kind out of range marks the stream corrupt below
    readBoundedText(in, op.text, op.kind == DrawOp::Kind::RichText ? limits.richText : limits.text, textLength);
    if (in.status() != QDataStream::Ok)
        return in;
    readFont(in, op.font);
    in >> align >> op.wordWrap >> op.line >> penWidth >> op.checked >> sliceTop >> op.image;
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
