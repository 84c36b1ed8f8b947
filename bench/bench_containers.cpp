// Loading containers: the inventory, the reports and the forms load hundreds at once. The
// bulk load of 1,000 containers, each with 3 waste descriptions of 5 nuclides and 5
// container nuclides, must take well under 0.5 s; the one-by-one load is shown beside it.
#include "containers/clsWastePackage.h"
#include "core/Database.h"
#include "core/Progress.h"
#include "core/cOptions.h"
#include "schema/BuildNewDatabase.h"
#include "schema/cFieldLengths.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kContainers = 1000;
const QStringList kNuclides{"Co-60", "Cs-137", "Fe-55", "Ni-63", "Sr-90"};

void addNuclides(const QString& table, const QString& ownerColumn, const Value& owner)
{
    for (qsizetype n = 0; n < kNuclides.size(); ++n)
        ExecuteInsert(QStringLiteral("INSERT INTO %1 (%2, NuclideName, ActivityCi, ActivatedMetal, Weight, WeightUnit,"
                                 " LowerLimitOfDetection, Concentration_pCiGm) VALUES (?, ?, ?, 0, ?, 'gms', 0, ?)")
                      .arg(table, ownerColumn),
                  {owner, kNuclides.at(n), 0.001 * double(n + 1), "1.00000E-03", "2.50000E+01"});
}

// A data database of generated containers, open on the shared connection for the program's life.
QList<qint32> generatedContainers()
{
    static QTemporaryDir folder;
    static const QList<qint32> keys = [] {
        const QString path = folder.filePath(QStringLiteral("VsData.mdb"));
        SilentProgress progress;
        BuildNewDatabase(path, progress, QStringLiteral(VS_STRUCTURE_DB));
        objOptions = std::make_unique<cOptions>();
        objOptions->setVsMDB(path);
        OpenDatabaseConnection();
        CreateFieldLengths();

        QList<qint32> generated;
        BeginTransaction();
        const Value genKey = ExecuteInsert(QStringLiteral("INSERT INTO tblGenerators (GenNumber, GenName) VALUES (?, ?)"),
                                       {"G-1", "Generated Power"});
        const Value manifestKey = ExecuteInsert(QStringLiteral("INSERT INTO tblManifests (ManifestNumber, ShippingDate) VALUES (?, ?)"),
                                            {"M-1", QDate(2026, 6, 1)});
        for (int c = 0; c < kContainers; ++c) {
            const Value package = ExecuteInsert(
                QStringLiteral("INSERT INTO tblWastePackages (GenKey, ManifestKey, PackageNumber, PackageWeight, PackageVolume,"
                               " PhysicalForm, AsOfDate, PercentOrActual, UnitOfMeasureType) VALUES (?, ?, ?, ?, ?, ?, ?, 'A', 'US')"),
                {genKey, c % 4 ? Value::null() : manifestKey, QStringLiteral("C-%1").arg(c, 5, 10, QLatin1Char('0')),
                 800.0 + c, 7.5, "Solid", QDate(2026, 1, 1)});
            for (int w = 0; w < 3; ++w) {
                const Value wd = ExecuteInsert(QStringLiteral("INSERT INTO tblPackageWasteDescriptions (PackageKey, GenKey,"
                                                          " WasteDesc1Code, ChemicalForm, WasteWeightLbs) VALUES (?, ?, 1, ?, ?)"),
                                           {package, genKey, "Oxide", 100.0 * (w + 1)});
                addNuclides(QStringLiteral("tblWasteDescriptionNuclides"), QStringLiteral("WasteDescKey"), wd);
            }
            addNuclides(QStringLiteral("tblPackageNuclides"), QStringLiteral("PackageKey"), package);
            generated << qint32(package.longValue());
        }
        CommitTransaction();
        return generated;
    }();
    return keys;
}

void BM_LoadContainersTogether(benchmark::State& state)
{
    const QList<qint32> keys = generatedContainers();
    for (auto _ : state) {
        const auto packages = LoadWastePackages(keys, true);
        if (packages.last()->WasteDescriptions().FirstWasteDescription()->Nuclides().Count() != kNuclides.size())
            state.SkipWithError("the details were not loaded");
    }
}
BENCHMARK(BM_LoadContainersTogether)->Unit(benchmark::kMillisecond);

void BM_LoadContainersOneByOne(benchmark::State& state)
{
    const QList<qint32> keys = generatedContainers();
    for (auto _ : state) {
        for (const qint32 key : keys) {
            clsWastePackage package;
            package.Load(key, true);
            benchmark::DoNotOptimize(package.Nuclides().Count());
        }
    }
}
BENCHMARK(BM_LoadContainersOneByOne)->Unit(benchmark::kMillisecond);

} // namespace
