#include "core/BackupCommands.h"

#include "core/AppPaths.h"
#include "core/BusyCursor.h"
#include "core/Database.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/ProgramDatabases.h"
#include "core/Progress.h"
#include "core/SchemaHooks.h"
#include "core/Version.h"
#include "core/WorkFolder.h"
#include "core/cOptions.h"
#include "platform/dbf/DbfTable.h"
#include "platform/error/VsError.h"
#include "platform/zip/cUnzip.h"
#include "platform/zip/cZip.h"

#include <QDir>
#include <QtEndian>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <optional>

namespace {

const QString kRestoreFailed = QStringLiteral("Restore failed");
const QString kRestoreCancelled = QStringLiteral("The restore was cancelled. The database in use is unchanged.");
const QString kMoreFilesThanAnyBackup = QStringLiteral("The archive holds more files than any backup. It cannot be restored.");

// The most files a restore extracts, the most any extraction writes. A backup holds one, the
// data database; of an old installation's archive only the files the conversion reads are
// extracted, one entry each: the FoxPro tables that the structure database's table list names
// (some 40) with their memo files. A thousand leaves room for any table list.
constexpr int kMostBackupFiles = cUnzip::kMostFilesExtracted;

// The most entries, folders included, that a restore reads of an archive, counted from its end
// record before any entry is read: a backup holds one, the database; an old installation's archive,
// beside each file the conversion reads (a table or memo file of the structure database's FoxPro
// table list), that file's index and the backup copies FoxPro leaves of it (.CDX, .BAK, .TBK), and
// the folders they lie in: four entries for each file read.
constexpr qint64 kEntriesForEachFileConverted = 4;

// Without field maps the conversion reads nothing, yet the archive's names still tell an old
// installation's archive, which that message names, from one of no known kind: it is listed as
// far as the largest table list would be read.
qint64 mostEntriesRestored(const QStringList& filesConverted)
{
    const qint64 files = filesConverted.isEmpty() ? kMostBackupFiles : filesConverted.size();
    return kEntriesForEachFileConverted * files;
}

// The most a restore extracts: 2 GiB, the file limit of the old installations' database format,
// about 100 times a data database of 100,000 containers (some 21 MB), and no less than FoxPro's
// own limit on one table or memo file. An old installation's tables are held to it together, as
// they become one data database.
constexpr qint64 kLargestDataDatabase = qint64(2) << 30;
const QString kLargestDataDatabaseText = QStringLiteral(
    "2 GiB (2,147,483,648 bytes), the file limit of the old installations' database format and about 100 times a "
    "database of 100,000 containers");

// How far a restored file may expand: deflate's own limit, past which no writer's file expands. A
// database packs as its rows do, and the pages the engine leaves empty pack near that limit, so a
// lower ratio would refuse the program's own backups; what a restore writes is held instead to
// kLargestDataDatabase and to the free space of each disk it writes.

// The least free space a restore leaves on each disk it writes: room for the log, reports and the
// system's own files. A larger database keeps its own size free besides, for the journal of its
// changes, an upgrade or a compaction.
constexpr qint64 kLeastFreeAfterRestore = qint64(1) << 30;

QString groupedNumber(qint64 number)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(number);
}

constexpr qint64 kMegabyte = qint64(1) << 20;

// Whole megabytes (of 1,048,576 bytes), rounded up: a need is never shown smaller than it is.
QString megabytesUp(qint64 bytes)
{
    return groupedNumber(bytes / kMegabyte + (bytes % kMegabyte != 0));
}

// Megabytes (of 1,048,576 bytes) to a tenth, as a progress window shows what is written.
QString megabytesToATenth(qint64 bytes)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(double(bytes) / double(kMegabyte), 'f', 1);
}

FileDialogRequest archiveRequest(const QString& title)
{
    FileDialogRequest request;
    request.title = title;
    request.filter = QStringLiteral("Zip File (*.zip)|*.zip");
    request.defaultExtension = QStringLiteral("zip");
    request.initialFolder = MakeProgramFolder(objOptions->BkupDir());
    return request;
}

// Reopens the shared connection on the data database named when the guard was made, unless
// the command dismissed it after putting another database in place.
class ReopenDatabaseOnExit
{
public:
    ReopenDatabaseOnExit()
        : m_path(objOptions->VsMDB())
    {
    }
    ~ReopenDatabaseOnExit()
    {
        if (!m_armed)
            return;
        CloseDatabaseConnectionIfOpen();
        objOptions->setVsMDB(m_path);
        OpenDatabaseConnection();
    }
    ReopenDatabaseOnExit(const ReopenDatabaseOnExit&) = delete;
    ReopenDatabaseOnExit& operator=(const ReopenDatabaseOnExit&) = delete;

    void dismiss() { m_armed = false; }

private:
    QString m_path;
    bool m_armed = true;
};

// The message that refuses, before anything is written, an archive no backup can be: one whose
// selected entries, those a restore extracts, are more files than any backup holds or would
// together expand to more than any data database can be. The log names the figures.
QString refusalBeyondAnyBackup(const cUnzip& unzip)
{
    if (const int files = unzip.SelectedCount(); files > kMostBackupFiles) {
        WriteLog(QStringLiteral("Restore refused %1: it would extract %2 files, and no backup holds more than %3.")
                     .arg(unzip.ZipFile())
                     .arg(files)
                     .arg(kMostBackupFiles));
        return kMoreFilesThanAnyBackup;
    }
    if (const qint64 bytes = unzip.SelectedSize(); bytes > kLargestDataDatabase) {
        WriteLog(QStringLiteral("Restore refused %1: its files would expand to %2 bytes, and no data database is larger than %3 bytes.")
                     .arg(unzip.ZipFile())
                     .arg(bytes)
                     .arg(kLargestDataDatabase));
        return QStringLiteral("The archive would expand to %1 bytes, more than any data database can be: %2. It cannot be restored.")
            .arg(groupedNumber(bytes), kLargestDataDatabaseText);
    }
    return QString();
}

QString deflatesLimitText()
{
    return QStringLiteral("no packed file expands to more than %1 times the bytes it is packed in, or %2 bytes for a small one")
        .arg(groupedNumber(cUnzip::kDeflateMostExpansion), groupedNumber(cUnzip::kDeflateExpansionFloor));
}

// The message that refuses, before anything is written, an archive whose selected entry would
// expand further than deflate expands any data, or the empty text. The log names
// the figures.
QString refusalBeyondBackupsExpansion(const cUnzip& unzip)
{
    for (int i = 1; i <= unzip.FileCount(); ++i) {
        if (!unzip.FileSelected(i) || unzip.FileSize(i) <= unzip.FileExpansionCeiling(i))
            continue;
        WriteLog(QStringLiteral("Restore refused %1: its file %2 would expand to %3 bytes from %4, more than %5.")
                     .arg(unzip.ZipFile(), unzip.FileName(i))
                     .arg(unzip.FileSize(i))
                     .arg(unzip.FilePackedSize(i))
                     .arg(unzip.FileExpansionCeiling(i)));
        return QStringLiteral("The file %1 of the archive would expand to %2 bytes from %3, more than any packed file can: %4. The archive is damaged; it cannot be restored.")
            .arg(unzip.FileName(i), groupedNumber(unzip.FileSize(i)), groupedNumber(unzip.FilePackedSize(i)), deflatesLimitText());
    }
    return QString();
}

// The size a database file states in its header, as its engine reads it: the page size times
// the page count, which every version of the engine this program has used keeps in step with
// the file. Nullopt when the bytes are no such header.
std::optional<qint64> sizeStatedBySqliteHeader(QByteArrayView header)
{
    static constexpr char kMagic[] = "SQLite format 3";   // with its closing zero byte
    if (header.first(sizeof kMagic) != QByteArrayView(kMagic, sizeof kMagic))
        return std::nullopt;
    const auto at = [&](qsizetype offset) { return header.data() + offset; };
    const quint16 pageSizeField = qFromBigEndian<quint16>(at(16));
    const qint64 pageSize = pageSizeField == 1 ? 65536 : pageSizeField;
    const quint32 pageCount = qFromBigEndian<quint32>(at(28));
    // The page count is the file's own only while the change counter it was written with matches.
    if (pageCount == 0 || qFromBigEndian<quint32>(at(92)) != qFromBigEndian<quint32>(at(24)))
        return std::nullopt;
    return pageSize * pageCount;
}

// How a file's header states its size: from its first `bytes`, exactly (a database) or at most
// (a FoxPro table or memo file, which readers take with bytes to spare).
struct SizeInHeader {
    qsizetype bytes = 0;   // none: the file is not checked
    std::optional<qint64> (*size)(QByteArrayView header) = nullptr;
    bool exact = false;
};

SizeInHeader sizeInHeaderOf(const QString& fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toUpper();
    if (extension == QLatin1String("MDB"))
        return {100, sizeStatedBySqliteHeader, true};
    if (extension == QLatin1String("DBF"))
        return {DbfTable::kTableSizeBytes, [](QByteArrayView header) { return std::optional(DbfTable::LargestTableSize(header)); }, false};
    if (extension == QLatin1String("FPT"))
        return {DbfTable::kMemoSizeBytes, [](QByteArrayView header) { return std::optional(DbfTable::LargestMemoSize(header)); }, false};
    return {};
}

// Watches the files of a restore as they are extracted: each stops as soon as its header shows
// it is not of the size the archive states (more than its header allows), so that no archive of
// zeros, or of a small database or table padded out, is written whole only to fail.
class HeaderCheck
{
public:
    explicit HeaderCheck(const cUnzip& unzip)
        : m_unzip(unzip)
    {
    }

    bool accepts(int index, QByteArrayView chunk)
    {
        if (index != m_index) {
            m_index = index;
            m_rule = sizeInHeaderOf(m_unzip.FileName(index));
            m_header.clear();
        }
        if (m_header.size() >= m_rule.bytes)
            return true;
        m_header += chunk.first(std::min(chunk.size(), m_rule.bytes - m_header.size()));
        if (m_header.size() < m_rule.bytes)
            return true;
        const qint64 stated = m_unzip.FileSize(index);
        const std::optional<qint64> size = m_rule.size(m_header);
        if (size && (m_rule.exact ? *size == stated : stated <= *size))
            return true;
        m_refused = true;
        WriteLog(QStringLiteral("Restore stopped: the archive states %1 bytes of %2, whose header %3.")
                     .arg(stated)
                     .arg(m_unzip.FileName(index), size ? QStringLiteral("states %1").arg(*size) : QStringLiteral("is no database header")));
        return false;
    }
    bool refused() const { return m_refused; }

private:
    const cUnzip& m_unzip;
    int m_index = 0;
    SizeInHeader m_rule;
    QByteArray m_header;
    bool m_refused = false;
};

// The progress window of a restore's writing, one phase (extracting, copying) after another,
// and its Cancel: under the phase's message, the megabytes written of the whole.
class RestoreProgress
{
public:
    explicit RestoreProgress(CancellableProgressWindow factory)
        : m_factory(std::move(factory))
    {
    }

    // Opens the window on a phase that writes `total` bytes.
    void begin(const QString& message, qint64 total)
    {
        m_window.reset();
        m_window = m_factory ? m_factory(message) : std::make_unique<SilentCancellableProgress>();
        m_message = message;
        m_total = total;
        m_done = 0;
        m_shown = -1;
        m_figures.clear();
        showFigures();
    }
    void end() { m_window.reset(); }

    // Counts bytes written; false once the user pressed Cancel.
    bool wrote(qint64 bytes)
    {
        m_done += bytes;
        if (const int percent = m_total > 0 ? int(std::min<qint64>(100, m_done * 100 / m_total)) : 100; percent != m_shown) {
            m_shown = percent;
            m_window->ProgressBarSetting(percent);
        }
        showFigures();
        m_cancelled = m_cancelled || m_window->CancelPressed();
        return !m_cancelled;
    }
    bool cancelled() const { return m_cancelled; }

private:
    // Set only when they change, a tenth of a megabyte at a time.
    void showFigures()
    {
        const QString figures = QStringLiteral("%1 of %2 MB").arg(megabytesToATenth(m_done), megabytesToATenth(m_total));
        if (figures == m_figures)
            return;
        m_figures = figures;
        m_window->Message(m_message + QLatin1Char('\n') + figures);
    }

    CancellableProgressWindow m_factory;
    std::unique_ptr<CancellableProgress> m_window;
    QString m_message;
    qint64 m_total = 0;
    qint64 m_done = 0;
    int m_shown = -1;
    QString m_figures;
    bool m_cancelled = false;
};

// Leaves selected, of an old installation's archive, only the entries the conversion reads: for
// each file it reads, the last entry of that bare name as the conversion spells it (the one that
// extracting them all would leave), else the last one spelt in another case. False when the
// conversion reads nothing: the structure database holds no field maps.
bool selectFilesConverted(cUnzip& unzip, const QStringList& files)
{
    if (files.isEmpty())
        return false;
    QHash<QString, QString> spellings;   // by the name case-folded
    for (const QString& file : files)
        spellings.insert(file.toCaseFolded(), file);
    QHash<QString, int> chosen;   // the entry's index, by the name case-folded
    for (int i = 1; i <= unzip.FileCount(); ++i) {
        unzip.setFileSelected(i, false);
        const QString name = unzip.FileName(i);
        const QString key = name.toCaseFolded();
        const auto spelling = spellings.constFind(key);
        if (spelling == spellings.cend())
            continue;
        const auto earlier = chosen.constFind(key);
        if (name == *spelling || earlier == chosen.cend() || unzip.FileName(*earlier) != *spelling)
            chosen.insert(key, i);
    }
    for (const int index : std::as_const(chosen))
        unzip.setFileSelected(index, true);
    return true;
}

// Extracts the one entry of a backup archive; the empty text when it did not arrive whole, and
// then `failure` says why when the extraction said so.
QString extractBackup(cUnzip& unzip, QString& failure)
{
    try {
        unzip.Unzip();
    } catch (const VsError& error) {
        WriteLog(error.displayText());
        failure = error.description();
        return QString();
    }
    const QString copy = QDir(unzip.UnzipFolder()).filePath(unzip.FileName(1));
    return QFileInfo(copy).isFile() ? copy : QString();
}

// Brings the restored copy to this program's version where it lies; the message that refuses
// it, or the empty text.
QString checkCopy(const QString& copy)
{
    objOptions->setVsMDB(copy);
    if (!OpenDatabaseConnection())
        return NotADataDatabaseMessage(kRestoreFailed);
    const QString version = CheckDatabaseVersion();
    if (version == QLatin1String("Software"))
        return QStringLiteral("In order to use this database you must upgrade your software.");
    if (version == QLatin1String("Database") && schemaHooks().upgradeDatabase)
        schemaHooks().upgradeDatabase();
    CloseDatabaseConnectionIfOpen();
    return QString();
}

} // namespace

BackupCommands::BackupCommands(Seams seams)
    : m_seams(std::move(seams))
{
}

void BackupCommands::Backup()
{
    const std::optional<QString> archive = ChooseFileToWrite(archiveRequest(QStringLiteral("Back up the database to")));
    if (!archive)
        return;
    {
        BusyCursor busy;
        ReopenDatabaseOnExit reopen;
        // A closed database is one consistent file.
        CloseDatabaseConnectionIfOpen();
        cZip zip;   // stores the file under its bare name
        zip.setZipFile(*archive);
        zip.AddFileSpec(objOptions->VsMDB());
        zip.Zip();
    }
    MsgBox(QStringLiteral("Database backed up successfully"));
}

void BackupCommands::Restore()
{
    if (!CloseOtherWindowsFirst(m_seams.otherWindows))
        return;
    const std::optional<QString> archive = ui().openFileName(archiveRequest(QStringLiteral("Select file to restore")));
    if (!archive)
        return;
    const std::optional<QString> target =
        ChooseFileToWrite(DataFileRequest(QStringLiteral("What should the database be named?")), DatabaseInUse::MayBeReplaced);
    if (!target)
        return;
    // What a killed restore left in the work folders counts as free space again.
    RemoveDeadWorkFiles();

    const QStringList filesConverted = schemaHooks().foxproFilesRead ? schemaHooks().foxproFilesRead() : QStringList();
    cUnzip unzip;
    unzip.setZipFile(*archive);
    unzip.setMostEntries(mostEntriesRestored(filesConverted));
    unzip.setMostExpansion(cUnzip::kDeflateMostExpansion, cUnzip::kDeflateExpansionFloor);
    const ArchiveKind kind = listArchive(unzip);
    if (const QString refusal = refusalBeforeExtracting(unzip, kind, filesConverted, *target); !refusal.isEmpty()) {
        MsgBox(refusal);
        return;
    }

    const QString refusal = restoreFrom(unzip, kind, *target);
    if (!refusal.isEmpty()) {
        MsgBox(refusal);
        return;
    }
    if (schemaHooks().readColumnWidths)
        schemaHooks().readColumnWidths();
    MsgBox(QStringLiteral("Backup restored"));
    if (m_seams.setVersionLabel)
        m_seams.setVersionLabel(VersionLabelText(objOptions->VsMDB()));
}

BackupCommands::ArchiveKind BackupCommands::listArchive(cUnzip& unzip)
{
    try {
        unzip.Directory();
    } catch (const VsError& error) {
        // A file unreadable as an archive is of neither kind; one of more entries than a restore
        // reads is no backup, refused before any entry was read.
        WriteLog(error.displayText());
        return unzip.MostEntries() >= 0 && unzip.EntryCount() > unzip.MostEntries() ? ArchiveKind::BeyondAnyBackup : ArchiveKind::Unknown;
    }
    if (unzip.FileCount() == 1)
        return unzip.FileName(1).right(3).toUpper() == QLatin1String("MDB") ? ArchiveKind::Backup : ArchiveKind::Unknown;
    for (int i = 1; i <= unzip.FileCount(); ++i)
        if (unzip.FileName(i).toUpper() == QLatin1String("CONTAINR.DBF"))
            return ArchiveKind::OldFormat;
    return ArchiveKind::Unknown;
}

QString BackupCommands::refusalBeforeExtracting(cUnzip& unzip, ArchiveKind kind, const QStringList& filesConverted,
                                                const QString& target) const
{
    if (kind == ArchiveKind::Unknown)
        return QStringLiteral("Unknown backup type");
    if (kind == ArchiveKind::BeyondAnyBackup)
        return kMoreFilesThanAnyBackup;
    // Without field maps an old installation's archive, told by its CONTAINR.DBF, is not read.
    if (kind == ArchiveKind::OldFormat && !selectFilesConverted(unzip, filesConverted))
        return NoFoxproFieldMapsMessage();
    if (const QString refusal = refusalBeyondAnyBackup(unzip); !refusal.isEmpty())
        return refusal;
    if (const QString refusal = refusalForDiskSpace(unzip, kind, target); !refusal.isEmpty())
        return refusal;
    return refusalBeyondBackupsExpansion(unzip);
}

QString BackupCommands::refusalForDiskSpace(cUnzip& unzip, ArchiveKind kind, const QString& target) const
{
    // The database restored is taken to be as large as what is extracted: a backup's is that
    // file, and an old installation's tables convert, in the work folder, to a database no
    // larger than their fixed-width records. The copy beside the target is made while the work
    // folder still holds everything.
    const qint64 extracted = unzip.SelectedSize();
    const qint64 margin = std::max(kLeastFreeAfterRestore, extracted);
    const auto probe = m_seams.diskSpace ? m_seams.diskSpace : DiskSpaceOf;
    struct Need {
        QString folder;
        DiskSpace space;
        qint64 bytes;
    };
    QList<Need> needs;
    const auto add = [&](const QString& folder, qint64 bytes) {
        const DiskSpace space = probe(folder);
        for (Need& need : needs)
            if (need.space.disk == space.disk) {
                need.bytes += bytes;
                return;
            }
        needs.append({folder, space, bytes});
    };
    add(WorkFolder::parentOf(WorkFolder::Kind::Restore), kind == ArchiveKind::OldFormat ? 2 * extracted : extracted);
    add(QFileInfo(target).absolutePath(), extracted);
    for (const Need& need : std::as_const(needs)) {
        if (need.space.bytesFree < 0 || need.space.bytesFree - need.bytes >= margin)
            continue;
        WriteLog(QStringLiteral("Restore refused %1: it would write %2 bytes on the disk of %3, which has %4 bytes free, and a restore leaves %5 bytes free.")
                     .arg(unzip.ZipFile())
                     .arg(need.bytes)
                     .arg(need.folder)
                     .arg(need.space.bytesFree)
                     .arg(margin));
        return QStringLiteral("There is not enough free disk space to restore this backup: it would write %1 MB on the disk of %2, "
                              "which has %3 MB free, and a restore leaves at least %4 MB free.")
            .arg(megabytesUp(need.bytes), QDir::toNativeSeparators(need.folder), groupedNumber(need.space.bytesFree >> 20),
                 megabytesUp(margin));
    }
    return QString();
}

QString BackupCommands::restoreFrom(cUnzip& unzip, ArchiveKind kind, const QString& target)
{
    const WorkFolder work(WorkFolder::Kind::Restore);
    BusyCursor busy;
    ReopenDatabaseOnExit reopen;
    CloseDatabaseConnectionIfOpen();
    if (const QString refusal = RefusalToWriteDatabase(target); !refusal.isEmpty())
        return refusal;

    RestoreProgress progress(m_seams.showCancellableProgress);
    unzip.setUnzipFolder(work.filePath(QStringLiteral("archive")));
    unzip.setOverwriteExisting(true);
    unzip.setLargestEntrySize(kLargestDataDatabase);
    HeaderCheck header(unzip);
    unzip.setChunkWatcher([&](int index, QByteArrayView chunk) { return header.accepts(index, chunk) && progress.wrote(chunk.size()); });
    progress.begin(QStringLiteral("Extracting the backup..."), unzip.SelectedSize());
    QString copy;
    QString failure;
    try {
        if (kind == ArchiveKind::Backup) {
            copy = extractBackup(unzip, failure);
        } else {
            unzip.Unzip();
            progress.end();
            copy = convertOldFormat(unzip.UnzipFolder(), work.filePath(QFileInfo(target).fileName()));
        }
    } catch (const VsError& error) {
        if (!progress.cancelled() && !header.refused())
            throw;
        WriteLog(error.displayText());
    }
    if (copy.isEmpty() && progress.cancelled())
        return kRestoreCancelled;
    // An entry whose header does not vouch for its size is no backup; the log says why.
    if (copy.isEmpty())
        return failure.isEmpty() || header.refused() ? kRestoreFailed : QStringLiteral("%1: %2").arg(kRestoreFailed, failure);
    if (const QString refusal = checkCopy(copy); !refusal.isEmpty())
        return refusal;

    progress.begin(QStringLiteral("Copying the database into place..."), QFileInfo(copy).size());
    try {
        CopyFileReplacing(copy, target, [&](qint64 bytes) { return progress.wrote(bytes); });
    } catch (const VsError& error) {
        if (!progress.cancelled())
            throw;
        WriteLog(error.displayText());
        return kRestoreCancelled;
    }
    progress.end();
    objOptions->setVsMDB(target);
    if (!OpenDatabaseConnection())
        return kRestoreFailed;
    reopen.dismiss();
    objOptions->Save();
    return QString();
}

QString BackupCommands::convertOldFormat(const QString& tables, const QString& output)
{
    strFoxproFolder = tables;
    if (!schemaHooks().convertFoxproDatabase)
        throw VsError(VsErrorNumber::InvalidProcedureCall, QStringLiteral("No converter of old FoxPro data is available."));
    objOptions->setVsMDB(output);
    const std::unique_ptr<ProgressSink> progress =
        m_seams.showProgress ? m_seams.showProgress() : std::make_unique<SilentProgress>();
    schemaHooks().convertFoxproDatabase(*progress);
    return output;
}
