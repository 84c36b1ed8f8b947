#pragma once

#include "core/DatabaseCommandSupport.h"
#include "core/FileHelpers.h"
#include "core/Progress.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class cUnzip;

// Backup and Restore of the Utility menu: the data database to and from zip archives.
class BackupCommands
{
public:
    struct Seams {
        OtherWindows otherWindows;
        std::function<std::unique_ptr<ProgressSink>()> showProgress;   // the please-wait window
        std::function<void(const QString&)> setVersionLabel;
        // The progress window with Cancel that extracting and copying a restore show.
        CancellableProgressWindow showCancellableProgress;
        // The free space of a folder's disk; DiskSpaceOf when not given.
        std::function<DiskSpace(const QString& folder)> diskSpace;
    };

    explicit BackupCommands(Seams seams);

    // Zips the data database, under its bare name, into an archive the user names, which may
    // be neither the structure database nor the data database itself. The connection is
    // closed meanwhile and reopened whatever happened; a failed zip raises.
    void Backup();

    // Puts a data database in place, under a name the user chooses (never the structure
    // database; the database in use may be replaced), from a backup archive or
    // from an old installation's FoxPro archive, and makes it the current one. Of an old
    // installation's archive only the files the conversion reads are extracted; while the
    // structure database holds no field maps it is refused. An archive of more files than any
    // backup holds, whose files together would expand to more than any data database can be,
    // one of whose files would expand further than any backup's, or whose restore would leave a
    // disk all but full, is refused too, all before anything is written. The archive is unpacked into a fresh work folder, each file stopped as soon as
    // its header shows it is not of the size the archive states; only a copy that opens as a
    // data database of this program's version (an older one upgraded there first) replaces the
    // chosen file.
    // Extracting and copying show their progress, and Cancel stops them with nothing left
    // behind. On any other road the program goes back to the database it had.
    void Restore();

private:
    enum class ArchiveKind { Unknown, Backup, OldFormat, BeyondAnyBackup };

    // A backup holds exactly one database file; an old installation's archive holds
    // CONTAINR.DBF among other files; an archive of more entries than the unzip's ceiling is
    // beyond any backup, unlisted.
    static ArchiveKind listArchive(cUnzip& unzip);
    // The message that refuses the archive before anything is written, or the empty text with
    // the entries to extract (of an old installation's archive, the files the conversion reads)
    // selected.
    QString refusalBeforeExtracting(cUnzip& unzip, ArchiveKind kind, const QStringList& filesConverted, const QString& target) const;
    // The message that refuses a restore that would leave the disk of the work folder or of
    // the target with less than its margin free, or the empty text.
    QString refusalForDiskSpace(cUnzip& unzip, ArchiveKind kind, const QString& target) const;
    // The message that refuses the restore, or the empty text when the copy is in place.
    QString restoreFrom(cUnzip& unzip, ArchiveKind kind, const QString& target);
    // Converts the old installation's tables extracted into the folder to a database at output.
    QString convertOldFormat(const QString& tables, const QString& output);

    Seams m_seams;
};
