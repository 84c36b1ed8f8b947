#include "platform/zip/ZipSupport.h"

#include "platform/error/VsError.h"
#include "platform/text/Cp1252.h"

#include <QDir>
#include <QFileInfo>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ZipSupport {

namespace {

constexpr qint64 kChunkSize = 1 << 20;

const QString kSource = QStringLiteral("Vessimar zip archives");

QString damaged(const QString& archive, const QString& entryName)
{
    return QStringLiteral("The entry %1 of the archive %2 is damaged.").arg(entryName, archive);
}

} // namespace

void useWindowsNames(QuaZip& zip)
{
    zip.setFileNameCodec("windows-1252");
}

bool fitsWindows1252(const QString& name)
{
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) { return Cp1252::byteOf(c) >= 0; });
}

bool EntryReader::read(QuaZip& zip, CurrentEntry& entry)
{
    if (unzGetCurrentFileInfo64(zip.getUnzFile(), &entry.info, m_name.data(), uLong(m_name.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    entry.nameBytes = QByteArrayView(m_name.constData(), qsizetype(entry.info.size_filename));
    entry.name = entry.info.flag & UNZ_ENCODING_UTF8 ? QString::fromUtf8(entry.nameBytes) : Cp1252::decode(entry.nameBytes);
    return true;
}

void raise(long number, const QString& description)
{
    throw VsError(number, description, kSource);
}

void checkIndex(int index, qsizetype count)
{
    if (index < 1 || index > count)
        raise(VsErrorNumber::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

void copyEntry(QuaZipFile& entry, CheckedTemporaryFile* out, const QString& archive, const QString& entryName, qint64 statedSize,
               const std::function<bool(QByteArrayView)>& watch)
{
    QByteArray chunk(kChunkSize, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 read = entry.read(chunk.data(), chunk.size());
        if (read < 0)
            raise(VsErrorNumber::InvalidFileFormat, damaged(archive, entryName));
        if (read == 0)
            break;
        total += read;
        if (statedSize >= 0 && total > statedSize)
            raise(VsErrorNumber::InvalidFileFormat, damaged(archive, entryName));
        if (watch && !watch(QByteArrayView(chunk.constData(), read)))
            raise(VsErrorNumber::CancelError, QStringLiteral("The extraction of the entry %1 of the archive %2 was stopped.").arg(entryName, archive));
        if (out && out->write(chunk.constData(), read) != read)
            raise(VsErrorNumber::PathFileAccessError,
                  QStringLiteral("Cannot write the entry %1 of the archive %2: %3").arg(entryName, archive, out->failure()));
    }
    // Closing an entry read to its end compares its data with the CRC it was stored with.
    entry.close();
    if (entry.getZipError() != UNZ_OK || (statedSize >= 0 && total != statedSize))
        raise(VsErrorNumber::InvalidFileFormat, damaged(archive, entryName));
}

std::unique_ptr<CheckedTemporaryFile> temporaryBeside(const QString& target)
{
    const QFileInfo info(target);
    auto temporary = std::make_unique<CheckedTemporaryFile>(info.absoluteDir().filePath(QStringLiteral(".vszip-XXXXXX")));
    if (!temporary->open())
        raise(VsErrorNumber::PathFileAccessError,
              QStringLiteral("Cannot write in the folder of %1: %2").arg(target, temporary->errorString()));
    return temporary;
}

void moveIntoPlace(CheckedTemporaryFile& temporary, const QString& target)
{
    if (!temporary.flushToDisk())
        raise(VsErrorNumber::PathFileAccessError, QStringLiteral("Cannot write %1: %2").arg(target, temporary.failure()));
    const QFileInfo existing(target);
    temporary.setPermissions(existing.isFile() && !existing.isSymLink() ? existing.permissions()
                                               : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                                     | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    temporary.close();
    if (temporary.error() != QFileDevice::NoError)
        raise(VsErrorNumber::PathFileAccessError, QStringLiteral("Cannot write %1: %2").arg(target, temporary.errorString()));
    // rename() replaces the target in one step; Qt's own rename refuses an existing target.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        raise(VsErrorNumber::PathFileAccessError,
              QStringLiteral("Cannot replace %1: %2").arg(target, QString::fromLocal8Bit(std::strerror(errno))));
    temporary.setAutoRemove(false);
}

} // namespace ZipSupport
