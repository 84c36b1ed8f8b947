#include "support/CraftedZip.h"

#include <bzlib.h>
#include <zlib.h>

#include <functional>
#include <numeric>

namespace CraftedZip {

namespace {

constexpr quint32 kSeeZip64Block = 0xffffffff;

void put16(QByteArray& bytes, quint64 value)
{
    bytes += char(value & 0xff);
    bytes += char((value >> 8) & 0xff);
}

void put32(QByteArray& bytes, quint64 value)
{
    put16(bytes, value & 0xffff);
    put16(bytes, (value >> 16) & 0xffff);
}

void put64(QByteArray& bytes, quint64 value)
{
    put32(bytes, value & 0xffffffff);
    put32(bytes, value >> 32);
}

constexpr qsizetype kZerosChunk = 1 << 20;

// The CRC of that many zero bytes, by doubling: gigabytes of zeros are never walked through.
uLong crcOfZeros(quint64 count)
{
    const Bytef zero = 0;
    uLong crc = crc32(0, nullptr, 0);
    uLong block = crc32(0, &zero, 1);
    z_off64_t blockLength = 1;
    for (; count; count >>= 1) {
        if (count & 1)
            crc = crc32_combine64(crc, block, blockLength);
        block = crc32_combine64(block, block, blockLength);
        blockLength *= 2;
    }
    return crc;
}

// Hands the entry's bytes, its data then its zeros, to feed a piece at a time.
void streamEntry(const Entry& entry, const std::function<void(const char*, qsizetype)>& feed)
{
    feed(entry.data.constData(), entry.data.size());
    const QByteArray zeros(qsizetype(std::min<quint64>(kZerosChunk, entry.zerosAfter)), '\0');
    for (quint64 left = entry.zerosAfter; left > 0; left -= std::min<quint64>(left, kZerosChunk))
        feed(zeros.constData(), qsizetype(std::min<quint64>(left, kZerosChunk)));
}

QByteArray deflated(const Entry& entry)
{
    z_stream stream{};
    // Runs of zeros pack as tightly by run length, and many times faster.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, entry.zerosAfter > 0 ? Z_RLE : Z_DEFAULT_STRATEGY);
    QByteArray out;
    QByteArray buffer(kZerosChunk, Qt::Uninitialized);
    const auto run = [&](const char* bytes, qsizetype size, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
        stream.avail_in = uInt(size);
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = uInt(buffer.size());
            deflate(&stream, flush);
            out.append(buffer.constData(), buffer.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0);
    };
    streamEntry(entry, [&](const char* bytes, qsizetype size) { run(bytes, size, Z_NO_FLUSH); });
    run(nullptr, 0, Z_FINISH);
    deflateEnd(&stream);
    return out;
}

QByteArray bzipped(const Entry& entry)
{
    bz_stream stream{};
    BZ2_bzCompressInit(&stream, 9, 0, 0);
    QByteArray out;
    QByteArray buffer(kZerosChunk, Qt::Uninitialized);
    const auto run = [&](const char* bytes, qsizetype size, int action) {
        stream.next_in = const_cast<char*>(bytes);
        stream.avail_in = unsigned(size);
        int status = BZ_RUN_OK;
        do {
            stream.next_out = buffer.data();
            stream.avail_out = unsigned(buffer.size());
            status = BZ2_bzCompress(&stream, action);
            out.append(buffer.constData(), buffer.size() - qsizetype(stream.avail_out));
        } while (action == BZ_FINISH ? status != BZ_STREAM_END : stream.avail_in > 0);
    };
    streamEntry(entry, [&](const char* bytes, qsizetype size) { run(bytes, size, BZ_RUN); });
    run(nullptr, 0, BZ_FINISH);
    BZ2_bzCompressEnd(&stream);
    return out;
}

// The data as the archive holds it: a raw deflate stream, a bzip2 stream, or the data itself.
QByteArray packed(const Entry& entry)
{
    if (entry.bzip2)
        return bzipped(entry);
    return entry.deflated ? deflated(entry) : entry.data + QByteArray(qsizetype(entry.zerosAfter), '\0');
}

quint64 expandedSize(const Entry& entry)
{
    return quint64(entry.data.size()) + entry.zerosAfter;
}

// Version, flags, method, time and date, CRC, packed and expanded size.
QByteArray commonFields(const Entry& entry, qsizetype packedSize, bool zip64)
{
    QByteArray fields;
    put16(fields, entry.bzip2 ? 46 : 45);
    put16(fields, 0);
    put16(fields, entry.bzip2 ? 12 : entry.deflated ? Z_DEFLATED : 0);
    put32(fields, 0x5c210000);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(entry.data.constData()), uInt(entry.data.size()));
    put32(fields, crc32_combine64(crc, crcOfZeros(entry.zerosAfter), z_off64_t(entry.zerosAfter)));
    put32(fields, zip64 ? kSeeZip64Block : quint64(packedSize));
    put32(fields, zip64 ? kSeeZip64Block : entry.statedSize.value_or(expandedSize(entry)));
    return fields;
}

// The end of an archive whose directory of `count` records, `size` bytes, lies `offset` bytes
// after `before` bytes of something else: past 65,534 records, the counts go to a Zip64 end
// record, as zip writers put them there.
QByteArray endRecords(qsizetype count, qsizetype size, qsizetype offset, qsizetype before, const QByteArray& comment)
{
    constexpr qsizetype kMostCountedInTheEndRecord = 0xfffe;
    QByteArray end;
    if (count > kMostCountedInTheEndRecord) {
        end += QByteArray("PK\x06\x06", 4);
        put64(end, 44);
        put16(end, 45);
        put16(end, 45);
        put32(end, 0);
        put32(end, 0);
        put64(end, quint64(count));
        put64(end, quint64(count));
        put64(end, quint64(size));
        put64(end, quint64(offset));
        end += QByteArray("PK\x06\x07", 4);
        put32(end, 0);
        put64(end, quint64(before + offset + size));
        put32(end, 1);
    }
    const quint64 counted = count > kMostCountedInTheEndRecord ? 0xffff : quint64(count);
    end += QByteArray("PK\x05\x06", 4);
    put16(end, 0);
    put16(end, 0);
    put16(end, counted);
    put16(end, counted);
    put32(end, quint64(size));
    put32(end, quint64(offset));
    put16(end, comment.size());
    return end + comment;
}

} // namespace

QByteArray archive(const QList<Entry>& entries, const QByteArray& before, const QByteArray& comment)
{
    QList<qsizetype> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    return archiveListedInOrder(entries, order, before, comment);
}

QByteArray archiveListedAlternately(const QList<Entry>& entries)
{
    QList<qsizetype> order;
    const qsizetype half = (entries.size() + 1) / 2;
    for (qsizetype i = 0; i < half; ++i) {
        order.append(i);
        if (half + i < entries.size())
            order.append(half + i);
    }
    return archiveListedInOrder(entries, order);
}

QByteArray archiveListedInOrder(const QList<Entry>& entries, const QList<qsizetype>& order, const QByteArray& before,
                                const QByteArray& comment)
{
    QByteArray body;
    QList<QByteArray> records;
    QList<quint64> offsets;
    QList<qsizetype> packedSizes;
    // Entries that share one array of data are deflated once: hostile shapes repeat hundreds of MB.
    QByteArray lastDeflated;
    QByteArray lastPacked;
    for (const Entry& entry : entries) {
        const bool deflatedBefore = entry.deflated && !entry.bzip2 && entry.zerosAfter == 0 && !entry.data.isEmpty()
                                    && entry.data.isSharedWith(lastDeflated);
        if (!entry.sharesDataOf && !deflatedBefore) {
            lastDeflated = entry.deflated && !entry.bzip2 && entry.zerosAfter == 0 ? entry.data : QByteArray();
            lastPacked = packed(entry);
        }
        const QByteArray data = entry.sharesDataOf ? QByteArray() : lastPacked;
        const quint64 offset = entry.sharesDataOf ? offsets.at(*entry.sharesDataOf) + entry.intoIt : quint64(body.size());
        const qsizetype packedSize = entry.sharesDataOf ? packedSizes.at(*entry.sharesDataOf) : data.size();
        offsets.append(offset);
        packedSizes.append(packedSize);
        if (!entry.sharesDataOf) {
            body += QByteArray("PK\x03\x04", 4) + commonFields(entry, data.size(), entry.zip64);
            put16(body, entry.name.size());
            put16(body, 0);
            body += entry.name + data;
        }
        QByteArray extra;
        if (entry.zip64) {
            put16(extra, 0x0001);
            put16(extra, 24);
            put64(extra, entry.statedSize.value_or(expandedSize(entry)));
            put64(extra, quint64(packedSize));
            put64(extra, offset);
        }
        extra += entry.centralExtra;
        QByteArray& directory = records.emplace_back();
        directory += QByteArray("PK\x01\x02", 4);
        put16(directory, 45);
        directory += commonFields(entry, packedSize, entry.zip64);
        put16(directory, entry.name.size());
        put16(directory, extra.size());
        put16(directory, 0);   // comment
        put16(directory, 0);   // disk
        put16(directory, 0);   // internal attributes
        put32(directory, 0);   // external attributes
        put32(directory, entry.zip64 ? kSeeZip64Block : offset);
        directory += entry.name + extra;
    }
    QByteArray directory;
    for (const qsizetype index : order)
        directory += records.at(index);
    return before + body + directory + endRecords(order.size(), directory.size(), body.size(), before.size(), comment);
}

QByteArray archiveWithZip64AtStart(const QList<Entry>& entries, Zip64AtStart what)
{
    QByteArray emptyZip64End("PK\x06\x06", 4);
    put64(emptyZip64End, 44);
    put16(emptyZip64End, 45);
    put16(emptyZip64End, 45);
    emptyZip64End += QByteArray(40, '\0');   // disks, counts, size and offset of the directory
    QByteArray locator("PK\x06\x07", 4);
    put32(locator, 0);
    put64(locator, 0);                     // where the Zip64 end record lies: filled in below
    put32(locator, 1);
    if (what == Zip64AtStart::EndRecord)
        return archive(entries, emptyZip64End, locator);
    QByteArray bytes = archive(entries, locator, emptyZip64End);
    QByteArray zip64EndPosition;
    put64(zip64EndPosition, quint64(bytes.size() - emptyZip64End.size()));
    return bytes.replace(8, 8, zip64EndPosition);
}

QList<Entry> recordsOverOneStream(const QList<QByteArray>& names, const QByteArray& data)
{
    QList<Entry> entries;
    for (const QByteArray& name : names) {
        Entry entry{name, data};
        entry.deflated = true;
        if (!entries.isEmpty())
            entry.sharesDataOf = 0;
        entries.append(entry);
    }
    return entries;
}

QList<Entry> fileAmongFolders(const Entry& file, int folders)
{
    QList<Entry> entries{file};
    for (int i = 0; i < folders; ++i)
        entries.append({QByteArray::number(i).rightJustified(6, '0') + '/', {}});
    return entries;
}

QList<Entry> emptyFiles(int count)
{
    QList<Entry> entries;
    for (int i = 0; i < count; ++i)
        entries.append({'e' + QByteArray::number(i).rightJustified(6, '0'), {}});
    return entries;
}

QByteArray emptyBlocks(int count)
{
    return QByteArray(4 * count, '\0');
}

QByteArray repeatedTextArchive(const QByteArray& name, const QByteArray& head, const QByteArray& text, qint64 size,
                               const QByteArray& tail)
{
    QByteArray data = head + text.repeated((size - head.size() - tail.size()) / text.size());
    data += QByteArray(size - data.size() - tail.size(), text.back()) + tail;
    Entry entry{name, data};
    entry.deflated = true;
    return archive({entry});
}

} // namespace CraftedZip
