// Loading and saving a whole manifest: 1,000 containers under 100 DOT descriptions and 50
// Form 542 lines of 5 references each must load in under 0.5 s and save in under 1 s.
#include "manifests/clsManifest.h"

#include "support/BenchDatabase.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The load benchmark checks the first three counts after each load, so they must match what
// generatedManifest builds. Containers are spread evenly: 1,000 over 100 descriptions gives 10
// each. References are counted per line, 250 in all.
constexpr int kManifestContainers = 1000;
constexpr int kManifestDescriptions = 100;
constexpr int kManifestLines = 50;
constexpr int kManifestReferences = 5;

// A data database with one generated manifest, open on the shared connection for the
// program's life; returns the manifest's key.
qint32 generatedManifest()
{
    // Static, and declared before the key, so the folder exists when the lambda runs and the
    // database file outlasts the call.
    static QTemporaryDir folder;
    // The lambda runs on the first call only; later calls return the stored key, so both
    // benchmarks work on the same manifest.
    static const qint32 key = [] {
        OpenNewDataDatabase(folder.filePath(QStringLiteral("VsData.mdb")));

        BeginTransaction();
        const Value genKey = ExecuteInsert(QStringLiteral("INSERT INTO tblGenerators (GenNumber, GenName) VALUES (?, ?)"),
                                           {"G-1", "Generated Power"});
        clsManifest manifest;
        manifest.setManifestNumber("M-BENCH");
        manifest.setManifestType("EnergySolutions");
        for (int d = 0; d < kManifestDescriptions; ++d) {
            const auto description = manifest.DOT().Item(0, false);
            description->setDotDescription(QStringLiteral("Radioactive material, low specific activity (LSA-II), UN3321 #%1").arg(d));
            description->setIdentificationNumber(QStringLiteral("ID-%1").arg(d, 3, 10, QLatin1Char('0')));
            description->setWeightAndVolume("8,000 lbs / 75 ft3");
        }
        for (int c = 0; c < kManifestContainers; ++c) {
            const Value package =
                ExecuteInsert(QStringLiteral("INSERT INTO tblWastePackages (GenKey, PackageNumber) VALUES (?, ?)"),
                              {genKey, QStringLiteral("C-%1").arg(c, 5, 10, QLatin1Char('0'))});
            const qint32 packageKey = qint32(package.longValue());
            manifest.Packages().Item(packageKey, true)->setPackageKey(package);
            // Descriptions are looked up by position from 1, hence the + 1: containers 0 and 100
            // both go to description 1, container 99 to description 100. The container is entered
            // under the same key here and in the manifest's own list.
            auto& description = *manifest.DOT().Item(c % kManifestDescriptions + 1, false);
            description.Packages().Item(packageKey, true)->setPackageKey(package);
        }
        for (int l = 0; l < kManifestLines; ++l) {
            const auto line = manifest.Gen542().Item(0, true);
            line->setGenKey(genKey);
            line->setWasteDescription(QStringLiteral("Waste %1").arg(l));
            line->setWeight(1234.5);
            for (int r = 0; r < kManifestReferences; ++r) {
                const auto reference = line->Man542().Item(0, true);
                reference->setManifestID(QStringLiteral("R-%1-%2").arg(l).arg(r));
                // Months run from 1 to 5 and days from 1 to 28, so each date is valid, even in
                // February. More than 12 references a line would give invalid months.
                reference->setShippingDate(QDate(2026, 1 + r, 1 + l % 28));
            }
        }
        CommitTransaction();
        // The transaction around the direct inserts is committed before the save, and the key is
        // read after it.
        manifest.Save(true);
        return qint32(manifest.ManifestKey().longValue());
    }();
    return key;
}

void BM_LoadManifest(benchmark::State& state)
{
    // Fetched before the loop so that building the database is not timed.
    const qint32 key = generatedManifest();
    for (auto _ : state) {
        // A new object each time, so no load starts from the contents of the last; its
        // construction and destruction are timed too.
        clsManifest manifest;
        manifest.Load(key);
        if (manifest.Packages().Count() != kManifestContainers || manifest.DOT().Count() != kManifestDescriptions
            || manifest.Gen542().Count() != kManifestLines)
            state.SkipWithError("the manifest was not loaded whole");
    }
}
BENCHMARK(BM_LoadManifest)->Unit(benchmark::kMillisecond);

void BM_SaveManifest(benchmark::State& state)
{
    clsManifest manifest;
    // Loaded once outside the loop: the timing covers repeated saves of one manifest already in
    // the database.
    manifest.Load(generatedManifest());
    for (auto _ : state)
        manifest.Save(true);
}
BENCHMARK(BM_SaveManifest)->Unit(benchmark::kMillisecond);

} // namespace
