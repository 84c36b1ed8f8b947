// The generator maintenance window answers a search keystroke and a header click: with
// 5,000 and with 50,000 generators each must take under 50 ms.
#include "controls/windows/ListView.h"
#include "core/Database.h"
#include "core/cOptions.h"
#include "reference/windows/frmMtnGenerators.h"

#include "support/BenchDatabase.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// A data database holding that many generators in no order, open as the shared connection.
class GeneratorDatabase
{
public:
    explicit GeneratorDatabase(int generators)
    {
        const QString path = m_folder.filePath(QStringLiteral("VsData.mdb"));
        OpenNewDataDatabase(path);
        std::mt19937 random(11);
        std::uniform_int_distribution<int> number(0, 999999);
        BeginTransaction();
        for (int i = 0; i < generators; ++i)
            ExecuteSql(QStringLiteral("INSERT INTO tblGenerators (GenNumber, GenName, GenCity) VALUES (?, ?, 'City')"),
                       {Value(QString::number(number(random))), Value(QStringLiteral("Generator %1").arg(number(random)))});
        CommitTransaction();
    }
    ~GeneratorDatabase()
    {
        CloseDatabaseConnectionIfOpen();
        objOptions.reset();
    }

private:
    QTemporaryDir m_folder;
};

// Each keystroke alternates between a search that keeps every row and one that keeps about
// a tenth, so both the full rebuild and the filtered one are timed.
void BM_GeneratorSearchKeystroke(benchmark::State& state)
{
    GeneratorDatabase database(int(state.range(0)));
    frmMtnGenerators window;
    auto* search = window.findChild<QLineEdit*>(QStringLiteral("txtSrchName"));
    bool narrow = false;
    for (auto _ : state) {
        search->setText(narrow ? QStringLiteral("Generator 1") : QStringLiteral("Generator"));
        narrow = !narrow;
    }
}
BENCHMARK(BM_GeneratorSearchKeystroke)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_GeneratorHeaderClick(benchmark::State& state)
{
    GeneratorDatabase database(int(state.range(0)));
    frmMtnGenerators window;
    auto* list = window.findChild<ListView*>(QStringLiteral("lvwGenerators"));
    int column = 0;
    for (auto _ : state) {
        column = 1 - column;
        emit list->ColumnClick(column);
    }
}
BENCHMARK(BM_GeneratorHeaderClick)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace
