// The remaining-inventory report of 1,000 decayed copies, each with five container nuclides
// and two waste descriptions of five nuclides, each matched to its original: it must run to
// its last page in under 3 s.
#include "core/Database.h"
#include "reports/rptRemainingInventory.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "support/BenchDatabase.h"

namespace {

// Copies to report. The tables hold twice as many containers, as each copy has an original.
constexpr int kCopies = 1000;
const QStringList kRemainingNuclides{"Co-60", "Cs-137", "Fe-55", "Ni-63", "Sr-90"};

void addNuclides(const QString& table, const QString& ownerColumn, const Value& owner, double scale)
{
    for (qsizetype n = 0; n < kRemainingNuclides.size(); ++n)
        ExecuteInsert(QStringLiteral("INSERT INTO %1 (%2, NuclideName, ActivityCi) VALUES (?, ?, ?)").arg(table, ownerColumn),
                      {owner, kRemainingNuclides.at(n), scale * 0.001 * double(n + 1)});
}

// One container with its nuclides at both levels; the copy names its original.
Value addContainer(const Value& genKey, int number, const Value& original, const QDate& asOf, double scale)
{
    // The total matches the rows added below: three lists (the container's and two waste
    // descriptions') of 0.015 each make 0.045 at scale 1.0.
    const Value package = ExecuteInsert(
        QStringLiteral("INSERT INTO tblWastePackages (GenKey, PackageNumber, PackageWeight, PhysicalForm, AsOfDate,"
                       " OriginalPackage, TotalActivity, Location) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {genKey, QStringLiteral("C-%1").arg(number, 5, 10, QLatin1Char('0')), 800.0 + number, "Solid", asOf, original,
         scale * 0.045, "Pad 1"});
    addNuclides(QStringLiteral("tblPackageNuclides"), QStringLiteral("PackageKey"), package, scale);
    for (int code = 1; code <= 2; ++code) {
        const Value wd = ExecuteInsert(QStringLiteral("INSERT INTO tblPackageWasteDescriptions (PackageKey, GenKey,"
                                                      " WasteDesc1Code, WasteWeightLbs, WasteVolumeFt3) VALUES (?, ?, ?, ?, ?)"),
                                       {package, genKey, code, 100.0 * code, 7.5});
        addNuclides(QStringLiteral("tblWasteDescriptionNuclides"), QStringLiteral("WasteDescKey"), wd, scale);
    }
    return package;
}

// A data database of generated decayed copies, open on the shared connection for the program's life.
QList<qint32> generatedCopies()
{
    // Static, because the folder is deleted with this object and the database in it stays open
    // after the return.
    static QTemporaryDir folder;
    // Filled on the first call only; later calls get the same keys without generating again.
    static const QList<qint32> keys = [] {
        OpenNewDataDatabase(folder.filePath(QStringLiteral("VsData.mdb")));

        QList<qint32> copies;
        // One transaction spans the whole load, 37 statements for each pair of containers.
        BeginTransaction();
        const Value genKey = ExecuteInsert(QStringLiteral("INSERT INTO tblGenerators (GenNumber, GenName) VALUES (?, ?)"),
                                           {"G-1", "Generated Power"});
        for (int c = 0; c < kCopies; ++c) {
            // The original goes in first because the copy's row needs its key. Both get the same
            // package number, and the copy half the activity for every nuclide, a flat factor
            // rather than a computed decay.
            const Value original = addContainer(genKey, c, Value::null(), QDate(2025, 1, 1), 2.0);
            const Value copy = addContainer(genKey, c, original, QDate(2026, 1, 1), 1.0);
            // The link back has to wait for an update, as the copy's key does not exist when the
            // original is inserted.
            ExecuteSql(QStringLiteral("UPDATE tblWastePackages SET DecayedPackage = ? WHERE PackageKey = ?"), {copy, original});
            copies << qint32(copy.longValue());
        }
        CommitTransaction();
        return copies;
    }();
    return keys;
}

void BM_RemainingInventoryReport(benchmark::State& state)
{
    // Called before the timed loop, so generating the data is not measured.
    const QList<qint32> keys = generatedCopies();
    for (auto _ : state) {
        rptRemainingInventory report;
        report.DrumsToReport() = keys;
        const Document& document = report.run();
        // A document of no pages or one is given an empty page here, so it fails the check below
        // instead of passing as a fast run.
        const Page last = document.pageCount() < 2 ? Page() : document.page(document.pageCount() - 1);
        if (last.find(QStringLiteral("fldNuclideName")) == nullptr)
            state.SkipWithError("the report did not print its containers");
    }
}
// Fixed at one iteration, so the library does not repeat the report to fill its minimum time.
BENCHMARK(BM_RemainingInventoryReport)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
