// Exporting containers to an exchange archive: 10,000 containers, each with two waste
// descriptions, five nuclides at the container level and five at each waste description,
// from 50 generators, must be written and zipped in under 2 s. The export of 100,000 such
// containers shows what the largest export weighs (entry_bytes, entry_lines), the figures the
// reader's ceilings on an exchange file are derived from; the reader takes it (entry_lines is
// what it read). The same containers on manifests of 8,000, half of each under a DOT description,
// are exported as a manifest file. The rows are read a batch of containers at a time: peak_MB,
// the most memory the process held while it wrote, stays within 400 MB at 100,000 containers.
// The decay file of 100,000 containers of 24 nuclide lines (nine more at the container level) is
// written beside the container export of the same containers, and holds no more than it.
#include "core/Database.h"
#include "core/AppPaths.h"
#include "exchange/cExports.h"
#include "exchange/cImports.h"
#include "platform/zip/cUnzip.h"

#include "support/BenchDatabase.h"
#include "support/ExchangeBenchData.h"
#include "support/PeakResident.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

constexpr int kExportContainers = 10000;
constexpr int kLargestExportContainers = 100000;
constexpr int kExportGenerators = 50;
// Nuclide lines of a described container, and of one as the largest shipments carry.
constexpr int kDescribedNuclideLines = 15;
constexpr int kShipmentNuclideLines = 24;

// A generated database of the given number of containers, each of the given nuclide lines (at
// least a described container's), open on the shared connection until the next is asked for;
// the keys of its containers.
QList<qint64> exportContainers(int containers, int nuclideLines = kDescribedNuclideLines)
{
    static QTemporaryDir folder;
    static int generatedContainers = 0;
    static int generatedLines = 0;
    static QList<qint64> keys;
    if (generatedContainers != containers || generatedLines > nuclideLines) {
        OpenNewDataDatabase(folder.filePath(QStringLiteral("VsData%1-%2.mdb").arg(containers).arg(nuclideLines)));
        FillDescribedContainers(containers, kExportGenerators);
        keys.clear();
        const RowArray rows = QueryRows(QStringLiteral("SELECT PackageKey FROM tblWastePackages"));
        for (int row = 0; row < rows.rowCount(); ++row)
            keys.append(rows.at(0, row).longValue());
        generatedContainers = containers;
        generatedLines = kDescribedNuclideLines;
    }
    if (generatedLines < nuclideLines) {
        AddContainerNuclides(nuclideLines - generatedLines);
        generatedLines = nuclideLines;
    }
    return keys;
}

// Runs the export that `addKeys` fills in every iteration into `path`, and shows the most memory
// the process held while it ran (peak_MB).
template <class AddKeys>
void runEachIteration(benchmark::State& state, const QString& path, AddKeys addKeys)
{
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PeakResident::Reset();
        state.ResumeTiming();
        cExports exports;
        addKeys(exports);
        exports.setFileName(path);
        exports.Run();
        peak = std::max(peak, PeakResident::Megabytes());
    }
    state.counters["peak_MB"] = peak;
}

// As runEachIteration into an archive, showing also what the archive holds.
template <class AddKeys>
void exportEachIteration(benchmark::State& state, const QString& archive, AddKeys addKeys)
{
    runEachIteration(state, archive, addKeys);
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

void BM_ExportContainersToArchive(benchmark::State& state)
{
    const QList<qint64> keys = exportContainers(int(state.range(0)));
    QTemporaryDir target;
    exportEachIteration(state, target.filePath(QStringLiteral("containers.zip")), [&keys](cExports& exports) {
        for (const qint64 key : keys)
            exports.AddPackage(key);
    });
}
BENCHMARK(BM_ExportContainersToArchive)->Arg(kExportContainers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportContainersToArchive)->Arg(kLargestExportContainers)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ExportManifestsToArchive(benchmark::State& state)
{
    exportContainers(int(state.range(0)));
    const QList<qint64> manifests = PutContainersOnManifests(int(state.range(0)));
    QTemporaryDir target;
    exportEachIteration(state, target.filePath(QStringLiteral("manifests.zip")), [&manifests](cExports& exports) {
        for (const qint64 key : manifests)
            exports.AddManifest(key);
    });
}
BENCHMARK(BM_ExportManifestsToArchive)->Arg(kLargestExportContainers)->Iterations(1)->Unit(benchmark::kMillisecond);

// The containers each of as many nuclide lines as the largest shipments carry, exported to an
// archive (whose entry is larger than the reader takes, so it is not read back here) and to a
// decay file.
void BM_ExportShipmentContainersToArchive(benchmark::State& state)
{
    const QList<qint64> keys = exportContainers(int(state.range(0)), kShipmentNuclideLines);
    QTemporaryDir target;
    const QString archive = target.filePath(QStringLiteral("containers.zip"));
    runEachIteration(state, archive, [&keys](cExports& exports) {
        for (const qint64 key : keys)
            exports.AddPackage(key);
    });
    state.counters["archive_bytes"] = double(QFileInfo(archive).size());
}
BENCHMARK(BM_ExportShipmentContainersToArchive)->Arg(kLargestExportContainers)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ExportDecayFile(benchmark::State& state)
{
    const QList<qint64> keys = exportContainers(int(state.range(0)), kShipmentNuclideLines);
    QTemporaryDir target;
    const QString path = target.filePath(QStringLiteral("decay.vdx"));
    runEachIteration(state, path, [&keys](cExports& exports) {
        for (const qint64 key : keys)
            exports.AddForDecay(key);
        exports.setDecayToDate(QDateTime(QDate(2027, 6, 30), QTime()));
    });
    state.counters["file_bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_ExportDecayFile)->Arg(kLargestExportContainers)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportDecayFile)->Arg(kExportContainers)->Unit(benchmark::kMillisecond);

} // namespace
