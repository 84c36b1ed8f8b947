#include "platform/file/SafeSaveFile.h"

#include "platform/error/VsError.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The permissions a new file is made with here: all that the process's file mask allows.
mode_t newFileMode()
{
    static const mode_t mode = [] {
        // The system shows the mask in the process's status; umask() alone reads it only by
        // changing it, which another thread making a file meanwhile would see.
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("Umask:")) {
                    bool ok = false;
                    const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                    if (ok)
                        return mode_t(0666 & ~mask);
                }
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mode_t(0666 & ~mask);
    }();
    return mode;
}

} // namespace

void ReportWritesPastTheFileSizeLimit()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

QString SystemErrorText(int systemError)
{
    return QString::fromLocal8Bit(std::strerror(systemError));
}

QString WriteFailureText(int systemError)
{
    rlimit limit {};
    if (systemError != EFBIG || ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return SystemErrorText(systemError);
    return QStringLiteral("%1: the size of a file this program writes is limited to %2 bytes (ulimit -f)")
        .arg(SystemErrorText(systemError))
        .arg(qulonglong(limit.rlim_cur));
}

qint64 CauseKeepingFile::writeData(const char* data, qint64 size)
{
    errno = 0;
    const qint64 written = QFile::writeData(data, size);
    if (written != size)
        noteFailure(errno);
    return written;
}

void CauseKeepingFile::noteFailure(int systemError)
{
    noteFailure(systemError != 0 ? WriteFailureText(systemError) : errorString());
}

void CauseKeepingFile::noteFailure(const QString& cause)
{
    if (m_failure.isEmpty())
        m_failure = cause;
}

bool CauseKeepingFile::flushWritten()
{
    if (!m_failure.isEmpty())
        return false;
    errno = 0;
    if (!flush()) {
        noteFailure(errno);
        return false;
    }
    return true;
}

bool CauseKeepingFile::flushToDisk()
{
    if (!flushWritten())
        return false;
    // A file system that cannot sync (a pipe, some network shares) has written what it was given.
    if (handle() >= 0 && ::fsync(handle()) != 0 && errno != EINVAL && errno != EROFS) {
        noteFailure(errno);
        return false;
    }
    return true;
}

CheckedWorkFile::CheckedWorkFile(const QString& folder)
{
    ReachedFile reached = ReachFolder(folder);
    m_folder = std::move(reached.folder);
    m_refusal = reached.refusal;
    m_folderShown = reached.shown;
}

CheckedWorkFile::CheckedWorkFile(FolderHandle folder, const QString& refusal)
    : m_folder(std::move(folder))
    , m_folderShown(QDir::toNativeSeparators(m_folder.systemPath()))
    , m_refusal(refusal)
{
}

CheckedWorkFile::~CheckedWorkFile()
{
    if (m_record)
        discard();
}

QString CheckedWorkFile::shownEntry(const QByteArray& name) const
{
    return m_folderShown.endsWith(QDir::separator()) ? m_folderShown + QFile::decodeName(name)
                                                     : m_folderShown + QDir::separator() + QFile::decodeName(name);
}

QString CheckedWorkFile::folderRefusal(int cause, const QByteArray& target) const
{
    if (cause != EACCES && cause != EPERM && cause != EROFS)
        return WriteFailureText(cause);
    struct stat folderEntry {};
    struct stat targetEntry {};
    if (!target.isEmpty() && ::fstat(m_folder.handle(), &folderEntry) == 0 && (folderEntry.st_mode & S_ISVTX) != 0
        && ::fstatat(m_folder.handle(), target.constData(), &targetEntry, AT_SYMLINK_NOFOLLOW) == 0
        && targetEntry.st_uid != ::geteuid() && folderEntry.st_uid != ::geteuid())
        return QStringLiteral("%1 is another user's file in %2, a folder with the sticky bit, where only a file's owner may "
                              "replace it (%3)")
            .arg(shownEntry(target), m_folderShown, SystemErrorText(cause));
    return QStringLiteral("its folder %1 does not let you %2 a file in it (%3)")
        .arg(m_folderShown, target.isEmpty() ? QStringLiteral("make") : QStringLiteral("replace"), SystemErrorText(cause));
}

bool CheckedWorkFile::open()
{
    // No record is made for a file whose folder was not reached.
    if (!m_refusal.isEmpty()) {
        noteFailure(m_refusal);
        return false;
    }
    auto record = std::make_unique<WorkFileRecord>(m_folder.systemPath());
    if (record->path().isEmpty()) {
        noteFailure(record->failure());
        return false;
    }
    m_workName = QFile::encodeName(QFileInfo(record->path()).fileName());
    // A new file only (O_CREAT | O_EXCL): whatever already bears the name, a link included, is
    // never opened, followed, taken over nor removed.
    const int made = ::openat(m_folder.handle(), m_workName.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (made < 0) {
        noteFailure(errno == EEXIST ? QStringLiteral("its work file %1 is already there").arg(shownEntry(m_workName)) : folderRefusal(errno));
        return false;
    }
    struct stat madeEntry {};
    ::fstat(made, &madeEntry);
    m_device = madeEntry.st_dev;
    m_inode = madeEntry.st_ino;
    // The sweep after a killed run removes this very file, and nothing put under its name.
    const bool noted = record->noteMade(made);
    m_record = std::move(record);
    if (!noted) {
        ::close(made);
        noteFailure(m_record->failure());
        return discard();
    }
    // Opened again through the folder held, never its name, for the engines that take a path; the
    // file opened is checked to be the one made.
    setFileName(QDir(m_folder.heldPath()).filePath(QFile::decodeName(m_workName)));
    const bool opened = QFile::open(QIODevice::ReadWrite);
    ::close(made);
    struct stat reopened {};
    if (!opened || ::fstat(handle(), &reopened) != 0 || reopened.st_dev != madeEntry.st_dev || reopened.st_ino != madeEntry.st_ino) {
        noteFailure(opened ? QStringLiteral("its work file %1 was replaced by another as it was opened").arg(shownEntry(m_workName))
                           : errorString());
        return discard();
    }
    return true;
}

bool CheckedWorkFile::holdsFileMadeAt(const QByteArray& name) const
{
    struct stat named {};
    return ::fstatat(m_folder.handle(), name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == m_device
           && named.st_ino == m_inode;
}

bool CheckedWorkFile::holdsFileMade() const
{
    return !m_workName.isEmpty() && holdsFileMadeAt(m_workName);
}

bool CheckedWorkFile::replace(const QByteArray& target, Durability durability)
{
    if (!(durability == Durability::OnDisk ? flushToDisk() : flushWritten()))
        return discard();
    // A file system without permissions (a FAT stick) refuses them; the file is whole all the same.
    struct stat existing {};
    if (::fstatat(m_folder.handle(), target.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(existing.st_mode)) {
        // The group it had, so that those who shared it keep their access: the system lets a user
        // give a file any group he belongs to, and refuses the rest, which then keep his own.
        // Before its permissions, which a change of group may clear of set-group-ID.
        [[maybe_unused]] const int regrouped = ::fchown(handle(), uid_t(-1), existing.st_gid);
        ::fchmod(handle(), existing.st_mode & 07777);
    } else
        ::fchmod(handle(), newFileMode());
    errno = 0;
    close();
    if (error() != QFileDevice::NoError) {
        noteFailure(errno);
        return discard();
    }
    // In a folder that others may write, the file made here may have been moved away and
    // something else put under its name: that is never put in the target's place.
    if (!holdsFileMade())
        return disown(QStringLiteral("its work file %1 was replaced by another while it was written").arg(shownEntry(m_workName)));
    // renameat() replaces the target in one step, within the folder opened.
    if (::renameat(m_folder.handle(), m_workName.constData(), m_folder.handle(), target.constData()) != 0) {
        noteFailure(folderRefusal(errno, target));
        return discard();
    }
    if (!holdsFileMadeAt(target))
        return disown(QStringLiteral("another file was put in its place as it was saved"));
    m_record.reset();
    return true;
}

bool CheckedWorkFile::discard()
{
    // By name: QFile::remove() keeps a file whose last buffered bytes fail to be written at its close.
    close();
    if (holdsFileMade())
        ::unlinkat(m_folder.handle(), m_workName.constData(), 0);
    m_record.reset();
    return false;
}

bool CheckedWorkFile::disown(const QString& cause)
{
    noteFailure(cause);
    m_record.reset();
    return false;
}

SafeSaveFile::SafeSaveFile(const QString& target, Links links)
    : SafeSaveFile(ReachFileToSave(target, links == Links::Followed ? ReachedFile::LastLink::Followed : ReachedFile::LastLink::Replaced))
{
}

SafeSaveFile::SafeSaveFile(ReachedFile reached)
    : CheckedWorkFile(std::move(reached.folder), reached.refusal)
    , m_name(reached.name)
    , m_target(reached.shown)
{
}

bool SafeSaveFile::open()
{
    struct stat existing {};
    if (folder().isOpen() && ::fstatat(folder().handle(), m_name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            noteFailure(QStringLiteral("Filename refers to a directory"));
            return false;
        }
        if (S_ISREG(existing.st_mode) && ::faccessat(folder().handle(), m_name.constData(), W_OK, AT_EACCESS) != 0) {
            noteFailure(QStringLiteral("Existing file %1 is not writable (%2)").arg(m_target, SystemErrorText(errno)));
            return false;
        }
    }
    // Only its owner may read the file until it is put in place, with the old one's permissions
    // or those of any new file here.
    return CheckedWorkFile::open();
}

bool SafeSaveFile::finish(Durability durability)
{
    return replace(m_name, durability);
}

void WriteFileSafely(const QString& fileName, const std::function<void(QIODevice&)>& write, long errorNumber,
                     const QString& source)
{
    SafeSaveFile file(fileName);
    const auto raise = [&] {
        throw VsError(errorNumber,
                      QStringLiteral("The file %1 cannot be written: %2").arg(QDir::toNativeSeparators(fileName), file.failure()),
                      source);
    };
    if (!file.open())
        raise();
    write(file);
    if (!file.finish())
        raise();
}
