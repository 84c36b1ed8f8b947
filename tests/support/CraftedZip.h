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

// Past 65,534 entries, the counts are stated in a Zip64 end record.
QByteArray archive(const QList<Entry>& entries, const QByteArray& before = {}, const QByteArray& comment = {});
// The same, its directory listing the entries in the order given (indexes into entries).
QByteArray archiveListedInOrder(const QList<Entry>& entries, const QList<qsizetype>& order, const QByteArray& before = {},
                                const QByteArray& comment = {});
// The same, its directory listing the entries alternately from the first half and the second.
QByteArray archiveListedAlternately(const QList<Entry>& entries);

// A Zip64 record at the very start of the file, which the unzip library takes for none found:
// the Zip64 end record, led to by a locator in the end record's comment, or the locator, leading
// to a Zip64 end record in the comment. The Zip64 end record states an empty directory; the
// end record states the entries' one.
enum class Zip64AtStart { EndRecord, Locator };
QByteArray archiveWithZip64AtStart(const QList<Entry>& entries, Zip64AtStart what);

// Deflated records of the names given that all point at the first's one stream of the data, each
// stating the data's size and check sum as its own.
QList<Entry> recordsOverOneStream(const QList<QByteArray>& names, const QByteArray& data);

// The file first, then that many folder records, each named by its number.
QList<Entry> fileAmongFolders(const Entry& file, int folders);
// That many empty files, each named by its number.
QList<Entry> emptyFiles(int count);

// An extra field of blocks that each hold nothing.
QByteArray emptyBlocks(int count);

// An archive of one deflated entry of `size` bytes: the head, the text repeated, the tail.
QByteArray repeatedTextArchive(const QByteArray& name, const QByteArray& head, const QByteArray& text, qint64 size,
                               const QByteArray& tail = {});

} // namespace CraftedZip
