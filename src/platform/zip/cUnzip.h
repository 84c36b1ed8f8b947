#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ZipSupport {
struct CurrentEntry;
}

// Lists the files of a zip archive and extracts the selected ones by their bare names
// into one folder. An entry never reaches outside that folder and never becomes a link,
// whatever path it carries; each file is written under a temporary name and renamed into
// place, so a failed extraction leaves no partial file. What is extracted is the program's work
// (a restore's, an import's), read by the run that extracts it, so it is not synced to the disk.
// An archive listed stays open, checked, until it is extracted from, another is named or the
// object goes.
class cUnzip
{
public:
    cUnzip();
    ~cUnzip();
    cUnzip(const cUnzip&) = delete;
    cUnzip& operator=(const cUnzip&) = delete;

    // The most files one extraction writes. No reader of the program's takes more: a restore
    // extracts one database, or the tables and memo files of an old installation (some 80), and an
    // import one file. A selection of more is refused before anything is written, so an archive
    // of tens of thousands of entries never costs a file each.
    static constexpr int kMostFilesExtracted = 1000;

    const QString& ZipFile() const { return m_zipFile; }
    // Also empties the list of entries.
    void setZipFile(const QString& path);

    const QString& UnzipFolder() const { return m_unzipFolder; }
    void setUnzipFolder(const QString& folder) { m_unzipFolder = folder; }
    // True: a file of the same name in UnzipFolder is replaced; false: it is kept.
    bool OverwriteExisting() const { return m_overwriteExisting; }
    void setOverwriteExisting(bool overwrite) { m_overwriteExisting = overwrite; }

    // A ceiling on the entries, folders included, that the reading takes: Directory refuses an
    // archive whose end record states more before it reads any entry. Negative (the default): none.
    qint64 MostEntries() const { return m_mostEntries; }
    void setMostEntries(qint64 count) { m_mostEntries = count; }
    // The entries, folders included, that the end record of the archive last listed states; known
    // also when Directory refused it for holding more than the ceiling (0 before it is found).
    qint64 EntryCount() const { return m_entryCount; }

    // A ceiling on what one entry may expand to: an entry stated larger is refused before
    // anything is extracted. Negative (the default): none. Whatever the ceiling, an entry
    // whose data runs past its stated size is refused as damaged as soon as it does, and
    // one whose data ends short of it when it does.
    void setLargestEntrySize(qint64 bytes) { m_largestEntrySize = bytes; }

    // Deflate's own limit: a code of a few bits copies at most 258 bytes, so no deflate stream
    // expands past 1032 times its bytes; the floor leaves room for a small stream's framing. An
    // entry stated to expand further was made by no writer.
    static constexpr qint64 kDeflateMostExpansion = 1032;
    static constexpr qint64 kDeflateExpansionFloor = 64 * 1024;

    // A ceiling on how far one entry may expand: to `ratio` times the bytes it is packed in, or to
    // `floorBytes` where that is more, as a small file packs less well. The packed bytes lie in the
    // archive, so what an entry may expand to is tied to the archive's own size. An entry stated
    // larger is refused before anything is extracted, and one whose data runs past what it states
    // as soon as it does (see setLargestEntrySize). A ratio of 0 (the default): none.
    void setMostExpansion(qint64 ratio, qint64 floorBytes)
    {
        m_expansionRatio = ratio;
        m_expansionFloor = floorBytes;
    }
    // What the entry may expand to under that ceiling: the largest qint64 without one.
    qint64 FileExpansionCeiling(int index) const;

    // Sees each piece of the selected entries' data, with the entry's index, in order, before it
    // is written (progress, a look at a file's opening bytes); answering false stops Unzip with
    // CancelError, the entry it was writing left unwritten.
    using ChunkWatcher = std::function<bool(int index, QByteArrayView chunk)>;
    void setChunkWatcher(ChunkWatcher watcher) { m_chunkWatcher = std::move(watcher); }

    // Opens and checks the archive and lists its files (not its folders), each selected. A file
    // that is no zip archive, or a damaged archive, raises VsError and leaves the list empty: so
    // does an archive of more entries than MostEntries, one whose end record or directory records
    // are cut short or disagree with one another, whose records share or overlap one entry's data,
    // or carry extra fields of more blocks than any writer puts there (see
    // CheckZipCentralDirectory), and one whose records the unzip library lists otherwise than they
    // were checked (see ListsTheCheckedRecords).
    void Directory();

    int FileCount() const { return int(m_entries.size()); }
    // Per entry, index from 1 to FileCount; outside it raises "Subscript out of range".
    QString FileName(int index) const { return entry(index).fileName; }          // bare name
    QString FileDirectory(int index) const { return entry(index).folder; }       // "\" separated
    qint64 FileSize(int index) const { return entry(index).size; }               // expanded, as stated
    qint64 FilePackedSize(int index) const { return entry(index).packedSize; }   // as stated, within the file
    // What the selected entries together state they expand to, at most the largest qint64.
    qint64 SelectedSize() const;
    int SelectedCount() const;
    int FileCompressionRatio(int index) const { return entry(index).ratio; }     // percent saved
    QString FileCompressionMethod(int index) const { return entry(index).method; }
    // To the minute; made when asked for, as a local time costs a look at the time zone.
    QDateTime FileDate(int index) const { return QDateTime(entry(index).day, entry(index).time); }
    quint32 FileCRC(int index) const { return entry(index).crc; }
    bool FileEncrypted(int index) const { return entry(index).encrypted; }
    bool FileSelected(int index) const { return entry(index).selected; }
    void setFileSelected(int index, bool selected);

    // Extracts the selected entries, from the archive as Directory opened and checked it, into
    // UnzipFolder (made when missing); nothing selected extracts nothing. Raises VsError naming the
    // archive and the entry that failed (damaged data, an encrypted entry, an entry beyond a
    // ceiling, which the message names, a file that cannot be written), or
    // the archive when more than kMostFilesExtracted entries are selected.
    void Unzip() const;

private:
    struct Entry {
        QString storedName;        // the path as the archive holds it
        int position = 0;          // among all entries of the archive, folders included
        quint64 inDirectory = 0;   // where its record lies, as the unzip library counts
        QString fileName;
        QString folder;
        qint64 size = 0;
        qint64 packedSize = 0;
        int ratio = 0;
        QString method;
        QDate day;
        QTime time;
        quint32 crc = 0;
        bool encrypted = false;
        bool selected = true;
    };
    struct OpenArchive;
    // The entry of the library's current record, its place left to fill; nothing for a folder.
    static std::optional<Entry> fileEntry(const ZipSupport::CurrentEntry& current);
    const Entry& entry(int index) const;
    int indexOf(const Entry* entry) const;   // from 1

    QString m_zipFile;
    QString m_unzipFolder;
    bool m_overwriteExisting = false;
    qint64 m_mostEntries = -1;
    qint64 m_entryCount = 0;
    qint64 m_largestEntrySize = -1;
    qint64 m_expansionRatio = 0;
    qint64 m_expansionFloor = 0;
    ChunkWatcher m_chunkWatcher;
    QList<Entry> m_entries;
    std::unique_ptr<OpenArchive> m_archive;   // as Directory checked it, while it lists entries
};
