// Re-importing the 10,000-container exchange file into an empty database must take under 2 s
// and at most three times as long as a plain SQLite insert of the same rows (prepared
// statements, one transaction), measured in the same run.
#include "core/AppPaths.h"
#include "core/Database.h"
#include "containers/clsWastePackage.h"
#include "exchange/cExports.h"
#include "exchange/cImports.h"
#include "platform/value/ValueConvert.h"

#include "support/BenchDatabase.h"
#include "support/ExchangeBenchData.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kImportContainers = 10000;
constexpr int kImportGenerators = 50;

// The archive of the generated containers, written once.
const QString& importArchive()
{
    static QTemporaryDir folder;
    static const QString archive = [] {
        // The importer reads its column maps from the structure database of the program folder.
        AppPaths::setProgramFolder(QFileInfo(QStringLiteral(VS_STRUCTURE_DB)).absolutePath());
        OpenNewDataDatabase(folder.filePath(QStringLiteral("source.mdb")));
        FillExchangeContainers(kImportContainers, kImportGenerators);
        cExports exports;
        const RowArray rows = QueryRows(QStringLiteral("SELECT PackageKey FROM tblWastePackages"));
        for (int row = 0; row < rows.rowCount(); ++row)
            exports.AddPackage(rows.at(0, row).longValue());
        exports.setFileName(folder.filePath(QStringLiteral("containers.zip")));
        exports.Run();
        return folder.filePath(QStringLiteral("containers.zip"));
    }();
    return archive;
}

// A new empty data database, open on the shared connection, for one iteration.
void openEmptyDatabase(QTemporaryDir& folder, int iteration)
{
    OpenNewDataDatabase(folder.filePath(QStringLiteral("target%1.mdb").arg(iteration)));
}

void BM_ImportContainerArchive(benchmark::State& state)
{
    const QString archive = importArchive();
    QTemporaryDir folder;
    int iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        openEmptyDatabase(folder, iteration++);
        state.ResumeTiming();
        cImports imports;
        imports.ReadFile(archive);
        for (int n = 1; n <= int(imports.Packages().size()); ++n)
            imports.ImportPackage(n, CStr(imports.Packages()[n - 1]->PackageNumber()));
        imports.Run(false);
    }
}
BENCHMARK(BM_ImportContainerArchive)->Unit(benchmark::kMillisecond);

// The same rows through prepared inserts in one transaction: the floor an import is held to.
void BM_PlainInsertOfTheSameRows(benchmark::State& state)
{
    QTemporaryDir folder;
    int iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        openEmptyDatabase(folder, iteration++);
        QSqlDatabase db = objConnection()->database();
        state.ResumeTiming();
        RunInTransaction([&] {
            QSqlQuery generator(db), container(db), wasteDescription(db), wdNuclide(db), nuclide(db);
            generator.prepare(QStringLiteral("INSERT INTO tblGenerators (GenNumber, GenName, GenCity) VALUES (?, ?, ?)"));
            container.prepare(QStringLiteral("INSERT INTO tblWastePackages (GenKey, PackageNumber, PackageWeight, PackageVolume,"
                                             " PhysicalForm, AsOfDate, UnitOfMeasureType, TotalActivity, Overpack)"
                                             " VALUES (?, ?, 800.5, 7.5, 'Solid', '2026-01-01', 'US', 0.015, 0)"));
            wasteDescription.prepare(QStringLiteral("INSERT INTO tblPackageWasteDescriptions (PackageKey, GenKey, ChemicalForm,"
                                                    " WasteWeightLbs) VALUES (?, ?, ?, ?)"));
            const QString columns = QStringLiteral(" (%1, NuclideName, ActivityCi, ActivatedMetal, Weight, WeightUnit,"
                                                   " LowerLimitOfDetection, Concentration_pCiGm) VALUES (?, ?, ?, ?, ?, 'gms', 0, '2.5')");
            wdNuclide.prepare(QStringLiteral("INSERT INTO tblWasteDescriptionNuclides") + columns.arg(QStringLiteral("WasteDescKey")));
            nuclide.prepare(QStringLiteral("INSERT INTO tblPackageNuclides") + columns.arg(QStringLiteral("PackageKey")));
            const char* names[] = {"Co-60", "Cs-137", "Fe-55", "Ni-63", "Sr-90"};
            const auto addNuclides = [&](QSqlQuery& query, qint64 owner, int i) {
                for (int n = 0; n < 5; ++n) {
                    query.addBindValue(owner);
                    query.addBindValue(QString::fromLatin1(names[n]));
                    query.addBindValue(0.001 * (i % 5 + 1));
                    query.addBindValue((n + 1) % 2);
                    query.addBindValue(QStringLiteral("1.00000E-03"));
                    query.exec();
                }
            };
            for (int g = 1; g <= kImportGenerators; ++g) {
                generator.addBindValue(QStringLiteral("G-%1").arg(g));
                generator.addBindValue(QStringLiteral("Generator %1").arg(g));
                generator.addBindValue(QStringLiteral("Aiken"));
                generator.exec();
            }
            for (int i = 1; i <= kImportContainers; ++i) {
                container.addBindValue(1 + i % kImportGenerators);
                container.addBindValue(QStringLiteral("C-%1").arg(i));
                container.exec();
                const qint64 packageKey = container.lastInsertId().toLongLong();
                for (int w = 0; w < 2; ++w) {
                    wasteDescription.addBindValue(packageKey);
                    wasteDescription.addBindValue(w == 0 ? QVariant(1 + i % kImportGenerators) : QVariant());
                    wasteDescription.addBindValue(w == 0 ? QStringLiteral("Oxide") : QStringLiteral("Resin"));
                    wasteDescription.addBindValue(w == 0 ? 100 : 200);
                    wasteDescription.exec();
                    addNuclides(wdNuclide, wasteDescription.lastInsertId().toLongLong(), i);
                }
                addNuclides(nuclide, packageKey, i);
            }
        });
    }
}
BENCHMARK(BM_PlainInsertOfTheSameRows)->Unit(benchmark::kMillisecond);

} // namespace
