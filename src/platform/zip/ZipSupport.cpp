#include "platform/zip/ZipSupport.h"

#include "platform/error/VsError.h"
#include "platform/text/Cp1252.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <algorithm>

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

void copyEntry(QuaZipFile& entry, CauseKeepingFile* out, const QString& archive, const QString& entryName, qint64 statedSize,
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

std::unique_ptr<SafeSaveFile> temporaryBeside(const QString& target, SafeSaveFile::Links links)
{
    auto temporary = std::make_unique<SafeSaveFile>(target, links);
    if (!temporary->open())
        raise(VsErrorNumber::PathFileAccessError,
              QStringLiteral("Cannot write %1: %2").arg(temporary->target().isEmpty() ? ShownPaths(target) : temporary->target(), temporary->failure()));
    return temporary;
}

void moveIntoPlace(SafeSaveFile& temporary, SafeSaveFile::Durability durability)
{
    if (!temporary.finish(durability))
        raise(VsErrorNumber::PathFileAccessError, QStringLiteral("Cannot write %1: %2").arg(temporary.target(), temporary.failure()));
}

} // namespace ZipSupport
