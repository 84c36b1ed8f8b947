#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

// Lists the files of a zip archive and extracts the selected ones by their bare names
// into one folder. An entry never reaches outside that folder and never becomes a link,
// whatever path it carries; each file is written under a temporary name and renamed into
// place, so a failed extraction leaves no partial file.
class cUnzip
{
public:
    const QString& ZipFile() const { return m_zipFile; }
    // Also empties the list of entries.
    void setZipFile(const QString& path);

    const QString& UnzipFolder() const { return m_unzipFolder; }
    void setUnzipFolder(const QString& folder) { m_unzipFolder = folder; }
    // True: a file of the same name in UnzipFolder is replaced; false: it is kept.
    bool OverwriteExisting() const { return m_overwriteExisting; }
    void setOverwriteExisting(bool overwrite) { m_overwriteExisting = overwrite; }

    // A ceiling on what one entry may expand to: an entry stated larger is refused before
    // anything is extracted. Negative (the default): none. Whatever the ceiling, an entry
    // whose data runs past its stated size is refused as damaged as soon as it does, and
    // one whose data ends short of it when it does.
    void setLargestEntrySize(qint64 bytes) { m_largestEntrySize = bytes; }

    // Sees each piece of the selected entries' data, with the entry's index, in order, before it
    // is written (progress, a look at a file's opening bytes); answering false stops Unzip with
    // CancelError, the entry it was writing left unwritten.
    using ChunkWatcher = std::function<bool(int index, QByteArrayView chunk)>;
    void setChunkWatcher(ChunkWatcher watcher) { m_chunkWatcher = std::move(watcher); }

    // Lists the archive's files (not its folders), each selected. A file that is no zip
    // archive, or a damaged archive, raises VsError and leaves the list empty: so does an
    // archive whose end record or directory records are cut short or disagree with one another,
    // whose records share or overlap one entry's data, or carry extra fields of more blocks
    // than any writer puts there (see CheckZipCentralDirectory), and one whose records the unzip
    // library lists otherwise than they were checked (see ListsTheCheckedRecords).
    void Directory();

    int FileCount() const { return int(m_entries.size()); }
    // Per entry, index from 1 to FileCount; outside it raises "Subscript out of range".
    QString FileName(int index) const { return entry(index).fileName; }          // bare name
    QString FileDirectory(int index) const { return entry(index).folder; }       // "\" separated
    qint64 FileSize(int index) const { return entry(index).size; }               // expanded, as stated
    // What the selected entries together state they expand to, at most the largest qint64.
    qint64 SelectedSize() const;
    int SelectedCount() const;
    int FileCompressionRatio(int index) const { return entry(index).ratio; }     // percent saved
    QString FileCompressionMethod(int index) const { return entry(index).method; }
    QDateTime FileDate(int index) const { return entry(index).date; }            // to the minute
    quint32 FileCRC(int index) const { return entry(index).crc; }
    bool FileEncrypted(int index) const { return entry(index).encrypted; }
    bool FileSelected(int index) const { return entry(index).selected; }
    void setFileSelected(int index, bool selected);

    // Extracts the selected entries into UnzipFolder (made when missing); nothing selected
    // extracts nothing. Raises VsError naming the archive and the entry that failed (damaged
    // data, an encrypted entry, an entry beyond the ceiling, a file that cannot be written).
    void Unzip() const;

private:
    struct Entry {
        QString storedName;   // the path as the archive holds it
        int position = 0;     // among all entries of the archive, folders included
        QString fileName;
        QString folder;
        qint64 size = 0;
        int ratio = 0;
        QString method;
        QDateTime date;
        quint32 crc = 0;
        bool encrypted = false;
        bool selected = true;
    };
    const Entry& entry(int index) const;

    QString m_zipFile;
    QString m_unzipFolder;
    bool m_overwriteExisting = false;
    qint64 m_largestEntrySize = -1;
    ChunkWatcher m_chunkWatcher;
    QList<Entry> m_entries;
};
