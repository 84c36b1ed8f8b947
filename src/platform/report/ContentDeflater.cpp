/*
 * Runs every write through one zlib stream into the output, in pieces of up to 64 KiB. A refusal
 * or failure is final: later writes and finish() fail too. finish() must follow the last write, as
 * zlib holds data back until then.
 */
#include "platform/report/ContentDeflater.h"

#include <new>

ContentDeflater::ContentDeflater(QIODevice& output, qint64 most) : m_output(output), m_most(most)
{
    if (deflateInit(&m_stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::bad_alloc();
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

ContentDeflater::~ContentDeflater()
{
    deflateEnd(&m_stream);
}

qint64 ContentDeflater::writeData(const char* data, qint64 size)
{
    if (m_failed || m_beyondCeiling)
        return -1;
    // A write is taken whole or not at all: with 90 of 100 taken, 10 bytes pass and 11 are
    // refused.
    if (size > m_most - m_taken) {
        m_beyondCeiling = true;
        return -1;
    }
    if (!deflateChunk(data, size, Z_NO_FLUSH))
        return -1;
    m_taken += size;
    return size;
}

bool ContentDeflater::finish()
{
    return !m_failed && !m_beyondCeiling && deflateChunk(nullptr, 0, Z_FINISH);
}

bool ContentDeflater::deflateChunk(const char* data, qint64 size, int flush)
{
    m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    m_stream.avail_in = uInt(size);
    char out[1 << 16];
    do {
        m_stream.next_out = reinterpret_cast<Bytef*>(out);
        m_stream.avail_out = sizeof out;
        const int result = deflate(&m_stream, flush);
        const qint64 produced = qint64(sizeof out - m_stream.avail_out);
        // Z_BUF_ERROR is no failure: it comes when the previous pass filled the buffer exactly and
        // nothing is left.
        if (result == Z_STREAM_ERROR || (produced > 0 && m_output.write(out, produced) != produced)) {
            m_failed = true;
            return false;
        }
    } while (m_stream.avail_out == 0);
    return true;
}
