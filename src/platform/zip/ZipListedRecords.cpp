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
std::optional<quint64> localHeaderPosition(unzFile zip, quint64 nameLength)
{
    if (unzOpenCurrentFile2(zip, nullptr, nullptr, 1) != UNZ_OK)
        return std::nullopt;
    const quint64 dataStart = unzGetCurrentFileZStreamPos64(zip);
    const int localExtraLength = unzGetLocalExtrafield(zip, nullptr, 0);
    unzCloseCurrentFile(zip);
    return dataStart - kLocalHeaderLength - nameLength - quint64(localExtraLength);
}

bool sameRecord(unzFile zip, const ZipSupport::CurrentEntry& entry, const ZipRecord& record)
{
    const unz_file_info64& info = entry.info;
    unz64_file_pos position{};
    return unzGetFilePos64(zip, &position) == UNZ_OK && position.pos_in_zip_directory == record.inDirectory
           && entry.nameBytes == record.name && info.compressed_size == record.packedSize
           && info.uncompressed_size == record.expandedSize && info.compression_method == record.method;
}

// Whether the library finds each record's local header where the check did, the records looked up
// in the order their local headers lie in the file.
bool sameLocalHeaders(unzFile zip, const QList<ZipRecord>& checked)
{
    for (const qsizetype index : LocalHeaderOrder(checked)) {
        const ZipRecord& record = checked.at(index);
        const unz64_file_pos position{record.inDirectory, quint64(index)};
        if (unzGoToFilePos64(zip, &position) != UNZ_OK)
            return false;
        const std::optional<quint64> local = localHeaderPosition(zip, quint64(record.name.size()));
        if (local && *local != record.localPosition)
            return false;
    }
    return true;
}

} // namespace

bool ListsTheCheckedRecords(QuaZip& zip, const QList<ZipRecord>& checked,
                            const std::function<void(qsizetype index, const ZipSupport::CurrentEntry& entry)>& listed)
{
    ZipSupport::EntryReader reader;
    ZipSupport::CurrentEntry entry;
    qsizetype count = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile(), ++count) {
        if (count == checked.size() || !reader.read(zip, entry) || !sameRecord(zip.getUnzFile(), entry, checked.at(count)))
            return false;
        if (listed)
            listed(count, entry);
    }
    return count == checked.size() && zip.getZipError() == UNZ_OK && sameLocalHeaders(zip.getUnzFile(), checked);
}
