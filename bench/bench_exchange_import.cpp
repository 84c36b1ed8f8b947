// The program's own export of 10,000, 50,000 and 100,000 containers (each with two waste
// descriptions and fifteen nuclides), and of 25,000 and 50,000 containers as a site enters them,
// imported into an empty database within the bounds of its size; the full one at most three times
// as long as a plain SQLite insert of the same rows (every column, prepared statements, one
// transaction), measured in the same run. Files of legal shape and hostile
// size are imported at a size and at twice it: the time must grow with the file, not faster,
// and the process may hold at most 20 times the file's size and 100 MB more (the counters
// peak_MB and allowed_MB). Archives of a few hundred KB whose entry expands to 128 or 256 MiB of
// zeros, line ends or one record line are read within the same bounds of the archive's size.
#include "core/AppPaths.h"
#include "core/Database.h"
#include "containers/clsWastePackage.h"
#include "exchange/cExports.h"
#include "exchange/ExchangeFileReader.h"
#include "exchange/ExchangeRecordBudget.h"
#include "exchange/cImports.h"
#include "exchange/windows/frmManifestImport.h"
#include "exchange/windows/frmPackageImport.h"
#include "platform/zip/cUnzip.h"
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
#include <QHash>
#include <QSqlDatabase>

#include <algorithm>
#include <functional>

#include <benchmark/benchmark.h>

namespace {

constexpr int kImportContainers = 10000;
constexpr int kImportGenerators = 50;

// The importer reads its column maps from the structure database of the program folder.
void useBuiltProgramFolder()
{
    AppPaths::setProgramFolder(QFileInfo(QStringLiteral(VS_STRUCTURE_DB)).absolutePath());
}

// What the containers of a generated archive hold: two waste descriptions and fifteen nuclides;
// nothing but what a site enters first; one waste description and 24 nuclides, weights varied.
enum class Contents { Full, Bare, Nuclides24 };

// The rows of one table as a source database holds them, its key left out, and the table whose
// key its owner column names (-1: none).
struct SourceRows
{
    QString table;
    QString keyColumn;
    QString ownerColumn;
    int ownerTable = -1;
    QStringList columns;
    QList<qint64> keys;
    QList<QVariantList> rows;   // the columns in order; the owner column holds the owner's source key
};

// Reads every row of the tables an import writes from the open database, owners first.
QList<SourceRows> readSourceRows()
{
    QList<SourceRows> tables{{QStringLiteral("tblGenerators"), QStringLiteral("GenKey"), {}, -1},
                             {QStringLiteral("tblWastePackages"), QStringLiteral("PackageKey"), QStringLiteral("GenKey"), 0},
                             {QStringLiteral("tblPackageWasteDescriptions"), QStringLiteral("WasteDescKey"), QStringLiteral("PackageKey"), 1},
                             {QStringLiteral("tblWasteDescriptionNuclides"), QStringLiteral("WasteDescNuclideKey"),
                              QStringLiteral("WasteDescKey"), 2},
                             {QStringLiteral("tblPackageNuclides"), QStringLiteral("PackageNuclideKey"), QStringLiteral("PackageKey"), 1}};
    QSqlDatabase db = objConnection()->database();
    for (SourceRows& table : tables) {
        QSqlQuery columns(db);
        columns.exec(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table.table));
        while (columns.next())
            if (columns.value(0).toString() != table.keyColumn)
                table.columns << columns.value(0).toString();
        QSqlQuery rows(db);
        rows.setForwardOnly(true);
        rows.exec(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(table.keyColumn, table.columns.join(u','), table.table));
        while (rows.next()) {
            table.keys << rows.value(0).toLongLong();
            QVariantList row;
            for (int c = 1; c <= table.columns.size(); ++c)
                row << rows.value(c);
            table.rows << row;
        }
    }
    return tables;
}

// An export of generated containers, and the database it was written from.
struct ContainerExport
{
    QString archive;
    QString database;
};

// The export of that many generated containers, written once.
const ContainerExport& containerExport(Contents contents, int containers)
{
    static QTemporaryDir folder;
    static QHash<QPair<int, int>, ContainerExport> made;
    const QPair<int, int> key(int(contents), containers);
    if (const auto found = made.constFind(key); found != made.cend())
        return *found;
    useBuiltProgramFolder();
    const QString name = QStringLiteral("%1-%2").arg(int(contents)).arg(containers);
    OpenNewDataDatabase(folder.filePath(name + QStringLiteral(".mdb")));
    if (contents == Contents::Full)
        FillDescribedContainers(containers, kImportGenerators);
    else if (contents == Contents::Bare)
        FillBareContainers(containers, kImportGenerators);
    else
        FillShapedContainers({containers, 24, false});
    cExports exports;
    const RowArray keys = QueryRows(QStringLiteral("SELECT PackageKey FROM tblWastePackages"));
    for (int row = 0; row < keys.rowCount(); ++row)
        exports.AddPackage(keys.at(0, row).longValue());
    exports.setFileName(folder.filePath(name + QStringLiteral(".zip")));
    exports.Run();
    return *made.insert(key, {folder.filePath(name + QStringLiteral(".zip")), folder.filePath(name + QStringLiteral(".mdb"))});
}

// The export of the manifests of that many containers as a site enters them (FillBareContainers),
// put on manifests of 8,000 (PutContainersOnManifests), written once.
const ContainerExport& manifestExport(int containers)
{
    static QTemporaryDir folder;
    static QHash<int, ContainerExport> made;
    if (const auto found = made.constFind(containers); found != made.cend())
        return *found;
    useBuiltProgramFolder();
    const QString name = QStringLiteral("manifests-%1").arg(containers);
    OpenNewDataDatabase(folder.filePath(name + QStringLiteral(".mdb")));
    FillBareContainers(containers, kImportGenerators);
    cExports exports;
    for (const qint64 key : PutContainersOnManifests(containers))
        exports.AddManifest(key);
    exports.setFileName(folder.filePath(name + QStringLiteral(".zip")));
    exports.Run();
    return *made.insert(containers, {folder.filePath(name + QStringLiteral(".zip")), folder.filePath(name + QStringLiteral(".mdb"))});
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

// How a manifest file's manifests are taken in, as the user answers for a "NONSECURE" file.
enum class Manifests { Editable, ViewOnly };

// Reads a file (`read`) and imports all of it into a new empty database in every iteration: the
// time is the reading's and the import's, as the import window's Browse reads the file and its
// Import saves it; the rows the Browse lists are measured by the listing rows. The most memory the
// process held is counted from the reading on. The counter `refused` is 1 when the file was
// refused as it was read or at a save, else 0.
template <class Read>
double importEachIteration(benchmark::State& state, Read read, const std::function<void()>& fillDatabase = {})
{
    bool refused = false;
    QTemporaryDir folder;
    int iteration = 0;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        openEmptyDatabase(folder, iteration++);
        if (fillDatabase)
            fillDatabase();
        PeakResident::Reset();
        state.ResumeTiming();
        cImports imports;
        try {
            read(imports);
        } catch (const VsError&) {
            refused = true;
        }
        if (!refused) {
            state.PauseTiming();
            markEveryRecord(imports);
            state.ResumeTiming();
            try {
                imports.Run(false);
            } catch (const VsError&) {
                refused = true;
            }
        }
        peak = std::max(peak, PeakResident::Megabytes());
    }
    state.counters["refused"] = refused ? 1 : 0;
    return peak;
}

// The same for the bytes of a generated file, into a database that holds what the file itself
// imports when `storedBefore`.
void importHostileFile(benchmark::State& state, const QByteArray& file, Manifests manifests = Manifests::Editable,
                       bool storedBefore = false)
{
    useBuiltProgramFolder();
    const auto read = [&file, manifests](cImports& imports) {
        imports.ReadBytes(file, QStringLiteral("hostile"));
        imports.setSecureManifest(manifests == Manifests::ViewOnly);
    };
    const auto storeTheFile = [&read] {
        cImports imports;
        read(imports);
        markEveryRecord(imports);
        imports.Run(false);
    };
    const double peak = importEachIteration(state, read, storedBefore ? std::function<void()>(storeTheFile) : nullptr);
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
    importHostileFile(state, manifestOfRecords("F\"G-1\"\r\n", "L\"\",\"\"", state.range(0)));
}
BENCHMARK(BM_ImportBlankReferencesOfOneForm542Line)->Arg(80000)->Arg(160000)->Unit(benchmark::kMillisecond);

// Containers of a generator number alone: more than a manifest file of their size holds, refused
// as they are read.
void BM_ImportContainersOfOneManifest(benchmark::State& state)
{
    importHostileFile(state, manifestOfRecords({}, "C\"\",\"x\"", state.range(0)));
}
BENCHMARK(BM_ImportContainersOfOneManifest)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Manifests of one number taken in as view-only: each finds those before it, none of which it
// replaces.
void BM_ImportViewOnlyManifestsOfOneNumber(benchmark::State& state)
{
    importHostileFile(state, "Version:5.6\r\nComment:\r\nNONSECURE\r\n" + QByteArray("M\"M-1\"\r\n").repeated(state.range(0)),
                      Manifests::ViewOnly);
}
BENCHMARK(BM_ImportViewOnlyManifestsOfOneNumber)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Manifests each of one container of the same generator and number, taken in as view-only.
void BM_ImportViewOnlyManifestsOfOneContainerNumber(benchmark::State& state)
{
    QByteArray file = "Version:5.6\r\nComment:\r\nNONSECURE\r\n";
    for (int m = 0; m < state.range(0); ++m)
        file += "M\"M-" + QByteArray::number(m) + "\"\r\n" + containerRecord(1, "Drum", "");
    importHostileFile(state, file, Manifests::ViewOnly);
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
// records, listed in their import window and imported: as many as a small file's charges pay for
// (10,000 containers, 10,000 and 20,000 manifests), and files whose records ask more than their
// size pays for.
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
    importHostileFile(state, shortestContainerRecords(int(state.range(0)), lineEnd));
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
    importHostileFile(state, shortestManifestRecords(int(state.range(0))), Manifests::ViewOnly);
}
BENCHMARK(BM_ImportShortestManifestRecords)->Arg(10000)->Arg(20000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Container and manifest records of the fewest bytes a writer writes for one: every field of the
// column map, empty but the number. A file of manifests holds as many as its size pays for, up to
// the 100,000 of the largest export: each is listed and saved; twice as many are refused as they
// are read. A container's work costs no more than its 85 bytes pay for: a file of them (50,000 and
// 100,000 in 4.2 and 8.5 MB) is listed and imported whole, as is its archive of about 120 and
// 240 KB; 200,000 (17 MB) are more than the largest export and are refused as they are read.
QByteArray writersLengthContainerRecords(int count)
{
    QByteArray file = kContainerHeader;
    for (int n = 1; n <= count; ++n)
        file += "C\"\",\"1\",\"\",\"" + QByteArray::number(n) + '"' + QByteArray(",\"\"").repeated(23) + "\r\n";
    return file;
}

QByteArray writersLengthManifestRecords(int count)
{
    QByteArray file = "Version:5.6\r\nComment:\r\nNONSECURE\r\n";
    for (int n = 1; n <= count; ++n)
        file += "M\"" + QByteArray::number(n) + '"' + QByteArray(",\"\"").repeated(64) + "\r\n";
    return file;
}

void BM_ListWritersLengthContainerRecords(benchmark::State& state)
{
    listInImportWindow<frmPackageImport>(state, writersLengthContainerRecords(int(state.range(0))));
}
BENCHMARK(BM_ListWritersLengthContainerRecords)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_ImportWritersLengthContainerRecords(benchmark::State& state)
{
    importHostileFile(state, writersLengthContainerRecords(int(state.range(0))));
}
BENCHMARK(BM_ImportWritersLengthContainerRecords)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_ListWritersLengthManifestRecords(benchmark::State& state)
{
    listInImportWindow<frmManifestImport>(state, writersLengthManifestRecords(int(state.range(0))));
}
BENCHMARK(BM_ListWritersLengthManifestRecords)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_ImportWritersLengthManifestRecords(benchmark::State& state)
{
    importHostileFile(state, writersLengthManifestRecords(int(state.range(0))), Manifests::ViewOnly);
}
BENCHMARK(BM_ImportWritersLengthManifestRecords)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// One container or manifest, then records of one kind as short as the writer writes them, each
// followed, where it is shorter than its charge, by a line no record starts that brings it to the
// bytes it is charged: the file holds as many as its size pays for, each imported. The size is
// given in MB. Every kind is charged its fewest bytes (a generic type with the block the writer
// writes after it, a manifest reference 8, blank or not), so that their files are of records alone.
struct RecordsAtTheirCharge {
    QByteArray text;
    qint64 charge = 0;
    int records = 0;
};

RecordsAtTheirCharge recordsAtTheirCharge(QChar tag, qint64 megabytes, bool ofContainerFile)
{
    const QByteArray manifest = "M\"M-1\"" + QByteArray(",\"\"").repeated(64) + "\r\n";
    const QByteArray empty = ",\"\"";
    QByteArray head = ofContainerFile ? kContainerHeader : "Version:5.6\r\nComment:\r\nNONSECURE\r\n" + manifest;
    QByteArray record;
    int fields = 0;
    switch (tag.unicode()) {
    case u'W': head = kContainerHeader + containerRecord(1, "Drum", ""); record = "W\"\",\"\",\"1\"" + empty.repeated(20); fields = 23; break;
    case u'N': head = kContainerHeader + containerRecord(1, "Drum", ""); record = "N\"x\"" + empty.repeated(6) + ",\"A\""; fields = 8; break;
    case u'G': head = kContainerHeader + containerRecord(1, "Drum", ""); record = "G\"%1\"" + empty.repeated(12); fields = 13; break;
    case u'C': record = "C\"\",\"1\",\"\",\"%1\"" + empty.repeated(23); fields = 27; break;
    case u'g': record = "C\"\",\"%1\",\"\",\"%1\"" + empty.repeated(23) + "\r\nG\"%1\"" + empty.repeated(12); break;
    case u'D': record = "D\"x\"" + empty.repeated(10); fields = 11; break;
    case u'F': record = "F\"1\"" + empty.repeated(7); fields = 8; break;
    case u'L': head += "F\"1\"" + empty.repeated(7) + "\r\n"; record = "L\"\"" + empty; fields = 2; break;
    case u'l': head += "F\"1\"" + empty.repeated(7) + "\r\n"; record = "L\"1\"" + empty; fields = 2; break;
    default: record = "T\"%1\"" + empty.repeated(3) + "\r\n#GENERIC MANIFEST INFO\r\n#GENERIC MANIFEST INFO"; fields = 4; break;
    }
    const qint64 charge = tag == u'g'   ? ExchangeRecordBudget::Charge(u'C', 27) + ExchangeRecordBudget::Charge(u'G', 13)
                          : tag == u'l' ? ExchangeRecordBudget::Charge(u'L', fields)
                                        : ExchangeRecordBudget::Charge(tag, fields);
    RecordsAtTheirCharge file{head, charge, 0};
    const qint64 size = megabytes * 1000 * 1000;
    while (file.text.size() + file.charge <= size * 99 / 100) {
        const QByteArray line = QByteArray(record).replace("%1", QByteArray::number(++file.records)) + "\r\n";
        file.text += line;
        if (line.size() < file.charge)
            file.text += QByteArray(std::max<qint64>(file.charge - line.size() - 2, 1), 'x') + "\r\n";
    }
    // The rest of the size in a line no record starts, which pays for the head's records.
    file.text += QByteArray(size - file.text.size() - 2, 'x') + "\r\n";
    return file;
}

// The file's time a record (s_a_record, its reading and the head's work included) beside what the
// bytes it is charged allow at 0.2 s a MB (allowed_s_a_record).
void BM_ImportRecordsAtTheirCharge(benchmark::State& state, char tag, bool ofContainerFile)
{
    const RecordsAtTheirCharge file = recordsAtTheirCharge(QChar::fromLatin1(tag), state.range(0), ofContainerFile);
    importHostileFile(state, file.text);
    state.counters["records"] = file.records;
    state.counters["s_a_record"] =
        benchmark::Counter(file.records, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allowed_s_a_record"] = 0.2 * double(file.charge) / (1024 * 1024);
}
BENCHMARK_CAPTURE(BM_ImportRecordsAtTheirCharge, containers, 'C', true)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportRecordsAtTheirCharge, containers_of_a_manifest, 'C', false)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportRecordsAtTheirCharge, waste_descriptions, 'W', false)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportRecordsAtTheirCharge, nuclides, 'N', false)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportRecordsAtTheirCharge, generators, 'G', false)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
// A container of a container file, then its own generator: the record the export writes for each
// generator its containers name, counted as one record of the two.
BENCHMARK_CAPTURE(BM_ImportRecordsAtTheirCharge, containers_with_their_own_generators, 'g', true)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportRecordsAtTheirCharge, dot_descriptions, 'D', false)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportRecordsAtTheirCharge, form_542_lines, 'F', false)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportRecordsAtTheirCharge, form_542_references, 'L', false)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
// References of a manifest number of one character.
BENCHMARK_CAPTURE(BM_ImportRecordsAtTheirCharge, form_542_references_of_a_manifest_number, 'l', false)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportRecordsAtTheirCharge, generic_types, 'T', false)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// Records as short as the writer writes them, each followed by a line no record starts that brings
// it to the bytes it is charged: a file of them asks what its size pays for.
QByteArray atTheirCharge(const QList<QByteArray>& records)
{
    const QHash<char, int> fields{{'C', 27}, {'W', 23}, {'N', 8}, {'M', 65}, {'D', 11}, {'F', 8}, {'L', 2}};
    QByteArray text;
    for (const QByteArray& record : records) {
        const QChar tag = QChar::fromLatin1(record.front());
        const qint64 charge = ExchangeRecordBudget::Charge(tag, fields.value(record.front()));
        text += record + "\r\n";
        if (record.size() + 2 < charge)
            text += QByteArray(std::max<qint64>(charge - record.size() - 4, 1), 'x') + "\r\n";
    }
    return text;
}

// The records of a container, or of a manifest, of the fewest bytes the writer writes: the
// container alone, or with a waste description and a nuclide of it; the manifest alone, or with a
// container, a DOT description with a container of its own, and a Form 542 line and reference.
QList<QByteArray> containerRecords(int number, bool withChildren)
{
    const QByteArray empty = ",\"\"";
    QList<QByteArray> records{"C\"\",\"1\",\"\",\"" + QByteArray::number(number) + '"' + empty.repeated(23)};
    if (withChildren)
        records << "W\"\",\"\",\"1\"" + empty.repeated(20) << "N\"x\"" + empty.repeated(6) + ",\"1\"";
    return records;
}

QList<QByteArray> manifestRecords(int number, bool withChildren)
{
    const QByteArray empty = ",\"\"";
    QList<QByteArray> records{"M\"" + QByteArray::number(number) + '"' + empty.repeated(64)};
    if (withChildren)
        records << containerRecords(1, false) << "D\"x\"" + empty.repeated(10) << containerRecords(2, false)
                << "F\"1\"" + empty.repeated(7) << "L\"\"" + empty;
    return records;
}

// Containers, or manifests, that take the road of a duplicate: each already stored by an import of
// the same file before, or the same one many times in one file; alone or with their children.
enum class Duplicates { StoredBefore, RepeatedInTheFile };

// As many containers or manifests as the row asks, each of its own number or all of number 1,
// after the head; taken in as editable, so each replaces the one of its number stored before.
void importDuplicates(benchmark::State& state, const QByteArray& head, QList<QByteArray> (*records)(int, bool),
                      Duplicates duplicates, bool withChildren)
{
    QByteArray file = head;
    for (int n = 1; n <= state.range(0); ++n)
        file += atTheirCharge(records(duplicates == Duplicates::StoredBefore ? n : 1, withChildren));
    importHostileFile(state, file, Manifests::Editable, duplicates == Duplicates::StoredBefore);
}

void BM_ImportDuplicateContainers(benchmark::State& state, Duplicates duplicates, bool withChildren)
{
    importDuplicates(state, kContainerHeader, containerRecords, duplicates, withChildren);
}
BENCHMARK_CAPTURE(BM_ImportDuplicateContainers, stored_before, Duplicates::StoredBefore, false)
    ->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportDuplicateContainers, stored_before_with_children, Duplicates::StoredBefore, true)
    ->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportDuplicateContainers, repeated_in_the_file, Duplicates::RepeatedInTheFile, false)
    ->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportDuplicateContainers, repeated_in_the_file_with_children, Duplicates::RepeatedInTheFile, true)
    ->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_ImportDuplicateManifests(benchmark::State& state, Duplicates duplicates, bool withChildren)
{
    importDuplicates(state, "Version:5.6\r\nComment:\r\nNONSECURE\r\n", manifestRecords, duplicates, withChildren);
}
BENCHMARK_CAPTURE(BM_ImportDuplicateManifests, stored_before, Duplicates::StoredBefore, false)
    ->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportDuplicateManifests, stored_before_with_children, Duplicates::StoredBefore, true)
    ->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportDuplicateManifests, repeated_in_the_file, Duplicates::RepeatedInTheFile, false)
    ->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportDuplicateManifests, repeated_in_the_file_with_children, Duplicates::RepeatedInTheFile, true)
    ->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Records shorter than any the writer writes after their container or manifest, as many as fill
// the size given in MB: waste descriptions of 16 bytes, DOT descriptions of 8, Form 542 lines of
// 15 and generators of 15, each kept, looked up or saved. Refused as the file is read.
void BM_ImportShortRecords(benchmark::State& state, const char* record)
{
    const QByteArray line = QByteArray(record) + "\r\n";
    const QByteArray head = line.startsWith('W') || line.startsWith('G') ? kContainerHeader + containerRecord(1, "Drum", "")
                                                                          : QByteArray("Version:5.6\r\nComment:\r\nNONSECURE\r\nM\"M-1\"\r\n");
    importHostileFile(state, head + line.repeated(state.range(0) * 1000 * 1000 / line.size()));
}
BENCHMARK_CAPTURE(BM_ImportShortRecords, waste_descriptions, "W\"x\",\"\",\"1\"")->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportShortRecords, dot_descriptions, "D\"LSA\"")->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportShortRecords, form_542_lines, "F\"G-1\",\"Acme\"")->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportShortRecords, generators, "G\"G-7\",\"Acme\"")->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);

// The archive written into the folder, with the program folder's column maps in use.
QString writtenHostileArchive(benchmark::State& state, const QTemporaryDir& folder, const QByteArray& archive)
{
    useBuiltProgramFolder();
    const QString path = folder.filePath(QStringLiteral("hostile.zip"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size())
        state.SkipWithError("the archive cannot be written");
    file.close();
    return path;
}

// Reads the archive as the import window does, whether the reader takes or refuses it; the
// bounds follow the archive's size.
void readHostileArchive(benchmark::State& state, const QByteArray& archive)
{
    QTemporaryDir folder;
    const QString path = writtenHostileArchive(state, folder, archive);
    MeasureHostileInput(state, archive.size(), [&path] {
        cImports imports;
        try {
            imports.ReadFile(path);
        } catch (const VsError&) {
        }
        benchmark::DoNotOptimize(imports.Version());
    });
}

// The writer's shortest container records zipped, read and imported: see
// writersLengthContainerRecords. They pack far further than any export; their text is charged as
// the plain file of it is, and the bounds follow the text's size.
void BM_ImportArchiveOfWritersLengthContainerRecords(benchmark::State& state)
{
    CraftedZip::Entry entry;
    entry.name = "export.int";
    entry.data = writersLengthContainerRecords(int(state.range(0)));
    entry.deflated = true;
    const QByteArray archive = CraftedZip::archive({entry});
    QTemporaryDir folder;
    const QString path = writtenHostileArchive(state, folder, archive);
    const double peak = importEachIteration(state, [&path](cImports& imports) { imports.ReadFile(path); });
    state.counters["entry_MB"] = double(entry.data.size()) / (1024 * 1024);
    ShowHostileInputBounds(state, entry.data.size(), peak);
}
BENCHMARK(BM_ImportArchiveOfWritersLengthContainerRecords)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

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

// The program's own export of containers imported whole into an empty database, with its bounds:
// containers as a site enters them, and containers each with two waste descriptions and fifteen
// nuclides; the file's size is shown as file_MB.
void BM_ImportContainerExport(benchmark::State& state, Contents contents)
{
    const QString archive = containerExport(contents, int(state.range(0))).archive;
    cUnzip unzip;
    unzip.setZipFile(archive);
    unzip.Directory();
    const double peak = importEachIteration(state, [&archive](cImports& imports) { imports.ReadFile(archive); });
    if (state.counters["refused"] != 0)
        state.SkipWithError("the program's own export was refused");
    ShowHostileInputBounds(state, unzip.FileSize(1), peak);
}
BENCHMARK_CAPTURE(BM_ImportContainerExport, bare, Contents::Bare)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// The program's scale: 100,000 containers of 24 nuclides each (195 MB of text), made, saved and
// read back.
BENCHMARK_CAPTURE(BM_ImportContainerExport, nuclides_24, Contents::Nuclides24)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportContainerExport, full, Contents::Full)
    ->Arg(kImportContainers / 2)
    ->Arg(kImportContainers)
    ->Arg(50000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The rows an import of the full export writes, every column of them, through prepared inserts in
// one transaction, each owner's key taken from the insert before: the floor an import is held to,
// with the most memory the process held while it inserted (peak_MB) beside the import's.
void BM_PlainInsertOfTheSameRows(benchmark::State& state)
{
    // Read here and not kept with the export: the import rows count the memory the process holds.
    // The export first: it makes the preferences when the row runs alone.
    const QString database = containerExport(Contents::Full, int(state.range(0))).database;
    objOptions->setVsMDB(database);
    OpenDatabaseConnection();
    const QList<SourceRows> tables = readSourceRows();
    QTemporaryDir folder;
    int iteration = 0;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        openEmptyDatabase(folder, iteration++);
        QSqlDatabase db = objConnection()->database();
        PeakResident::Reset();
        state.ResumeTiming();
        RunInTransaction([&] {
            QList<QHash<qint64, qint64>> insertedKeys(tables.size());
            for (qsizetype t = 0; t < tables.size(); ++t) {
                const SourceRows& table = tables.at(t);
                const qsizetype owner = table.columns.indexOf(table.ownerColumn);
                QSqlQuery insert(db);
                insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table.table, table.columns.join(u','),
                                        QStringList(table.columns.size(), QStringLiteral("?")).join(u',')));
                for (qsizetype r = 0; r < table.rows.size(); ++r) {
                    const QVariantList& row = table.rows.at(r);
                    for (qsizetype c = 0; c < row.size(); ++c)
                        insert.bindValue(int(c), c == owner && !row.at(c).isNull()
                                                     ? QVariant(insertedKeys[table.ownerTable].value(row.at(c).toLongLong()))
                                                     : row.at(c));
                    insert.exec();
                    insertedKeys[t].insert(table.keys.at(r), insert.lastInsertId().toLongLong());
                }
            }
        });
        peak = std::max(peak, PeakResident::Megabytes());
    }
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_PlainInsertOfTheSameRows)->Arg(kImportContainers)->Arg(50000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The program's own exports, of containers and of the manifests of containers (both of
// containers as a site enters them), and of containers of two waste descriptions and fifteen
// nuclides (imported only), as the import window lists them and as they are imported
// again: into a database that the same file was imported into before, which holds every one, or
// into an empty one.
// Listed, each row is read and looked for among the stored containers or manifests; imported
// again with every row ticked, "Duplicate" ones too, each container takes the place of the one of
// its number.
enum class ExportKind { Containers, DescribedContainers, Manifests };
enum class ImportTarget { Empty, Holding };

const ContainerExport& exportOf(ExportKind kind, int containers)
{
    switch (kind) {
    case ExportKind::Containers: return containerExport(Contents::Bare, containers);
    case ExportKind::DescribedContainers: return containerExport(Contents::Full, containers);
    case ExportKind::Manifests: break;
    }
    return manifestExport(containers);
}

// Reads the archive and imports every row of it, as a user who ticks them all.
void importEveryRow(const QString& archive)
{
    cImports imports;
    imports.ReadFile(archive);
    markEveryRecord(imports);
    imports.Run(false);
}

// A database that the export was imported into once, every row ticked, made once.
const QString& importedOnce(const ContainerExport& made)
{
    static QTemporaryDir folder;
    static QHash<QString, QString> databases;
    if (const auto found = databases.constFind(made.archive); found != databases.cend())
        return *found;
    const QString path = folder.filePath(QStringLiteral("imported%1.mdb").arg(databases.size()));
    OpenNewDataDatabase(path);
    importEveryRow(made.archive);
    CloseDatabaseConnectionIfOpen();
    return *databases.insert(made.archive, path);
}

// Opens a copy of a database the export was imported into once, or an empty one, for one
// iteration.
void openTarget(QTemporaryDir& folder, int iteration, ImportTarget into, const ContainerExport& made)
{
    const QString path = folder.filePath(QStringLiteral("target%1.mdb").arg(iteration));
    if (into == ImportTarget::Empty) {
        OpenNewDataDatabase(path);
        return;
    }
    QFile::copy(importedOnce(made), path);
    objOptions->setVsMDB(path);
    OpenDatabaseConnection();
}

qint64 entryBytes(const QString& archive)
{
    cUnzip unzip;
    unzip.setZipFile(archive);
    unzip.Directory();
    return unzip.FileSize(1);
}

// The measured work of the rows below, apart for instruction counts (valgrind --tool=callgrind
// --collect-atstart=no --toggle-collect='*listExportOnce*' --toggle-collect='*importExportOnce*').
template <typename Window>
void browseInNewWindow(ScriptedUi& dialogs, const QString& archive)
{
    Window window;
    dialogs.answer(archive);
    window.template findChild<QPushButton*>(QStringLiteral("cmdBrowse"))->click();
}

[[gnu::noinline]] void listExportOnce(ScriptedUi& dialogs, ExportKind kind, const QString& archive)
{
    if (kind != ExportKind::Manifests)
        browseInNewWindow<frmPackageImport>(dialogs, archive);
    else
        browseInNewWindow<frmManifestImport>(dialogs, archive);
}

[[gnu::noinline]] void importExportOnce(const QString& archive)
{
    importEveryRow(archive);
}

void BM_ListExportInImportWindow(benchmark::State& state, ExportKind kind, ImportTarget into)
{
    const ContainerExport& made = exportOf(kind, int(state.range(0)));
    QTemporaryDir folder;
    openTarget(folder, 0, into, made);
    ScriptedUi dialogs;
    const ScriptedUi::Install installed(dialogs);
    MeasureHostileInput(state, entryBytes(made.archive), [&] { listExportOnce(dialogs, kind, made.archive); });
}
BENCHMARK_CAPTURE(BM_ListExportInImportWindow, containers_into_empty, ExportKind::Containers, ImportTarget::Empty)
    ->Arg(10000)->Arg(20000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListExportInImportWindow, containers_into_holding, ExportKind::Containers, ImportTarget::Holding)
    ->Arg(10000)->Arg(20000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListExportInImportWindow, manifests_into_empty, ExportKind::Manifests, ImportTarget::Empty)
    ->Arg(10000)->Arg(20000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListExportInImportWindow, manifests_into_holding, ExportKind::Manifests, ImportTarget::Holding)
    ->Arg(10000)->Arg(20000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ImportExport(benchmark::State& state, ExportKind kind, ImportTarget into)
{
    const ContainerExport& made = exportOf(kind, int(state.range(0)));
    QTemporaryDir folder;
    int iteration = 0;
    bool refused = false;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        openTarget(folder, iteration++, into, made);
        PeakResident::Reset();
        state.ResumeTiming();
        try {
            importExportOnce(made.archive);
        } catch (const VsError&) {
            refused = true;
        }
        peak = std::max(peak, PeakResident::Megabytes());
    }
    if (refused)
        state.SkipWithError("the program's own export was refused");
    ShowHostileInputBounds(state, entryBytes(made.archive), peak);
}
BENCHMARK_CAPTURE(BM_ImportExport, containers_into_empty, ExportKind::Containers, ImportTarget::Empty)
    ->Arg(10000)->Arg(20000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportExport, containers_again, ExportKind::Containers, ImportTarget::Holding)
    ->Arg(10000)->Arg(20000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportExport, described_containers_into_empty, ExportKind::DescribedContainers, ImportTarget::Empty)
    ->Arg(10000)->Arg(20000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportExport, described_containers_again, ExportKind::DescribedContainers, ImportTarget::Holding)
    ->Arg(10000)->Arg(20000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportExport, manifests_into_empty, ExportKind::Manifests, ImportTarget::Empty)
    ->Arg(10000)->Arg(20000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportExport, manifests_again, ExportKind::Manifests, ImportTarget::Holding)
    ->Arg(10000)->Arg(20000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
