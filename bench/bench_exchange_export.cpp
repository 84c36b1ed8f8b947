// Exporting containers to an exchange archive: 10,000 containers, each with two waste
// descriptions, five nuclides at the container level and five at each waste description,
// from 50 generators, must be written and zipped in under 2 s.
#include "core/Database.h"
#include "exchange/cExports.h"

#include "support/BenchDatabase.h"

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
        const QString sequence = QStringLiteral("WITH RECURSIVE seq(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM seq WHERE i < %1) ");
        const QString nuclides = QStringLiteral(
            " SELECT %1, n.name, 0.001 * i, n.i % 2, '1.00000E-03', 'gms', 0, '2.5' FROM %2,"
            " (SELECT 'Co-60' AS name, 1 AS i UNION ALL SELECT 'Cs-137', 2 UNION ALL SELECT 'Fe-55', 3"
            " UNION ALL SELECT 'Ni-63', 4 UNION ALL SELECT 'Sr-90', 5) n");
        RunInTransaction([&] {
            ExecuteSql(sequence.arg(kExportGenerators)
                       + QStringLiteral("INSERT INTO tblGenerators (GenNumber, GenName, GenCity) SELECT 'G-' || i,"
                                        " 'Generator ' || i, 'Aiken' FROM seq"));
            ExecuteSql(sequence.arg(kExportContainers)
                       + QStringLiteral("INSERT INTO tblWastePackages (GenKey, PackageNumber, PackageWeight, PackageVolume,"
                                        " PhysicalForm, AsOfDate, UnitOfMeasureType, TotalActivity, Overpack)"
                                        " SELECT 1 + i % %1, 'C-' || i, 800.5, 7.5, 'Solid', '2026-01-01', 'US', 0.015, 0"
                                        " FROM seq")
                             .arg(kExportGenerators));
            ExecuteSql(QStringLiteral("INSERT INTO tblPackageWasteDescriptions (PackageKey, GenKey, ChemicalForm,"
                                      " WasteWeightLbs) SELECT PackageKey, GenKey, 'Oxide', 100 FROM tblWastePackages"
                                      " UNION ALL SELECT PackageKey, NULL, 'Resin', 200 FROM tblWastePackages"));
            const QString columns = QStringLiteral(" (%1, NuclideName, ActivityCi, ActivatedMetal, Weight, WeightUnit,"
                                                   " LowerLimitOfDetection, Concentration_pCiGm)");
            ExecuteSql(QStringLiteral("INSERT INTO tblPackageNuclides") + columns.arg(QStringLiteral("PackageKey"))
                       + nuclides.arg(QStringLiteral("PackageKey"), QStringLiteral("tblWastePackages")));
            ExecuteSql(QStringLiteral("INSERT INTO tblWasteDescriptionNuclides") + columns.arg(QStringLiteral("WasteDescKey"))
                       + nuclides.arg(QStringLiteral("WasteDescKey"), QStringLiteral("tblPackageWasteDescriptions")));
        });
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
