// The printing wizard's printout (Forms 541, 542 and 540) of large shipments, each container
// with 8 nuclides of its own and 2 waste descriptions of 8 nuclides each, on 20 DOT lines with
// 5 Form 542 lines. Building the document must cost the same per container, within 20%, at
// 1,000, 4,000 and 8,000 containers; 1,000 containers into the document and to PDF must take
// under 1.5 s on one core. Run pinned to one core: taskset -c N.
#include "core/AppPaths.h"
#include "platform/report/PdfExport.h"

#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "support/BenchDatabase.h"
#include "support/ManifestFormFixture.h"
#include "support/ShipmentForms.h"

namespace {

Document printout(qint32 key)
{
    return PrintedShipmentForms(key, QStringLiteral("NRC"));
}

// The key of a generated shipment of that many containers; the shipments share one data
// database, open on the shared connection for the program's life. A small shipment printed
// first loads the layouts and fonts, so no size pays for that once-only work.
qint32 largeShipment(int containers)
{
    static QTemporaryDir folder;
    static QHash<int, qint32> keys;
    const auto generated = [](int count) {
        return ManifestFormFixture::GenerateLargeShipment(count, QStringLiteral("LARGE-%1").arg(count)).key();
    };
    if (keys.isEmpty()) {
        AppPaths::setProgramFolder(QFileInfo(QStringLiteral(VS_STRUCTURE_DB)).path());
        OpenNewDataDatabase(folder.filePath(QStringLiteral("VsData.mdb")));
        PdfExport::write(printout(generated(10)), folder.filePath(QStringLiteral("warm-up.pdf")));
    }
    if (!keys.contains(containers))
        keys.insert(containers, generated(containers));
    return keys.value(containers);
}

// The document alone; "per_container" is the time of one container.
void BM_LargeShipmentDocument(benchmark::State& state)
{
    const int containers = int(state.range(0));
    const qint32 key = largeShipment(containers);
    int pages = 0;
    for (auto _ : state)
        pages = printout(key).pageCount();
    state.counters["pages"] = pages;
    state.counters["per_container"] =
        benchmark::Counter(containers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LargeShipmentDocument)->Arg(1000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LargeShipmentToPdf(benchmark::State& state)
{
    const qint32 key = largeShipment(int(state.range(0)));
    QTemporaryDir output;
    for (auto _ : state)
        PdfExport::write(printout(key), output.filePath(QStringLiteral("shipment.pdf")));
}
BENCHMARK(BM_LargeShipmentToPdf)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Writing the PDF alone, of a document built beforehand.
void BM_LargeShipmentPdfWriting(benchmark::State& state)
{
    const Document document = printout(largeShipment(int(state.range(0))));
    QTemporaryDir output;
    for (auto _ : state)
        PdfExport::write(document, output.filePath(QStringLiteral("shipment.pdf")));
}
BENCHMARK(BM_LargeShipmentPdfWriting)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}
