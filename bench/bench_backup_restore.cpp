// Backup and restore of a 100 MB data database: each must take well under 10 seconds, with
// the file streamed through the archive rather than held in memory.
#include "core/AppPaths.h"
#include "core/BackupCommands.h"
#include "core/Database.h"
#include "core/Version.h"
#include "core/cOptions.h"
#include "platform/ui/ScriptedUi.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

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

} // namespace
