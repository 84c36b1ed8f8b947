#include "platform/file/SafeSaveFile.h"

#include "platform/error/VsError.h"

#include <QDir>

#include <cerrno>
#include <cstring>

#include <unistd.h>

QString SystemErrorText(int systemError)
{
    return QString::fromLocal8Bit(std::strerror(systemError));
}

template <class File>
qint64 CauseKeepingFile<File>::writeData(const char* data, qint64 size)
{
    errno = 0;
    const qint64 written = File::writeData(data, size);
    if (written != size)
        noteFailure(errno);
    return written;
}

template <class File>
void CauseKeepingFile<File>::noteFailure(int systemError)
{
    if (!m_failure.isEmpty())
        return;
    m_failure = systemError != 0 ? SystemErrorText(systemError) : File::errorString();
}

template <class File>
bool CauseKeepingFile<File>::flushWritten()
{
    if (!m_failure.isEmpty())
        return false;
    errno = 0;
    if (!File::flush()) {
        noteFailure(errno);
        return false;
    }
    return true;
}

template <class File>
bool CauseKeepingFile<File>::flushToDisk()
{
    if (!flushWritten())
        return false;
    // A file system that cannot sync (a pipe, some network shares) has written what it was given.
    if (File::handle() >= 0 && ::fsync(File::handle()) != 0 && errno != EINVAL && errno != EROFS) {
        noteFailure(errno);
        return false;
    }
    return true;
}

template class CauseKeepingFile<QSaveFile>;
template class CauseKeepingFile<QTemporaryFile>;

bool SafeSaveFile::open()
{
    if (QSaveFile::open(QIODevice::WriteOnly))
        return true;
    noteFailure(0);
    return false;
}

bool SafeSaveFile::finish()
{
    if (!flushToDisk()) {
        // The temporary file goes and the target stays.
        cancelWriting();
        QSaveFile::commit();
        return false;
    }
    errno = 0;
    if (!QSaveFile::commit()) {
        noteFailure(error() == QFileDevice::NoError ? errno : 0);
        return false;
    }
    return true;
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
