// Decay result files of legal shape and hostile size, read and imported as the inventory does:
// millions of one-character lines or of empty lines, at a size and at twice it. The time must
// grow with the file, and the lines are decoded one at a time as the import reads them.
#include "core/Progress.h"
#include "exchange/ExchangeInventoryReader.h"
#include "inventory/DecayImport.h"

#include <benchmark/benchmark.h>

namespace {

void lineCounts(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10'000'000)->Arg(20'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);
}

void importDecayFileOf(benchmark::State& state, const QByteArray& line)
{
    const QByteArray bytes = "Decayed\r\n***\r\n" + line.repeated(state.range(0));
    SilentProgress progress;
    for (auto _ : state) {
        const ExchangeFileReader::FileLines lines = ExchangeFileReader::FileLines::FromBytes(bytes);
        benchmark::DoNotOptimize(ImportDecayFileLines(InventoryExchangeFileOf(lines), progress));
    }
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

} // namespace
