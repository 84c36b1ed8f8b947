#include "platform/file/SafeSaveFile.h"

#include "platform/error/VsError.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The most links a save goes through, as the system's own limit on a path's links.
constexpr int kMostLinks = 40;

QByteArray systemName(const QString& path)
{
    return QFile::encodeName(path);
}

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

QString FileSavedThrough(const QString& path, QString* refusal)
{
    QString file = path;
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat entry {};
        if (::lstat(systemName(file).constData(), &entry) != 0 || !S_ISLNK(entry.st_mode))
            return file;
        if (entry.st_uid != ::geteuid()) {
            *refusal = QStringLiteral("%1 is a symbolic link owned by another user, which a save neither follows nor replaces")
                           .arg(QDir::toNativeSeparators(file));
            return QString();
        }
        file = QFileInfo(file).symLinkTarget();
    }
    *refusal = SystemErrorText(ELOOP);
    return QString();
}

void ReportWritesPastTheFileSizeLimit()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

QString SystemErrorText(int systemError)
{
    return QString::fromLocal8Bit(std::strerror(systemError));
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
    noteFailure(systemError != 0 ? SystemErrorText(systemError) : errorString());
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

CheckedWorkFile::CheckedWorkFile(const QString& folder) : m_folder(folder) {}

CheckedWorkFile::~CheckedWorkFile()
{
    if (m_record)
        discard();
}

bool CheckedWorkFile::open()
{
    // No record is made for a file whose folder is missing; the cause is said as the system says it.
    if (!QFileInfo(m_folder).isDir()) {
        noteFailure(ENOENT);
        return false;
    }
    auto record = std::make_unique<WorkFileRecord>(m_folder);
    if (record->path().isEmpty()) {
        noteFailure(record->failure());
        return false;
    }
    setFileName(record->path());
    errno = 0;
    // A new file only (O_CREAT | O_EXCL): whatever already bears the name, a link included, is
    // never opened, followed, taken over nor removed.
    if (!QFile::open(QIODevice::ReadWrite | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        noteFailure(errno == EEXIST ? QStringLiteral("its work file %1 is already there").arg(QDir::toNativeSeparators(fileName()))
                                    : errno != 0 ? SystemErrorText(errno) : errorString());
        return false;
    }
    m_record = std::move(record);
    struct stat made {};
    if (::fstat(handle(), &made) != 0) {
        noteFailure(errno);
        return discard();
    }
    m_device = made.st_dev;
    m_inode = made.st_ino;
    return true;
}

bool CheckedWorkFile::holdsFileMade(const QString& path) const
{
    struct stat named {};
    return ::lstat(systemName(path).constData(), &named) == 0 && named.st_dev == m_device && named.st_ino == m_inode;
}

bool CheckedWorkFile::replace(const QString& target, Durability durability)
{
    if (!(durability == Durability::OnDisk ? flushToDisk() : flushWritten()))
        return discard();
    // A file system without permissions (a FAT stick) refuses them; the file is whole all the same.
    if (const QFileInfo existing(target); existing.isFile() && !existing.isSymLink())
        setPermissions(existing.permissions());
    else
        ::fchmod(handle(), newFileMode());
    errno = 0;
    close();
    if (error() != QFileDevice::NoError) {
        noteFailure(errno);
        return discard();
    }
    // In a folder that others may write, the file made here may have been moved away and
    // something else put under its name: that is never put in the target's place.
    if (!holdsFileMade(fileName()))
        return disown(QStringLiteral("its work file %1 was replaced by another while it was written")
                          .arg(QDir::toNativeSeparators(fileName())));
    // rename() replaces the target in one step; Qt's own rename refuses an existing target.
    if (std::rename(systemName(fileName()).constData(), systemName(target).constData()) != 0) {
        noteFailure(errno);
        return discard();
    }
    if (!holdsFileMade(target))
        return disown(QStringLiteral("another file was put in its place as it was saved"));
    m_record.reset();
    return true;
}

bool CheckedWorkFile::discard()
{
    // By name: QFile::remove() keeps a file whose last buffered bytes fail to be written at its close.
    close();
    if (holdsFileMade(fileName()))
        QFile::remove(fileName());
    m_record.reset();
    return false;
}

bool CheckedWorkFile::disown(const QString& cause)
{
    noteFailure(cause);
    m_record.reset();
    return false;
}

SafeSaveFile::SavedFile SafeSaveFile::savedFile(const QString& target, Links links)
{
    if (links == Links::Replaced)
        return {target, QString()};
    SavedFile saved;
    saved.file = FileSavedThrough(target, &saved.refusal);
    if (saved.file.isEmpty())
        saved.file = target;
    return saved;
}

SafeSaveFile::SafeSaveFile(const QString& target, Links links)
    : SafeSaveFile(savedFile(target, links))
{
}

SafeSaveFile::SafeSaveFile(const SavedFile& saved)
    : CheckedWorkFile(QFileInfo(saved.file).absolutePath())
    , m_target(saved.file)
    , m_refusal(saved.refusal)
{
}

bool SafeSaveFile::open()
{
    if (!m_refusal.isEmpty()) {
        noteFailure(m_refusal);
        return false;
    }
    const QFileInfo existing(m_target);
    if (existing.isDir()) {
        noteFailure(QStringLiteral("Filename refers to a directory"));
        return false;
    }
    if (existing.exists() && !existing.isWritable()) {
        noteFailure(QStringLiteral("Existing file %1 is not writable").arg(QDir::toNativeSeparators(m_target)));
        return false;
    }
    // Only its owner may read the file until it is put in place, with the old one's permissions
    // or those of any new file here.
    return CheckedWorkFile::open();
}

bool SafeSaveFile::finish(Durability durability)
{
    return replace(m_target, durability);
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
