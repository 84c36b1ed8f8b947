// How far the program's own archives expand: the figures the readers' ceilings on an entry's
// expansion are taken from. Each row makes an archive as the program writes it, at its largest
// scale, saves it, reads it back through the reader that takes it and shows `ratio`, the entry's
// bytes over its packed bytes, beside `ratio_level_9`, the same text packed at deflate's best
// (another zip tool's), and `read`, 1 when the reader took it whole:
// - the export of a described inventory of 100,000 containers (two waste descriptions, five
//   nuclides of its own and five in each waste description), and of as many bare ones;
// - the manifests of those containers, 8,000 to a manifest, each container of 24 nuclide lines:
//   one manifest, and all 13 in one export (larger than any file the reader takes: read 0);
// - the decay export of the described inventory (a text file, zipped by the user);
// - the backup of the database of the manifests, and of the same once its containers and
//   manifests are deleted (their pages left as zeros), each then restored.
// Beside them, archives that expand further, at deflate's best, each at a size and twice it,
// imported (or refused) as the imports take them, with their bounds, which follow the text they
// expand to: a container of 1 and 2 million nuclide records of 40 bytes, a valid container of a
// million and of 8,388,600 records of one nuclide, whose nuclides are stored, 100,000 and 200,000
// containers padded to 150 bytes, and 7 and 14 million decay lines of 22 bytes.
#include "containers/clsWastePackage.h"
#include "core/AppPaths.h"
#include "core/BackupCommands.h"
#include "core/Database.h"
#include "core/Progress.h"
#include "core/cOptions.h"
#include "exchange/ExchangeFileReader.h"
#include "exchange/ExchangeInventoryReader.h"
#include "exchange/cExports.h"
#include "exchange/cImports.h"
#include "inventory/DecayImport.h"
#include "platform/error/VsError.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/value/ValueConvert.h"
#include "platform/zip/cUnzip.h"
#include "platform/zip/cZip.h"

#include "support/BenchDatabase.h"
#include "support/CraftedZip.h"
#include "support/ExchangeBenchData.h"
#include "support/ExpandingTexts.h"
#include "support/HostileInputBounds.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <benchmark/benchmark.h>

namespace {

constexpr int kContainers = 100000;
constexpr int kGenerators = 50;
// A manifest's container lists 24 nuclide lines: five of its own, these and the five of each
// waste description's, of the same names as its own.
constexpr int kMoreNuclidesOnManifests = 19;

QTemporaryDir& folder()
{
    static QTemporaryDir instance;
    return instance;
}

QString pathOf(const QString& name)
{
    return folder().filePath(name);
}

// Shows what the archive's one entry expands to, over what it packs into, as cZip wrote it and at
// deflate's best.
void showExpansion(benchmark::State& state, const QString& archive)
{
    cUnzip unzip;
    unzip.setZipFile(archive);
    unzip.Directory();
    unzip.setUnzipFolder(pathOf(QStringLiteral("unzipped")));
    unzip.setOverwriteExisting(true);
    unzip.Unzip();
    QFile text(QDir(unzip.UnzipFolder()).filePath(unzip.FileName(1)));
    text.open(QIODevice::ReadOnly);
    CraftedZip::Entry best;
    best.name = "best";
    best.data = text.readAll();
    best.deflated = true;
    const qint64 packedAtBest = CraftedZip::archive({best}).size();
    state.counters["entry_MiB"] = double(unzip.FileSize(1)) / (1024 * 1024);
    state.counters["archive_MiB"] = double(QFileInfo(archive).size()) / (1024 * 1024);
    state.counters["ratio"] = double(unzip.FileSize(1)) / double(unzip.FilePackedSize(1));
    state.counters["ratio_level_9"] = double(best.data.size()) / double(packedAtBest);
}

// The database of the described inventory, open on the shared connection, made once.
void openDescribedInventory()
{
    static bool made = false;
    AppPaths::setProgramFolder(QFileInfo(QStringLiteral(VS_STRUCTURE_DB)).absolutePath());
    const QString path = pathOf(QStringLiteral("described.mdb"));
    if (made) {
        CloseDatabaseConnectionIfOpen();
        objOptions->setVsMDB(path);
        OpenDatabaseConnection();
        return;
    }
    OpenNewDataDatabase(path);
    FillDescribedContainers(kContainers, kGenerators);
    made = true;
}

QList<qint64> containerKeys()
{
    QList<qint64> keys;
    const RowArray rows = QueryRows(QStringLiteral("SELECT PackageKey FROM tblWastePackages ORDER BY PackageKey"));
    for (int row = 0; row < rows.rowCount(); ++row)
        keys.append(rows.at(0, row).longValue());
    return keys;
}

// Writes the export `add` fills into `name`, reads it back as the import does and shows it.
void exportAndReadBack(benchmark::State& state, const QString& name, const std::function<void(cExports&)>& add)
{
    const QString archive = pathOf(name);
    for (auto _ : state) {
        cExports exports;
        add(exports);
        exports.setFileName(archive);
        exports.Run();
        cImports imports;
        try {
            imports.ReadFile(archive);
        } catch (const VsError&) {
        }
        state.counters["read"] = imports.Count() > 0;
    }
    showExpansion(state, archive);
}

// Exports every container of the open database into `name` and reads it back.
void exportEveryContainer(benchmark::State& state, const QString& name)
{
    const QList<qint64> keys = containerKeys();
    exportAndReadBack(state, name, [&keys](cExports& exports) {
        for (const qint64 key : keys)
            exports.AddPackage(key);
    });
}

void BM_ExpansionOfContainerExport(benchmark::State& state)
{
    openDescribedInventory();
    exportEveryContainer(state, QStringLiteral("containers.zip"));
}
BENCHMARK(BM_ExpansionOfContainerExport)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ExpansionOfBareContainerExport(benchmark::State& state)
{
    OpenNewDataDatabase(pathOf(QStringLiteral("bare.mdb")));
    FillBareContainers(kContainers, kGenerators);
    exportEveryContainer(state, QStringLiteral("bare.zip"));
}
BENCHMARK(BM_ExpansionOfBareContainerExport)->Iterations(1)->Unit(benchmark::kMillisecond);

// The decay export is a text file; the user zips it. Read back as the decay import reads it.
void BM_ExpansionOfDecayExport(benchmark::State& state)
{
    openDescribedInventory();
    const QList<qint64> keys = containerKeys();
    const QString text = pathOf(QStringLiteral("decay.vsd"));
    const QString archive = pathOf(QStringLiteral("decay.zip"));
    for (auto _ : state) {
        cExports exports;
        for (const qint64 key : keys)
            exports.AddForDecay(key);
        exports.setDecayToDate(QDateTime(QDate(2027, 6, 30), QTime()));
        exports.setFileName(text);
        exports.Run();
        QFile::remove(archive);
        cZip zip;
        zip.setZipFile(archive);
        zip.AddFileSpec(text);
        zip.Zip();
        state.counters["read"] = ReadInventoryExchangeFile(archive).lineCount > 0;
    }
    showExpansion(state, archive);
}
BENCHMARK(BM_ExpansionOfDecayExport)->Iterations(1)->Unit(benchmark::kMillisecond);

// The described inventory on manifests, each container of 24 nuclide lines; made once, after the
// rows above, as it changes the database.
void openManifestedInventory()
{
    static bool made = false;
    openDescribedInventory();
    if (made)
        return;
    AddContainerNuclides(kMoreNuclidesOnManifests);
    PutContainersOnManifests(kContainers);
    made = true;
}

void BM_ExpansionOfManifestExport(benchmark::State& state)
{
    openManifestedInventory();
    const RowArray rows = QueryRows(QStringLiteral("SELECT ManifestKey FROM tblManifests ORDER BY ManifestKey LIMIT ?"), {state.range(0)});
    exportAndReadBack(state, QStringLiteral("manifests.zip"), [&rows](cExports& exports) {
        for (int row = 0; row < rows.rowCount(); ++row)
            exports.AddManifest(rows.at(0, row).longValue());
    });
}
// One manifest, and all 13 of the 100,000 containers.
BENCHMARK(BM_ExpansionOfManifestExport)->Arg(1)->Arg(13)->Iterations(1)->Unit(benchmark::kMillisecond);

// Backs the open database up through the Utility menu's command and restores it under another
// name; `read` is 1 when the restored database is the one in use.
void backUpAndRestore(benchmark::State& state, const QString& name)
{
    const QString archive = pathOf(name + QStringLiteral(".zip"));
    const QString restored = pathOf(name + QStringLiteral("-restored.mdb"));
    ScriptedUi scripted;
    const ScriptedUi::Install install(scripted);
    BackupCommands commands({});
    for (auto _ : state) {
        const QString database = objOptions->VsMDB();
        QFile::remove(archive);
        scripted.answer(archive.toUtf8().constData());
        commands.Backup();
        scripted.answer(archive.toUtf8().constData()).answer(restored.toUtf8().constData());
        commands.Restore();
        state.counters["read"] = objOptions->VsMDB() == restored;
        state.counters["database_MiB"] = double(QFileInfo(database).size()) / (1024 * 1024);
        // The next row starts from the database backed up.
        CloseDatabaseConnectionIfOpen();
        objOptions->setVsMDB(database);
        OpenDatabaseConnection();
    }
    showExpansion(state, archive);
}

void BM_ExpansionOfBackup(benchmark::State& state)
{
    openManifestedInventory();
    backUpAndRestore(state, QStringLiteral("backup"));
}
BENCHMARK(BM_ExpansionOfBackup)->Iterations(1)->Unit(benchmark::kMillisecond);

// The engine writes zeros over what is deleted: the file keeps its size, its pages now empty.
void BM_ExpansionOfBackupOfEmptiedDatabase(benchmark::State& state)
{
    openManifestedInventory();
    RunInTransaction([] {
        ExecuteSql(QStringLiteral("DELETE FROM tblWastePackages"));
        ExecuteSql(QStringLiteral("DELETE FROM tblManifests"));
    });
    backUpAndRestore(state, QStringLiteral("emptied"));
}
BENCHMARK(BM_ExpansionOfBackupOfEmptiedDatabase)->Iterations(1)->Unit(benchmark::kMillisecond);

// Imports the archive of the text into a new database as the import window (or the decay
// import) does, every container marked; `refused` is 1 when it refused the archive. The bounds
// follow the text the entry expands to. The decay file's block names container C-1 of generator
// G-1, both key 1, which the database holds.
void importArchiveOf(benchmark::State& state, QByteArray text, bool decay)
{
    AppPaths::setProgramFolder(QFileInfo(QStringLiteral(VS_STRUCTURE_DB)).absolutePath());
    CraftedZip::Entry entry{decay ? "decay.vsd" : "export.int", std::move(text)};
    entry.deflated = true;
    const QByteArray bytes = CraftedZip::archive({entry});
    const qsizetype textBytes = entry.data.size();
    // Given back before the reading, so that the memory it holds is the import's own.
    entry.data = QByteArray();
    entry.data.squeeze();
    const QString archive = pathOf(QStringLiteral("hostile.zip"));
    QFile file(archive);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();
    bool refused = false;
    int iteration = 0;
    MeasureHostileInput(state, textBytes, [&] {
        OpenNewDataDatabase(pathOf(QStringLiteral("hostile-%1.mdb").arg(iteration++)));
        try {
            if (decay) {
                FillShapedContainers({1, 0, true});
                ExecuteSql(QStringLiteral("UPDATE tblWastePackages SET PackageNumber = 'C-1'"));
                SilentCancellableProgress progress;
                refused = !ImportDecayFileLines(ReadInventoryExchangeFile(archive), progress);
            } else {
                cImports imports;
                imports.ReadFile(archive);
                for (int n = 1; n <= imports.PackageCount(); ++n)
                    imports.ImportPackage(n, CStr(imports.Package(n)->PackageNumber()));
                imports.Run(false);
            }
        } catch (const VsError&) {
            refused = true;
        }
    });
    state.counters["refused"] = refused;
    state.counters["ratio"] = double(textBytes) / double(bytes.size());
    // What the import stored: a refusal stores nothing.
    state.counters["nuclide_rows"] =
        QueryRows(QStringLiteral("SELECT CAST((SELECT COUNT(*) FROM tblPackageNuclides) AS TEXT)"))(0, 0).stringValue().toDouble();
}

void BM_ReadArchiveOfNuclideRecords(benchmark::State& state)
{
    importArchiveOf(state, ExpandingTexts::nuclideRecords(int(state.range(0))), false);
}
BENCHMARK(BM_ReadArchiveOfNuclideRecords)->Arg(1'000'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond);

void BM_ReadArchiveOfNuclidesOfAValidContainer(benchmark::State& state)
{
    importArchiveOf(state, ExpandingTexts::nuclideRecordsOfAValidContainer(int(state.range(0))), false);
}
// 8,388,600 records are 256 MiB of text, which packs into about 650 KB.
BENCHMARK(BM_ReadArchiveOfNuclidesOfAValidContainer)->Arg(1'000'000)->Arg(8'388'600)->Unit(benchmark::kMillisecond);

void BM_ReadArchiveOfPaddedContainers(benchmark::State& state)
{
    importArchiveOf(state, ExpandingTexts::paddedContainers(int(state.range(0))), false);
}
BENCHMARK(BM_ReadArchiveOfPaddedContainers)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

void BM_ReadArchiveOfDecayLines(benchmark::State& state)
{
    importArchiveOf(state, ExpandingTexts::decayLines(int(state.range(0))), true);
}
BENCHMARK(BM_ReadArchiveOfDecayLines)->Arg(7'000'000)->Arg(14'000'000)->Unit(benchmark::kMillisecond);

} // namespace
