#include "platform/report/ContentReader.h"

#include <QIODevice>
#include <QLine>
#include <QRect>

namespace {

// Enough that expanding costs a few calls a page, little beside a page's bytes.
constexpr qsizetype kExpandBytes = 256 * 1024;
// The window that deflate copies from.
constexpr uInt kWindowBytes = 32 * 1024;
// The stream is taken from its source so much at a time.
constexpr qsizetype kInputBytes = 64 * 1024;

}

ContentReader::ContentReader(QIODevice& source, qint64 streamBytes, qint64 stated, qint64 excerptSpacing,
                             qint64 excerptReach)
    : m_source(source), m_unread(streamBytes), m_unexpanded(stated), m_excerptSpacing(excerptSpacing),
      m_excerptReach(excerptReach)
{
    if (inflateInit(&m_stream) != Z_OK)
        return;
    m_readable = true;
    // The file's checksum covers the stream's bytes already: adding up the content again for
    // the stream's own would cost more than reading it.
    inflateValidate(&m_stream, 0);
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

std::optional<QByteArrayView> ContentReader::input(qint64 from, qint64 to) const
{
    if (from < m_inputOffset || to > m_inputOffset + m_inputEnd || from > to)
        return std::nullopt;
    return QByteArrayView(m_input.constData() + (from - m_inputOffset), to - from);
}

bool ContentReader::readWhole()
{
    if (m_next != m_end || m_unexpanded != 0 || m_failed || !m_readable)
        return false;
    // The stream's last bytes, its checksum, may lie beyond the input taken so far.
    char beyond = 0;
    for (;;) {
        if (m_stream.avail_in == 0 && !takeInput())
            return false;
        m_stream.next_out = reinterpret_cast<Bytef*>(&beyond);
        m_stream.avail_out = 1;
        const int result = inflate(&m_stream, Z_NO_FLUSH);
        if (m_stream.avail_out == 0 || (result != Z_OK && result != Z_STREAM_END))
            return false;
        if (result == Z_STREAM_END)
            return true;
    }
}

bool ContentReader::takeInput()
{
    if (m_unread == 0 || !m_readFailure.isEmpty())
        return false;
    makeInputRoom();
    const qint64 read = m_source.read(m_input.data() + m_inputEnd, qMin<qint64>(kInputBytes, m_unread));
    if (read <= 0) {
        m_readFailure = read < 0 ? m_source.errorString() : QStringLiteral("it ends before its content");
        return false;
    }
    m_unread -= read;
    m_stream.next_in = reinterpret_cast<Bytef*>(m_input.data() + m_inputEnd);
    m_stream.avail_in = uInt(read);
    m_inputEnd += qsizetype(read);
    return true;
}

void ContentReader::makeInputRoom()
{
    if (m_input.size() - m_inputEnd >= kInputBytes)
        return;
    // A start further behind than an excerpt reaches holds no page to come.
    while (!m_excerptStarts.isEmpty() && position() - m_excerptStarts.constFirst().content > m_excerptReach)
        m_excerptStarts.removeFirst();
    // The bytes from the first start kept on move to the front: a start yet to come lies in the
    // last byte taken at the earliest.
    qint64 keepFrom = m_inputOffset + m_inputEnd - 1;
    if (!m_excerptStarts.isEmpty())
        keepFrom = qMin(keepFrom, StreamExcerpt::firstByte(m_excerptStarts.constFirst().start));
    if (m_inputKeptFrom >= 0)
        keepFrom = qMin(keepFrom, m_inputKeptFrom);
    if (const qsizetype drop = qsizetype(qMax<qint64>(0, keepFrom - m_inputOffset)); drop > 0) {
        std::memmove(m_input.data(), m_input.constData() + drop, size_t(m_inputEnd - drop));
        m_inputOffset += drop;
        m_inputEnd -= drop;
    }
    // The input grows when what is kept fills half of it, so that each byte is moved a few times
    // at most.
    if (m_input.size() - m_inputEnd < qMax(kInputBytes, m_input.size() / 2))
        m_input.resize(qMax(m_inputEnd + 2 * kInputBytes, 2 * m_input.size()));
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
    while (m_stream.avail_out > 0 && result == Z_OK && (m_stream.avail_in > 0 || takeInput())) {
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
