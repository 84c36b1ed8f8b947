/*
 * Makes, adopts and removes files whose owner shows itself by an exclusive flock on an open
 * descriptor. make creates a file under its unfinished name, locks it, writes it and renames it,
 * in that order; takeOver opens an existing file and keeps it only if its checks and then the lock
 * succeed. Both return an empty HeldFile when they stop early, so isHeld tells the outcome.
 * Closing the descriptor in release ends the lock.
 */
#include "platform/file/HeldFile.h"

#include "platform/file/OwnFiles.h"
#include "platform/file/SafeSaveFile.h"

#include <QFile>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Empty unless a test sets it, in which case TakeFileLock calls it in place of flock.
std::function<int(int)>& lockForTesting()
{
    static std::function<int(int)> lock;
    return lock;
}

// Loops because write may take only part of the bytes: if 4 of 10 are written, the next call
// starts at offset 4 with 6 left. The caller reads the cause from errno, so nothing may come
// between that could change it.
bool writeWhole(int handle, const QByteArray& bytes)
{
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n = ::write(handle, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

QString cannotBeWritten(int cause)
{
    return QStringLiteral("cannot be written (%1)").arg(WriteFailureText(cause));
}

} // namespace

int TakeFileLock(int handle)
{
    if (lockForTesting())
        return lockForTesting()(handle);
    // The lock belongs to the open file description, so a second open of the same file is refused
    // even within this process.
    return ::flock(handle, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

void SetFileLockForTesting(std::function<int(int handle)> lock)
{
    lockForTesting() = std::move(lock);
}

HeldFile::~HeldFile()
{
    release();
}

// The source is left with -1, so its destructor closes nothing and the lock lives on in the new
// object.
HeldFile::HeldFile(HeldFile&& other) noexcept
    : m_folder(std::move(other.m_folder))
    , m_name(std::move(other.m_name))
    , m_handle(std::exchange(other.m_handle, -1))
{
}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept
{
    if (this != &other) {
        // Lets go of the file held so far; overwriting its descriptor would leave it open and
        // locked with no owner.
        release();
        m_folder = std::move(other.m_folder);
        m_name = std::move(other.m_name);
        m_handle = std::exchange(other.m_handle, -1);
    }
    return *this;
}

QString HeldFile::unfinishedName(const QString& name)
{
    return name + QStringLiteral(".new");
}

HeldFile HeldFile::make(const FolderHandle& folder, const QString& name, const QByteArray& content, QString& failure)
{
    const QByteArray unfinished = QFile::encodeName(unfinishedName(name));
    // New only, and never through a link: a name taken is another name to try.
    const int handle = ::openat(folder.handle(), unfinished.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (handle < 0) {
        // A taken name leaves failure untouched, which is how the caller tells it from an error.
        if (errno != EEXIST)
            failure = cannotBeWritten(errno);
        return HeldFile();
    }
    HeldFile file(folder.duplicate(), unfinished, handle);
    // A sweep that opened the unfinished file first holds it, and removes it.
    if (const int cause = TakeFileLock(file.m_handle); cause != 0) {
        if (cause == EWOULDBLOCK)
            return HeldFile();
        file.remove();
        // Unheld, no sweep could tell this run's file from a dead run's.
        failure = QStringLiteral("cannot be locked (%1)").arg(SystemErrorText(cause));
        return HeldFile();
    }
    if (!writeWhole(file.m_handle, content)) {
        // Kept before remove, whose own system calls may change errno.
        const int cause = errno;
        file.remove();
        failure = cannotBeWritten(cause);
        return HeldFile();
    }
    const QByteArray named = QFile::encodeName(name);
    if (::renameat(folder.handle(), unfinished.constData(), folder.handle(), named.constData()) != 0) {
        const int cause = errno;
        file.remove();
        // Gone: a sweep removed it before it was held.
        if (cause != ENOENT)
            failure = cannotBeWritten(cause);
        return HeldFile();
    }
    // From here on remove looks for the file under its final name.
    file.m_name = named;
    return file;
}

HeldFile HeldFile::takeOver(const FolderHandle& folder, const QString& name)
{
    const QByteArray named = QFile::encodeName(name);
    // Without waiting on what may stand there instead of a file (a pipe).
    HeldFile file(FolderHandle(), named, ::openat(folder.handle(), named.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened{};
    // The checks read the opened descriptor, not the name, so they hold for the very file that
    // gets locked. The mask 077 covers the group's and others' permissions: mode 0600 passes,
    // while 0640 leaves 040 and is refused.
    if (!file.isHeld() || ::fstat(file.m_handle, &opened) != 0 || !S_ISREG(opened.st_mode) || !IsOwnEntry(opened)
        || (opened.st_mode & 077) != 0 || opened.st_nlink != 1 || TakeFileLock(file.m_handle) != 0)
        return HeldFile();
    file.m_folder = folder.duplicate();
    return file;
}

QByteArray HeldFile::firstBytes(qint64 mostBytes) const
{
    QByteArray bytes(mostBytes, Qt::Uninitialized);
    qsizetype read = 0;
    while (read < bytes.size()) {
        // Reads at a given offset, so the descriptor's own position stays put; a file shorter than
        // asked for ends the loop and yields what it has.
        const ssize_t n = ::pread(m_handle, bytes.data() + read, size_t(bytes.size() - read), read);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        read += n;
    }
    bytes.truncate(read);
    return bytes;
}

QString HeldFile::append(const QByteArray& bytes)
{
    // Needs a file from make: takeOver opens for reading only, where the write fails. A write that
    // fails midway may leave part of the bytes at the end.
    const off_t end = ::lseek(m_handle, 0, SEEK_END);
    return end >= 0 && writeWhole(m_handle, bytes) ? QString() : cannotBeWritten(errno);
}

void HeldFile::remove()
{
    if (!isHeld())
        return;
    struct stat named{};
    struct stat held{};
    // Device and inode together show that the name still leads to the held file. It is unlinked
    // while the lock is still held, so nobody can take it over in between.
    if (::fstatat(m_folder.handle(), m_name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(m_handle, &held) == 0
        && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        ::unlinkat(m_folder.handle(), m_name.constData(), 0);
    release();
}

void HeldFile::release()
{
    // Setting -1 makes a second release harmless, as when the destructor runs after remove.
    if (m_handle >= 0)
        ::close(std::exchange(m_handle, -1));
    m_folder = FolderHandle();
}
