#include "platform/zip/cUnzip.h"

#include "platform/error/VsError.h"
#include "platform/zip/ZipCentralDirectory.h"
#include "platform/zip/ZipSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <cmath>

using ZipSupport::raise;

namespace {

constexpr quint16 kEncryptedFlag = 0x0001;

[[noreturn]] void raiseDamaged(const QString& path)
{
    raise(VsErrorNumber::InvalidFileFormat, QStringLiteral("The directory of the archive %1 is damaged.").arg(path));
}

// Opens the archive for reading, or raises: a missing file, a file that is no zip archive
// and a damaged directory never pass for an archive with fewer entries.
void openArchive(QuaZip& zip, const QString& path)
{
    if (!QFileInfo(path).isFile())
        raise(VsErrorNumber::FileNotFound, QStringLiteral("Cannot find the archive %1.").arg(path));
    if (QFile archive(path); archive.open(QIODevice::ReadOnly) && !ZipCentralDirectoryInsideFile(archive))
        raiseDamaged(path);
    ZipSupport::useWindowsNames(zip);
    if (!zip.open(QuaZip::mdUnzip))
        raise(VsErrorNumber::InvalidFileFormat, QStringLiteral("%1 is no zip archive or is damaged.").arg(path));
}

QString methodName(quint16 method)
{
    switch (method) {
    case 0:
        return QStringLiteral("Stored");
    case 8:
        return QStringLiteral("Deflated");
    case 9:
        return QStringLiteral("Deflate64");
    case 12:
        return QStringLiteral("BZip2");
    default:
        return QStringLiteral("Method %1").arg(method);
    }
}

int percentSaved(quint64 packed, quint64 size)
{
    return size == 0 ? 0 : int(std::lround(100.0 * (1.0 - double(packed) / double(size))));
}

} // namespace

void cUnzip::setZipFile(const QString& path)
{
    m_zipFile = path;
    m_entries.clear();
}

const cUnzip::Entry& cUnzip::entry(int index) const
{
    ZipSupport::checkIndex(index, m_entries.size());
    return m_entries.at(index - 1);
}

void cUnzip::setFileSelected(int index, bool selected)
{
    ZipSupport::checkIndex(index, m_entries.size());
    m_entries[index - 1].selected = selected;
}

void cUnzip::Directory()
{
    m_entries.clear();
    QuaZip zip(m_zipFile);
    openArchive(zip, m_zipFile);
    QList<Entry> entries;
    int position = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile(), ++position) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            raiseDamaged(m_zipFile);
        // Both separators split folders, whatever system wrote the archive; the name ends
        // at a zero character, as the Windows installations read it.
        QString path = info.name.left(info.name.indexOf(QChar(0)));
        path.replace(QLatin1Char('/'), QLatin1Char('\\'));
        const qsizetype slash = path.lastIndexOf(QLatin1Char('\\'));
        Entry entry;
        entry.fileName = path.mid(slash + 1);
        if (entry.fileName.isEmpty() || entry.fileName == QLatin1String(".") || entry.fileName == QLatin1String(".."))
            continue;
        entry.storedName = info.name;
        entry.position = position;
        entry.folder = slash < 0 ? QString() : path.left(slash);
        while (entry.folder.startsWith(QLatin1Char('\\')))
            entry.folder.remove(0, 1);
        entry.size = qint64(info.uncompressedSize);
        entry.ratio = percentSaved(info.compressedSize, info.uncompressedSize);
        entry.method = methodName(info.method);
        entry.date = info.dateTime;
        entry.date.setTime(QTime(entry.date.time().hour(), entry.date.time().minute()));
        entry.crc = info.crc;
        entry.encrypted = info.flags & kEncryptedFlag;
        entries.append(entry);
    }
    if (zip.getZipError() != UNZ_OK)
        raiseDamaged(m_zipFile);
    m_entries = entries;
}

void cUnzip::Unzip() const
{
    QHash<int, const Entry*> selected;
    for (const Entry& entry : m_entries)
        if (entry.selected)
            selected.insert(entry.position, &entry);
    if (m_zipFile.isEmpty() || selected.isEmpty())
        return;
    if (m_largestEntrySize >= 0)
        for (const Entry* entry : std::as_const(selected))
            if (entry->size > m_largestEntrySize)
                raise(VsErrorNumber::InvalidFileFormat, QStringLiteral("The entry %1 of the archive %2 would expand to %3 bytes, more than %4.")
                                                            .arg(entry->storedName, m_zipFile)
                                                            .arg(entry->size)
                                                            .arg(m_largestEntrySize));

    const QDir folder(m_unzipFolder);
    if (!folder.mkpath(QStringLiteral(".")))
        raise(VsErrorNumber::PathNotFound, QStringLiteral("Cannot make the folder %1.").arg(m_unzipFolder));
    QuaZip zip(m_zipFile);
    openArchive(zip, m_zipFile);
    int position = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile(), ++position) {
        const Entry* entry = selected.value(position);
        if (!entry)
            continue;
        if (zip.getCurrentFileName() != entry->storedName)
            raise(VsErrorNumber::InvalidFileFormat, QStringLiteral("The archive %1 changed since it was listed.").arg(m_zipFile));
        const QString target = folder.filePath(entry->fileName);
        const QFileInfo existing(target);
        if ((existing.exists() || existing.isSymLink()) && !m_overwriteExisting)
            continue;
        if (entry->encrypted)
            raise(VsErrorNumber::InvalidFileFormat,
                  QStringLiteral("The entry %1 of the archive %2 is encrypted.").arg(entry->storedName, m_zipFile));
        QuaZipFile data(&zip);
        if (!data.open(QIODevice::ReadOnly))
            raise(VsErrorNumber::InvalidFileFormat,
                  QStringLiteral("The entry %1 of the archive %2 is damaged.").arg(entry->storedName, m_zipFile));
        const std::unique_ptr<QTemporaryFile> temporary = ZipSupport::temporaryBeside(target);
        ZipSupport::copyEntry(data, temporary.get(), m_zipFile, entry->storedName, m_largestEntrySize >= 0 ? entry->size : -1);
        ZipSupport::moveIntoPlace(*temporary, target);
    }
    if (zip.getZipError() != UNZ_OK)
        raiseDamaged(m_zipFile);
}
