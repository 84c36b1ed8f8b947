// Decay result files of legal shape and hostile size, read and imported as the inventory does:
// millions of one-character lines or of empty lines, one block of short nuclide lines, blocks
// that name one container again and again, and empty blocks naming each container of a database,
// at a size and at twice it; beside them what the decay export writes for every container of a
// database. The time must grow with the file, and the lines are decoded one at a
// time as the import reads them. The block's lines are kept until its end line and saved as
// the copy's nuclides: the process may hold at most 20 times the file's size and 100 MB more
// (the counters peak_MB and allowed_MB).
#include "core/Database.h"
#include "core/Progress.h"
#include "exchange/ExchangeInventoryReader.h"
#include "inventory/DecayImport.h"
#include "platform/error/VsError.h"

#include "support/BenchDatabase.h"
#include "support/PeakResident.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

void lineCounts(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10'000'000)->Arg(20'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);
}

// Read as the inventory reads the file, which the reader may refuse (more lines than any
// exchange file holds), and imported.
void importDecayFile(const QByteArray& bytes)
{
    SilentCancellableProgress progress;
    try {
        const ExchangeFileReader::FileLines lines = ExchangeFileReader::FileLines::FromBytes(bytes);
        benchmark::DoNotOptimize(ImportDecayFileLines(InventoryExchangeFileOf(lines), progress));
    } catch (const VsError&) {
    }
}

void importDecayFileOf(benchmark::State& state, const QByteArray& line)
{
    const QByteArray bytes = "Decayed\r\n***\r\n" + line.repeated(state.range(0));
    for (auto _ : state)
        importDecayFile(bytes);
}

void BM_DecayImportOfOneCharacterLines(benchmark::State& state)
{
    importDecayFileOf(state, "x\n");
}
BENCHMARK(BM_DecayImportOfOneCharacterLines)->Apply(lineCounts);

void BM_DecayImportOfEmptyLines(benchmark::State& state)
{
    importDecayFileOf(state, "\r\n");
}
BENCHMARK(BM_DecayImportOfEmptyLines)->Apply(lineCounts);

// A new database on disk for each iteration, holding containers C-1 to C-n under keys 1 to n,
// into which the file is imported with every commit of the import.
void importIntoNewDatabase(benchmark::State& state, const QByteArray& bytes, int containers)
{
    QTemporaryDir folder;
    int iteration = 0;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        OpenNewDataDatabase(folder.filePath(QStringLiteral("decay%1.mdb").arg(iteration++)));
        ExecuteSql(QStringLiteral("INSERT INTO tblGenerators (GenKey, GenNumber, GenName) VALUES (1, 'G-1', 'Acme Power')"));
        ExecuteSql(QStringLiteral("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < %1)"
                                  " INSERT INTO tblWastePackages (PackageKey, GenKey, PackageNumber) SELECT k, 1, 'C-' || k FROM n")
                       .arg(containers));
        PeakResident::Reset();
        state.ResumeTiming();
        importDecayFile(bytes);
        peak = std::max(peak, PeakResident::Megabytes());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["file_KB"] = double(bytes.size()) / 1024;
    state.counters["peak_MB"] = peak;
    state.counters["allowed_MB"] = 20.0 * double(bytes.size()) / (1024 * 1024) + 100;
    state.counters["allowed_s"] = std::max(2.0, 0.2 * double(bytes.size()) / (1024 * 1024));
    state.counters["copies"] = double(QueryRows(QStringLiteral("SELECT COUNT(*) FROM tblWastePackages WHERE OriginalPackage IS NOT NULL")).at(0, 0).longValue());
}

const QByteArray kDecayFileHead = "Decayed\r\n***\r\n";

// A block naming container C-1 (key 1), then one container-level nuclide line after another.
QByteArray blockOf(const QByteArray& nuclideLine, qint64 count)
{
    return kDecayFileHead + "H,06/30/2027,x,C-1,1\r\n" + nuclideLine.repeated(count) + "***\r\n";
}

// The shortest line the decay export writes, a nuclide of no name in 22 bytes: 10.5 and 21 MiB,
// imported.
void BM_DecayImportOfTheShortestExportedNuclideLines(benchmark::State& state)
{
    importIntoNewDatabase(state, blockOf("\"\",\"0.00000E+00\",\"A\"\r\n", state.range(0)), 1);
}
BENCHMARK(BM_DecayImportOfTheShortestExportedNuclideLines)->Arg(500'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(2);

// Lines of 8 bytes, shorter than the export writes: 11 and 22 MiB, refused at the line past the
// most a file of their size holds.
void BM_DecayImportOfNuclideLinesShorterThanTheExportWrites(benchmark::State& state)
{
    importIntoNewDatabase(state, blockOf("H-3,1,A\n", state.range(0)), 1);
}
BENCHMARK(BM_DecayImportOfNuclideLinesShorterThanTheExportWrites)->Arg(1'441'792)->Arg(2'883'584)->Unit(benchmark::kMillisecond)->Iterations(2);

// Blocks without nuclide lines, each naming container C-1 again: 300 and 600 KB, refused at the
// second block.
void BM_DecayImportOfEmptyBlocksNamingOneContainer(benchmark::State& state)
{
    importIntoNewDatabase(state, kDecayFileHead + QByteArray("H,06/30/2027,x,C-1,1\r\n***\r\n").repeated(state.range(0)), 1);
}
BENCHMARK(BM_DecayImportOfEmptyBlocksNamingOneContainer)->Arg(11'111)->Arg(22'222)->Unit(benchmark::kMillisecond)->Iterations(1);

// A block for each container of a database of as many as the row asks, `block` naming the
// container's key as %1, imported.
void importABlockForEachContainer(benchmark::State& state, const QString& block)
{
    QByteArray bytes = kDecayFileHead;
    for (int key = 1; key <= state.range(0); ++key)
        bytes += block.arg(key).toLatin1();
    importIntoNewDatabase(state, bytes, int(state.range(0)));
}

// Blocks without nuclide lines, each naming another container, in the fewest bytes a header is
// read in: 10,000 (each a copy saved), 20,000 and 40,000 containers (stopped at the block past the
// most that 1 MiB holds, after 18,724 copies).
void BM_DecayImportOfEmptyBlocksNamingEachContainer(benchmark::State& state)
{
    importABlockForEachContainer(state, QStringLiteral(",,,C-%1,%1\r\n***\r\n"));
}
BENCHMARK(BM_DecayImportOfEmptyBlocksNamingEachContainer)->Arg(10'000)->Arg(20'000)->Arg(40'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Blocks without nuclide lines, each naming another container, padded to the fewest bytes the
// export writes a block in (56): the most blocks a file holds, each a copy saved, for 50,000 and
// all of the program's 100,000 containers.
void BM_DecayImportOfEmptyBlocksAsLongAsTheExportWrites(benchmark::State& state)
{
    constexpr qsizetype kBlockBytes = 56;
    QByteArray bytes = kDecayFileHead;
    for (int key = 1; key <= state.range(0); ++key) {
        const QByteArray block = QStringLiteral(",,,C-%1,%1\r\n***\r\n").arg(key).toLatin1();
        bytes += QByteArray(kBlockBytes - block.size(), 'x') + block;
    }
    importIntoNewDatabase(state, bytes, int(state.range(0)));
}
BENCHMARK(BM_DecayImportOfEmptyBlocksAsLongAsTheExportWrites)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the decay export writes for the containers of a database, each once, in the fewest bytes
// it writes a block in: its header and one nuclide line; each block a copy saved, up to the
// program's 100,000 containers.
void BM_DecayImportOfABlockForEachContainer(benchmark::State& state)
{
    importABlockForEachContainer(state, QStringLiteral("\"\",\"06/30/2027\",\"1\",\"C-%1\",\"%1\"\r\n\"X\",\"0.00000E+00\",\"A\"\r\n***\r\n"));
}
BENCHMARK(BM_DecayImportOfABlockForEachContainer)->Arg(10'000)->Arg(20'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A decay file of the shortest exported nuclide lines, 16 and 32 MiB, read from disk as the
// inventory reads it before its first line is imported: its bytes loaded and its lines found.
void BM_DecayFileRead(benchmark::State& state)
{
    const QByteArray line = "\"X\",\"0.00000E+00\",\"A\"\r\n";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("read.vsd"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(blockOf(line, state.range(0) * 1024 * 1024 / line.size()));
    file.close();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadInventoryExchangeFile(path).lineCount);
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_DecayFileRead)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The lines of the same file found in its bytes in memory, the step of the reading that looks at
// every byte.
void BM_DecayFileLinesFound(benchmark::State& state)
{
    const QByteArray line = "\"X\",\"0.00000E+00\",\"A\"\r\n";
    const QByteArray bytes = blockOf(line, state.range(0) * 1024 * 1024 / line.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(ExchangeFileReader::FileLines::FromBytes(bytes).count());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecayFileLinesFound)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
