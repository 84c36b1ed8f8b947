// The manifest forms of a generated shipment of 1,000 containers from 20 generators, each
// container on a DOT line of its own with 3 to 10 nuclides, and one Form 542 line a
// generator: Form 540 through its engine and to PDF must take under 1 s, Form 541 under
// 1.5 s, the whole shipment (Forms 541, 542 and 540) to one PDF under 3 s; Form 541's records
// of every container are shown beside them. The printout of a shipment of 1,000 containers on
// 100 DOT lines, three nuclides each, in the EnergySolutions layouts with all three forms and
// the additional notes, into one document and to PDF, must take under 3 s as well.
#include "core/AppPaths.h"
#include "manifest_forms/ManifestFormEngine.h"
#include "manifest_forms/ManifestFormLayout.h"
#include "manifest_forms/ManifestPrintout.h"
#include "core/Database.h"
#include "platform/report/PdfExport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "support/BenchDatabase.h"
#include "support/HostileInputBounds.h"
#include "support/ManifestFormFixture.h"

namespace {

constexpr int kPrintedContainers = 1000;
constexpr int kPrintedGenerators = 20;

// A data database with the generated shipment, open on the shared connection for the
// program's life; the manifest's key.
qint32 generatedShipment()
{
    static QTemporaryDir folder;
    static const qint32 key = [] {
        // The destination catalogue reads its facilities from the built structure database.
        AppPaths::setProgramFolder(QFileInfo(QStringLiteral(VS_STRUCTURE_DB)).path());
        OpenNewDataDatabase(folder.filePath(QStringLiteral("VsData.mdb")));
        return ManifestFormFixture::GenerateManifest(kPrintedContainers, QStringLiteral("GEN-1"), kPrintedGenerators).key();
    }();
    return key;
}

// A second shipment in the same database: 1,000 containers of 20 generators on 100 DOT lines,
// three nuclides each, one Form 542 line a generator, and three pages of additional notes.
qint32 energySolutionsShipment()
{
    generatedShipment();
    static const qint32 key = [] {
        using namespace ManifestFormFixture;
        BeginTransaction();
        ManifestBuilder manifest(QStringLiteral("ES-1"));
        QStringList notes;
        for (int line = 1; line <= 150; ++line)
            notes << QStringLiteral("Additional note line %1 of the shipment.").arg(line);
        manifest.header({{"ManifestType", "EnergySolutions"}, {"ShippingDate", "2026-03-04"},
                         {"ManifestNotes", notes.join(QLatin1Char('\n'))}});
        QList<Value> genKeys{manifest.genKey()};
        for (int g = 2; g <= kPrintedGenerators; ++g)
            genKeys << manifest.addGenerator({{"GenNumber", QStringLiteral("ES-G-%1").arg(g)}});
        Value dotKey;
        for (int c = 0; c < kPrintedContainers; ++c) {
            if (c % 10 == 0)
                dotKey = manifest.addDotLine({{"DotDescription", "Radioactive material, LSA-II, 7, UN3321"},
                                              {"IdentificationNumber", QStringLiteral("ES-%1").arg(c / 10 + 1)}});
            manifest.useGenerator(genKeys.at(c % genKeys.size()));
            manifest.addContainer(dotKey, {{"Co-60", 1.0e-4 * (c + 1)}, {"Cs-137", 2.0e-4}, {"Ni-63", 3.0e-4}});
        }
        for (const Value& genKey : genKeys) {
            manifest.useGenerator(genKey);
            manifest.add542Line();
        }
        CommitTransaction();
        return manifest.key();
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
        if (document.pageCount() < 2 || document.tableOfContents().size() < kPrintedContainers)
            state.SkipWithError("the form did not print every DOT line or container");
    }
}

void BM_Form540ToPdf(benchmark::State& state)
{
    formToPdf(state, QStringLiteral("NRCForm540"));
}
BENCHMARK(BM_Form540ToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// Form 540 of a type of the NRC style whose item 20 text holds Thaana, a script that Qt sets only
// with its OpenType tables: the 55 bytes of one letter and twice them. With FONTCONFIG_FILE=
// build/fallback-fonts/fonts-noto-extra.conf (fetched by `build.sh test`) the letters are among
// hundreds of families: within max(2 s, 0.2 s per MB of the text) and 20 times it and 100 MB more.
void BM_Form540WithThaanaCertification(benchmark::State& state)
{
    const qint32 key = generatedShipment();
    const QString head = QStringLiteral("{\\rtf1\\ansi\\uc0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
    const QString certification = head + QStringLiteral("\\u1920 ").repeated((state.range(0) - head.size() - 1) / 7) + u'}';
    const QString type = QStringLiteral("THAANA %1").arg(state.range(0));
    ExecuteSql(QStringLiteral("INSERT INTO tblGenericManifests (ManifestName, ManifestTitle, ManifestStyle, RTF540Footer)"
                              " VALUES (?, ?, ?, ?)"),
               {type, QStringLiteral("THAANA SITE"), QStringLiteral("NRC"), certification});
    QTemporaryDir output;
    MeasureHostileInput(state, certification.size(), [&] {
        const auto layout = CreateManifestFormLayout(QStringLiteral("NRCForm540"));
        layout->lngManifestKey = key;
        layout->strManSubType = type;
        PdfExport::write(layout->run(), output.filePath(QStringLiteral("form540.pdf")));
    });
}
BENCHMARK(BM_Form540WithThaanaCertification)->Arg(55)->Arg(110)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Form541ToPdf(benchmark::State& state)
{
    formToPdf(state, QStringLiteral("NRCForm541"));
}
BENCHMARK(BM_Form541ToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// The printing wizard's run of a shipment, with its choices, into one document and to PDF.
void printoutToPdf(benchmark::State& state, qint32 key, const QString& type, bool notes)
{
    ManifestPrintoutRequest request;
    request.lngGetManKey = key;
    request.manifestType = type;
    request.form540 = request.form541 = request.form542 = true;
    request.additionalNotes = notes;
    QTemporaryDir output;
    for (auto _ : state) {
        Document printout;
        try {
            BuildManifestPrintout(request, printout);
        } catch (const std::exception& error) {
            // A family whose layouts are not all defined yet cannot print.
            state.SkipWithError(error.what());
            break;
        }
        PdfExport::write(printout, output.filePath(QStringLiteral("printout.pdf")));
        if (printout.pageCount() < 3 || printout.page(0).text(QStringLiteral("txt542Pages")) == QLatin1String("None"))
            state.SkipWithError("the printout lacks a form");
    }
}

// The printing wizard's run: Form 541, Form 542 and Form 540 with both page counts, joined.
void BM_ShipmentToPdf(benchmark::State& state)
{
    printoutToPdf(state, generatedShipment(), QStringLiteral("NRC"), false);
}
BENCHMARK(BM_ShipmentToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EnergySolutionsPrintoutToPdf(benchmark::State& state)
{
    printoutToPdf(state, energySolutionsShipment(), QStringLiteral("EnergySolutions"), true);
}
BENCHMARK(BM_EnergySolutionsPrintoutToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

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
        if (records != kPrintedContainers + 1)
            state.SkipWithError("Form 541 did not deliver every container");
    }
}
BENCHMARK(BM_Form541Records)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
