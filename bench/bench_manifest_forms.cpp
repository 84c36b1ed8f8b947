// The manifest forms of a generated shipment of 1,000 containers from 20 generators, each
// container on a DOT line of its own with 3 to 10 nuclides, and one Form 542 line a
// generator: Form 540 through its engine and to PDF must take under 1 s, Form 541 under
// 1.5 s, the whole shipment (Forms 541, 542 and 540) to one PDF under 3 s; Form 541's records
// of every container are shown beside them.
#include "core/AppPaths.h"
#include "manifest_forms/ManifestFormEngine.h"
#include "manifest_forms/ManifestFormLayout.h"
#include "manifest_forms/ShipmentForms.h"
#include "platform/report/PdfExport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "support/BenchDatabase.h"
#include "support/ManifestFormFixture.h"

namespace {

constexpr int kContainers = 1000;
constexpr int kGenerators = 20;

// A data database with the generated shipment, open on the shared connection for the
// program's life; the manifest's key.
qint32 generatedShipment()
{
    static QTemporaryDir folder;
    static const qint32 key = [] {
        // The destination catalogue reads its facilities from the built structure database.
        AppPaths::setProgramFolder(QFileInfo(QStringLiteral(VS_STRUCTURE_DB)).path());
        OpenNewDataDatabase(folder.filePath(QStringLiteral("VsData.mdb")));
        return ManifestFormFixture::GenerateManifest(kContainers, QStringLiteral("GEN-1"), kGenerators).key();
    }();
    return key;
}

// One form of the shipment through its engine and to PDF, every line or container on it.
void formToPdf(benchmark::State& state, const QString& layoutName)
{
    const qint32 key = generatedShipment();
    QTemporaryDir output;
    for (auto _ : state) {
        const auto layout = CreateManifestFormLayout(layoutName);
        layout->lngManifestKey = key;
        layout->intVolPrecision = 4;
        layout->intWgtPrecision = 4;
        const Document& document = layout->run();
        PdfExport::write(document, output.filePath(layoutName + QStringLiteral(".pdf")));
        if (document.pageCount() < 2 || document.tableOfContents().size() < kContainers)
            state.SkipWithError("the form did not print every DOT line or container");
    }
}

void BM_Form540ToPdf(benchmark::State& state)
{
    formToPdf(state, QStringLiteral("NRCForm540"));
}
BENCHMARK(BM_Form540ToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Form541ToPdf(benchmark::State& state)
{
    formToPdf(state, QStringLiteral("NRCForm541"));
}
BENCHMARK(BM_Form541ToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// The printing wizard's run: Form 541, Form 542 and Form 540 with both page counts, joined.
void BM_ShipmentToPdf(benchmark::State& state)
{
    const qint32 key = generatedShipment();
    QTemporaryDir output;
    for (auto _ : state) {
        const Document shipment = RunShipmentForms(key, QStringLiteral("NRC"));
        PdfExport::write(shipment, output.filePath(QStringLiteral("shipment.pdf")));
        if (shipment.tableOfContents().size() < kContainers + kGenerators)
            state.SkipWithError("the shipment did not print every DOT line and Form 542 line");
    }
}
BENCHMARK(BM_ShipmentToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// Form 541's data side: every container record with its texts, conversions and totals.
void BM_Form541Records(benchmark::State& state)
{
    const qint32 key = generatedShipment();
    for (auto _ : state) {
        const auto layout = CreateManifestFormLayout(QStringLiteral("NRCForm541"));
        layout->lngManifestKey = key;
        ManifestFormEngine& engine = *layout->engine();
        engine.Configure(*layout, layout->family(), *layout);
        engine.DataInitialize();
        int records = 0;
        for (bool eof = false; engine.FetchData(eof), !eof;)
            ++records;
        if (records != kContainers + 1)
            state.SkipWithError("Form 541 did not deliver every container");
    }
}
BENCHMARK(BM_Form541Records)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
