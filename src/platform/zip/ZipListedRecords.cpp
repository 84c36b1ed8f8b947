#include "platform/zip/ZipListedRecords.h"

#include "platform/zip/ZipSupport.h"

#include <quazip/quazip.h>

#include <optional>

namespace {

constexpr quint64 kLocalHeaderLength = 30;

// Where the library finds the current entry's local header: it opens the entry (raw, so nothing
// is inflated) at the data after the header, its name and its extra field. Nothing when the
// library will not open the entry (a method it does not read, a local header at odds with the
// record): it then never extracts it either, so where its data lies does not matter.
std::optional<quint64> localHeaderPosition(unzFile zip, const unz_file_info64& info)
{
    if (unzOpenCurrentFile2(zip, nullptr, nullptr, 1) != UNZ_OK)
        return std::nullopt;
    const quint64 dataStart = unzGetCurrentFileZStreamPos64(zip);
    const int localExtraLength = unzGetLocalExtrafield(zip, nullptr, 0);
    unzCloseCurrentFile(zip);
    return dataStart - kLocalHeaderLength - info.size_filename - quint64(localExtraLength);
}

bool sameRecord(unzFile zip, const ZipSupport::CurrentEntry& entry, const ZipRecord& record)
{
    const unz_file_info64& info = entry.info;
    unz64_file_pos position{};
    if (unzGetFilePos64(zip, &position) != UNZ_OK || position.pos_in_zip_directory != record.inDirectory
        || entry.nameBytes != record.name || info.compressed_size != record.packedSize
        || info.uncompressed_size != record.expandedSize || info.compression_method != record.method)
        return false;
    const std::optional<quint64> local = localHeaderPosition(zip, info);
    return !local || *local == record.localPosition;
}

} // namespace

bool ListsTheCheckedRecords(QuaZip& zip, const QList<ZipRecord>& checked)
{
    ZipSupport::EntryReader reader;
    ZipSupport::CurrentEntry entry;
    qsizetype listed = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile(), ++listed)
        if (listed == checked.size() || !reader.read(zip, entry) || !sameRecord(zip.getUnzFile(), entry, checked.at(listed)))
            return false;
    return listed == checked.size() && zip.getZipError() == UNZ_OK;
}
