#pragma once

#include "platform/report/StreamExcerpt.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDataStream>
#include <QList>
#include <QString>
#include <QtEndian>

#include <cstring>
#include <optional>

#include <zlib.h>

class QIODevice;
class QLine;
class QRect;

// Reads a report document's content as it expands, each value straight from the expanded bytes
// as QDataStream reads it (big-endian, its Qt 6 form): a document of a hundred thousand
// containers holds tens of millions of values, and reading each through a device costs several
// times their expanding. It reads on past the end as QDataStream does, giving 0 and marking
// the stream read past its end. It takes the stream from its source a piece at a time, and keeps
// in memory only the expanded bytes not yet read and those of the page being read, the window of
// output at each start of an excerpt from the last one read past on, and the stream's bytes from
// the first of those starts, or the one kept (keepInputFrom), on.
class ContentReader
{
public:
    // A deflate block's boundary where an excerpt may start (StreamExcerpt), and its offset in
    // the content; -1 for none.
    struct ExcerptStart {
        qint64 content = -1;
        StreamExcerpt::Start start;
    };

    // The zlib stream (the content after its stated size), the source's next streamBytes bytes,
    // which expands to stated bytes. An excerpt may start at the first block boundary passed at
    // least excerptSpacing bytes of content after the last; one that lies more than excerptReach
    // bytes of content behind the reading can hold no page to come, and is let go.
    ContentReader(QIODevice& source, qint64 streamBytes, qint64 stated, qint64 excerptSpacing, qint64 excerptReach);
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
    // Keeps the stream's bytes from its byte `from` on, until keepInputFrom(-1); input() gives
    // them, up to those taken, and nothing for bytes not kept.
    void keepInputFrom(qint64 from) { m_inputKeptFrom = from; }
    std::optional<QByteArrayView> input(qint64 from, qint64 to) const;

    // Whether every byte was read and the stream ended exactly there.
    bool readWhole();
    // Why the source could not be read to the stream's end; empty when it could.
    const QString& readFailure() const { return m_readFailure; }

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
    // Gives the stream the source's next bytes; false once they are all taken or the source
    // cannot be read.
    bool takeInput();
    void makeInputRoom();

    QIODevice& m_source;
    qint64 m_unread;              // the stream's bytes not yet taken from the source
    QByteArray m_input;
    qint64 m_inputOffset = 0;     // of the input's first byte in the stream
    qsizetype m_inputEnd = 0;     // the end of the bytes taken, in the input
    qint64 m_inputKeptFrom = -1;
    QString m_readFailure;
    z_stream m_stream{};
    bool m_readable = false;
    bool m_failed = false;
    qint64 m_unexpanded = 0;
    qint64 m_excerptSpacing;
    qint64 m_excerptReach;
    QByteArray m_buffer;
    qint64 m_offset = 0;          // of the buffer's first byte in the content
    qsizetype m_next = 0;         // the next byte to read, in the buffer
    qsizetype m_end = 0;          // the end of the bytes expanded, in the buffer
    qsizetype m_keptFrom = -1;    // while keeping
    QDataStream::Status m_status = QDataStream::Ok;
    // The last start at or before the next byte to read, then those after it.
    QList<ExcerptStart> m_excerptStarts;
};
