#include "core/WorkFolder.h"

#include "platform/error/VsError.h"
#include "platform/file/OwnFiles.h"
#include "platform/file/SafeSaveFile.h"
#include "platform/file/WorkFileRecord.h"
#include "platform/file/WorkNames.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr WorkFolder::Kind kKinds[] = {WorkFolder::Kind::Restore, WorkFolder::Kind::ExchangeImport,
                                       WorkFolder::Kind::ExchangeExport};

const QString kLockSuffix = QStringLiteral(".lock");
// What may lie beside a work folder, each held by its owner while it runs: the lock unfinished
// (left by a run killed as it made it), the lock, and the lock of an older version's sweep (left
// by one killed as it removed the folder). The unfinished lock comes first: a run making its lock
// holds it until the lock takes its name.
const QString kLockNames[] = {HeldFile::unfinishedName(kLockSuffix), kLockSuffix, kLockSuffix + QStringLiteral(".rmlock")};

QString prefixOf(WorkFolder::Kind kind)
{
    switch (kind) {
    case WorkFolder::Kind::Restore:
        return QStringLiteral("restore-");
    case WorkFolder::Kind::ExchangeImport:
        return QStringLiteral("vessimar-import-");
    case WorkFolder::Kind::ExchangeExport:
        return QStringLiteral("vessimar-export-");
    }
    return QString();
}

QString folderOf(WorkFolder::Kind kind)
{
    return kind == WorkFolder::Kind::Restore ? WorkArea::folder() : QDir::tempPath();
}

} // namespace

QString WorkFolder::parentOf(Kind kind)
{
    // The work area makes itself, never through a link.
    const QString folder = folderOf(kind);
    if (kind != Kind::Restore)
        QDir().mkpath(folder);
    return folder;
}

WorkFolder::WorkFolder(Kind kind)
{
    const QString parentPath = parentOf(kind);
    const auto cannotMake = [&](const QString& cause) {
        return VsError(VsErrorNumber::PathNotFound,
                       QStringLiteral("Cannot make a work folder in %1: %2.").arg(QDir::toNativeSeparators(parentPath), cause));
    };
    if (kind == Kind::Restore)
        if (const QString refusal = WorkArea::refusal(); !refusal.isEmpty())
            throw cannotMake(refusal);
    ReachedFile parent = ReachFolder(parentPath);
    if (!parent.reached())
        throw cannotMake(parent.refusal);
    m_parent = std::move(parent.folder);
    const QDir shownParent(m_parent.systemPath());
    // The lock is taken before the folder is made, so a sweep never finds the folder unowned.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = NewWorkName(prefixOf(kind));
        QString failure;
        HeldFile lock = HeldFile::make(shownParent.filePath(name) + kLockSuffix, QByteArray(), failure);
        if (!failure.isEmpty())
            throw cannotMake(QStringLiteral("its lock file ") + failure);
        if (!lock.isHeld())
            continue;
        const QByteArray systemName = QFile::encodeName(name);
        if (::mkdirat(m_parent.handle(), systemName.constData(), 0700) != 0) {
            const int cause = errno;
            lock.remove();
            if (cause != EEXIST)
                throw cannotMake(SystemErrorText(cause));
            continue;
        }
        // Held from here on: what is done in it never looks its name up again, so another user
        // who may write the folder above cannot move it away and put a link under its name.
        FolderHandle made(::openat(m_parent.handle(), systemName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat opened {};
        if (!made.isOpen() || ::fstat(made.handle(), &opened) != 0 || !IsOwnEntry(opened)) {
            lock.remove();
            throw cannotMake(QStringLiteral("the folder %1 made there was replaced by another").arg(name));
        }
        m_lock = std::move(lock);
        m_folder = std::move(made);
        m_name = systemName;
        m_device = opened.st_dev;
        m_inode = opened.st_ino;
        return;
    }
    throw cannotMake(QStringLiteral("every name tried is taken"));
}

WorkFolder::~WorkFolder()
{
    RemoveOwnFolderContents(m_folder.handle());
    // The folder goes only from where it was made, and only while its name there still holds it.
    struct stat named {};
    if (::fstatat(m_parent.handle(), m_name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == m_device
        && named.st_ino == m_inode)
        ::unlinkat(m_parent.handle(), m_name.constData(), AT_REMOVEDIR);
    m_lock.remove();
}

QString WorkFolder::path() const
{
    return m_folder.systemPath();
}

QString WorkFolder::heldPath() const
{
    return m_folder.heldPath();
}

QString WorkFolder::filePath(const QString& name) const
{
    return QDir(heldPath()).filePath(name);
}

namespace {

// Removes a work folder and what lies beside it once every lock there is the user's own and
// unheld: its owner has ended.
void removeWhenDead(const QString& folder)
{
    std::vector<HeldFile> locks;
    for (const QString& lockName : kLockNames) {
        const QString path = folder + lockName;
        if (!EntryExists(path))
            continue;
        HeldFile lock = HeldFile::takeOver(path);
        if (!lock.isHeld())
            return;
        locks.push_back(std::move(lock));
    }
    RemoveOwnFolder(folder);
    for (HeldFile& lock : locks)
        lock.remove();
}

// The work folder that an entry is, or lies beside; empty when it is none of the kind.
QString workFolderNamed(const QString& entry, WorkFolder::Kind kind)
{
    for (const QString& lockName : kLockNames)
        if (entry.endsWith(lockName))
            return IsWorkName(entry.chopped(lockName.size()), prefixOf(kind)) ? entry.chopped(lockName.size()) : QString();
    return IsWorkName(entry, prefixOf(kind)) ? entry : QString();
}

} // namespace

void RemoveDeadWorkFiles()
{
    for (const WorkFolder::Kind kind : kKinds) {
        if (kind == WorkFolder::Kind::Restore && !WorkArea::refusal().isEmpty())
            continue;
        const QDir parent(folderOf(kind));
        QSet<QString> folders;
        for (const QString& entry : parent.entryList({prefixOf(kind) + QLatin1Char('*')},
                                                     QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (const QString folder = workFolderNamed(entry, kind); !folder.isEmpty())
                folders.insert(folder);
        for (const QString& folder : std::as_const(folders))
            removeWhenDead(parent.filePath(folder));
    }
    RemoveRecordedFilesOfEndedRuns();
}
