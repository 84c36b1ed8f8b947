#include "platform/report/PagePacker.h"

#include "platform/report/Document.h"

#include <QtEndian>

#include <zlib.h>

#include <new>

namespace {

// Large enough that the pages of a block share most of what they repeat, small enough that
// expanding a block to read one page of it costs little.
constexpr qsizetype kBlockBytes = 64 * 1024;

}

struct PagePacker::Stream {
    z_stream zlib{};

    Stream()
    {
        // Compressed fast: the pages are packed as their file is read, within the time reading may take.
        if (deflateInit(&zlib, 1) != Z_OK)
            throw std::bad_alloc();
    }
    ~Stream() { deflateEnd(&zlib); }

    // The block as qCompress writes it: its expanded size, big-endian, then the zlib stream.
    QByteArray compressed(const QByteArray& block)
    {
        deflateReset(&zlib);
        QByteArray packed(4 + qsizetype(deflateBound(&zlib, uLong(block.size()))), Qt::Uninitialized);
        qToBigEndian(quint32(block.size()), packed.data());
        zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.constData()));
        zlib.avail_in = uInt(block.size());
        zlib.next_out = reinterpret_cast<Bytef*>(packed.data() + 4);
        zlib.avail_out = uInt(packed.size() - 4);
        if (deflate(&zlib, Z_FINISH) != Z_STREAM_END)
            throw std::bad_alloc();   // deflateBound leaves room for the whole stream
        packed.resize(packed.size() - zlib.avail_out);
        packed.squeeze();
        return packed;
    }
};

PagePacker::PagePacker(Document& document) : m_document(document), m_stream(std::make_unique<Stream>()) {}

PagePacker::~PagePacker() = default;

void PagePacker::add(int width, int height, const QByteArray& serializedOps)
{
    m_pages.append(PackedPage{width, height, qint32(m_block.size()), qint32(serializedOps.size())});
    m_block.append(serializedOps);
    if (m_block.size() >= kBlockBytes)
        finish();
}

void PagePacker::finish()
{
    if (m_pages.isEmpty())
        return;
    m_document.addPackedPages(m_stream->compressed(m_block), m_pages);
    m_block.resize(0);   // keeps its room for the next block
    m_pages.resize(0);
}
