#include "platform/zip/ZipReadFile.h"

#include <cstring>

namespace {

constexpr qint64 kBlockSize = 64 * 1024;
// Reads of entry data are this large or larger: they go straight to the file.
constexpr qint64 kDirectRead = 4096;

} // namespace

ZipReadFile::ZipReadFile(const QString& path)
    : m_file(path)
{
}

bool ZipReadFile::open(OpenMode mode)
{
    if ((mode & ReadWrite) != ReadOnly)
        return false;
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        setErrorString(m_file.errorString());
        return false;
    }
    m_size = m_file.size();
    m_held = {};
    m_blocks = {};
    return QIODevice::open(ReadOnly | Unbuffered);
}

void ZipReadFile::close()
{
    QIODevice::close();
    m_file.close();
    m_size = 0;
    m_held = {};
    m_blocks = {};
}

const ZipReadFile::Block* ZipReadFile::cachedBlock(qint64 position)
{
    if (m_held.holds(position))
        return &m_held;
    for (std::size_t i = 0; i < m_blocks.size(); ++i)
        if (m_blocks[i].holds(position)) {
            m_lastUsed = i;
            return &m_blocks[i];
        }
    return nullptr;
}

const ZipReadFile::Block* ZipReadFile::loadBlock(qint64 position)
{
    m_lastUsed = 1 - m_lastUsed;
    Block& block = m_blocks[m_lastUsed];
    block.start = position - position % kBlockSize;
    block.bytes = m_file.seek(block.start) ? m_file.read(kBlockSize) : QByteArray();
    return block.holds(position) ? &block : nullptr;
}

qint64 ZipReadFile::readData(char* data, qint64 maxSize)
{
    qint64 done = 0;
    while (done < maxSize) {
        const qint64 at = pos() + done;
        if (at >= m_size)
            break;
        const qint64 wanted = qMin(maxSize - done, m_size - at);
        const Block* block = cachedBlock(at);
        if (!block && wanted >= kDirectRead) {
            const qint64 read = m_file.seek(at) ? m_file.read(data + done, wanted) : -1;
            if (read < 0)
                return done > 0 ? done : -1;
            return done + read;
        }
        if (!block && !(block = loadBlock(at)))
            return done > 0 ? done : -1;
        const qint64 count = qMin(wanted, block->start + block->bytes.size() - at);
        std::memcpy(data + done, block->bytes.constData() + (at - block->start), size_t(count));
        done += count;
    }
    return done;
}
