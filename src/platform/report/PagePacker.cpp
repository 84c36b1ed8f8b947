#include "platform/report/PagePacker.h"

#include "platform/report/Document.h"
#include "platform/report/StreamExcerpt.h"

#include <QtEndian>

#include <lz4.h>

#include <cstring>
#include <new>

namespace PagePacker {

namespace {

// A block compressed by compressed(): its expanded size, big-endian, this mark, then the LZ4
// block. A stream excerpt holds a mark of its own there (StreamExcerpt::isExcerpt).
constexpr char kCompressedMark = 1;
constexpr qsizetype kCompressedHeaderBytes = 4 + 1;

// Compresses into the room kept for the thread from block to block, and gives a copy of just
// the bytes made: room taken afresh for each block and shrunk to its bytes would leave, beside
// each small block kept, a hole of a block's size that the process holds as its own.
class BlockCompressor
{
public:
    QByteArray compressed(QByteArrayView block)
    {
        // A page's ceilings keep a block far below the most LZ4 takes.
        if (block.size() > LZ4_MAX_INPUT_SIZE)
            throw std::bad_alloc();
        const int bound = LZ4_compressBound(int(block.size()));
        const qsizetype room = kCompressedHeaderBytes + bound;
        if (m_packed.size() < room)
            m_packed.resize(room);
        qToBigEndian(quint32(block.size()), m_packed.data());
        m_packed[4] = kCompressedMark;
        const int made = LZ4_compress_default(block.data(), m_packed.data() + kCompressedHeaderBytes, int(block.size()), bound);
        if (made <= 0)
            throw std::bad_alloc();   // LZ4_compressBound leaves room for the whole block
        const QByteArray packed(m_packed.constData(), kCompressedHeaderBytes + made);
        // Room for a block of pages is kept; that of a larger one is let go.
        if (m_packed.size() > kKeptRoom)
            m_packed = QByteArray();
        return packed;
    }

private:
    static constexpr qsizetype kKeptRoom = 2 * kBlockBytes;

    QByteArray m_packed;
};

// QDataStream's mark of a null string or byte array, where a length stands otherwise.
constexpr quint32 kNullLength = 0xffffffff;

// Each value's bytes in QDataStream's big-endian form, as a report document holds them.
qsizetype serializedBytes(const QString& text)
{
    return 4 + 2 * text.size();
}

qsizetype serializedBytes(const DrawOp& op)
{
    // kind, rect, point size, the three font flags, align, word wrap, line, pen, checked, slice
    constexpr qsizetype kFixed = 4 + 16 + 8 + 3 + 4 + 1 + 16 + 4 + 1 + 4;
    return kFixed + serializedBytes(op.name) + serializedBytes(op.text) + serializedBytes(op.font.family) + 4
           + op.image.size();
}

// Writes into room measured beforehand, so that no write checks or grows its buffer.
class Writer
{
public:
    explicit Writer(char* at) : m_at(at) {}

    void number(qint32 value) { put(quint32(value)); }
    void flag(bool value) { *m_at++ = char(value ? 1 : 0); }
    void real(double value)
    {
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        qToBigEndian(bits, m_at);
        m_at += 8;
    }
    void text(const QString& text)
    {
        if (text.isNull()) {
            put(kNullLength);
            return;
        }
        put(quint32(2 * text.size()));
        // constData: utf16() would copy a string of static characters to end it with a null.
        qToBigEndian<char16_t>(reinterpret_cast<const char16_t*>(text.constData()), text.size(), m_at);
        m_at += 2 * text.size();
    }
    void bytes(const QByteArray& bytes)
    {
        if (bytes.isNull()) {
            put(kNullLength);
            return;
        }
        put(quint32(bytes.size()));
        std::memcpy(m_at, bytes.constData(), size_t(bytes.size()));
        m_at += bytes.size();
    }
    void rect(const QRect& rect)
    {
        number(rect.left());
        number(rect.top());
        number(rect.right());
        number(rect.bottom());
    }
    void line(const QLine& line)
    {
        number(line.x1());
        number(line.y1());
        number(line.x2());
        number(line.y2());
    }

private:
    void put(quint32 value)
    {
        qToBigEndian(value, m_at);
        m_at += 4;
    }

    char* m_at;
};

// Reads what Writer wrote; a value that runs past the end reads as its default, and ends the
// reading.
class Reader
{
public:
    explicit Reader(QByteArrayView bytes) : m_at(bytes.data()), m_end(bytes.data() + bytes.size()) {}

    bool ok() const { return m_ok; }

    qint32 number() { return qint32(take32()); }
    bool flag() { return has(1) && *m_at++ != 0; }
    double real()
    {
        if (!has(8))
            return 0;
        const quint64 bits = qFromBigEndian<quint64>(m_at);
        m_at += 8;
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // A string; one of those given (the same operation's on a page drawn alike, the one before)
    // is given again when the bytes are its own, sharing its characters: a form's pages repeat
    // their captions, names and fonts operation by operation, and an operation's font repeats
    // the one before, and so the name of a control drawn on row after row.
    void text(QString& text, const QString& alike, const QString& before)
    {
        const quint32 length = take32();
        if (length == kNullLength || !m_ok) {
            text = QString();
            return;
        }
        if (length % 2 != 0 || !has(length)) {
            text = QString();
            return;
        }
        const qsizetype characters = length / 2;
        const auto same = [&](const QString& given) {
            return characters == given.size() && !given.isNull() && sameCharacters(given);
        };
        if (same(alike)) {
            text = alike;
        } else if (same(before)) {
            text = before;
        } else {
            text = QString(characters, Qt::Uninitialized);
            qFromBigEndian<char16_t>(m_at, characters, text.data());
        }
        m_at += length;
    }
    void bytes(QByteArray& bytes)
    {
        const quint32 length = take32();
        if (length == kNullLength || !m_ok || !has(length)) {
            bytes = QByteArray();
            return;
        }
        bytes = QByteArray(m_at, length);
        m_at += length;
    }
    QRect rect()
    {
        const int left = number(), top = number(), right = number(), bottom = number();
        return QRect(QPoint(left, top), QPoint(right, bottom));
    }
    QLine line()
    {
        const int x1 = number(), y1 = number(), x2 = number(), y2 = number();
        return QLine(x1, y1, x2, y2);
    }

private:
    bool has(qsizetype bytes)
    {
        m_ok = m_ok && m_end - m_at >= bytes;
        return m_ok;
    }
    quint32 take32()
    {
        if (!has(4))
            return 0;
        const quint32 value = qFromBigEndian<quint32>(m_at);
        m_at += 4;
        return value;
    }
    // Whether the characters at hand, big-endian, are those of the text.
    bool sameCharacters(const QString& text) const
    {
        const QChar* characters = text.constData();
        for (qsizetype i = 0; i < text.size(); ++i)
            if (qFromBigEndian<char16_t>(m_at + 2 * i) != characters[i].unicode())
                return false;
        return true;
    }

    const char* m_at;
    const char* m_end;
    bool m_ok = true;
};

} // namespace

QByteArray compressed(QByteArrayView block)
{
    thread_local BlockCompressor compressor;
    return compressor.compressed(block);
}

QByteArray expanded(const QByteArray& block)
{
    if (StreamExcerpt::isExcerpt(block))
        return StreamExcerpt::expanded(block);
    if (block.size() < kCompressedHeaderBytes || block.at(4) != kCompressedMark)
        return {};
    const qsizetype size = qFromBigEndian<quint32>(block.constData());
    QByteArray expanded(size, Qt::Uninitialized);
    const int made = LZ4_decompress_safe(block.constData() + kCompressedHeaderBytes, expanded.data(),
                                         int(block.size() - kCompressedHeaderBytes), int(size));
    return made == size ? expanded : QByteArray();
}

void appendSerialized(QByteArray& block, const QList<DrawOp>& ops)
{
    qsizetype bytes = 4;
    for (const DrawOp& op : ops)
        bytes += serializedBytes(op);
    const qsizetype from = block.size();
    block.resize(from + bytes);
    Writer out(block.data() + from);
    out.number(qint32(ops.size()));
    for (const DrawOp& op : ops) {
        out.number(qint32(op.kind));
        out.text(op.name);
        out.rect(op.rect);
        out.text(op.text);
        out.text(op.font.family);
        out.real(op.font.pointSize);
        out.flag(op.font.bold);
        out.flag(op.font.italic);
        out.flag(op.font.underline);
        out.number(qint32(op.align));
        out.flag(op.wordWrap);
        out.line(op.line);
        out.number(op.penWidth);
        out.flag(op.checked);
        out.number(op.sliceTop);
        out.bytes(op.image);
    }
}

QList<DrawOp> operationsOf(QByteArrayView serialized, const QList<DrawOp>& alike)
{
    Reader in(serialized);
    const qint32 count = in.number();
    QList<DrawOp> ops;
    // Each operation takes more than 64 bytes: a count past what the bytes hold reserves no more.
    ops.reserve(qBound(0, count, int(serialized.size() / 64)));
    const DrawOp none;
    for (qint32 o = 0; o < count && in.ok(); ++o) {
        // Read in its place in the list, which then holds the one before too.
        DrawOp& op = ops.emplace_back();
        const DrawOp& before = ops.size() > 1 ? ops.at(ops.size() - 2) : none;
        const DrawOp& same = o < alike.size() ? alike.at(o) : none;
        op.kind = DrawOp::Kind(in.number());
        in.text(op.name, same.name, before.name);
        op.rect = in.rect();
        in.text(op.text, same.text, before.text);
        in.text(op.font.family, same.font.family, before.font.family);
        op.font.pointSize = in.real();
        op.font.bold = in.flag();
        op.font.italic = in.flag();
        op.font.underline = in.flag();
        op.align = TextAlign(in.number());
        op.wordWrap = in.flag();
        op.line = in.line();
        op.penWidth = in.number();
        op.checked = in.flag();
        op.sliceTop = in.number();
        in.bytes(op.image);
        if (!in.ok())
            ops.removeLast();
    }
    return ops;
}

} // namespace PagePacker
