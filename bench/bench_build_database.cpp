// Building a new data database from the structure database: the first-time wizard and
// Create New Database wait on it, so it must take well under a second. Every start checks
// the structure database before anything else; that check must stay a small part of it.
#include "core/ProgramDatabases.h"
#include "core/Progress.h"
#include "schema/BuildNewDatabase.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_BuildNewDatabase(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("VsData.mdb"));
    SilentProgress progress;
    for (auto _ : state)
        BuildNewDatabase(target, progress, QStringLiteral(VS_STRUCTURE_DB));
}
BENCHMARK(BM_BuildNewDatabase)->Unit(benchmark::kMillisecond);

void BM_StructureDatabaseCheck(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(IsStructureDatabase(QStringLiteral(VS_STRUCTURE_DB)));
}
BENCHMARK(BM_StructureDatabaseCheck)->Unit(benchmark::kMicrosecond);

} // namespace
