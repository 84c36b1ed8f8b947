#include "platform/report/PagePacker.h"

#include "platform/report/Document.h"
#include "platform/report/DrawOpStream.h"

#include <QBuffer>
#include <QtEndian>

#include <zlib.h>

#include <new>

namespace PagePacker {

namespace {

// One compression stream for the thread, reset for each block: a stream's own tables cost more
// to make than a block of pages to compress.
class BlockStream
{
public:
    BlockStream()
    {
        if (deflateInit(&m_zlib, 1) != Z_OK)
            throw std::bad_alloc();
    }
    ~BlockStream() { deflateEnd(&m_zlib); }
    BlockStream(const BlockStream&) = delete;
    BlockStream& operator=(const BlockStream&) = delete;

    QByteArray compressed(const QByteArray& block)
    {
        deflateReset(&m_zlib);
        QByteArray packed(4 + qsizetype(deflateBound(&m_zlib, uLong(block.size()))), Qt::Uninitialized);
        qToBigEndian(quint32(block.size()), packed.data());
        m_zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.constData()));
        m_zlib.avail_in = uInt(block.size());
        m_zlib.next_out = reinterpret_cast<Bytef*>(packed.data() + 4);
        m_zlib.avail_out = uInt(packed.size() - 4);
        if (deflate(&m_zlib, Z_FINISH) != Z_STREAM_END)
            throw std::bad_alloc();   // deflateBound leaves room for the whole stream
        packed.resize(packed.size() - m_zlib.avail_out);
        packed.squeeze();
        return packed;
    }

private:
    z_stream m_zlib{};
};

} // namespace

QByteArray compressed(const QByteArray& block)
{
    thread_local BlockStream stream;
    return stream.compressed(block);
}

void appendSerialized(QByteArray& block, const QList<DrawOp>& ops)
{
    QBuffer buffer(&block);
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    QDataStream out(&buffer);
    out.setVersion(kReportStreamVersion);
    out << qint32(ops.size());
    for (const DrawOp& op : ops)
        out << op;
}

QList<DrawOp> operationsOf(QByteArrayView serialized)
{
    const QByteArray bytes = QByteArray::fromRawData(serialized.data(), serialized.size());
    QDataStream in(bytes);
    in.setVersion(kReportStreamVersion);
    qint32 count = 0;
    in >> count;
    QList<DrawOp> ops;
    ops.reserve(qMax(0, count));
    for (qint32 o = 0; o < count && in.status() == QDataStream::Ok; ++o) {
        DrawOp op;
        in >> op;
        ops.append(std::move(op));
    }
    return ops;
}

} // namespace PagePacker
