#pragma once

#include <QIODevice>

#include <zlib.h>

// Deflates what is written to it into another device, as qCompress compresses the whole at once
// (zlib at its default level), so that a report document's content is compressed as it is
// serialized and never held whole. It takes at most `most` bytes: a write beyond fails, and the
// content is then beyond its ceiling.
class ContentDeflater : public QIODevice
{
public:
    ContentDeflater(QIODevice& output, qint64 most);
    ~ContentDeflater() override;

    // The bytes taken, expanded.
    qint64 taken() const { return m_taken; }
    bool beyondCeiling() const { return m_beyondCeiling; }
    // Ends the stream; whether every byte reached the output.
    bool finish();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool deflateChunk(const char* data, qint64 size, int flush);

    QIODevice& m_output;
    const qint64 m_most;
    z_stream m_stream{};
    qint64 m_taken = 0;
    bool m_beyondCeiling = false;
    bool m_failed = false;
};
