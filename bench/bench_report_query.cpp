// The report query form over 10,000 unmanifested containers (100 generators, each container
// with three nuclides at container level and two on one waste description): a rebuild of its
// preview list must take under 1 s, and the unmanifested containers report with the isotopes
// report after it under 2 s.
#include "core/Database.h"
#include "reports/rptUnmanifestedIsotopes.h"
#include "reports/rptUnmanifestedPackages.h"
#include "reports/windows/frmReportQuery.h"

#include "support/BenchDatabase.h"

#include <QTreeWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Package numbers rely on this count sharing no factor with 7919 and on its numbers fitting five
// digits.
constexpr int kReportContainers = 10000;
constexpr int kReportGenerators = 100;
// The order matters: the first three go on the container and the last two on its waste
// description. A sixth name would fail the isotope check below, since the loops insert only five.
const QStringList kReportNuclides{"Co-60", "Cs-137", "Fe-55", "Ni-63", "Sr-90"};

// Fills one database on the first call and leaves it open for both benchmarks; later calls,
// including the library's repeated runs of a benchmark, return at once. The temporary folder is
// static so that it lasts until the process exits.
void generateReportContainers()
{
    static QTemporaryDir folder;
    static const bool generated = [] {
        OpenNewDataDatabase(folder.filePath(QStringLiteral("VsData.mdb")));
        // One transaction spans all 70,101 inserts: 100 generators, one code and seven rows for
        // each container.
        BeginTransaction();
        QList<Value> genKeys;
        // 37 and 100 share no factor, so each name is used once and name order differs from number
        // order: generator G-3 is named Generator 11.
        for (int g = 0; g < kReportGenerators; ++g)
            genKeys << ExecuteInsert(QStringLiteral("INSERT INTO tblGenerators (GenNumber, GenName) VALUES (?, ?)"),
                                     {QStringLiteral("G-%1").arg(g), QStringLiteral("Generator %1").arg((g * 37) % kReportGenerators)});
        const Value wasteCode = ExecuteInsert(
            QStringLiteral("INSERT INTO tblCodes (CodeType, CodeName, CodeDescription) VALUES ('WASTE CODES', 'DAW', 'Dry active waste')"));
        for (int c = 0; c < kReportContainers; ++c) {
            // The multiplier scatters the numbers without repeating one: container 1 gets C-07919
            // and container 2 gets C-05838. Insertion order therefore gives no sorted list.
            const Value package = ExecuteInsert(
                QStringLiteral("INSERT INTO tblWastePackages (GenKey, PackageNumber, PackageVolume, PackageWeight,"
                               " PackageReceived, Location, TotalActivity) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {genKeys.at(c % kReportGenerators), QStringLiteral("C-%1").arg((c * 7919) % kReportContainers, 5, 10, QLatin1Char('0')),
                 7.5, 800.0 + c, QDate(2024, 1, 1).addDays(c % 365), "Pad 1", 0.001 * (c % 97)});
            for (int n = 0; n < 3; ++n)
                ExecuteInsert(QStringLiteral("INSERT INTO tblPackageNuclides (PackageKey, NuclideName, ActivityCi) VALUES (?, ?, ?)"),
                              {package, kReportNuclides.at(n), 0.0001 * (c % 13 + n)});
            const Value wd = ExecuteInsert(
                QStringLiteral("INSERT INTO tblPackageWasteDescriptions (PackageKey, GenKey, WasteDesc1Code) VALUES (?, ?, ?)"),
                {package, genKeys.at(c % kReportGenerators), wasteCode});
            for (int n = 3; n < 5; ++n)
                ExecuteInsert(
                    QStringLiteral("INSERT INTO tblWasteDescriptionNuclides (WasteDescKey, NuclideName, ActivityCi) VALUES (?, ?, ?)"),
                    {wd, kReportNuclides.at(n), 0.0002 * (c % 11 + n)});
        }
        CommitTransaction();
        return true;
    }();
    Q_UNUSED(generated);
}

void BM_RebuildPreviewList(benchmark::State& state)
{
    generateReportContainers();
    frmReportQuery form;
    form.applySettings({true, 0, ReportQueryScope::Unmanifested});
    form.show();
    auto* list = form.findChild<QTreeWidget*>(QStringLiteral("lvwPreview"));
    for (auto _ : state) {
        form.BuildListView();
        // Also catches a rebuild that adds to the old rows, as a second pass would then count
        // 20,000.
        if (list->topLevelItemCount() != kReportContainers)
            state.SkipWithError("not every container was listed");
    }
}
BENCHMARK(BM_RebuildPreviewList)->Unit(benchmark::kMillisecond);

void BM_UnmanifestedReports(benchmark::State& state)
{
    generateReportContainers();
    for (auto _ : state) {
        rptUnmanifestedPackages packages;
        rptUnmanifestedIsotopes isotopes;
        const Document& list = packages.run();
        const Document& totals = isotopes.run();
        const Page totalsPage = totals.page(0);
        // Two of the five nuclides exist only on waste descriptions, so totals taken from the
        // container level alone would show three and fail. The page count is only a lower bound.
        if (list.pageCount() < 100 || totalsPage.findAll(QStringLiteral("fldIsotope")).size() != kReportNuclides.size())
            state.SkipWithError("the reports did not print every container and nuclide");
    }
}
BENCHMARK(BM_UnmanifestedReports)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
