#include "platform/file/SafeSaveFile.h"

#include "platform/error/VsError.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

constexpr QFileDevice::Permissions kAnyoneReadsAndWrites = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
    | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;

// The file a symbolic link leads to, at the end of a chain of them; the path itself otherwise.
QString finalTarget(const QString& path, SafeSaveFile::Links links)
{
    QFileInfo info(path);
    if (links == SafeSaveFile::Links::Replaced || !info.isSymLink())
        return path;
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

} // namespace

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

bool CheckedWorkFile::open(QFileDevice::Permissions permissions)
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
    // A new file only: a file already of that name is never taken over, nor removed.
    if (!QFile::open(QIODevice::ReadWrite | QIODevice::NewOnly, permissions)) {
        noteFailure(errno);
        return false;
    }
    m_record = std::move(record);
    return true;
}

bool CheckedWorkFile::replace(const QString& target, Durability durability)
{
    if (!(durability == Durability::OnDisk ? flushToDisk() : flushWritten()))
        return discard();
    // A file system without permissions (a FAT stick) refuses them; the file is whole all the same.
    if (const QFileInfo existing(target); existing.isFile() && !existing.isSymLink())
        setPermissions(existing.permissions());
    errno = 0;
    close();
    if (error() != QFileDevice::NoError) {
        noteFailure(errno);
        return discard();
    }
    // rename() replaces the target in one step; Qt's own rename refuses an existing target.
    if (std::rename(QFile::encodeName(fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
        noteFailure(errno);
        return discard();
    }
    m_record.reset();
    return true;
}

bool CheckedWorkFile::discard()
{
    // By name: QFile::remove() keeps a file whose last buffered bytes fail to be written at its close.
    close();
    QFile::remove(fileName());
    m_record.reset();
    return false;
}

SafeSaveFile::SafeSaveFile(const QString& target, Links links)
    : CheckedWorkFile(QFileInfo(finalTarget(target, links)).absolutePath())
    , m_target(finalTarget(target, links))
{
}

bool SafeSaveFile::open()
{
    const QFileInfo existing(m_target);
    if (existing.isDir()) {
        noteFailure(QStringLiteral("Filename refers to a directory"));
        return false;
    }
    if (existing.exists() && !existing.isWritable()) {
        noteFailure(QStringLiteral("Existing file %1 is not writable").arg(QDir::toNativeSeparators(m_target)));
        return false;
    }
    // A new file is made as any file here would be; an old one's permissions pass to it at the
    // end, and until then only its owner may read it.
    return CheckedWorkFile::open(existing.exists() ? QFileDevice::ReadOwner | QFileDevice::WriteOwner : kAnyoneReadsAndWrites);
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
