#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// Zip archives put together byte by byte, for shapes that no zip writer makes: records that
// share one entry's data, extra fields of many blocks, sizes stated otherwise than held.
namespace CraftedZip {

struct Entry {
    QByteArray name;
    QByteArray data;                        // stored as given unless deflated
    QByteArray centralExtra;                // the record's extra field, after any Zip64 block
    std::optional<quint64> statedSize;      // the expanded size the record states; the data's by default
    std::optional<int> sharesDataOf;        // the record points at that earlier entry's local entry,
    qint64 intoIt = 0;                      // this many bytes into it, and states its packed size
    bool zip64 = false;                     // sizes and offset stated in a Zip64 block
    bool deflated = false;
    bool bzip2 = false;                     // packed with bzip2 (method 12) rather than deflated
    quint64 zerosAfter = 0;                 // zero bytes after data, packed as they stream, never held whole
};

QByteArray archive(const QList<Entry>& entries, const QByteArray& before = {});

// An extra field of blocks that each hold nothing.
QByteArray emptyBlocks(int count);

} // namespace CraftedZip
