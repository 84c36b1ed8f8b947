// The add-container dialog lists every container of the data database: LoadList of 20,000
// containers (from 200 generators, in no order) must take well under 0.5 s.
#include "controls/windows/ctlPackageList.h"
#include "core/Database.h"

#include "support/BenchDatabase.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kListedContainers = 20000;
constexpr int kListedGenerators = 200;

// A data database of generated containers, open on the shared connection for the program's life.
void generateListedContainers()
{
    static QTemporaryDir folder;
    static const bool generated = [] {
        const QString path = folder.filePath(QStringLiteral("VsData.mdb"));
        OpenNewDataDatabase(path);

        std::mt19937 random(11);
        std::uniform_int_distribution<int> generator(0, kListedGenerators - 1);
        BeginTransaction();
        QList<Value> genKeys;
        for (int g = 0; g < kListedGenerators; ++g)
            genKeys << ExecuteInsert(QStringLiteral("INSERT INTO tblGenerators (GenNumber, GenName) VALUES (?, ?)"),
                                     {QStringLiteral("G-%1").arg((g * 7919) % kListedGenerators, 4, 10, QLatin1Char('0')),
                                      QStringLiteral("Generator %1").arg(g)});
        for (int c = 0; c < kListedContainers; ++c)
            ExecuteInsert(QStringLiteral("INSERT INTO tblWastePackages (GenKey, PackageNumber) VALUES (?, ?)"),
                          {genKeys.at(generator(random)), QStringLiteral("C-%1").arg(c, 6, 10, QLatin1Char('0'))});
        CommitTransaction();
        return true;
    }();
    Q_UNUSED(generated);
}

void BM_LoadEveryContainer(benchmark::State& state)
{
    generateListedContainers();
    ctlPackageList list;
    list.resize(400, 300);
    for (auto _ : state) {
        list.LoadList();
        if (list.ListItems().size() != kListedContainers)
            state.SkipWithError("not every container was listed");
    }
}
BENCHMARK(BM_LoadEveryContainer)->Unit(benchmark::kMillisecond);

}
