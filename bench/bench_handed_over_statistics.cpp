// Containers of a data database handed over with statistics of its own in sqlite_stat1, which
// SQLite plans every statement from: that every table holds one row and every index is unique,
// that every table is empty, or that every index matches every one of a billion rows. The file
// is opened as start-up opens it, which drops them, and then every container is loaded together
// (the rows of `_all`) or the first 500 (`_500`). Each shape at a size of 10,000 containers
// (each of 3 waste descriptions of 5 nuclides and 5 container nuclides, 12 MB) and twice it:
// loading every container stays linear (items_per_second alike at both sizes), within its
// allowed time (allowed_s: 2 s, or 0.2 s per MB of the file) and memory (peak_MB beside
// allowed_MB, 20 times the file and 100 MB); open_s is the opening that drops the statistics.
#include "containers/clsWastePackage.h"
#include "core/AppPaths.h"
#include "core/Database.h"
#include "core/Version.h"
#include "core/cOptions.h"

#include "support/DataDbFixture.h"
#include "support/GeneratedContainers.h"
#include "support/PeakResident.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

constexpr int kContainersAtScale = 10000;

struct Shape {
    const char* statistics;   // the count every statistic claims; none when empty
    bool all;                 // every container loaded together, else the first 500
};

void BM_LoadContainersOfHandedOverDatabase(benchmark::State& state, Shape shape)
{
    SetProgramVersion({6, 1, 6, QString()});
    // The program as installed, beside its structure database.
    AppPaths::setProgramFolder(QFileInfo(QStringLiteral(VS_STRUCTURE_DB)).absolutePath());
    const qint64 count = kContainersAtScale * state.range(0);
    DataDbFixture folder;
    const QString path = folder.dataDbPath();
    QStringList statements = QStringList{QStringLiteral("DELETE FROM tblDbVersion"),
                                         QStringLiteral("INSERT INTO tblDbVersion (Major, Minor, Revision) VALUES (6, 1, 6)")}
        + GeneratedContainersSql(count);
    if (*shape.statistics)
        statements += StatisticsClaimingSql(QString::fromLatin1(shape.statistics));
    RunSqlAsAnotherProgram(path, statements);
    const double fileMegabytes = double(QFileInfo(path).size()) / (1024 * 1024);
    objOptions = std::make_unique<cOptions>();
    objOptions->setVsMDB(path);
    QElapsedTimer opening;
    opening.start();
    if (!OpenDatabaseConnection()) {
        state.SkipWithError("the file was not opened");
        objOptions.reset();
        return;
    }
    const double openSeconds = double(opening.nsecsElapsed()) / 1e9;
    if (GetRowsFromSql(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'sqlite_stat%'")).at(0, 0).longValue() != 0)
        state.SkipWithError("the statistics were kept");
    QList<qint32> keys;
    for (qint32 key = 1; key <= (shape.all ? count : kValuesPerStatement); ++key)
        keys << key;
    PeakResident::Reset();
    for (auto _ : state) {
        const auto packages = LoadWastePackages(keys, true);
        if (packages.last()->WasteDescriptions().FirstWasteDescription()->Nuclides().Count() != 5)
            state.SkipWithError("the details were not loaded");
    }
    const double peak = PeakResident::Megabytes();
    CloseDatabaseConnectionIfOpen();
    objOptions.reset();
    state.SetItemsProcessed(state.iterations() * keys.size());
    state.counters["file_MB"] = fileMegabytes;
    state.counters["open_s"] = openSeconds;
    state.counters["allowed_s"] = std::max(2.0, 0.2 * fileMegabytes);
    state.counters["peak_MB"] = peak;
    state.counters["allowed_MB"] = 20.0 * fileMegabytes + 100;
}

#define VS_STATISTICS_BENCHMARK(name, statistics)                                                                                \
    BENCHMARK_CAPTURE(BM_LoadContainersOfHandedOverDatabase, name##_all, Shape{statistics, true})                               \
        ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);                                                          \
    BENCHMARK_CAPTURE(BM_LoadContainersOfHandedOverDatabase, name##_500, Shape{statistics, false})                              \
        ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2)

VS_STATISTICS_BENCHMARK(noStatistics, "");
VS_STATISTICS_BENCHMARK(everyTableOneRowEveryIndexUnique, "1");
VS_STATISTICS_BENCHMARK(everyTableEmpty, "0");
VS_STATISTICS_BENCHMARK(everyIndexUselessOnABillionRows, "1000000000");

} // namespace
