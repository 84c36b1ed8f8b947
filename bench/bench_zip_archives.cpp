// Zip archives of legal shape that once made the reader write or walk far beyond the file, each
// at a size and twice it: records that all point at one deflated stream (each was extracted in
// full), the same with the end record cut short by a byte (the unzip library read it as whole,
// and the records went unchecked), extra fields of 64 KB of empty blocks (walked block by block
// on every look-up of the entry), entry names of 65,535 characters, records over one stream behind
// a Zip64 end record or locator at the start of the file (the check read the empty Zip64 directory,
// the unzip library passed over it for the end record's), one file among a hundred thousand folder
// records and more (the folders went uncounted, and each record was read twice), and as many
// empty files whose records list their local headers alternately from the two halves of the
// archive (each look from a record to its local header read a block of the file). Each is listed
// and extracted, or refused, in time
// within max(2 s, 0.2 s per MB of the file) and with the most memory the process held
// (peak_MB) within allowed_MB, 20 times the file and 100 MB.
#include "platform/error/VsError.h"
#include "platform/zip/cUnzip.h"

#include "support/CraftedZip.h"
#include "support/HostileInputBounds.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using Entries = QList<CraftedZip::Entry>;

QByteArray numbered(const char* prefix, int number, const char* suffix)
{
    return QByteArray(prefix) + QByteArray::number(number).rightJustified(4, '0') + suffix;
}

// Records that all point at one deflated stream of the zeros given.
Entries recordsOver(const QByteArray& zeros, int count)
{
    QList<QByteArray> names;
    for (int i = 0; i < count; ++i)
        names.append(numbered("e", i, ".bin"));
    return CraftedZip::recordsOverOneStream(names, zeros);
}

// 128 records over a stream of 16 MB of zeros, times the factor of each.
QByteArray recordsOverOneStream(int factor)
{
    return CraftedZip::archive(recordsOver(QByteArray(factor * (16 << 20), '\0'), 128 * factor));
}

// 64 records over a stream of 16 MB of zeros, times the factor, the last byte of the end record
// cut: the unzip library read the cut end record as whole, and the records went unchecked.
QByteArray recordsOverOneStreamEndRecordCut(int factor)
{
    return CraftedZip::archive(recordsOver(QByteArray(16 << 20, '\0'), 64 * factor)).chopped(1);
}

// 4 records over a stream of 256 MB of zeros, times the factor, behind a Zip64 end record at the
// start of the file whose locator lies in the end record's comment.
QByteArray zip64EndRecordAtTheStart(int factor)
{
    return CraftedZip::archiveWithZip64AtStart(recordsOver(QByteArray(256 << 20, '\0'), 4 * factor), CraftedZip::Zip64AtStart::EndRecord);
}

// 8 records over a stream of 60 MB of zeros, times the factor, behind a Zip64 locator at the
// start of the file.
QByteArray zip64LocatorAtTheStart(int factor)
{
    return CraftedZip::archiveWithZip64AtStart(recordsOver(QByteArray(60 << 20, '\0'), 8 * factor), CraftedZip::Zip64AtStart::Locator);
}

QByteArray extraFieldsOfEmptyBlocks(int factor)
{
    Entries entries;
    for (int i = 0; i < 32 * factor; ++i)
        entries.append({numbered("f", i, ".txt"), {}, CraftedZip::emptyBlocks(16383)});
    return CraftedZip::archive(entries);
}

QByteArray namesOfSeparators(int factor)
{
    Entries entries;
    for (int i = 0; i < factor; ++i)
        entries.append({QByteArray("/\\").repeated(0x8000).left(0xffff - 9) + numbered("x", i, ".mdb"), "data"});
    return CraftedZip::archive(entries);
}

QByteArray oneFileAmongFolderRecords(int factor)
{
    return CraftedZip::archive(CraftedZip::fileAmongFolders({"export.int", "Version:5.6\r\nComment:\r\n"}, 134000 * factor - 1));
}

QByteArray emptyFilesListedAlternately(int factor)
{
    return CraftedZip::archiveListedAlternately(CraftedZip::emptyFiles(134000 * factor));
}

void BM_UnzipHostileArchive(benchmark::State& state, QByteArray (*shape)(int))
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.zip"));
    const QByteArray bytes = shape(int(state.range(0)));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    file.close();
    MeasureHostileInput(state, bytes.size(), [&] {
        cUnzip unzip;
        unzip.setZipFile(path);
        unzip.setUnzipFolder(dir.filePath(QStringLiteral("unzipped")));
        unzip.setOverwriteExisting(true);
        try {
            unzip.Directory();
            unzip.Unzip();
        } catch (const VsError&) {
        }
        benchmark::DoNotOptimize(unzip.FileCount());
    });
}
BENCHMARK_CAPTURE(BM_UnzipHostileArchive, records_over_one_stream, recordsOverOneStream)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_UnzipHostileArchive, records_over_one_stream_end_record_cut, recordsOverOneStreamEndRecordCut)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_UnzipHostileArchive, extra_fields_of_empty_blocks, extraFieldsOfEmptyBlocks)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_UnzipHostileArchive, names_of_separators, namesOfSeparators)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_UnzipHostileArchive, zip64_end_record_at_the_start, zip64EndRecordAtTheStart)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_UnzipHostileArchive, zip64_locator_at_the_start, zip64LocatorAtTheStart)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_UnzipHostileArchive, one_file_among_folder_records, oneFileAmongFolderRecords)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_UnzipHostileArchive, empty_files_listed_alternately, emptyFilesListedAlternately)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
