#include "platform/zip/ZipCentralDirectory.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr qint64 kCentralRecordSize = 46;
constexpr qint64 kLocalHeaderSize = 30;
// How far from the end the unzip library looks for the end-of-directory record.
constexpr qint64 kEndRecordSearch = 0xffff;
constexpr qint64 kZip64LocatorSize = 20;
// Writers put a handful of blocks in an entry's extra field (times, owners, sizes beyond 4 GB,
// a Unicode name); none puts more than this.
constexpr int kMostExtraBlocks = 8;
constexpr quint16 kZip64Block = 0x0001;
constexpr quint64 kSeeZip64Block = 0xffffffff;

quint64 littleEndianAt(const QByteArray& bytes, qsizetype offset, int size)
{
    quint64 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(offset + i));
    return value;
}

QByteArray bytesAt(QIODevice& archive, qint64 position, qint64 size)
{
    return position >= 0 && archive.seek(position) ? archive.read(size) : QByteArray();
}

// Where the central directory's first record lies, and how many bytes precede the archive
// (the offsets that the directory holds leave them out), as the unzip library reckons them:
// the directory ends where the end-of-directory record (the Zip64 one where present) begins.
struct DirectoryPlace {
    qint64 start = 0;
    qint64 bytesBefore = 0;
};

std::optional<DirectoryPlace> centralDirectoryPlace(QIODevice& archive)
{
    const qint64 tailStart = qMax<qint64>(0, archive.size() - kEndRecordSearch);
    const QByteArray tail = bytesAt(archive, tailStart, archive.size() - tailStart);
    const qsizetype endRecord = tail.lastIndexOf(QByteArrayLiteral("PK\x05\x06"));
    if (endRecord < 0 || tail.size() - endRecord < 22)
        return std::nullopt;
    const qint64 endPosition = tailStart + endRecord;
    const QByteArray locator = bytesAt(archive, endPosition - kZip64LocatorSize, kZip64LocatorSize);
    if (locator.size() == kZip64LocatorSize && locator.startsWith(QByteArrayLiteral("PK\x06\x07"))) {
        const quint64 zip64Position = littleEndianAt(locator, 8, 8);
        const QByteArray zip64End = zip64Position < quint64(archive.size()) ? bytesAt(archive, qint64(zip64Position), 56)
                                                                              : QByteArray();
        if (zip64End.size() == 56 && zip64End.startsWith(QByteArrayLiteral("PK\x06\x06"))) {
            const qint64 start = qint64(zip64Position) - qint64(qMin<quint64>(littleEndianAt(zip64End, 40, 8), zip64Position));
            return DirectoryPlace{start, start - qint64(qMin<quint64>(littleEndianAt(zip64End, 48, 8), quint64(start)))};
        }
    }
    const qint64 start = endPosition - qint64(littleEndianAt(tail, endRecord + 12, 4));
    return DirectoryPlace{start, start - qint64(littleEndianAt(tail, endRecord + 16, 4))};
}

// Where a record's local entry begins in the file and how much packed data it holds.
struct LocalEntry {
    qint64 position = 0;
    quint64 packedSize = 0;
};

// Counts the blocks of a record's extra field as the library steps through them, and takes
// the packed size and local header offset from the Zip64 block where the record's own fields
// send there. False when the field holds more blocks than any writer puts there.
bool readExtraField(const QByteArray& extra, const QByteArray& header, LocalEntry& entry)
{
    quint64 sizes[3] = {littleEndianAt(header, 24, 4), littleEndianAt(header, 20, 4), littleEndianAt(header, 42, 4)};
    int blocks = 0;
    for (qsizetype at = 0; at < extra.size(); ++blocks) {
        if (blocks == kMostExtraBlocks)
            return false;
        if (at + 4 > extra.size())
            break;
        const auto id = quint16(littleEndianAt(extra, at, 2));
        const qsizetype length = qsizetype(littleEndianAt(extra, at + 2, 2));
        if (id == kZip64Block) {
            // Expanded size, packed size and offset, each present only where its field is marked.
            qsizetype value = at + 4;
            for (quint64& size : sizes)
                if (size == kSeeZip64Block && value + 8 <= qMin(at + 4 + length, extra.size())) {
                    size = littleEndianAt(extra, value, 8);
                    value += 8;
                }
        }
        at += 4 + length;
    }
    entry.packedSize = sizes[1];
    entry.position = qint64(qMin<quint64>(sizes[2], quint64(std::numeric_limits<qint64>::max() / 2)));
    return true;
}

// Whether the local entries, each its header, name, extra field and packed data, lie apart.
bool localEntriesApart(QIODevice& archive, QList<LocalEntry>& entries)
{
    std::sort(entries.begin(), entries.end(), [](const LocalEntry& a, const LocalEntry& b) { return a.position < b.position; });
    for (qsizetype i = 0; i + 1 < entries.size(); ++i) {
        const LocalEntry& entry = entries.at(i);
        const QByteArray header = bytesAt(archive, entry.position, kLocalHeaderSize);
        // A header that cannot be read is refused by the library when the entry is opened.
        const qint64 headerSize = header.size() == kLocalHeaderSize
                                      ? kLocalHeaderSize + qint64(littleEndianAt(header, 26, 2) + littleEndianAt(header, 28, 2))
                                      : kLocalHeaderSize;
        const quint64 end = quint64(entry.position + headerSize) + qMin<quint64>(entry.packedSize, quint64(archive.size()));
        if (quint64(entries.at(i + 1).position) < end)
            return false;
    }
    return true;
}

} // namespace

bool ZipCentralDirectorySound(QIODevice& archive)
{
    const std::optional<DirectoryPlace> place = centralDirectoryPlace(archive);
    // A directory that claims more than precedes it: the library refuses the archive itself.
    if (!place || place->bytesBefore < 0)
        return true;
    QList<LocalEntry> entries;
    // Each record is at least a header long, so the walk is linear in the file's size.
    for (qint64 position = place->start;;) {
        const QByteArray header = bytesAt(archive, position, kCentralRecordSize);
        if (header.size() < kCentralRecordSize || !header.startsWith(QByteArrayLiteral("PK\x01\x02")))
            break;
        const qint64 nameLength = qint64(littleEndianAt(header, 28, 2));
        const qint64 extraLength = qint64(littleEndianAt(header, 30, 2));
        const qint64 extraStart = position + kCentralRecordSize + nameLength;
        position = extraStart + extraLength + qint64(littleEndianAt(header, 32, 2));
        if (position > archive.size())
            return false;
        LocalEntry entry;
        if (!readExtraField(bytesAt(archive, extraStart, extraLength), header, entry))
            return false;
        entry.position += place->bytesBefore;
        entries.append(entry);
    }
    return localEntriesApart(archive, entries);
}
