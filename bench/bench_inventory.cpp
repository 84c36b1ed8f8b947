// The inventory window on 100,000 containers of 500 generators and 1,000 manifests, notes on
// one container in ten: opening grouped by generator number (under 0.5 s), expanding a group
// of 2,000 containers (under 0.3 s), expanding "View All Containers" to every container
// (under 3 s), a refresh with three groups open and a two-word search (each under 1 s).
#include "controls/windows/ListView.h"
#include "core/Database.h"
#include "inventory/windows/frmViewInventory.h"

#include "support/BenchDatabase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Times the inventory window through its own widgets, on one database that is generated on first
// use and shared by all the benchmarks here. Each benchmark makes sure the data exists, drives a
// window by its methods or buttons, and checks the number of rows in the list, so that a fast but
// incomplete result is reported as an error. The expected row counts follow from these constants,
// so the generator and the checks must change together.
constexpr int kInventoryContainers = 100000;
constexpr int kInventoryGenerators = 500;
constexpr int kInventoryManifests = 1000;
// The first generator holds this many containers; the rest are spread over the others.
constexpr int kLargeGroup = 2000;

void generateInventory()
{
    // Static, so the folder and its database last until the program ends, for the benchmarks that
    // run later.
    static QTemporaryDir folder;
    // The initializer of a static runs once, so repeated calls, also from the framework's own
    // reruns of a benchmark, add no second set of rows.
    static const bool generated = [] {
        OpenNewDataDatabase(folder.filePath(QStringLiteral("VsData.mdb")));
        std::mt19937 random(27);
        // Starts at 1 to leave index 0 out: the first generator gets just the 2,000 containers
        // assigned to it below, and the other 98,000 spread over 499 generators, about 196 each.
        std::uniform_int_distribution<int> generator(1, kInventoryGenerators - 1);
        // Draws 0 to 3000, of which only 0 to 999 pick a manifest, about one in three.
        std::uniform_int_distribution<int> manifest(0, 3 * kInventoryManifests);
        std::uniform_int_distribution<int> location(0, 40);
        BeginTransaction();
        QList<Value> genKeys;
        // The number is padded to four digits, so G-0000, the generator of the large group, comes
        // first in text order; the expansion benchmark needs it in the top row.
        for (int g = 0; g < kInventoryGenerators; ++g)
            genKeys << ExecuteInsert(QStringLiteral("INSERT INTO tblGenerators (GenNumber, GenName) VALUES (?, ?)"),
                                     {QStringLiteral("G-%1").arg(g, 4, 10, QLatin1Char('0')),
                                      QStringLiteral("Generator %1").arg(g)});
        QList<Value> manifestKeys;
        for (int m = 0; m < kInventoryManifests; ++m)
            manifestKeys << ExecuteInsert(QStringLiteral("INSERT INTO tblManifests (ManifestNumber) VALUES (?)"),
                                          {QStringLiteral("M-%1").arg(m, 5, 10, QLatin1Char('0'))});
        for (int c = 0; c < kInventoryContainers; ++c) {
            // About two containers in three are on no manifest.
            const int onManifest = manifest(random);
            const Value key = ExecuteInsert(
                QStringLiteral("INSERT INTO tblWastePackages (GenKey, PackageNumber, Location, ManifestKey, PackageLastUpdated)"
                               " VALUES (?, ?, ?, ?, ?)"),
                {genKeys.at(c < kLargeGroup ? 0 : generator(random)), QStringLiteral("C-%1").arg(c, 6, 10, QLatin1Char('0')),
                 QStringLiteral("Pad %1").arg(location(random)),
                 onManifest < kInventoryManifests ? manifestKeys.at(onManifest) : Value::null(),
                 QDateTime(QDate(2024, 1, 1).addDays(c % 700), QTime(8, 0))});
            if (c % 10 == 0)
                ExecuteInsert(QStringLiteral("INSERT INTO tblPackageNotes (PackageKey, Note) VALUES (?, ?)"),
                              {key, QStringLiteral("Checked by crew %1").arg(c % 37)});
        }
        CommitTransaction();
        return true;
    }();
    Q_UNUSED(generated);
}

ListView* listOf(frmViewInventory& window)
{
    // Gives null if the window has no ListView of this object name, and the callers use the result
    // unchecked.
    return window.findChild<ListView*>(QStringLiteral("lvwInven"));
}

void BM_InventoryOpensByGeneratorNumber(benchmark::State& state)
{
    generateInventory();
    // The window is built and destroyed inside the loop, so both are part of the measured time.
    for (auto _ : state) {
        frmViewInventory window;
        window.show();
        if (listOf(window)->topLevelItemCount() != kInventoryGenerators)
            state.SkipWithError("not every generator has its group");
    }
}
BENCHMARK(BM_InventoryOpensByGeneratorNumber)->Unit(benchmark::kMillisecond);

// Times the expansion of the first group to the given number of rows; its collapse is not timed.
void timeFirstGroupExpansion(benchmark::State& state, frmViewInventory& window, int expandedRows)
{
    ListView* list = listOf(window);
    for (auto _ : state) {
        window.ToggleGroup(list->topLevelItem(0));
        // An open group's containers count as top-level rows beside the group rows: 500 + 2,000 =
        // 2,500 for the large group.
        if (list->topLevelItemCount() != expandedRows)
            state.SkipWithError("the group did not expand to every container");
        // The second toggle closes the group again; without it the next pass would time a collapse
        // and fail the row check.
        state.PauseTiming();
        window.ToggleGroup(list->topLevelItem(0));
        state.ResumeTiming();
    }
}

void BM_InventoryExpandsLargeGroup(benchmark::State& state)
{
    generateInventory();
    frmViewInventory window;
    window.show();
    timeFirstGroupExpansion(state, window, kInventoryGenerators + kLargeGroup);
}
BENCHMARK(BM_InventoryExpandsLargeGroup)->Unit(benchmark::kMillisecond);

void BM_InventoryExpandsAllContainers(benchmark::State& state)
{
    generateInventory();
    frmViewInventory window;
    window.show();
    window.setViewMode(QStringLiteral("CONTAINER"));
    // This view has a single group, so the extra 1 is its own row.
    timeFirstGroupExpansion(state, window, kInventoryContainers + 1);
}
BENCHMARK(BM_InventoryExpandsAllContainers)->Unit(benchmark::kMillisecond);

void BM_InventoryRefreshesWithThreeGroupsOpen(benchmark::State& state)
{
    generateInventory();
    frmViewInventory window;
    window.show();
    ListView* list = listOf(window);
    // Opened from the bottom up, because an open group pushes the rows below it down. With row 0
    // opened first, row 200 would be one of its 2,000 containers instead of a group.
    for (int row : {300, 200, 0})
        window.ToggleGroup(list->topLevelItem(row));
    // Taken from the list instead of computed, since the sizes of groups 200 and 300 are random.
    const int rows = list->topLevelItemCount();
    for (auto _ : state) {
        window.RefreshList();
        if (list->topLevelItemCount() != rows)
            state.SkipWithError("the open groups were not opened again");
    }
}
BENCHMARK(BM_InventoryRefreshesWithThreeGroupsOpen)->Unit(benchmark::kMillisecond);

void BM_InventorySearchesTwoWords(benchmark::State& state)
{
    generateInventory();
    frmViewInventory window;
    window.show();
    // The word "crew" occurs only in the generated notes. Container 340, for one, has a note (340
    // % 10 = 0) that reads "Checked by crew 7" (340 % 37 = 7), so there is a row to find.
    window.findChild<QLineEdit*>(QStringLiteral("txtSearch"))->setText(QStringLiteral("crew 7"));
    auto* search = window.findChild<QPushButton*>(QStringLiteral("btnSearch"));
    for (auto _ : state) {
        search->click();
        if (listOf(window)->topLevelItemCount() == 0)
            state.SkipWithError("the search found nothing");
    }
}
BENCHMARK(BM_InventorySearchesTwoWords)->Unit(benchmark::kMillisecond);

} // namespace
