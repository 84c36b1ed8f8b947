#pragma once

#include "platform/report/StreamExcerpt.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDataStream>
#include <QList>
#include <QtEndian>

#include <cstring>

#include <zlib.h>

class QLine;
class QRect;

// Reads a report document's content as it expands, each value straight from the expanded bytes
// as QDataStream reads it (big-endian, its Qt 6 form): a document of a hundred thousand
// containers holds tens of millions of values, and reading each through a device costs several
// times their expanding. It reads on past the end as QDataStream does, giving 0 and marking
// the stream read past its end, and keeps in memory only the bytes not yet read, those of the
// page being read, and the window of output at each start of an excerpt from the last one read
// past on.
class ContentReader
{
public:
    // A deflate block's boundary where an excerpt may start (StreamExcerpt), and its offset in
    // the content; -1 for none.
    struct ExcerptStart {
        qint64 content = -1;
        StreamExcerpt::Start start;
    };

    // The zlib stream (the content after its stated size), which expands to stated bytes. An
    // excerpt may start at the first block boundary passed at least excerptSpacing bytes of
    // content after the last.
    ContentReader(QByteArrayView stream, qint64 stated, qint64 excerptSpacing);
    ~ContentReader();
    ContentReader(const ContentReader&) = delete;
    ContentReader& operator=(const ContentReader&) = delete;

    // Whether the stream could be set up to read.
    bool isReadable() const { return m_readable; }

    QDataStream::Status status() const { return m_status; }
    // As QDataStream's: the first status other than Ok stays.
    void setStatus(QDataStream::Status status);
    QDataStream::ByteOrder byteOrder() const { return QDataStream::BigEndian; }

    // Each value is read where it lies, in a call that the reading of an operation takes inline.
    ContentReader& operator>>(qint32& value) { return readNumber(value); }
    ContentReader& operator>>(quint32& value) { return readNumber(value); }
    ContentReader& operator>>(double& value)
    {
        quint64 bits = 0;
        readNumber(bits);
        std::memcpy(&value, &bits, sizeof value);
        return *this;
    }
    ContentReader& operator>>(bool& value)
    {
        const char* at = take(1);
        value = at && *at != 0;
        return *this;
    }
    ContentReader& operator>>(QRect& rect);
    ContentReader& operator>>(QLine& line);
    int readRawData(char* data, int size);

    // The offset in the content of the next byte to read.
    qint64 position() const { return m_offset + m_next; }
    // Keeps the bytes read from now on, until stopKeeping(), which gives them: they stay where
    // they are until the next read.
    void startKeeping() { m_keptFrom = m_next; }
    QByteArrayView stopKeeping();

    // Where the last excerpt may start that starts at or before the next byte to read (the
    // stream is expanded ahead of the reading), and the stream's bytes taken until now.
    ExcerptStart lastExcerptStart();
    qint64 inputTaken() const { return qint64(m_stream.total_in); }

    // Whether every byte was read and the stream ended exactly there.
    bool readWhole();

private:
    template <typename Number>
    ContentReader& readNumber(Number& value)
    {
        const char* at = take(sizeof value);
        value = at ? qFromBigEndian<Number>(at) : 0;
        return *this;
    }
    // The next bytes, size of them, or nullptr when the content ends before: then the stream is
    // read past its end.
    const char* take(qsizetype size)
    {
        if (m_end - m_next < size)
            return takeExpanded(size);
        const char* at = m_buffer.constData() + m_next;
        m_next += size;
        return at;
    }
    const char* takeExpanded(qsizetype size);
    // Expands until size bytes lie unread, or the content ends.
    bool fill(qsizetype size);
    void makeRoom(qsizetype size);
    bool expand();
    void noteBoundary();

    z_stream m_stream{};
    bool m_readable = false;
    bool m_failed = false;
    qint64 m_unexpanded = 0;
    qint64 m_excerptSpacing;
    QByteArray m_buffer;
    qint64 m_offset = 0;          // of the buffer's first byte in the content
    qsizetype m_next = 0;         // the next byte to read, in the buffer
    qsizetype m_end = 0;          // the end of the bytes expanded, in the buffer
    qsizetype m_keptFrom = -1;    // while keeping
    QDataStream::Status m_status = QDataStream::Ok;
    // The last start at or before the next byte to read, then those after it.
    QList<ExcerptStart> m_excerptStarts;
};
