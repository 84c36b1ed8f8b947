// Backup and restore of a 100 MB data database: each must take well under 10 seconds, with
// the file streamed through the archive rather than held in memory.
#include "core/AppPaths.h"
#include "core/BackupCommands.h"
#include "core/Database.h"
#include "core/Progress.h"
#include "core/SchemaHooks.h"
#include "core/Version.h"
#include "core/cOptions.h"
#include "platform/error/VsError.h"
#include "platform/ui/ScriptedUi.h"
#include "schema/ConvertFoxproDatabase.h"

#include "support/CoreFixtures.h"
#include "support/CraftedZip.h"
#include "support/FoxproFixture.h"
#include "support/HostileInputBounds.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kDataSize = 100LL * 1024 * 1024;

// Container rows with remarks of real words, so that the file compresses as data does.
void generateDataDatabase(const QString& path)
{
    const QString name = QStringLiteral("bench");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery query(db);
        const ProgramVersion& version = CurrentProgramVersion();
        for (const QString& sql :
             {QStringLiteral("CREATE TABLE tblWastePackages (PackageKey INTEGER PRIMARY KEY AUTOINCREMENT, "
                             "PackageNumber VARCHAR(20), Remarks TEXT)"),
              QStringLiteral("CREATE TABLE tblManifests (ManifestKey INTEGER PRIMARY KEY AUTOINCREMENT, ManifestNumber VARCHAR(20))"),
              QStringLiteral("CREATE TABLE tblDbVersion (Major INTEGER, Minor INTEGER, Revision INTEGER)"),
              QStringLiteral("INSERT INTO tblDbVersion VALUES (%1, %2, %3)").arg(version.major).arg(version.minor).arg(version.revision),
              QStringLiteral("BEGIN")})
            query.exec(sql);
        const QStringList words{"resin", "filter", "cartridge", "dewatered", "liner", "Co-60", "Cs-137", "sludge", "drum",
                                "compacted", "trash", "shielded", "cask", "HIC", "evaporator", "bottoms", "activity", "curies"};
        QRandomGenerator random(1);
        query.prepare(QStringLiteral("INSERT INTO tblWastePackages (PackageNumber, Remarks) VALUES (?, ?)"));
        // Remarks of about 1,000 characters take about 1,370 bytes of the file each.
        for (qint64 row = 0; row < kDataSize / 1370; ++row) {
            QString remarks;
            while (remarks.size() < 1000)
                remarks += words.at(random.bounded(int(words.size()))) + QLatin1Char(' ') + QString::number(random.bounded(100000)) + QLatin1Char(' ');
            query.addBindValue(QStringLiteral("PKG-%1").arg(row, 8, 10, QLatin1Char('0')));
            query.addBindValue(remarks);
            query.exec();
        }
        query.exec(QStringLiteral("COMMIT"));
    }
    QSqlDatabase::removeDatabase(name);
}

class BackupRestoreBench
{
public:
    BackupRestoreBench()
    {
        AppPaths::setProgramFolder(m_folder.path());
        m_data = m_folder.filePath(QStringLiteral("VsData.mdb"));
        generateDataDatabase(m_data);
        objOptions = std::make_unique<cOptions>();
        objOptions->setVsMDB(m_data);
        objOptions->Save();
        OpenDatabaseConnection();
    }

    QString archive() const { return m_folder.filePath(QStringLiteral("backup.zip")); }
    QString data() const { return m_data; }

    void backup()
    {
        m_scripted.answer(archive().toUtf8().constData());
        m_commands.Backup();
    }
    void restore()
    {
        m_scripted.answer(archive().toUtf8().constData()).answer(m_data.toUtf8().constData());
        m_commands.Restore();
    }

private:
    QTemporaryDir m_folder;
    QString m_data;
    ScriptedUi m_scripted;
    ScriptedUi::Install m_install{m_scripted};
    BackupCommands m_commands{{}};
};

BackupRestoreBench& bench()
{
    static BackupRestoreBench instance;
    return instance;
}

void BM_Backup100MB(benchmark::State& state)
{
    for (auto _ : state)
        bench().backup();
    state.SetBytesProcessed(state.iterations() * QFileInfo(bench().data()).size());
}
BENCHMARK(BM_Backup100MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Restore100MB(benchmark::State& state)
{
    bench().backup();
    for (auto _ : state)
        bench().restore();
    state.SetBytesProcessed(state.iterations() * QFileInfo(bench().data()).size());
}
BENCHMARK(BM_Restore100MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// Archives of legal shape that Restore once extracted whole, each at a size and twice it: old
// installations' archives (CONTAINR.DBF is among their entries) of entries of 255 MiB of zeros,
// of tens of thousands of empty entries (one file made for each), and of records that all point
// at one stream of zeros behind a Zip64 end record at the start of the file (the directory check
// read the empty Zip64 directory, the unzip library the end record's); a backup among a hundred
// thousand folder records and more, and as many empty files whose records list their local
// headers alternately from the two halves of the archive (each refused by its count, before any
// record is read); and backups below.
// Restore runs with the conversion plugged in as the program plugs it in, over the structure database as shipped
// (without field maps: the archive is refused before anything is extracted) or, for the
// entries of zeros, with the field maps of the test fixture's old installation (only the one
// entry that the conversion reads, CONTAINR.DBF, is extracted; the conversion then stops at
// the first table the archive lacks). Each row gives its time beside allowed_s, max(2 s, 0.2 s
// per MB of the file), and the most memory the process held (peak_MB) beside allowed_MB, 20
// times the file and 100 MB.
namespace hostile {

enum class FieldMaps { Shipped, OfTheFixture };

using Entries = QList<CraftedZip::Entry>;

QByteArray tableName(int number)
{
    return number == 0 ? QByteArray("CONTAINR.DBF") : QByteArray("T") + QByteArray::number(number).rightJustified(6, '0') + ".DBF";
}

// One deflated stream of zeros each, deflated once and shared by the entries' data.
Entries entriesOfZeros(int factor)
{
    const QByteArray zeros(255 << 20, '\0');
    Entries entries;
    for (int i = 0; i < 8 * factor; ++i) {
        CraftedZip::Entry entry{tableName(i), zeros};
        entry.deflated = true;
        entries.append(entry);
    }
    return entries;
}

// Records that all point at one deflated stream of 255 MiB of zeros, named after files that the
// conversion reads, CONTAINR.DBF first, so that a restore with field maps extracts each.
Entries recordsOverOneStreamOfFilesConverted(int factor)
{
    QStringList files = FoxproFilesRead();
    files.removeAll(QStringLiteral("CONTAINR.DBF"));
    files.prepend(QStringLiteral("CONTAINR.DBF"));
    QList<QByteArray> names;
    for (int i = 0; i < 4 * factor; ++i)
        names.append(files.at(i).toLatin1());
    return CraftedZip::recordsOverOneStream(names, QByteArray(255 << 20, '\0'));
}

// A backup's database stated honestly at its size: 4 GiB of zeros, which deflate to 4 MB.
Entries databaseOfZeros(int factor)
{
    CraftedZip::Entry entry{"VsData.mdb", {}};
    entry.zerosAfter = quint64(4 * factor) << 30;
    entry.deflated = true;
    entry.zip64 = true;
    return {entry};
}

// 1 GiB of zeros in a kilobyte of bzip2.
Entries bzip2OfZeros(int factor)
{
    CraftedZip::Entry entry{"VsData.mdb", {}};
    entry.zerosAfter = quint64(factor) << 30;
    entry.bzip2 = true;
    return {entry};
}

// A valid small data database followed by 1 GiB of zeros, its size stated honestly.
Entries smallDatabaseThenZeros(int factor)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("VsData.mdb"));
    CoreFixtures::makeDataDatabase(path, CurrentProgramVersion().major, CurrentProgramVersion().minor, CurrentProgramVersion().revision);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    CraftedZip::Entry entry{"VsData.mdb", file.readAll()};
    entry.zerosAfter = quint64(factor) << 30;
    entry.deflated = true;
    return {entry};
}

// The same, its header stating the size of the whole: 768 MiB for each factor.
Entries databaseStatingItsZeros(int factor)
{
    Entries entries = smallDatabaseThenZeros(1);
    CraftedZip::Entry& entry = entries.first();
    const quint64 size = quint64(768 * factor) << 20;
    entry.zerosAfter = size - quint64(entry.data.size());
    const quint16 pageSize = qFromBigEndian<quint16>(entry.data.constData() + 16);
    qToBigEndian<quint32>(quint32(size / pageSize), entry.data.data() + 28);
    return entries;
}

Entries emptyEntries(int factor)
{
    Entries entries;
    for (int i = 0; i < 30000 * factor; ++i)
        entries.append({tableName(i), {}});
    return entries;
}

Entries backupAmongFolderRecords(int factor)
{
    return CraftedZip::fileAmongFolders({"VsData.mdb", "SQLite format 3"}, 134000 * factor - 1);
}

Entries emptyFilesOf134000(int factor)
{
    return CraftedZip::emptyFiles(134000 * factor);
}

// A program folder with a small data database in use, whose Restore is answered by script.
class RestoreFolder
{
public:
    explicit RestoreFolder(FieldMaps maps)
    {
        AppPaths::setProgramFolder(m_folder.path());
        const QString structure = AppPaths::structureDbPath();
        QFile::copy(QStringLiteral(VS_STRUCTURE_DB), structure);
        if (maps == FieldMaps::OfTheFixture) {
            QFile::setPermissions(structure, QFile::ReadOwner | QFile::WriteOwner);
            FoxproFolder::AddFieldMaps(structure);
        }
        schemaHooks().convertFoxproDatabase = [](ProgressSink& progress) {
            ConvertFoxproDatabase(objOptions->VsMDB(), strFoxproFolder, progress);
        };
        schemaHooks().foxproFilesRead = [] { return FoxproFilesRead(); };
        m_data = m_folder.filePath(QStringLiteral("VsData.mdb"));
        CoreFixtures::makeDataDatabase(m_data, CurrentProgramVersion().major, CurrentProgramVersion().minor,
                                       CurrentProgramVersion().revision);
        objOptions = std::make_unique<cOptions>();
        objOptions->setVsMDB(m_data);
        objOptions->Save();
        OpenDatabaseConnection();
    }
    ~RestoreFolder()
    {
        CloseDatabaseConnectionIfOpen();
        objOptions.reset();
        schemaHooks() = SchemaHooks();
    }

    QString write(const QByteArray& bytes) const
    {
        const QString path = m_folder.filePath(QStringLiteral("hostile.zip"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    void restore(const QString& archive)
    {
        m_scripted.clear();
        m_scripted.answer(archive.toUtf8().constData()).answer(m_folder.filePath(QStringLiteral("restored.mdb")).toUtf8().constData());
        try {
            BackupCommands({}).Restore();
        } catch (const VsError&) {
        }
    }

private:
    QTemporaryDir m_folder;
    QString m_data;
    ScriptedUi m_scripted;
    ScriptedUi::Install m_install{m_scripted};
};

QByteArray plainArchive(const Entries& entries)
{
    return CraftedZip::archive(entries);
}

QByteArray behindAZip64EndRecordAtTheStart(const Entries& entries)
{
    return CraftedZip::archiveWithZip64AtStart(entries, CraftedZip::Zip64AtStart::EndRecord);
}

QByteArray listedAlternately(const Entries& entries)
{
    return CraftedZip::archiveListedAlternately(entries);
}

void BM_RestoreHostileArchive(benchmark::State& state, Entries (*shape)(int), FieldMaps maps,
                              QByteArray (*archiveOf)(const Entries&) = plainArchive)
{
    RestoreFolder folder(maps);
    const QByteArray bytes = archiveOf(shape(int(state.range(0))));
    const QString archive = folder.write(bytes);
    MeasureHostileInput(state, bytes.size(), [&] { folder.restore(archive); });
}
BENCHMARK_CAPTURE(BM_RestoreHostileArchive, entries_of_255_MiB_of_zeros, entriesOfZeros, FieldMaps::Shipped)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RestoreHostileArchive, entries_of_255_MiB_of_zeros_with_field_maps, entriesOfZeros, FieldMaps::OfTheFixture)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
// Backups of a database larger than any data database, or that is no database of its stated
// size, each refused before it is written or at its header.
BENCHMARK_CAPTURE(BM_RestoreHostileArchive, database_of_4_GiB_of_zeros, databaseOfZeros, FieldMaps::Shipped)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RestoreHostileArchive, database_of_1_GiB_of_zeros_in_bzip2, bzip2OfZeros, FieldMaps::Shipped)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RestoreHostileArchive, small_database_then_1_GiB_of_zeros, smallDatabaseThenZeros, FieldMaps::Shipped)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
// A database whose header states the zeros after it: it expands further than any backup.
BENCHMARK_CAPTURE(BM_RestoreHostileArchive, database_stating_768_MiB_of_zeros, databaseStatingItsZeros, FieldMaps::Shipped)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RestoreHostileArchive, empty_entries, emptyEntries, FieldMaps::Shipped)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_RestoreHostileArchive, records_over_one_stream_behind_a_zip64_end_record_at_the_start_with_field_maps,
                  recordsOverOneStreamOfFilesConverted, FieldMaps::OfTheFixture, behindAZip64EndRecordAtTheStart)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RestoreHostileArchive, backup_among_folder_records, backupAmongFolderRecords, FieldMaps::Shipped)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_RestoreHostileArchive, backup_among_folder_records_with_field_maps, backupAmongFolderRecords, FieldMaps::OfTheFixture)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_RestoreHostileArchive, empty_files_listed_alternately_with_field_maps, emptyFilesOf134000, FieldMaps::OfTheFixture,
                  listedAlternately)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace hostile

} // namespace
