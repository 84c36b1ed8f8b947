// The largest documents the program makes, each made through its own code, saved as a report
// document, opened again and exported to PDF, at a size and twice it: a shipment's Forms 540, 541
// and 542 in the layouts of every family (the row's first argument, its label the manifest
// type), each container with 24 nuclides of its own and 2 waste descriptions of 24, at 4,000 and
// 8,000 containers; and the ad hoc containers report of 50,000 and 100,000 containers. Each step
// gives its time (run_s, save_s, open_s, pdf_s) and the most memory the process held during it
// (…_peak_MB), beside the pages, the content a save writes (content_MB, as the file states it),
// the file (file_MB) and the characters of its texts (text_M, in millions). Target: the
// shipment's steps within 300 MB, the report's within 400 MB. A save refused gives saved = 0 and
// ends the row.
#include "core/AppPaths.h"
#include "core/Database.h"
#include "platform/error/VsError.h"
#include "platform/report/PdfExport.h"
#include "platform/report/ReportDocumentFile.h"
#include "reports/rptAdhocReport.h"

#include "support/BenchDatabase.h"
#include "support/GeneratedContainers.h"
#include "support/ManifestFormFixture.h"
#include "support/PeakResident.h"
#include "support/ShipmentForms.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <functional>
#include <iostream>

namespace {

constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;

// A fresh data database in the folder, opened on the shared connection.
void openFreshDatabase(const QTemporaryDir& folder)
{
    AppPaths::setProgramFolder(QFileInfo(QStringLiteral(VS_STRUCTURE_DB)).path());
    OpenNewDataDatabase(folder.filePath(QStringLiteral("VsData.mdb")));
}

// Runs a step from a fresh peak, and gives its time and peak as counters named after it.
template <typename Step>
auto measured(benchmark::State& state, const char* name, Step step)
{
    PeakResident::Reset();
    QElapsedTimer timer;
    timer.start();
    auto result = step();
    state.counters[std::string(name) + "_s"] = double(timer.elapsed()) / 1000;
    state.counters[std::string(name) + "_peak_MB"] = PeakResident::Megabytes();
    return result;
}

// The content size a report document states: the 4 bytes after its header, signature, version
// and checksum.
double statedContentMegabytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = file.read(8 + 4 + 4 + 32 + 4);
    return head.size() == 52 ? double(qFromBigEndian<quint32>(head.constData() + 48)) / kBytesPerMegabyte : 0;
}

// The characters of the document's texts, rich or not, in millions.
double textMillions(const Document& document)
{
    qint64 characters = 0;
    for (int p = 0; p < document.pageCount(); ++p)
        for (const DrawOp& op : document.page(p).ops)
            characters += op.text.size();
    return double(characters) / 1e6;
}

// Makes the document, saves it, opens it again and exports it to PDF, each step measured.
void makeSaveOpenExport(benchmark::State& state, const std::function<Document()>& make)
{
    QTemporaryDir output;
    const QString rdf = output.filePath(QStringLiteral("largest.rdf"));
    for (auto _ : state) {
        int pages = 0;
        bool saved = false;
        {
            const Document document = measured(state, "run", make);
            pages = document.pageCount();
            saved = measured(state, "save", [&] {
                try {
                    ReportDocumentFile::save(document, rdf);
                    return true;
                } catch (const VsError& error) {
                    std::cerr << error.description().toStdString() << '\n';
                    return false;
                }
            });
        }
        state.counters["pages"] = pages;
        state.counters["saved"] = saved;
        if (!saved)
            continue;
        state.counters["file_MB"] = double(QFileInfo(rdf).size()) / kBytesPerMegabyte;
        state.counters["content_MB"] = statedContentMegabytes(rdf);
        const Document opened = measured(state, "open", [&] { return ReportDocumentFile::open(rdf); });
        if (opened.pageCount() != pages)
            state.SkipWithError("the document opened holds other pages");
        state.counters["text_M"] = textMillions(opened);
        measured(state, "pdf", [&] {
            PdfExport::write(opened, output.filePath(QStringLiteral("largest.pdf")));
            return true;
        });
    }
}

// The manifest types of the form families, the row's first argument.
const QStringList kFormFamilies{QStringLiteral("NRC"),        QStringLiteral("Barnwell"),
                                QStringLiteral("ATG"),        QStringLiteral("Envirocare"),
                                QStringLiteral("EnergySolutions TN"), QStringLiteral("RACE"),
                                QStringLiteral("EnergySolutions"), QStringLiteral("WCS")};

void BM_LargestShipmentForms(benchmark::State& state)
{
    const QString family = kFormFamilies.at(state.range(0));
    state.SetLabel(family.toStdString());
    QTemporaryDir folder;
    openFreshDatabase(folder);
    const qint32 key =
        ManifestFormFixture::GenerateLargeShipment(int(state.range(1)), QStringLiteral("LARGEST"), 24, family).key();
    makeSaveOpenExport(state, [key, family] { return PrintedShipmentForms(key, family); });
}
BENCHMARK(BM_LargestShipmentForms)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {4000, 8000}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

void BM_AdhocReportOfEveryContainer(benchmark::State& state)
{
    QTemporaryDir folder;
    openFreshDatabase(folder);
    const qint64 containers = state.range(0);
    RunInTransaction([containers] {
        for (const QString& sql : GeneratedContainersSql(containers))
            ExecuteSql(sql);
    });
    makeSaveOpenExport(state, [containers] {
        rptAdhocReport report;
        for (qint32 key = 1; key <= containers; ++key)
            report.DrumsToReport().append(key);
        return report.run();
    });
}
BENCHMARK(BM_AdhocReportOfEveryContainer)->Arg(50000)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
