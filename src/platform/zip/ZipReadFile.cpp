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
    m_block.clear();
    return QIODevice::open(ReadOnly | Unbuffered);
}

void ZipReadFile::close()
{
    QIODevice::close();
    m_file.close();
    m_block.clear();
}

qint64 ZipReadFile::readData(char* data, qint64 maxSize)
{
    qint64 done = 0;
    while (done < maxSize) {
        const qint64 at = pos() + done;
        const qint64 wanted = maxSize - done;
        if (at < m_blockStart || at >= m_blockStart + m_block.size()) {
            if (!m_file.seek(at))
                return done > 0 ? done : -1;
            if (wanted >= kDirectRead) {
                const qint64 read = m_file.read(data + done, wanted);
                if (read < 0)
                    return done > 0 ? done : -1;
                return done + read;
            }
            m_blockStart = at;
            m_block = m_file.read(kBlockSize);
            if (m_block.isEmpty())
                return m_file.error() == QFileDevice::NoError || done > 0 ? done : -1;
        }
        const qint64 count = qMin(wanted, m_blockStart + m_block.size() - at);
        std::memcpy(data + done, m_block.constData() + (at - m_blockStart), size_t(count));
        done += count;
    }
    return done;
}
