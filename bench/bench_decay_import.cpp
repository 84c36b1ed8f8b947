// Decay result files of legal shape and hostile size, read and imported as the inventory does:
// millions of one-character lines or of empty lines, and one block of short nuclide lines, at a
// size and at twice it. The time must grow with the file, and the lines are decoded one at a
// time as the import reads them. The block's lines are kept until its end line and saved as
// the copy's nuclides: the process may hold at most 20 times the file's size and 100 MB more
// (the counters peak_MB and allowed_MB).
#include "core/Database.h"
#include "core/Progress.h"
#include "exchange/ExchangeInventoryReader.h"
#include "inventory/DecayImport.h"

#include "support/BenchDatabase.h"
#include "support/PeakResident.h"

#include <QTemporaryDir>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

void lineCounts(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10'000'000)->Arg(20'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);
}

void importDecayFile(const QByteArray& bytes)
{
    SilentProgress progress;
    const ExchangeFileReader::FileLines lines = ExchangeFileReader::FileLines::FromBytes(bytes);
    benchmark::DoNotOptimize(ImportDecayFileLines(InventoryExchangeFileOf(lines), progress));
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

// A block naming container C-1 (key 1), then one container-level H-3 line after another,
// imported into a new database holding that container in every iteration.
void BM_DecayImportOfShortNuclideLines(benchmark::State& state)
{
    const QByteArray bytes = "Decayed\r\n***\r\nH,06/30/2027,x,C-1,1\r\n" + QByteArray("H-3,1,A\n").repeated(state.range(0)) + "***\r\n";
    QTemporaryDir folder;
    int iteration = 0;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        OpenNewDataDatabase(folder.filePath(QStringLiteral("decay%1.mdb").arg(iteration++)));
        ExecuteSql(QStringLiteral("INSERT INTO tblGenerators (GenKey, GenNumber, GenName) VALUES (1, 'G-1', 'Acme Power')"));
        ExecuteSql(QStringLiteral("INSERT INTO tblWastePackages (PackageKey, GenKey, PackageNumber) VALUES (1, 1, 'C-1')"));
        PeakResident::Reset();
        state.ResumeTiming();
        importDecayFile(bytes);
        peak = std::max(peak, PeakResident::Megabytes());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["peak_MB"] = peak;
    state.counters["allowed_MB"] = 20.0 * double(bytes.size()) / (1024 * 1024) + 100;
}
BENCHMARK(BM_DecayImportOfShortNuclideLines)->Arg(500'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
