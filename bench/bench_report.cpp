// The report engine on a shipment-sized document: 500 legal landscape pages carrying ten
// thousand bound text boxes. Running the layout must take under a second, writing its PDF
// under five.
#include "platform/ini/IniFile.h"
#include "platform/report/LayoutLoader.h"
#include "platform/report/PdfExport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocumentFile.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPages = 500;
constexpr int kRowsPerPage = 5;
constexpr int kBoxesPerRow = 4;   // 500 pages x 5 rows x 4 boxes = 10,000 text boxes

// Rows of generated container data, a fixed number to a page, with "page n of m" in the
// page footer, like the manifest forms.
class ContainerRows : public Report
{
public:
    ContainerRows()
    {
        LayoutLoader::load(*this, R"({
          "title": "Benchmark", "paper": "legal", "orientation": "landscape", "margins": [720, 576, 576, 576],
          "sections": [
            { "name": "PageHeader", "kind": "pageHeader", "height": 600, "controls": [
              { "type": "label", "name": "lblTitle", "rect": [0, 0, 8000, 400], "text": "Container report",
                "font": { "family": "Arial", "size": 12, "bold": true } },
              { "type": "line", "name": "lineHeader", "line": [0, 500, 18700, 500] } ] },
            { "name": "Detail", "kind": "detail", "height": 1800, "controls": [
              { "type": "textBox", "name": "txtPkgId", "rect": [0, 90, 3000, 270], "dataField": "PkgId",
                "font": { "family": "Arial", "size": 8 } },
              { "type": "textBox", "name": "txtVolume", "rect": [3100, 90, 2000, 270], "dataField": "Volume",
                "format": "0.0000", "font": { "family": "Arial", "size": 8 } },
              { "type": "textBox", "name": "txtActivity", "rect": [5200, 90, 2000, 270], "dataField": "Activity",
                "format": "0.0000E+00", "font": { "family": "Arial", "size": 8 } },
              { "type": "textBox", "name": "txtDescription", "rect": [7300, 90, 11000, 1500], "dataField": "Description",
                "font": { "family": "Arial", "size": 8 } },
              { "type": "line", "name": "lineRow", "line": [0, 1790, 18700, 1790] } ] },
            { "name": "PageFooter", "kind": "pageFooter", "height": 300, "controls": [
              { "type": "textBox", "name": "txtPage", "rect": [0, 0, 1000, 270], "summary": { "type": "pageCount", "running": true } },
              { "type": "textBox", "name": "txtPages", "rect": [1200, 0, 1000, 270], "summary": { "type": "pageCount" } } ] } ] })",
                               QStringLiteral("benchmark"));
    }

protected:
    void dataInitialize() override
    {
        for (const char* name : {"PkgId", "Volume", "Activity", "Description"})
            addField(QLatin1String(name));
    }

    void fetchData(bool& eof) override
    {
        eof = ++m_row > kPages * kRowsPerPage;
        if (eof)
            return;
        field(QStringLiteral("PkgId")).value = QStringLiteral("PKG-%1").arg(m_row, 6, 10, QLatin1Char('0'));
        field(QStringLiteral("Volume")).value = 7.5 + m_row / 1000.0;
        field(QStringLiteral("Activity")).value = 1.25e-3 * m_row;
        field(QStringLiteral("Description")).value =
            QStringLiteral("Dry active waste, compacted, in a steel drum; generator %1, waste class A").arg(m_row % 97);
    }

private:
    int m_row = 0;
};

void BM_RunEngine(benchmark::State& state)
{
    for (auto _ : state) {
        ContainerRows report;
        const Document& doc = report.run();
        if (doc.pageCount() != kPages)
            state.SkipWithError("unexpected page count");
        benchmark::DoNotOptimize(doc.pageCount());
    }
    state.counters["text boxes"] = kPages * kRowsPerPage * kBoxesPerRow;
}
BENCHMARK(BM_RunEngine)->Unit(benchmark::kMillisecond);

// The document written over the file written before, by `write`; `bytes` is the file's size.
void writeDocumentFile(benchmark::State& state, void (*write)(const Document&, const QString&), const QString& fileName)
{
    ContainerRows report;
    const Document& doc = report.run();
    QTemporaryDir folder;
    const QString target = folder.filePath(fileName);
    for (auto _ : state)
        write(doc, target);
    state.counters["pages"] = doc.pageCount();
    state.counters["bytes"] = double(QFileInfo(target).size());
}

void BM_WritePdf(benchmark::State& state)
{
    writeDocumentFile(state, PdfExport::write, QStringLiteral("report.pdf"));
}
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond);

void BM_SaveReportDocument(benchmark::State& state)
{
    void (*save)(const Document&, const QString&) = ReportDocumentFile::save;
    writeDocumentFile(state, save, QStringLiteral("report.rdf"));
}
BENCHMARK(BM_SaveReportDocument)->Unit(benchmark::kMillisecond);

// What every save costs beyond its bytes (its work file, the sync to the disk, the rename): a
// profile file of the preferences' size saved over itself.
void BM_SaveProfileFile(benchmark::State& state)
{
    QTemporaryDir folder;
    IniFile ini(folder.filePath(QStringLiteral("Vessimar.ini")));
    for (int key = 0; key < 40; ++key)
        ini.write(QStringLiteral("Options"), QStringLiteral("Key%1").arg(key), QStringLiteral("value of the key %1").arg(key));
    for (auto _ : state)
        if (!ini.save())
            state.SkipWithError("the profile file was not saved");
}
BENCHMARK(BM_SaveProfileFile)->Unit(benchmark::kMicrosecond);

} // namespace
