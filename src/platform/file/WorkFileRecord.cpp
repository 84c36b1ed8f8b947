#include "platform/file/WorkFileRecord.h"

#include "platform/file/OwnFiles.h"
#include "platform/file/ReachedFile.h"
#include "platform/file/SafeSaveFile.h"
#include "platform/file/WorkNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The work area's folders below the program folder, and the records' folder in it.
const QByteArray kWorkAreaFolders[] = {"files", "temp"};
const QByteArray kRecordFolderName = "records";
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

QString workAreaProgramFolder()
{
    return chosenProgramFolder().isEmpty() ? QCoreApplication::applicationDirPath() : chosenProgramFolder();
}

QString workAreaPath()
{
    return QDir::cleanPath(QDir(workAreaProgramFolder()).filePath(QStringLiteral("files/temp")));
}

QString recordFolderPath()
{
    return QDir(workAreaPath()).filePath(QFile::decodeName(kRecordFolderName));
}

// A folder held open, or why it is not one to keep work or records in.
struct OpenedFolder {
    FolderHandle folder;
    QString refusal;
};

OpenedFolder refused(const QString& why)
{
    return {FolderHandle(), why};
}

// The folder `name` of `parent`, as it really is, made first with `mode` when missing: a link
// there is never followed (mkdir makes no folder where any entry stands), and another user's
// folder is refused. `shown` is its path, for messages.
OpenedFolder openOwnFolder(const FolderHandle& parent, const QByteArray& name, mode_t mode, const QString& shown)
{
    ::mkdirat(parent.handle(), name.constData(), mode);
    FolderHandle folder(::openat(parent.handle(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat entry{};
    if (!folder.isOpen()) {
        const int cause = errno;
        if (::fstatat(parent.handle(), name.constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
            return refused(QStringLiteral("%1 cannot be made (%2)").arg(shown, SystemErrorText(cause)));
        if (S_ISLNK(entry.st_mode))
            return refused(QStringLiteral("%1 is a symbolic link, not a folder of your own").arg(shown));
        if (!S_ISDIR(entry.st_mode))
            return refused(QStringLiteral("%1 is not a folder").arg(shown));
        return refused(QStringLiteral("%1 cannot be opened (%2)").arg(shown, SystemErrorText(cause)));
    }
    if (::fstat(folder.handle(), &entry) != 0 || !IsOwnEntry(entry))
        return refused(QStringLiteral("%1 is another user's folder").arg(shown));
    return {std::move(folder), QString()};
}

// The records' folder, reached from the program folder one folder at a time, each made when
// missing and checked as it was opened; a records' folder that lets anyone else in holds nothing
// that counts, since anyone who may write it could have put a record there.
OpenedFolder openRecordFolder()
{
    const QString program = workAreaProgramFolder();
    OpenedFolder opened{FolderHandle(::open(QFile::encodeName(program).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), QString()};
    if (!opened.folder.isOpen())
        return refused(QStringLiteral("%1 does not exist").arg(QDir::toNativeSeparators(program)));
    QString shown = QDir::cleanPath(program);
    for (const QByteArray& name : kWorkAreaFolders) {
        shown = QDir(shown).filePath(QFile::decodeName(name));
        if (opened = openOwnFolder(opened.folder, name, 0777, QDir::toNativeSeparators(shown)); !opened.refusal.isEmpty())
            return opened;
    }
    const QString shownRecords = QDir::toNativeSeparators(recordFolderPath());
    opened = openOwnFolder(opened.folder, kRecordFolderName, 0700, shownRecords);
    struct stat entry{};
    if (opened.refusal.isEmpty() && (::fstat(opened.folder.handle(), &entry) != 0 || (entry.st_mode & 077) != 0))
        return refused(QStringLiteral("%1 lets others in (permissions %2), not a folder of yours alone")
                           .arg(shownRecords, QString::number(entry.st_mode & 07777, 8).rightJustified(4, QLatin1Char('0'))));
    return opened;
}

} // namespace

QString WorkArea::folder()
{
    openRecordFolder();
    return workAreaPath();
}

QString WorkArea::recordFolder()
{
    openRecordFolder();
    return recordFolderPath();
}

QString WorkArea::refusal()
{
    return openRecordFolder().refusal;
}

void WorkArea::setProgramFolder(const QString& folder)
{
    chosenProgramFolder() = folder;
}

WorkFileRecord::WorkFileRecord(const QString& folder)
{
    make(kRecordPrefix, [&](const QString& random) { return QDir(folder).absoluteFilePath(kWorkFilePrefix + random); });
}

WorkFileRecord::WorkFileRecord(const Folder& folder)
{
    make(kFolderRecordPrefix,
         [&](const QString& random) { return QDir(folder.parent).absoluteFilePath(WorkFolderPrefix(folder.kind) + random); });
}

void WorkFileRecord::make(const QString& prefix, const std::function<QString(const QString& random)>& pathOf)
{
    const OpenedFolder records = openRecordFolder();
    const auto cannotRecord = [&](const QString& what) {
        m_failure = QStringLiteral("its record in the program's work folder %1 %2").arg(QDir::toNativeSeparators(recordFolderPath()), what);
    };
    if (!records.refusal.isEmpty())
        return cannotRecord(QStringLiteral("cannot be written: ") + records.refusal);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = NewWorkName(prefix);
        const QString path = pathOf(name.mid(prefix.size()));
        QString failure;
        HeldFile record = HeldFile::make(records.folder, name, QFile::encodeName(path) + '\n', failure);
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
    m_failure = QStringLiteral("its record in the program's work folder %1 %2").arg(QDir::toNativeSeparators(recordFolderPath()), failure);
    return false;
}

namespace {

// What a record says: the path of its work, and what was made there once it was.
struct Recorded {
    QString path;
    std::optional<EntryIdentity> made;
};

// What a held record says, when it is whole: a path, a line of its own, then what was made. Its
// lines end in LF alone, and nothing else in it is a control character: a path that holds one
// (the CR of a CR LF line end among them) names nothing the program made.
std::optional<Recorded> readRecord(const HeldFile& record)
{
    const QByteArray bytes = record.firstBytes(kMostRecordBytes + 1);
    if (bytes.size() > kMostRecordBytes || !bytes.endsWith('\n'))
        return std::nullopt;
    const QByteArray text = bytes.chopped(1);
    if (std::any_of(text.begin(), text.end(), [](char c) { return c != '\n' && (uchar(c) < 0x20 || uchar(c) == 0x7f); }))
        return std::nullopt;
    const QList<QByteArray> lines = text.split('\n');
    const QString path = QFile::decodeName(lines.first());
    if (lines.size() > 2 || !QFileInfo(path).isAbsolute())
        return std::nullopt;
    return Recorded{path, lines.size() == 2 ? EntryIdentity::fromText(lines.last()) : std::nullopt};
}

// Whether the entry at the name `name` of `parent` is the root of a mount (another file system,
// or a folder bind-mounted from the same one).
bool isMountedAt(const FolderHandle& parent, const QByteArray& name)
{
    struct statx entry {};
    struct statx above {};
    if (::statx(parent.handle(), name.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BASIC_STATS, &entry) != 0
        || ::statx(parent.handle(), "", AT_EMPTY_PATH, STATX_BASIC_STATS, &above) != 0)
        return false;
    if ((entry.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 && (entry.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0)
        return true;
    return entry.stx_dev_major != above.stx_dev_major || entry.stx_dev_minor != above.stx_dev_minor;
}

// Empties and removes the folder `name` of `parent` when it is the very folder made and the lock
// its owner held on it can be taken. True once the folder made is gone from there; false while it
// is to stay recorded: another holds its lock, something mounted on it hides it, or what it holds
// that the sweep leaves (a mount, another user's folder) keeps it.
bool removeRecordedFolder(const FolderHandle& parent, const QByteArray& name, const EntryIdentity& made)
{
    // Opened as it is, never through a link, and checked as opened: whatever now stands under the
    // name (another folder moved there, a file system mounted on it) is not the work made.
    const FolderHandle folder(::openat(parent.handle(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.isOpen() || OwnEntryIdentity(folder.handle(), QByteArray(), S_IFDIR) != made)
        return !isMountedAt(parent, name);
    if (TakeFileLock(folder.handle()) != 0)
        return false;
    RemoveOwnFolderContents(folder.handle());
    if (OwnEntryIdentity(parent.handle(), name, S_IFDIR) != made)
        return true;
    return ::unlinkat(parent.handle(), name.constData(), AT_REMOVEDIR) == 0;
}

// Removes the file `name` of `parent` when it is the very file made; true once it is gone from there.
bool removeRecordedFile(const FolderHandle& parent, const QByteArray& name, const EntryIdentity& made)
{
    if (OwnEntryIdentity(parent.handle(), name, S_IFREG) != made)
        return true;
    return ::unlinkat(parent.handle(), name.constData(), 0) == 0;
}

// Whether `workName` is the name that the record `recordName` made: its own random part after the
// work file's prefix, or after a work folder's of a kind.
bool isNameMadeBy(const QString& recordName, const QString& workName)
{
    if (recordName.startsWith(kFolderRecordPrefix))
        return IsWorkFolderName(workName, recordName.mid(kFolderRecordPrefix.size()));
    return workName == kWorkFilePrefix + recordName.mid(kRecordPrefix.size());
}

// Removes the work that a dead run's record names; false while it is to stay recorded.
bool removeRecordedWork(const HeldFile& record, const QString& recordName)
{
    const std::optional<Recorded> recorded = readRecord(record);
    // A record left before its work was made, cut short, or naming what it did not make tells of
    // nothing this run may remove.
    if (!recorded || !recorded->made)
        return true;
    const QFileInfo work(recorded->path);
    if (!isNameMadeBy(recordName, work.fileName()))
        return true;
    const ReachedFile parent = ReachFolder(work.path());
    if (!parent.reached())
        return true;
    const QByteArray name = QFile::encodeName(work.fileName());
    if (recordName.startsWith(kFolderRecordPrefix))
        return removeRecordedFolder(parent.folder, name, *recorded->made);
    return removeRecordedFile(parent.folder, name, *recorded->made);
}

} // namespace

void RemoveDeadWorkFiles()
{
    const OpenedFolder records = openRecordFolder();
    if (!records.refusal.isEmpty())
        return;
    const QString unfinishedSuffix = HeldFile::unfinishedName(QString());
    const QStringList names = QDir(records.folder.heldPath())
                                  .entryList({kRecordPrefix + QLatin1Char('*'), kFolderRecordPrefix + QLatin1Char('*')},
                                             QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QString recordName = name.endsWith(unfinishedSuffix) ? name.chopped(unfinishedSuffix.size()) : name;
        if (!IsWorkName(recordName, kRecordPrefix) && !IsWorkName(recordName, kFolderRecordPrefix))
            continue;
        HeldFile record = HeldFile::takeOver(records.folder, name);
        if (record.isHeld() && removeRecordedWork(record, recordName))
            record.remove();
    }
}
