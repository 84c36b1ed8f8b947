// Exporting containers to an exchange archive: 10,000 containers, each with two waste
// descriptions, five nuclides at the container level and five at each waste description,
// from 50 generators, must be written and zipped in under 2 s.
#include "core/Database.h"
#include "exchange/cExports.h"

#include "support/BenchDatabase.h"
#include "support/ExchangeBenchData.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kExportContainers = 10000;
constexpr int kExportGenerators = 50;

// The generated database, open on the shared connection for the program's life; the keys of
// its containers.
QList<qint64> exportContainers()
{
    static QTemporaryDir folder;
    static const QList<qint64> keys = [] {
        OpenNewDataDatabase(folder.filePath(QStringLiteral("VsData.mdb")));
        FillExchangeContainers(kExportContainers, kExportGenerators);
        QList<qint64> generated;
        const RowArray rows = QueryRows(QStringLiteral("SELECT PackageKey FROM tblWastePackages"));
        for (int row = 0; row < rows.rowCount(); ++row)
            generated.append(rows.at(0, row).longValue());
        return generated;
    }();
    return keys;
}

void BM_ExportContainersToArchive(benchmark::State& state)
{
    const QList<qint64> keys = exportContainers();
    QTemporaryDir target;
    const QString archive = target.filePath(QStringLiteral("containers.zip"));
    for (auto _ : state) {
        cExports exports;
        for (const qint64 key : keys)
            exports.AddPackage(key);
        exports.setFileName(archive);
        exports.Run();
    }
    state.counters["archive_bytes"] = double(QFileInfo(archive).size());
}
BENCHMARK(BM_ExportContainersToArchive)->Unit(benchmark::kMillisecond);

} // namespace
