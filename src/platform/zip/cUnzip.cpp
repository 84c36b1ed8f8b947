#include "platform/zip/cUnzip.h"

#include "platform/error/VsError.h"
#include "platform/zip/ZipCentralDirectory.h"
#include "platform/zip/ZipListedRecords.h"
#include "platform/zip/ZipReadFile.h"
#include "platform/zip/ZipSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using ZipSupport::raise;

namespace {

constexpr quint16 kEncryptedFlag = 0x0001;
// The longest file name, in bytes, that the file systems of Linux and Windows take.
constexpr qsizetype kLongestFileName = 255;
// How much of an entry's name a message shows: a name may run to 65,535 characters.
constexpr qsizetype kLongestShownName = 100;

QString shownName(const QString& name)
{
    return name.size() <= kLongestShownName ? name : name.left(kLongestShownName) + QStringLiteral("...");
}

[[noreturn]] void raiseDamaged(const QString& path)
{
    raise(VsErrorNumber::InvalidFileFormat, QStringLiteral("The directory of the archive %1 is damaged.").arg(path));
}

[[noreturn]] void raiseNoArchive(const QString& path)
{
    raise(VsErrorNumber::InvalidFileFormat, QStringLiteral("%1 is no zip archive or is damaged.").arg(path));
}

[[noreturn]] void raiseTooManyEntries(const QString& path, quint64 entries, qint64 most)
{
    raise(VsErrorNumber::InvalidFileFormat, QStringLiteral("The archive %1 holds %2 entries, folders included, more than the %3 that one reading of it takes.")
                                                .arg(path)
                                                .arg(entries)
                                                .arg(most));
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

// The archive as Directory opened and checked it, its directory held in memory.
struct cUnzip::OpenArchive {
    explicit OpenArchive(const QString& path)
        : file(path)
    {
    }
    ZipReadFile file;
    QuaZip zip{&file};
};

cUnzip::cUnzip() = default;
cUnzip::~cUnzip() = default;

void cUnzip::setZipFile(const QString& path)
{
    m_zipFile = path;
    m_entries.clear();
    m_archive.reset();
    m_entryCount = 0;
}

const cUnzip::Entry& cUnzip::entry(int index) const
{
    ZipSupport::checkIndex(index, m_entries.size());
    return m_entries.at(index - 1);
}

int cUnzip::indexOf(const Entry* entry) const
{
    return int(entry - m_entries.constData()) + 1;
}

void cUnzip::setFileSelected(int index, bool selected)
{
    ZipSupport::checkIndex(index, m_entries.size());
    m_entries[index - 1].selected = selected;
}

qint64 cUnzip::SelectedSize() const
{
    qint64 total = 0;
    for (const Entry& entry : m_entries)
        if (entry.selected)
            total = entry.size > std::numeric_limits<qint64>::max() - total ? std::numeric_limits<qint64>::max() : total + entry.size;
    return total;
}

qint64 cUnzip::FileExpansionCeiling(int index) const
{
    const qint64 packed = entry(index).packedSize;
    if (m_expansionRatio <= 0)
        return std::numeric_limits<qint64>::max();
    if (packed > std::numeric_limits<qint64>::max() / m_expansionRatio)
        return std::numeric_limits<qint64>::max();
    return std::max(m_expansionFloor, packed * m_expansionRatio);
}

int cUnzip::SelectedCount() const
{
    return int(std::count_if(m_entries.cbegin(), m_entries.cend(), [](const Entry& entry) { return entry.selected; }));
}

std::optional<cUnzip::Entry> cUnzip::fileEntry(const ZipSupport::CurrentEntry& current)
{
    const unz_file_info64& info = current.info;
    // Both separators split folders, whatever system wrote the archive; the name ends
    // at a zero character, as the Windows installations read it.
    QString path = current.name.left(current.name.indexOf(QChar(0)));
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('\\'));
    Entry entry;
    entry.fileName = path.mid(slash + 1);
    if (entry.fileName.isEmpty() || entry.fileName == QLatin1String(".") || entry.fileName == QLatin1String(".."))
        return std::nullopt;
    entry.storedName = current.name;
    entry.folder = slash < 0 ? QString() : path.left(slash);
    while (entry.folder.startsWith(QLatin1Char('\\')))
        entry.folder.remove(0, 1);
    // A Zip64 size beyond any file reads as the largest, never as a negative one.
    entry.size = qint64(qMin<quint64>(info.uncompressed_size, quint64(std::numeric_limits<qint64>::max())));
    // The check of the directory found the packed data whole in the file.
    entry.packedSize = qint64(qMin<quint64>(info.compressed_size, quint64(std::numeric_limits<qint64>::max())));
    entry.ratio = percentSaved(info.compressed_size, info.uncompressed_size);
    entry.method = methodName(quint16(info.compression_method));
    entry.day = QDate(int(info.tmu_date.tm_year), int(info.tmu_date.tm_mon) + 1, int(info.tmu_date.tm_mday));
    entry.time = QTime(int(info.tmu_date.tm_hour), int(info.tmu_date.tm_min));
    entry.crc = quint32(info.crc);
    entry.encrypted = info.flag & kEncryptedFlag;
    return entry;
}

// A missing file, a file that is no zip archive, a damaged directory and one that the library
// reads otherwise than it was checked never pass for an archive with fewer entries.
void cUnzip::Directory()
{
    m_entries.clear();
    m_archive.reset();
    m_entryCount = 0;
    if (!QFileInfo(m_zipFile).isFile())
        raise(VsErrorNumber::FileNotFound, QStringLiteral("Cannot find the archive %1.").arg(m_zipFile));
    auto archive = std::make_unique<OpenArchive>(m_zipFile);
    if (!archive->file.open(QIODevice::ReadOnly))
        raise(VsErrorNumber::PathFileAccessError, QStringLiteral("Cannot read the archive %1: %2").arg(m_zipFile, archive->file.errorString()));
    const ZipDirectoryCheck check =
        CheckZipCentralDirectory(archive->file, m_mostEntries < 0 ? std::numeric_limits<quint64>::max() : quint64(m_mostEntries));
    m_entryCount = qint64(qMin<quint64>(check.recordsStated, quint64(std::numeric_limits<qint64>::max())));
    switch (check.verdict) {
    case ZipDirectory::Sound:
        break;
    case ZipDirectory::NoArchive:
        raiseNoArchive(m_zipFile);
    case ZipDirectory::Damaged:
        raiseDamaged(m_zipFile);
    case ZipDirectory::TooManyRecords:
        raiseTooManyEntries(m_zipFile, check.recordsStated, m_mostEntries);
    }
    archive->file.endAt(qint64(check.shownEnd));
    archive->file.hold(qint64(check.directoryStart), check.directory);
    ZipSupport::useWindowsNames(archive->zip);
    if (!archive->zip.open(QuaZip::mdUnzip))
        raiseNoArchive(m_zipFile);
    QList<Entry> entries;
    entries.reserve(check.records.size());
    const auto list = [&](qsizetype position, const ZipSupport::CurrentEntry& current) {
        if (std::optional<Entry> entry = fileEntry(current)) {
            entry->position = int(position);
            entry->inDirectory = check.records.at(position).inDirectory;
            entries.append(std::move(*entry));
        }
    };
    if (!ListsTheCheckedRecords(archive->zip, check.records, list))
        raiseDamaged(m_zipFile);
    m_entries = entries;
    m_archive = std::move(archive);
}

void cUnzip::Unzip() const
{
    // In the directory's order, so that of entries of one bare name the last is left in place.
    QList<const Entry*> selected;
    for (const Entry& entry : m_entries)
        if (entry.selected)
            selected.append(&entry);
    if (selected.isEmpty())
        return;
    if (selected.size() > kMostFilesExtracted)
        raise(VsErrorNumber::InvalidFileFormat, QStringLiteral("The archive %1 has %2 files selected to extract, more than the %3 that one extraction writes.")
                                                    .arg(m_zipFile)
                                                    .arg(selected.size())
                                                    .arg(kMostFilesExtracted));
    for (const Entry* entry : std::as_const(selected)) {
        if (m_largestEntrySize >= 0 && entry->size > m_largestEntrySize)
            raise(VsErrorNumber::InvalidFileFormat, QStringLiteral("The entry %1 of the archive %2 would expand to %3 bytes, more than %4.")
                                                        .arg(shownName(entry->storedName), m_zipFile)
                                                        .arg(entry->size)
                                                        .arg(m_largestEntrySize));
        if (const qint64 ceiling = FileExpansionCeiling(indexOf(entry)); entry->size > ceiling)
            raise(VsErrorNumber::InvalidFileFormat,
                  QStringLiteral("The entry %1 of the archive %2 would expand to %3 bytes from %4, more than %5: no entry may "
                                 "expand to more than %6 times the bytes it is packed in, or %7 bytes for a small one.")
                      .arg(shownName(entry->storedName), m_zipFile)
                      .arg(entry->size)
                      .arg(entry->packedSize)
                      .arg(ceiling)
                      .arg(m_expansionRatio)
                      .arg(m_expansionFloor));
        if (const qsizetype bytes = QFile::encodeName(entry->fileName).size(); bytes > kLongestFileName)
            raise(VsErrorNumber::InvalidFileFormat,
                  QStringLiteral("The entry %1 of the archive %2 has a file name too long to be written: %3 bytes, more than %4.")
                      .arg(shownName(entry->storedName), m_zipFile)
                      .arg(bytes)
                      .arg(kLongestFileName));
    }

    const QDir folder(m_unzipFolder);
    if (!folder.mkpath(QStringLiteral(".")))
        raise(VsErrorNumber::PathNotFound, QStringLiteral("Cannot make the folder %1.").arg(m_unzipFolder));
    QuaZip& zip = m_archive->zip;
    // The entries are reached by where their records lie; QuaZipFile reads the library's current
    // entry only once QuaZip has gone to one.
    if (!zip.goToFirstFile())
        raiseDamaged(m_zipFile);
    for (const Entry* entry : std::as_const(selected)) {
        const unz64_file_pos position{entry->inDirectory, quint64(entry->position)};
        if (unzGoToFilePos64(zip.getUnzFile(), &position) != UNZ_OK)
            raiseDamaged(m_zipFile);
        const QString target = folder.filePath(entry->fileName);
        const QFileInfo existing(target);
        if ((existing.exists() || existing.isSymLink()) && !m_overwriteExisting)
            continue;
        if (entry->encrypted)
            raise(VsErrorNumber::InvalidFileFormat,
                  QStringLiteral("The entry %1 of the archive %2 is encrypted.").arg(shownName(entry->storedName), m_zipFile));
        QuaZipFile data(&zip);
        if (!data.open(QIODevice::ReadOnly))
            raise(VsErrorNumber::InvalidFileFormat,
                  QStringLiteral("The entry %1 of the archive %2 is damaged.").arg(shownName(entry->storedName), m_zipFile));
        const std::unique_ptr<SafeSaveFile> temporary = ZipSupport::temporaryBeside(target, SafeSaveFile::Links::Replaced);
        const int index = indexOf(entry);
        const auto watch = [&](QByteArrayView chunk) { return !m_chunkWatcher || m_chunkWatcher(index, chunk); };
        ZipSupport::copyEntry(data, temporary.get(), m_zipFile, shownName(entry->storedName), entry->size, watch);
        ZipSupport::moveIntoPlace(*temporary, SafeSaveFile::Durability::ThisRunOnly);
    }
}
