// The duplicate tests of a container and of a manifest in a database where earlier imports of
// secure shipments left thousands of view-only copies under one number: each test must cost
// one indexed look-up, the same with 10,000 copies as with 20,000.
#include "containers/clsWastePackage.h"
#include "core/Database.h"
#include "manifests/clsManifest.h"

#include "support/BenchDatabase.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A new data database, open on the shared connection, holding one generator G-1, an
// editable container A-1 and manifest M-1, and the given number of view-only copies of each.
struct DatabaseOfViewOnlyCopies {
    explicit DatabaseOfViewOnlyCopies(qint64 copies)
    {
        OpenNewDataDatabase(folder.filePath(QStringLiteral("VsData.mdb")));
        const QString copy =
            QStringLiteral("WITH RECURSIVE copy(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM copy WHERE n < %1) ").arg(copies);
        RunInTransaction([&] {
            genKey = ExecuteInsert(QStringLiteral("INSERT INTO tblGenerators (GenNumber, GenName) VALUES ('G-1', 'Acme')"));
            containerKey = ExecuteInsert(QStringLiteral("INSERT INTO tblWastePackages (GenKey, PackageNumber, ViewOnly) VALUES (?, 'A-1', 0)"),
                                         {genKey});
            manifestKey = ExecuteInsert(QStringLiteral("INSERT INTO tblManifests (ManifestNumber, ViewOnly) VALUES ('M-1', 0)"));
            ExecuteSql(copy + QStringLiteral("INSERT INTO tblWastePackages (GenKey, PackageNumber, ViewOnly) SELECT ?, 'A-1', 1 FROM copy"),
                       {genKey});
            ExecuteSql(copy + QStringLiteral("INSERT INTO tblManifests (ManifestNumber, ViewOnly) SELECT 'M-1', 1 FROM copy"));
        });
    }

    QTemporaryDir folder;
    Value genKey;
    Value containerKey;
    Value manifestKey;
};

// A new container A-1 of the generator, and the stored one, each asked for its duplicate.
void BM_ContainerDuplicateTestAmongViewOnlyCopies(benchmark::State& state)
{
    const DatabaseOfViewOnlyCopies database(state.range(0));
    clsWastePackage incoming;
    incoming.setGenKey(database.genKey);
    incoming.setPackageNumber("A-1");
    clsWastePackage stored;
    stored.Load(qint32(database.containerKey.longValue()), false);
    for (auto _ : state) {
        if (incoming.DuplicateKey() != database.containerKey || !stored.DuplicateKey().isNull())
            state.SkipWithError("the duplicate test gave another answer");
    }
}
BENCHMARK(BM_ContainerDuplicateTestAmongViewOnlyCopies)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// A new manifest M-1, and the stored one, each asked whether its number is taken.
void BM_ManifestDuplicateTestAmongViewOnlyCopies(benchmark::State& state)
{
    const DatabaseOfViewOnlyCopies database(state.range(0));
    clsManifest incoming;
    incoming.setManifestNumber("M-1");
    clsManifest stored;
    stored.Load(qint32(database.manifestKey.longValue()));
    for (auto _ : state) {
        if (!incoming.IsDuplicate() || !stored.IsDuplicate())
            state.SkipWithError("the duplicate test gave another answer");
    }
}
BENCHMARK(BM_ManifestDuplicateTestAmongViewOnlyCopies)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);

} // namespace
