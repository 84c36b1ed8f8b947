#include "platform/report/DrawOpStream.h"

#include "platform/report/Document.h"

namespace {

QDataStream& writeFont(QDataStream& out, const FontSpec& font)
{
    return out << font.family << font.pointSize << font.bold << font.italic << font.underline;
}

QDataStream& readFont(QDataStream& in, FontSpec& font)
{
    return in >> font.family >> font.pointSize >> font.bold >> font.italic >> font.underline;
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
    qint32 kind = 0, align = 0, penWidth = 0, sliceTop = 0;
    in >> kind >> op.name >> op.rect >> op.text;
    readFont(in, op.font);
    in >> align >> op.wordWrap >> op.line >> penWidth >> op.checked >> sliceTop >> op.image;
    if (kind < 0 || kind > qint32(DrawOp::Kind::Image) || align < 0 || align > 2)
        in.setStatus(QDataStream::ReadCorruptData);
    if (!IsPageLength(op.rect.left()) || !IsPageLength(op.rect.top()) || !IsPageLength(op.rect.right())
        || !IsPageLength(op.rect.bottom()) || !IsPageLength(op.line.x1()) || !IsPageLength(op.line.y1())
        || !IsPageLength(op.line.x2()) || !IsPageLength(op.line.y2()) || !IsPageLength(penWidth) || sliceTop < 0
        || !IsFontSize(op.font.pointSize))
        in.setStatus(QDataStream::ReadCorruptData);
    op.kind = DrawOp::Kind(kind);
    op.align = TextAlign(align);
    op.penWidth = penWidth;
    op.sliceTop = sliceTop;
    return in;
}
