// Re-importing the 10,000-container exchange file into an empty database must take under 2 s
// and at most three times as long as a plain SQLite insert of the same rows (prepared
// statements, one transaction), measured in the same run. Files of legal shape and hostile
// size are imported at a size and at twice it: the time must grow with the file, not faster,
// and the process may hold at most 20 times the file's size and 100 MB more (the counters
// peak_MB and allowed_MB). Archives of a few hundred KB whose entry expands to 128 or 256 MiB of
// zeros, line ends or one record line are read within the same bounds of the archive's size.
#include "core/AppPaths.h"
#include "core/Database.h"
#include "containers/clsWastePackage.h"
#include "exchange/cExports.h"
#include "exchange/ExchangeFileReader.h"
#include "exchange/cImports.h"
#include "exchange/windows/frmManifestImport.h"
#include "exchange/windows/frmPackageImport.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/error/VsError.h"
#include "platform/value/ValueConvert.h"

#include "support/BenchDatabase.h"
#include "support/CraftedZip.h"
#include "support/ExchangeBenchData.h"
#include "support/HostileInputBounds.h"
#include "support/PeakResident.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

constexpr int kImportContainers = 10000;
constexpr int kImportGenerators = 50;

// The importer reads its column maps from the structure database of the program folder.
void useBuiltProgramFolder()
{
    AppPaths::setProgramFolder(QFileInfo(QStringLiteral(VS_STRUCTURE_DB)).absolutePath());
}

// The archive of the generated containers, written once.
const QString& importArchive()
{
    static QTemporaryDir folder;
    static const QString archive = [] {
        useBuiltProgramFolder();
        OpenNewDataDatabase(folder.filePath(QStringLiteral("source.mdb")));
        FillExchangeContainers(kImportContainers, kImportGenerators);
        cExports exports;
        const RowArray rows = QueryRows(QStringLiteral("SELECT PackageKey FROM tblWastePackages"));
        for (int row = 0; row < rows.rowCount(); ++row)
            exports.AddPackage(rows.at(0, row).longValue());
        exports.setFileName(folder.filePath(QStringLiteral("containers.zip")));
        exports.Run();
        return folder.filePath(QStringLiteral("containers.zip"));
    }();
    return archive;
}

// A new empty data database, open on the shared connection, for one iteration.
void openEmptyDatabase(QTemporaryDir& folder, int iteration)
{
    OpenNewDataDatabase(folder.filePath(QStringLiteral("target%1.mdb").arg(iteration)));
}

// Marks every container and manifest of the read file, each container under its own number.
void markEveryRecord(cImports& imports)
{
    for (int n = 1; n <= imports.PackageCount(); ++n)
        imports.ImportPackage(n, CStr(imports.Package(n)->PackageNumber()));
    for (int n = 1; n <= imports.ManifestCount(); ++n)
        imports.ImportManifest(n);
}

// How an import ends: imported whole, or refused as it is read or at a save.
enum class Ending { Imported, Refused };

// How a manifest file's manifests are taken in, as the user answers for a "NONSECURE" file.
enum class Manifests { Editable, ViewOnly };

// Reads a file (`read`) and imports all of it into a new empty database in every iteration;
// the most memory the process held.
template <class Read>
double importEachIteration(benchmark::State& state, Read read, Ending ending = Ending::Imported)
{
    QTemporaryDir folder;
    int iteration = 0;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        openEmptyDatabase(folder, iteration++);
        PeakResident::Reset();
        state.ResumeTiming();
        try {
            cImports imports;
            read(imports);
            markEveryRecord(imports);
            imports.Run(false);
        } catch (const VsError&) {
            if (ending != Ending::Refused)
                throw;
        }
        peak = std::max(peak, PeakResident::Megabytes());
    }
    return peak;
}

// The same for the bytes of a generated file.
void importHostileFile(benchmark::State& state, const QByteArray& file, Ending ending = Ending::Imported,
                       Manifests manifests = Manifests::Editable)
{
    useBuiltProgramFolder();
    const auto read = [&file, manifests](cImports& imports) {
        imports.ReadBytes(file, QStringLiteral("hostile"));
        imports.setSecureManifest(manifests == Manifests::ViewOnly);
    };
    const double peak = importEachIteration(state, read, ending);
    state.SetBytesProcessed(state.iterations() * file.size());
    ShowHostileInputBounds(state, file.size(), peak);
}

// A container record of generator G-1 with the number, container type and site code given.
QByteArray containerRecord(int number, const QByteArray& type, const QByteArray& siteCode)
{
    const QByteArray site = '"' + siteCode + '"';
    return "C\"\",\"G-1\",\"Acme\",\"A-" + QByteArray::number(number) + "\",\"\",\"US\",\"1\",\"1\",\"\",\"Solid\",\"AU\",\""
           + type + "\",\"N\",\"\",\"\",\"\",\"\",\"\"," + site + "," + site + "," + site + "," + site + "," + site + "," + site
           + "," + site + "," + site + ", \"\"\r\n";
}

// A waste description record with the ordinal and the three waste code texts given.
QByteArray wasteDescriptionRecord(int ordinal, const QByteArray& codes)
{
    return "W\"\",\"\",\"" + QByteArray::number(ordinal) + "\"," + codes + ",\"1\",\"1\"" + QByteArray(",\"\"").repeated(15) + "\r\n";
}

const QByteArray kContainerHeader = "Version:5.6\r\nComment:\r\n";
const QByteArray kNoCodes = "\"\",\"\",\"\"";

// One DOT description whose text runs over the given number of empty lines.
void BM_ImportDotDescriptionOverEmptyLines(benchmark::State& state)
{
    const QByteArray file = "Version:5.6\r\nComment:\r\nNONSECURE\r\nM\"M-1\"\r\nD\"LSA" + QByteArray("\r\n").repeated(state.range(0))
                            + '"' + QByteArray(",\"\"").repeated(9) + ", \"1\"\r\n";
    importHostileFile(state, file);
}
BENCHMARK(BM_ImportDotDescriptionOverEmptyLines)->Arg(2000000)->Arg(4000000)->Unit(benchmark::kMillisecond);

// One container with as many waste descriptions as nuclides, each nuclide naming none of them.
void BM_ImportNuclidesNamingNoWasteDescription(benchmark::State& state)
{
    const int records = int(state.range(0));
    QByteArray file = kContainerHeader + containerRecord(1, "Drum", "");
    for (int w = 1; w <= records; ++w)
        file += wasteDescriptionRecord(w, kNoCodes);
    for (int n = 1; n <= records; ++n)
        file += "N\"Co-60\",\"N\",\"1\",\"\",\"N\",\"\",\"\",\"" + QByteArray::number(records + n) + "\"\r\n";
    importHostileFile(state, file);
}
BENCHMARK(BM_ImportNuclidesNamingNoWasteDescription)->Arg(14000)->Arg(28000)->Unit(benchmark::kMillisecond);

// One container whose waste descriptions each name three waste codes the database lacks.
void BM_ImportNewWasteCodes(benchmark::State& state)
{
    QByteArray file = kContainerHeader + containerRecord(1, "Drum", "");
    for (int w = 1; w <= state.range(0); ++w) {
        const QByteArray code = "\"Waste " + QByteArray::number(w);
        file += wasteDescriptionRecord(w, code + " a\"," + code + " b\"," + code + " c\"");
    }
    importHostileFile(state, file);
}
BENCHMARK(BM_ImportNewWasteCodes)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

// One container with waste descriptions of one field each, all kept until its save.
void BM_ImportWasteDescriptionsOfOneField(benchmark::State& state)
{
    importHostileFile(state, kContainerHeader + containerRecord(1, "Drum", "") + QByteArray("W\"x\"\r\n").repeated(state.range(0)));
}
BENCHMARK(BM_ImportWasteDescriptionsOfOneField)->Arg(200000)->Arg(400000)->Unit(benchmark::kMillisecond);

// Containers each of a container type and site codes the database lacks.
void BM_ImportNewContainerTypes(benchmark::State& state)
{
    QByteArray file = kContainerHeader;
    for (int c = 1; c <= state.range(0); ++c)
        file += containerRecord(c, "Type " + QByteArray::number(c), "S-" + QByteArray::number(c));
    importHostileFile(state, file);
}
BENCHMARK(BM_ImportNewContainerTypes)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A manifest of one record repeated: containers, DOT descriptions, Form 542 lines, or manifest
// references of one line, each of a single field.
QByteArray manifestOfRecords(const QByteArray& head, const QByteArray& record, qint64 count)
{
    return "Version:5.6\r\nComment:\r\nNONSECURE\r\nM\"M-1\"\r\n" + head + (record + "\r\n").repeated(count);
}

void BM_ImportDotDescriptionsOfOneManifest(benchmark::State& state)
{
    importHostileFile(state, manifestOfRecords({}, "D\"LSA\"", state.range(0)));
}
BENCHMARK(BM_ImportDotDescriptionsOfOneManifest)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_ImportForm542LinesOfOneManifest(benchmark::State& state)
{
    importHostileFile(state, manifestOfRecords({}, "F\"G-1\"", state.range(0)));
}
BENCHMARK(BM_ImportForm542LinesOfOneManifest)->Arg(80000)->Arg(160000)->Unit(benchmark::kMillisecond);

// References added and left blank, as a writer writes them.
void BM_ImportBlankReferencesOfOneForm542Line(benchmark::State& state)
{
    importHostileFile(state, manifestOfRecords("F\"G-1\"\r\n", "L\"\"", state.range(0)));
}
BENCHMARK(BM_ImportBlankReferencesOfOneForm542Line)->Arg(80000)->Arg(160000)->Unit(benchmark::kMillisecond);

// Containers of a generator number alone: more than a manifest file of their size holds, refused
// as they are read.
void BM_ImportContainersOfOneManifest(benchmark::State& state)
{
    importHostileFile(state, manifestOfRecords({}, "C\"\",\"x\"", state.range(0)), Ending::Refused);
}
BENCHMARK(BM_ImportContainersOfOneManifest)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Manifests of one number taken in as view-only: each finds those before it, none of which it
// replaces.
void BM_ImportViewOnlyManifestsOfOneNumber(benchmark::State& state)
{
    importHostileFile(state, "Version:5.6\r\nComment:\r\nNONSECURE\r\n" + QByteArray("M\"M-1\"\r\n").repeated(state.range(0)),
                      Ending::Imported, Manifests::ViewOnly);
}
BENCHMARK(BM_ImportViewOnlyManifestsOfOneNumber)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Manifests each of one container of the same generator and number, taken in as view-only.
void BM_ImportViewOnlyManifestsOfOneContainerNumber(benchmark::State& state)
{
    QByteArray file = "Version:5.6\r\nComment:\r\nNONSECURE\r\n";
    for (int m = 0; m < state.range(0); ++m)
        file += "M\"M-" + QByteArray::number(m) + "\"\r\n" + containerRecord(1, "Drum", "");
    importHostileFile(state, file, Ending::Imported, Manifests::ViewOnly);
}
BENCHMARK(BM_ImportViewOnlyManifestsOfOneContainerNumber)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Short container records, as many as asked: `C"","1","","<n>"`, ended by the line end given.
QByteArray shortestContainerRecords(int count, const QByteArray& lineEnd)
{
    QByteArray file = kContainerHeader;
    for (int n = 1; n <= count; ++n)
        file += "C\"\",\"1\",\"\",\"" + QByteArray::number(n) + '"' + lineEnd;
    return file;
}

QByteArray shortestManifestRecords(int count)
{
    QByteArray file = "Version:5.6\r\nComment:\r\nNONSECURE\r\n";
    for (int n = 1; n <= count; ++n)
        file += "M\"" + QByteArray::number(n) + "\"\r\n";
    return file;
}

// Opens the import window on the file as the user does, through its Browse: the file is read and
// its rows listed, each with its duplicate test, or the file refused. The bounds follow its size.
template <typename Window>
void listInImportWindow(benchmark::State& state, const QByteArray& file)
{
    useBuiltProgramFolder();
    QTemporaryDir folder;
    openEmptyDatabase(folder, 0);
    const QString path = folder.filePath(QStringLiteral("hostile.int"));
    QFile written(path);
    if (!written.open(QIODevice::WriteOnly) || written.write(file) != file.size())
        state.SkipWithError("the file cannot be written");
    written.close();
    ScriptedUi dialogs;
    const ScriptedUi::Install installed(dialogs);
    MeasureHostileInput(state, file.size(), [&] {
        Window window;
        dialogs.answer(path);
        window.template findChild<QPushButton*>(QStringLiteral("cmdBrowse"))->click();
    });
}

// The shortest container records, ended by CR alone or by CR LF, and the shortest manifest
// records, listed in their import window and imported: as many as any file may hold (10,000 and
// 20,000), and files that hold more than an export of their size.
void BM_ListShortestContainerRecords(benchmark::State& state, const QByteArray& lineEnd)
{
    listInImportWindow<frmPackageImport>(state, shortestContainerRecords(int(state.range(0)), lineEnd));
}
BENCHMARK_CAPTURE(BM_ListShortestContainerRecords, ended_by_cr, QByteArray("\r"))->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListShortestContainerRecords, ended_by_cr_lf, QByteArray("\r\n"))
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);

void BM_ImportShortestContainerRecords(benchmark::State& state, const QByteArray& lineEnd)
{
    importHostileFile(state, shortestContainerRecords(int(state.range(0)), lineEnd), Ending::Refused);
}
BENCHMARK_CAPTURE(BM_ImportShortestContainerRecords, ended_by_cr, QByteArray("\r"))->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportShortestContainerRecords, ended_by_cr_lf, QByteArray("\r\n"))
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);

void BM_ListShortestManifestRecords(benchmark::State& state)
{
    listInImportWindow<frmManifestImport>(state, shortestManifestRecords(int(state.range(0))));
}
BENCHMARK(BM_ListShortestManifestRecords)->Arg(10000)->Arg(20000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_ImportShortestManifestRecords(benchmark::State& state)
{
    importHostileFile(state, shortestManifestRecords(int(state.range(0))), Ending::Refused, Manifests::ViewOnly);
}
BENCHMARK(BM_ImportShortestManifestRecords)->Arg(10000)->Arg(20000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Container and manifest records of the fewest bytes a writer writes for one: every field of
// the column map, empty but the number, each followed by `otherLineBytes` of a line no record
// starts. Without those lines the records ask for more rows and saves than their file's size
// pays for (75,000 and 150,000, 13.4 and 29.9 MB for the most) and are refused as the file is
// read; with them, each record has the bytes a file gives it and the file holds the most records
// of its size (40,000 and 80,000), each listed and saved.
QByteArray writersLengthContainerRecords(int count, int otherLineBytes = 0)
{
    QByteArray file = kContainerHeader;
    const QByteArray otherLine = otherLineBytes > 0 ? QByteArray(otherLineBytes - 2, 'x') + "\r\n" : QByteArray();
    for (int n = 1; n <= count; ++n)
        file += "C\"\",\"1\",\"\",\"" + QByteArray::number(n) + '"' + QByteArray(",\"\"").repeated(23) + "\r\n" + otherLine;
    return file;
}

QByteArray writersLengthManifestRecords(int count, int otherLineBytes = 0)
{
    QByteArray file = "Version:5.6\r\nComment:\r\nNONSECURE\r\n";
    const QByteArray otherLine = otherLineBytes > 0 ? QByteArray(otherLineBytes - 2, 'x') + "\r\n" : QByteArray();
    for (int n = 1; n <= count; ++n)
        file += "M\"" + QByteArray::number(n) + '"' + QByteArray(",\"\"").repeated(63) + "\r\n" + otherLine;
    return file;
}

// The bytes of a line that, after a writer's shortest container or manifest record, give the
// record the bytes a file gives each.
constexpr int kContainerShareLine = ExchangeFileReader::kFileBytesForEachRecord - 78;
constexpr int kManifestShareLine = ExchangeFileReader::kFileBytesForEachRecord - 190;

QByteArray containerRecordsOfTheirShare(int count)
{
    return writersLengthContainerRecords(count, kContainerShareLine);
}

QByteArray manifestRecordsOfTheirShare(int count)
{
    return writersLengthManifestRecords(count, kManifestShareLine);
}

void BM_ListWritersLengthContainerRecords(benchmark::State& state)
{
    listInImportWindow<frmPackageImport>(state, writersLengthContainerRecords(int(state.range(0))));
}
BENCHMARK(BM_ListWritersLengthContainerRecords)->Arg(75000)->Arg(150000)->Unit(benchmark::kMillisecond);

void BM_ImportWritersLengthContainerRecords(benchmark::State& state)
{
    importHostileFile(state, writersLengthContainerRecords(int(state.range(0))), Ending::Refused);
}
BENCHMARK(BM_ImportWritersLengthContainerRecords)->Arg(75000)->Arg(150000)->Unit(benchmark::kMillisecond);

void BM_ListContainerRecordsOfTheirShare(benchmark::State& state)
{
    listInImportWindow<frmPackageImport>(state, containerRecordsOfTheirShare(int(state.range(0))));
}
BENCHMARK(BM_ListContainerRecordsOfTheirShare)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_ImportContainerRecordsOfTheirShare(benchmark::State& state)
{
    importHostileFile(state, containerRecordsOfTheirShare(int(state.range(0))));
}
BENCHMARK(BM_ImportContainerRecordsOfTheirShare)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_ListWritersLengthManifestRecords(benchmark::State& state)
{
    listInImportWindow<frmManifestImport>(state, writersLengthManifestRecords(int(state.range(0))));
}
BENCHMARK(BM_ListWritersLengthManifestRecords)->Arg(75000)->Arg(150000)->Unit(benchmark::kMillisecond);

void BM_ImportWritersLengthManifestRecords(benchmark::State& state)
{
    importHostileFile(state, writersLengthManifestRecords(int(state.range(0))), Ending::Refused, Manifests::ViewOnly);
}
BENCHMARK(BM_ImportWritersLengthManifestRecords)->Arg(75000)->Arg(150000)->Unit(benchmark::kMillisecond);

void BM_ListManifestRecordsOfTheirShare(benchmark::State& state)
{
    listInImportWindow<frmManifestImport>(state, manifestRecordsOfTheirShare(int(state.range(0))));
}
BENCHMARK(BM_ListManifestRecordsOfTheirShare)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_ImportManifestRecordsOfTheirShare(benchmark::State& state)
{
    importHostileFile(state, manifestRecordsOfTheirShare(int(state.range(0))), Ending::Imported, Manifests::ViewOnly);
}
BENCHMARK(BM_ImportManifestRecordsOfTheirShare)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond);

// Reads the archive as the import window does, whether the reader takes or refuses it; the
// bounds follow the archive's size.
void readHostileArchive(benchmark::State& state, const QByteArray& archive)
{
    useBuiltProgramFolder();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hostile.zip"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size())
        state.SkipWithError("the archive cannot be written");
    file.close();
    MeasureHostileInput(state, archive.size(), [&path] {
        cImports imports;
        try {
            imports.ReadFile(path);
        } catch (const VsError&) {
        }
        benchmark::DoNotOptimize(imports.Version());
    });
}

constexpr qint64 kMiB = 1024 * 1024;

void BM_ReadArchiveOfZeros(benchmark::State& state)
{
    readHostileArchive(state, CraftedZip::repeatedTextArchive("export.int", {}, QByteArray(1, '\0'), state.range(0) * kMiB));
}
BENCHMARK(BM_ReadArchiveOfZeros)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_ReadArchiveOfLineEnds(benchmark::State& state)
{
    readHostileArchive(state, CraftedZip::repeatedTextArchive("export.int", {}, "\r\n", state.range(0) * kMiB));
}
BENCHMARK(BM_ReadArchiveOfLineEnds)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_ReadArchiveOfOneContainerRecordLine(benchmark::State& state)
{
    readHostileArchive(state, CraftedZip::repeatedTextArchive("export.int", kContainerHeader + "C\"", "x", state.range(0) * kMiB, "\"\r\n"));
}
BENCHMARK(BM_ReadArchiveOfOneContainerRecordLine)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

// At the reader's ceilings: as many lines as it takes, the last of them as long as it takes.
QByteArray archiveAtTheReadersCeilings()
{
    const QByteArray longLines = (QByteArray(ExchangeFileReader::kLongestRecordBytes, 'x') + "\r\n").repeated(16);
    return CraftedZip::repeatedTextArchive("export.int", {}, "\r\n", 2 * (ExchangeFileReader::kMostLines - 32) + longLines.size(),
                                           longLines);
}

void BM_ReadArchiveAtTheReadersCeilings(benchmark::State& state)
{
    readHostileArchive(state, archiveAtTheReadersCeilings());
}
BENCHMARK(BM_ReadArchiveAtTheReadersCeilings)->Unit(benchmark::kMillisecond);

void BM_ImportContainerArchive(benchmark::State& state)
{
    const QString archive = importArchive();
    state.counters["peak_MB"] = importEachIteration(state, [&archive](cImports& imports) { imports.ReadFile(archive); });
}
BENCHMARK(BM_ImportContainerArchive)->Unit(benchmark::kMillisecond);

// The same rows through prepared inserts in one transaction: the floor an import is held to.
void BM_PlainInsertOfTheSameRows(benchmark::State& state)
{
    QTemporaryDir folder;
    int iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        openEmptyDatabase(folder, iteration++);
        QSqlDatabase db = objConnection()->database();
        state.ResumeTiming();
        RunInTransaction([&] {
            QSqlQuery generator(db), container(db), wasteDescription(db), wdNuclide(db), nuclide(db);
            generator.prepare(QStringLiteral("INSERT INTO tblGenerators (GenNumber, GenName, GenCity) VALUES (?, ?, ?)"));
            container.prepare(QStringLiteral("INSERT INTO tblWastePackages (GenKey, PackageNumber, PackageWeight, PackageVolume,"
                                             " PhysicalForm, AsOfDate, UnitOfMeasureType, TotalActivity, Overpack)"
                                             " VALUES (?, ?, 800.5, 7.5, 'Solid', '2026-01-01', 'US', 0.015, 0)"));
            wasteDescription.prepare(QStringLiteral("INSERT INTO tblPackageWasteDescriptions (PackageKey, GenKey, ChemicalForm,"
                                                    " WasteWeightLbs) VALUES (?, ?, ?, ?)"));
            const QString columns = QStringLiteral(" (%1, NuclideName, ActivityCi, ActivatedMetal, Weight, WeightUnit,"
                                                   " LowerLimitOfDetection, Concentration_pCiGm) VALUES (?, ?, ?, ?, ?, 'gms', 0, '2.5')");
            wdNuclide.prepare(QStringLiteral("INSERT INTO tblWasteDescriptionNuclides") + columns.arg(QStringLiteral("WasteDescKey")));
            nuclide.prepare(QStringLiteral("INSERT INTO tblPackageNuclides") + columns.arg(QStringLiteral("PackageKey")));
            const char* names[] = {"Co-60", "Cs-137", "Fe-55", "Ni-63", "Sr-90"};
            const auto addNuclides = [&](QSqlQuery& query, qint64 owner, int i) {
                for (int n = 0; n < 5; ++n) {
                    query.addBindValue(owner);
                    query.addBindValue(QString::fromLatin1(names[n]));
                    query.addBindValue(0.001 * (i % 5 + 1));
                    query.addBindValue((n + 1) % 2);
                    query.addBindValue(QStringLiteral("1.00000E-03"));
                    query.exec();
                }
            };
            for (int g = 1; g <= kImportGenerators; ++g) {
                generator.addBindValue(QStringLiteral("G-%1").arg(g));
                generator.addBindValue(QStringLiteral("Generator %1").arg(g));
                generator.addBindValue(QStringLiteral("Aiken"));
                generator.exec();
            }
            for (int i = 1; i <= kImportContainers; ++i) {
                container.addBindValue(1 + i % kImportGenerators);
                container.addBindValue(QStringLiteral("C-%1").arg(i));
                container.exec();
                const qint64 packageKey = container.lastInsertId().toLongLong();
                for (int w = 0; w < 2; ++w) {
                    wasteDescription.addBindValue(packageKey);
                    wasteDescription.addBindValue(w == 0 ? QVariant(1 + i % kImportGenerators) : QVariant());
                    wasteDescription.addBindValue(w == 0 ? QStringLiteral("Oxide") : QStringLiteral("Resin"));
                    wasteDescription.addBindValue(w == 0 ? 100 : 200);
                    wasteDescription.exec();
                    addNuclides(wdNuclide, wasteDescription.lastInsertId().toLongLong(), i);
                }
                addNuclides(nuclide, packageKey, i);
            }
        });
    }
}
BENCHMARK(BM_PlainInsertOfTheSameRows)->Unit(benchmark::kMillisecond);

} // namespace
