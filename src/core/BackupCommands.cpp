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
#include "core/cOptions.h"
#include "platform/error/VsError.h"
#include "platform/zip/cUnzip.h"
#include "platform/zip/cZip.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStorageInfo>
#include <QTemporaryDir>

namespace {

const QString kRestoreFailed = QStringLiteral("Restore failed");

// The most files a restore extracts. A backup holds one, the data database; of an old
// installation's archive only the files the conversion reads are extracted, one entry each: the
// FoxPro tables that the structure database's table list names (some 40) with their memo files.
// A thousand leaves room for any table list.
constexpr int kMostBackupFiles = 1000;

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

// A fresh, empty folder under files/temp for one restore, removed with all it holds when the
// restore ends, so that no file of an earlier restore is ever taken for this one's.
class WorkFolder
{
public:
    WorkFolder()
        : m_dir(folderTemplate())
    {
        if (!m_dir.isValid())
            throw VsError(VsErrorNumber::PathNotFound,
                          QStringLiteral("Cannot make a work folder in %1: %2").arg(parent(), m_dir.errorString()));
    }

    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // files/temp, where the work folders lie.
    static QString parent() { return AppPaths::subFolder(QStringLiteral("files/temp")); }
    // What the disk of the work folders can still take (negative when it does not say), with
    // files/temp made when it is missing.
    static qint64 bytesAvailable()
    {
        QDir().mkpath(parent());
        return QStorageInfo(parent()).bytesAvailable();
    }

private:
    // Makes files/temp when it is missing.
    static QString folderTemplate()
    {
        QDir().mkpath(parent());
        return QDir(parent()).filePath(QStringLiteral("restore-XXXXXX"));
    }

    QTemporaryDir m_dir;
};

// The message that refuses, before anything is written, an archive no backup can be: one whose
// selected entries, those a restore extracts, are more files than any backup holds or would
// together expand to more than the disk of the work folder can take. The log names the figures.
QString refusalBeyondAnyBackup(const cUnzip& unzip)
{
    if (const int files = unzip.SelectedCount(); files > kMostBackupFiles) {
        WriteLog(QStringLiteral("Restore refused %1: it would extract %2 files, and no backup holds more than %3.")
                     .arg(unzip.ZipFile())
                     .arg(files)
                     .arg(kMostBackupFiles));
        return QStringLiteral("The archive holds more files than any backup. It cannot be restored.");
    }
    const qint64 bytes = unzip.SelectedSize();
    if (const qint64 available = WorkFolder::bytesAvailable(); available >= 0 && bytes > available) {
        WriteLog(QStringLiteral("Restore refused %1: its files would expand to %2 bytes, and the disk of %3 has %4 bytes free.")
                     .arg(unzip.ZipFile())
                     .arg(bytes)
                     .arg(WorkFolder::parent())
                     .arg(available));
        return QStringLiteral("There is not enough free disk space to restore this backup.");
    }
    return QString();
}

// Leaves selected, of an old installation's archive, only the entries the conversion reads: for
// each file it reads, the last entry of that bare name as the conversion spells it (the one that
// extracting them all would leave), else the last one spelt in another case. False when the
// conversion reads nothing: the structure database holds no field maps.
bool selectFilesConverted(cUnzip& unzip)
{
    const QStringList files = schemaHooks().foxproFilesRead ? schemaHooks().foxproFilesRead() : QStringList();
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

// Extracts the one entry of a backup archive; the empty text when it did not arrive whole.
QString extractBackup(cUnzip& unzip)
{
    try {
        unzip.Unzip();
    } catch (const VsError& error) {
        WriteLog(error.displayText());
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
        return kRestoreFailed;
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

    cUnzip unzip;
    unzip.setZipFile(*archive);
    const ArchiveKind kind = listArchive(unzip);
    if (const QString refusal = refusalBeforeExtracting(unzip, kind); !refusal.isEmpty()) {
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
        // A file unreadable as an archive is of neither kind.
        WriteLog(error.displayText());
        return ArchiveKind::Unknown;
    }
    if (unzip.FileCount() == 1)
        return unzip.FileName(1).right(3).toUpper() == QLatin1String("MDB") ? ArchiveKind::Backup : ArchiveKind::Unknown;
    for (int i = 1; i <= unzip.FileCount(); ++i)
        if (unzip.FileName(i).toUpper() == QLatin1String("CONTAINR.DBF"))
            return ArchiveKind::OldFormat;
    return ArchiveKind::Unknown;
}

QString BackupCommands::refusalBeforeExtracting(cUnzip& unzip, ArchiveKind kind)
{
    if (kind == ArchiveKind::Unknown)
        return QStringLiteral("Unknown backup type");
    if (kind == ArchiveKind::OldFormat && !selectFilesConverted(unzip))
        return NoFoxproFieldMapsMessage();
    return refusalBeyondAnyBackup(unzip);
}

QString BackupCommands::restoreFrom(cUnzip& unzip, ArchiveKind kind, const QString& target)
{
    const WorkFolder work;
    BusyCursor busy;
    ReopenDatabaseOnExit reopen;
    CloseDatabaseConnectionIfOpen();
    if (!CanReplaceFile(target))
        return QStringLiteral("Database could not be deleted. It may be in use");

    unzip.setUnzipFolder(work.filePath(QStringLiteral("archive")));
    unzip.setOverwriteExisting(true);
    // A database may be large, but no entry stated larger than the disk can take is begun.
    unzip.setLargestEntrySize(WorkFolder::bytesAvailable());
    const QString copy =
        kind == ArchiveKind::Backup ? extractBackup(unzip) : convertOldFormat(unzip, work.filePath(QFileInfo(target).fileName()));
    if (copy.isEmpty())
        return kRestoreFailed;
    if (const QString refusal = checkCopy(copy); !refusal.isEmpty())
        return refusal;

    CopyFileReplacing(copy, target);
    objOptions->setVsMDB(target);
    if (!OpenDatabaseConnection())
        return kRestoreFailed;
    reopen.dismiss();
    objOptions->Save();
    return QString();
}

QString BackupCommands::convertOldFormat(cUnzip& unzip, const QString& output)
{
    unzip.Unzip();
    strFoxproFolder = unzip.UnzipFolder();
    if (!schemaHooks().convertFoxproDatabase)
        throw VsError(VsErrorNumber::InvalidProcedureCall, QStringLiteral("No converter of old FoxPro data is available."));
    objOptions->setVsMDB(output);
    const std::unique_ptr<ProgressSink> progress =
        m_seams.showProgress ? m_seams.showProgress() : std::make_unique<SilentProgress>();
    schemaHooks().convertFoxproDatabase(*progress);
    return output;
}
