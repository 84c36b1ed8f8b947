#include "platform/zip/ZipCentralDirectory.h"

#include <QByteArray>
#include <QIODevice>

#include <optional>

namespace {

constexpr qint64 kCentralRecordSize = 46;
// How far from the end the unzip library looks for the end-of-directory record.
constexpr qint64 kEndRecordSearch = 0xffff;
constexpr qint64 kZip64LocatorSize = 20;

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

// The position of the central directory's first record: the directory ends where the
// end-of-directory record (the Zip64 one where present) begins, whatever data precedes the
// archive, as the unzip library reckons it.
std::optional<qint64> centralDirectoryStart(QIODevice& archive)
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
        if (zip64End.size() == 56 && zip64End.startsWith(QByteArrayLiteral("PK\x06\x06")))
            return qint64(zip64Position) - qint64(qMin<quint64>(littleEndianAt(zip64End, 40, 8), zip64Position));
    }
    return endPosition - qint64(littleEndianAt(tail, endRecord + 12, 4));
}

} // namespace

bool ZipCentralDirectoryInsideFile(QIODevice& archive)
{
    const std::optional<qint64> start = centralDirectoryStart(archive);
    if (!start)
        return true;
    // Each record is at least a header long, so the walk is linear in the file's size.
    for (qint64 position = *start;;) {
        const QByteArray header = bytesAt(archive, position, kCentralRecordSize);
        if (header.size() < kCentralRecordSize || !header.startsWith(QByteArrayLiteral("PK\x01\x02")))
            return true;
        position += kCentralRecordSize + qint64(littleEndianAt(header, 28, 2)) + qint64(littleEndianAt(header, 30, 2))
                  + qint64(littleEndianAt(header, 32, 2));
        if (position > archive.size())
            return false;
    }
}
