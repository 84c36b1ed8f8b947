#include "platform/report/ContentReader.h"

#include <QLine>
#include <QRect>

namespace {

// Enough that expanding costs a few calls a page, little beside a page's bytes.
constexpr qsizetype kExpandBytes = 256 * 1024;
// The window that deflate copies from.
constexpr uInt kWindowBytes = 32 * 1024;

}

ContentReader::ContentReader(QByteArrayView stream, qint64 stated, qint64 excerptSpacing)
    : m_unexpanded(stated), m_excerptSpacing(excerptSpacing)
{
    if (inflateInit(&m_stream) != Z_OK)
        return;
    m_readable = true;
    // The file's checksum covers the stream's bytes already: adding up the content again for
    // the stream's own would cost more than reading it.
    inflateValidate(&m_stream, 0);
    m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    m_stream.avail_in = uInt(stream.size());
}

ContentReader::~ContentReader()
{
    if (m_readable)
        inflateEnd(&m_stream);
}

void ContentReader::setStatus(QDataStream::Status status)
{
    if (m_status == QDataStream::Ok)
        m_status = status;
}

const char* ContentReader::takeExpanded(qsizetype size)
{
    if (!fill(size)) {
        m_next = m_end;
        setStatus(QDataStream::ReadPastEnd);
        return nullptr;
    }
    const char* at = m_buffer.constData() + m_next;
    m_next += size;
    return at;
}

ContentReader& ContentReader::operator>>(QRect& rect)
{
    qint32 left = 0, top = 0, right = 0, bottom = 0;
    *this >> left >> top >> right >> bottom;
    rect.setCoords(left, top, right, bottom);
    return *this;
}

ContentReader& ContentReader::operator>>(QLine& line)
{
    qint32 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    *this >> x1 >> y1 >> x2 >> y2;
    line.setLine(x1, y1, x2, y2);
    return *this;
}

int ContentReader::readRawData(char* data, int size)
{
    const qsizetype available = fill(size) ? size : m_end - m_next;
    std::memcpy(data, m_buffer.constData() + m_next, size_t(available));
    m_next += available;
    return int(available);
}

ContentReader::ExcerptStart ContentReader::lastExcerptStart()
{
    while (m_excerptStarts.size() > 1 && m_excerptStarts.at(1).content <= position())
        m_excerptStarts.removeFirst();
    if (m_excerptStarts.isEmpty() || m_excerptStarts.constFirst().content > position())
        return {};
    return m_excerptStarts.constFirst();
}

QByteArrayView ContentReader::stopKeeping()
{
    const QByteArrayView kept(m_buffer.constData() + m_keptFrom, m_next - m_keptFrom);
    m_keptFrom = -1;
    return kept;
}

bool ContentReader::readWhole()
{
    if (m_next != m_end || m_unexpanded != 0 || m_failed || !m_readable)
        return false;
    char beyond = 0;
    m_stream.next_out = reinterpret_cast<Bytef*>(&beyond);
    m_stream.avail_out = 1;
    return inflate(&m_stream, Z_FINISH) == Z_STREAM_END && m_stream.avail_out == 1;
}

bool ContentReader::fill(qsizetype size)
{
    while (m_end - m_next < size)
        if (!expand())
            return false;
    return true;
}

void ContentReader::makeRoom(qsizetype size)
{
    // The bytes not yet read and those kept move to the front; the buffer grows only for a
    // page or a value larger than it.
    const qsizetype from = m_keptFrom >= 0 ? m_keptFrom : m_next;
    if (from > 0) {
        std::memmove(m_buffer.data(), m_buffer.constData() + from, size_t(m_end - from));
        m_offset += from;
        m_end -= from;
        m_next -= from;
        if (m_keptFrom >= 0)
            m_keptFrom -= from;
    }
    const qsizetype needed = m_end + qMax(size, kExpandBytes);
    if (m_buffer.size() < needed)
        m_buffer.resize(qMax(needed, 2 * m_buffer.size()));
}

bool ContentReader::expand()
{
    if (!m_readable || m_failed || m_unexpanded == 0)
        return false;
    if (m_buffer.size() - m_end < kExpandBytes)
        makeRoom(kExpandBytes);
    const qsizetype room = qsizetype(qMin<qint64>(m_buffer.size() - m_end, m_unexpanded));
    m_stream.next_out = reinterpret_cast<Bytef*>(m_buffer.data() + m_end);
    m_stream.avail_out = uInt(room);
    int result = Z_OK;
    // Stops at each deflate block's boundary, where an excerpt may start.
    while (m_stream.avail_out > 0 && result == Z_OK) {
        result = inflate(&m_stream, Z_BLOCK);
        if (result == Z_OK && (m_stream.data_type & 128) && !(m_stream.data_type & 64))
            noteBoundary();
    }
    const qsizetype produced = room - qsizetype(m_stream.avail_out);
    m_end += produced;
    m_unexpanded -= produced;
    // A stream that ends or stops short of the stated size is damaged.
    if ((result != Z_OK && result != Z_STREAM_END) || (result == Z_STREAM_END && m_unexpanded != 0) || produced == 0)
        m_failed = true;
    return produced > 0;
}

void ContentReader::noteBoundary()
{
    const qint64 content = qint64(m_stream.total_out);
    if (!m_excerptStarts.isEmpty() && content - m_excerptStarts.constLast().content < m_excerptSpacing)
        return;
    QByteArray window(kWindowBytes, Qt::Uninitialized);
    uInt windowBytes = 0;
    if (inflateGetDictionary(&m_stream, reinterpret_cast<Bytef*>(window.data()), &windowBytes) != Z_OK)
        return;
    window.resize(windowBytes);
    m_excerptStarts.append(ExcerptStart{content, StreamExcerpt::Start{qint64(m_stream.total_in), m_stream.data_type & 7, window}});
}
