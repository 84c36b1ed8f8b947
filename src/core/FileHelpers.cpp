/*
 * Checks, compares, copies and deletes files for the other subsystems. Writing goes through a work
 * file in the target's folder, so RefusalToWriteDatabase tests the folder as well as the file, and
 * CopyFileReplacing touches the target only when the copy is complete. Copying raises VsError,
 * while the other functions answer with a return value.
 */
#include "core/FileHelpers.h"

#include "core/AppPaths.h"

#include "platform/error/VsError.h"
#include "platform/file/SafeSaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

DiskSpace DiskSpaceOf(const QString& folder)
{
    const QStorageInfo storage(folder);
    // The default result keeps bytesFree at -1, so an unknown disk is not mistaken for a full one.
    if (!storage.isValid())
        return {};
    return {storage.rootPath(), storage.bytesAvailable()};
}

QString RefusalToWriteDatabase(const QString& path)
{
    ReachedFile reached = ReachFileToSave(path);
    struct stat existing {};
    // A symbolic link is looked at itself, not its target, so even a dangling link counts as
    // existing and gets the "could not be deleted" wording.
    const bool exists =
        reached.reached() && ::fstatat(reached.folder.handle(), reached.name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    const auto refused = [&](const QString& cause) {
        return exists ? QStringLiteral("Database %1 could not be deleted: %2.").arg(QDir::toNativeSeparators(path), cause)
                      : QStringLiteral("The database %1 cannot be written: %2.").arg(QDir::toNativeSeparators(path), cause);
    };
    if (!reached.reached())
        return refused(reached.refusal);
    if (exists) {
        // Without waiting on what may stand there instead of a file (a pipe).
        const int handle = ::openat(reached.folder.handle(), reached.name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        // The open has no O_TRUNC, so the test leaves the contents alone; O_NOFOLLOW makes it fail
        // on a symbolic link.
        if (handle < 0)
            return refused(SystemErrorText(errno));
        ::close(handle);
    }
    // The replacement is made in the file's folder, as opened, and renamed over it.
    CheckedWorkFile probe(std::move(reached.folder));
    if (!probe.open())
        return refused(probe.failure());
    return QString();
}

bool IsSameFile(const QString& first, const QString& second)
{
    // The file system's own identity of a file (device and inode), so no spelling of a path is
    // left to compare by text.
    std::error_code error;
    // With the error code passed in, a missing file gives false instead of an exception.
    return std::filesystem::equivalent(QFileInfo(first).filesystemFilePath(), QFileInfo(second).filesystemFilePath(),
                                       error);
}

void CopyFileReplacing(const QString& source, const QString& target, const std::function<bool(qint64 bytes)>& carryOn)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw VsError(VsErrorNumber::FileNotFound, QStringLiteral("Cannot read %1: %2").arg(source, in.errorString()));
    SafeSaveFile out(target);
    const auto cannotCopy = [&](const QString& cause) {
        throw VsError(VsErrorNumber::PathNotFound, QStringLiteral("Cannot copy %1 to %2: %3").arg(source, target, cause));
    };
    if (!out.open())
        throw VsError(VsErrorNumber::PathNotFound, QStringLiteral("Cannot write %1: %2").arg(target, out.failure()));
    while (!in.atEnd()) {
        // Pieces are at most 1 MiB: a file of 2.5 MiB comes as 1048576, 1048576 and 524288 bytes,
        // and carryOn is told each size after that piece is written.
        const QByteArray chunk = in.read(1 << 20);
        // An empty piece before the end means a failed read; without this test the loop could go
        // on forever.
        if (chunk.isEmpty())
            cannotCopy(in.errorString());
        if (out.write(chunk) != chunk.size())
            cannotCopy(out.failure());
        if (carryOn && !carryOn(chunk.size()))
            throw VsError(VsErrorNumber::CancelError, QStringLiteral("The copy of %1 to %2 was stopped.").arg(source, target));
    }
    if (in.error() != QFileDevice::NoError)
        cannotCopy(in.errorString());
    // Only this puts the copy in place, so it must stay after the last read check.
    if (!out.finish())
        cannotCopy(out.failure());
}

bool DeleteFileIfExists(const QString& path)
{
    const QFileInfo info(path);
    // isFile follows links, so a dangling link needs the second test to be removed. A folder
    // counts as no file and stays.
    if (!info.isFile() && !info.isSymLink())
        return true;
    return QFile::remove(path);
}

void CopyFolderFiles(const QString& sourceFolder, const QString& targetFolder)
{
    const QDir source(sourceFolder);
    if (!source.exists())
        throw VsError(VsErrorNumber::PathNotFound, QStringLiteral("Path not found: %1").arg(sourceFolder));
    const QDir target(targetFolder);
    if (!target.exists())
        throw VsError(VsErrorNumber::PathNotFound, QStringLiteral("Path not found: %1").arg(targetFolder));
    // The first failure ends the loop; files copied before it, in name order, stay replaced.
    for (const QString& name : source.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        CopyFileReplacing(source.filePath(name), target.filePath(name));
}

QString MakeProgramFolder(const QString& folder)
{
    const QString path = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || QFileInfo::exists(path))
        return folder;
    const QString relative = QDir(AppPaths::programFolder()).relativeFilePath(path);
    // With the program in /opt/app, /opt/app/backup gives "backup" and is made, while /opt/data
    // gives "../data" and is left. Testing for "../" rather than ".." keeps a folder named "..old"
    // inside.
    if (!relative.isEmpty() && relative != QLatin1String("..") && !relative.startsWith(QLatin1String("../"))
        && !QDir::isAbsolutePath(relative))
        QDir().mkpath(path);
    return folder;
}
