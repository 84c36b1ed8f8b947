#include "platform/file/WorkFileRecord.h"

#include "platform/file/OwnFiles.h"
#include "platform/file/ReachedFile.h"
#include "platform/file/SafeSaveFile.h"
#include "platform/file/WorkNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kWorkAreaPath = QStringLiteral("files/temp");
const QString kRecordPrefix = QStringLiteral("work-file-");
const QString kFolderRecordPrefix = QStringLiteral("work-folder-");
// A work file's name ends with its record's random part.
const QString kWorkFilePrefix = QStringLiteral(".vessimar-");
// A path, as the system takes it, is never longer, nor what was made there.
constexpr qint64 kMostRecordBytes = 4096 + 128;

QString& chosenProgramFolder()
{
    static QString folder;
    return folder;
}

QString workFileNameOf(const QString& recordName)
{
    return kWorkFilePrefix + recordName.mid(kRecordPrefix.size());
}

// Why the folder at `path` is no real folder of the user's own; empty when it is one. Made first
// when missing.
QString unfitWorkFolder(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // A link there is never made through: mkdir makes no folder where any entry stands.
    ::mkdir(name.constData(), 0777);
    struct stat entry{};
    const QString shown = QDir::toNativeSeparators(path);
    if (::lstat(name.constData(), &entry) != 0)
        return QStringLiteral("%1 cannot be made (%2)").arg(shown, SystemErrorText(errno));
    if (S_ISLNK(entry.st_mode))
        return QStringLiteral("%1 is a symbolic link, not a folder of your own").arg(shown);
    if (!S_ISDIR(entry.st_mode))
        return QStringLiteral("%1 is not a folder").arg(shown);
    if (!IsOwnEntry(entry))
        return QStringLiteral("%1 is another user's folder").arg(shown);
    return QString();
}

QString workAreaProgramFolder()
{
    return chosenProgramFolder().isEmpty() ? QCoreApplication::applicationDirPath() : chosenProgramFolder();
}

// Makes the work area, each folder only within one of the user's own; says why it is unfit.
QString prepareWorkArea()
{
    const QDir program(workAreaProgramFolder());
    if (!program.exists())
        return QStringLiteral("%1 does not exist").arg(QDir::toNativeSeparators(program.path()));
    QString unfit;
    QString folder;
    for (const QString& part : kWorkAreaPath.split(QLatin1Char('/'))) {
        folder = folder.isEmpty() ? part : folder + QLatin1Char('/') + part;
        if (unfit = unfitWorkFolder(QDir::cleanPath(program.filePath(folder))); !unfit.isEmpty())
            break;
    }
    return unfit;
}

QString workAreaPath()
{
    return QDir::cleanPath(QDir(workAreaProgramFolder()).filePath(kWorkAreaPath));
}

} // namespace

QString WorkArea::folder()
{
    prepareWorkArea();
    return workAreaPath();
}

QString WorkArea::refusal()
{
    return prepareWorkArea();
}

void WorkArea::setProgramFolder(const QString& folder)
{
    chosenProgramFolder() = folder;
}

WorkFileRecord::WorkFileRecord(const QString& folder)
{
    make(kRecordPrefix, [&](const QString& recordName) { return QDir(folder).absoluteFilePath(workFileNameOf(recordName)); });
}

WorkFileRecord::WorkFileRecord(const Folder& folder)
{
    make(kFolderRecordPrefix, [&](const QString&) { return folder.path; });
}

void WorkFileRecord::make(const QString& prefix, const std::function<QString(const QString& recordName)>& pathOf)
{
    const QString refusal = WorkArea::refusal();
    const QDir area(workAreaPath());
    const auto cannotRecord = [&](const QString& what) {
        m_failure = QStringLiteral("its record in the program's work folder %1 %2").arg(QDir::toNativeSeparators(area.path()), what);
    };
    if (!refusal.isEmpty())
        return cannotRecord(QStringLiteral("cannot be written: ") + refusal);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = NewWorkName(prefix);
        const QString path = pathOf(name);
        QString failure;
        HeldFile record = HeldFile::make(area.filePath(name), path.toUtf8() + '\n', failure);
        if (!failure.isEmpty())
            return cannotRecord(failure);
        if (!record.isHeld())
            continue;
        m_record = std::move(record);
        m_path = path;
        return;
    }
    cannotRecord(QStringLiteral("cannot be written: every name tried is taken"));
}

WorkFileRecord::~WorkFileRecord()
{
    // The record goes before its lock, so no sweep ever finds it unlocked while its owner runs.
    m_record.remove();
}

bool WorkFileRecord::noteMade(int made)
{
    struct stat opened {};
    const std::optional<EntryIdentity> identity =
        ::fstat(made, &opened) == 0 ? OwnEntryIdentity(made, QByteArray(), opened.st_mode & S_IFMT) : std::nullopt;
    const QString failure = identity ? m_record.append(identity->text() + '\n') : QStringLiteral("cannot tell what was made");
    if (failure.isEmpty())
        return true;
    m_failure = QStringLiteral("its record in the program's work folder %1 %2").arg(QDir::toNativeSeparators(workAreaPath()), failure);
    return false;
}

namespace {

// What a record says: the path of its work, and what was made there once it was.
struct Recorded {
    QString path;
    std::optional<EntryIdentity> made;
};

// What a held record says, when it is whole: a path, a line of its own, then what was made.
std::optional<Recorded> readRecord(const HeldFile& record)
{
    const QByteArray bytes = record.firstBytes(kMostRecordBytes + 1);
    if (bytes.size() > kMostRecordBytes || !bytes.endsWith('\n'))
        return std::nullopt;
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');
    if (lines.size() > 2 || !QFileInfo(QString::fromUtf8(lines.first())).isAbsolute())
        return std::nullopt;
    return Recorded{QString::fromUtf8(lines.first()), lines.size() == 2 ? EntryIdentity::fromText(lines.last()) : std::nullopt};
}

// Empties and removes the folder `name` of `parent` when it is the very folder made and the lock
// its owner held on it can be taken; false while another holds that lock.
bool removeRecordedFolder(const FolderHandle& parent, const QByteArray& name, const EntryIdentity& made)
{
    // Opened as it is, never through a link, and checked as opened: whatever now stands under the
    // name (another folder moved there, a file system mounted on it) is not the work made.
    const FolderHandle folder(::openat(parent.handle(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.isOpen() || OwnEntryIdentity(folder.handle(), QByteArray(), S_IFDIR) != made)
        return true;
    if (TakeFileLock(folder.handle()) != 0)
        return false;
    RemoveOwnFolderContents(folder.handle());
    if (OwnEntryIdentity(parent.handle(), name, S_IFDIR) == made)
        ::unlinkat(parent.handle(), name.constData(), AT_REMOVEDIR);
    return true;
}

void removeRecordedFile(const FolderHandle& parent, const QByteArray& name, const EntryIdentity& made)
{
    if (OwnEntryIdentity(parent.handle(), name, S_IFREG) != made)
        return;
    ::unlinkat(parent.handle(), name.constData(), 0);
    // The rollback journal of a database built under that name, which the engine made and removes.
    const QByteArray journal = name + "-journal";
    if (OwnEntryIdentity(parent.handle(), journal, S_IFREG))
        ::unlinkat(parent.handle(), journal.constData(), 0);
}

// Removes the work that a dead run's record names; false when it is to stay recorded.
bool removeRecordedWork(const HeldFile& record, const QString& recordName)
{
    const std::optional<Recorded> recorded = readRecord(record);
    // A record left before its work was made, or cut short, tells of nothing this run may remove.
    if (!recorded || !recorded->made)
        return true;
    const QFileInfo work(recorded->path);
    const bool folder = recordName.startsWith(kFolderRecordPrefix);
    if (!folder && work.fileName() != workFileNameOf(recordName))
        return true;
    const ReachedFile parent = ReachFolder(work.path());
    if (!parent.reached())
        return true;
    const QByteArray name = QFile::encodeName(work.fileName());
    if (folder)
        return removeRecordedFolder(parent.folder, name, *recorded->made);
    removeRecordedFile(parent.folder, name, *recorded->made);
    return true;
}

} // namespace

void RemoveDeadWorkFiles()
{
    if (!WorkArea::refusal().isEmpty())
        return;
    const QDir area(workAreaPath());
    const QString unfinishedSuffix = HeldFile::unfinishedName(QString());
    const QStringList names = area.entryList({kRecordPrefix + QLatin1Char('*'), kFolderRecordPrefix + QLatin1Char('*')},
                                             QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QString recordName = name.endsWith(unfinishedSuffix) ? name.chopped(unfinishedSuffix.size()) : name;
        if (!IsWorkName(recordName, kRecordPrefix) && !IsWorkName(recordName, kFolderRecordPrefix))
            continue;
        HeldFile record = HeldFile::takeOver(area.filePath(name));
        if (record.isHeld() && removeRecordedWork(record, recordName))
            record.remove();
    }
}
