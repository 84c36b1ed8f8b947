// The manifest list fills, searches and re-sorts 10,000 manifests, a third of them with sticky
// notes: each must take well under 300 ms.
#include "controls/windows/ListView.h"
#include "core/Database.h"
#include "core/cOptions.h"
#include "manifest_editor/windows/frmManifestSelection.h"

#include "support/BenchDatabase.h"

#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kListedManifests = 10000;

// A data database holding 10,000 manifests in no order, dated over five years, every third
// with a sticky note, open as the shared connection.
class ManifestListDatabase
{
public:
    ManifestListDatabase()
    {
        OpenNewDataDatabase(m_folder.filePath(QStringLiteral("VsData.mdb")));
        std::mt19937 random(17);
        std::uniform_int_distribution<int> number(0, 999999);
        std::uniform_int_distribution<int> day(0, 5 * 365);
        const QDate first(2018, 1, 1);
        BeginTransaction();
        for (int i = 0; i < kListedManifests; ++i) {
            const Value key = ExecuteInsert(QStringLiteral("INSERT INTO tblManifests (ManifestNumber, ShippingDate) VALUES (?, ?)"),
                                            {Value(QStringLiteral("SHIP-%1").arg(number(random))),
                                             Value(first.addDays(day(random)).startOfDay())});
            if (i % 3 == 0)
                ExecuteSql(QStringLiteral("INSERT INTO tblManifestNotes (ManifestKey, Note) VALUES (?, ?)"),
                           {key, Value(QStringLiteral("Trailer %1 resin liners").arg(number(random)))});
        }
        CommitTransaction();
    }
    ~ManifestListDatabase()
    {
        CloseDatabaseConnectionIfOpen();
        objOptions.reset();
    }

private:
    QTemporaryDir m_folder;
};

// The list window's search row and list.
struct ManifestListControls {
    explicit ManifestListControls(frmManifestSelection& window)
        : search(window.findChild<QLineEdit*>(QStringLiteral("txtSearch")))
        , searchButton(window.findChild<QPushButton*>(QStringLiteral("btnSearch")))
        , list(window.findChild<ListView*>(QStringLiteral("lvwManifests")))
    {
    }
    QLineEdit* search;
    QPushButton* searchButton;
    ListView* list;
};

void BM_ManifestListFill(benchmark::State& state)
{
    ManifestListDatabase database;
    frmManifestSelection window;
    for (auto _ : state)
        window.RefreshList();
}
BENCHMARK(BM_ManifestListFill)->Unit(benchmark::kMillisecond);

// Two words, one found in the numbers and one in the notes.
void BM_ManifestListSearchTwoWords(benchmark::State& state)
{
    ManifestListDatabase database;
    frmManifestSelection window;
    ManifestListControls controls(window);
    controls.search->setText(QStringLiteral("ship resin"));
    for (auto _ : state)
        controls.searchButton->click();
    state.counters["listed"] = controls.list->topLevelItemCount();
}
BENCHMARK(BM_ManifestListSearchTwoWords)->Unit(benchmark::kMillisecond);

// Each click on "Shipping Date" reverses the order of the whole list.
void BM_ManifestListSortByDate(benchmark::State& state)
{
    ManifestListDatabase database;
    frmManifestSelection window;
    ManifestListControls controls(window);
    for (auto _ : state)
        emit controls.list->header()->sectionClicked(1);
}
BENCHMARK(BM_ManifestListSortByDate)->Unit(benchmark::kMillisecond);

} // namespace
