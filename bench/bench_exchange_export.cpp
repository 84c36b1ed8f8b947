// Exporting containers to an exchange archive: 10,000 containers, each with two waste
// descriptions, five nuclides at the container level and five at each waste description,
// from 50 generators, must be written and zipped in under 2 s. The export of 100,000 such
// containers shows what the largest export weighs (entry_bytes, entry_lines), the figures the
// reader's ceilings on an exchange file are derived from; the reader takes it (entry_lines is
// what it read).
#include "core/Database.h"
#include "core/AppPaths.h"
#include "exchange/cExports.h"
#include "exchange/cImports.h"
#include "platform/zip/cUnzip.h"

#include "support/BenchDatabase.h"
#include "support/ExchangeBenchData.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kExportContainers = 10000;
constexpr int kLargestExportContainers = 100000;
constexpr int kExportGenerators = 50;

// A generated database of the given number of containers, open on the shared connection
// until the next is asked for; the keys of its containers.
QList<qint64> exportContainers(int containers)
{
    static QTemporaryDir folder;
    static int generatedContainers = 0;
    static QList<qint64> keys;
    if (generatedContainers != containers) {
        OpenNewDataDatabase(folder.filePath(QStringLiteral("VsData%1.mdb").arg(containers)));
        FillExchangeContainers(containers, kExportGenerators);
        keys.clear();
        const RowArray rows = QueryRows(QStringLiteral("SELECT PackageKey FROM tblWastePackages"));
        for (int row = 0; row < rows.rowCount(); ++row)
            keys.append(rows.at(0, row).longValue());
        generatedContainers = containers;
    }
    return keys;
}

void BM_ExportContainersToArchive(benchmark::State& state)
{
    const QList<qint64> keys = exportContainers(int(state.range(0)));
    QTemporaryDir target;
    const QString archive = target.filePath(QStringLiteral("containers.zip"));
    for (auto _ : state) {
        cExports exports;
        for (const qint64 key : keys)
            exports.AddPackage(key);
        exports.setFileName(archive);
        exports.Run();
    }
    cUnzip unzip;
    unzip.setZipFile(archive);
    unzip.Directory();
    // The reader takes its column maps from the structure database of the program folder.
    AppPaths::setProgramFolder(QFileInfo(QStringLiteral(VS_STRUCTURE_DB)).absolutePath());
    cImports imports;
    imports.ReadFile(archive);
    state.counters["archive_bytes"] = double(QFileInfo(archive).size());
    state.counters["entry_bytes"] = double(unzip.FileSize(1));
    state.counters["entry_lines"] = imports.Count();
}
BENCHMARK(BM_ExportContainersToArchive)->Arg(kExportContainers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportContainersToArchive)->Arg(kLargestExportContainers)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
