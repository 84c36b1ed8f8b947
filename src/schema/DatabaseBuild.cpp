#include "schema/DatabaseBuild.h"

#include "core/Progress.h"
#include "platform/error/VsError.h"
#include "platform/file/WorkFileRecord.h"
#include "schema/SchemaConnection.h"
#include "schema/SchemaSession.h"
#include "schema/SchemaSupport.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>

using namespace SchemaSupport;

namespace {

constexpr double kTablePassShare = 75.0;
constexpr double kPhaseStep = 4.1666;

QList<DataTable> readTableList(const SchemaSession& session)
{
    const RowArray rows = session.StructureRows(
        QStringLiteral("tblDataTables"),
        {"tablename", "structurename", "DefaultDataLoad", "BuildIndex", "foxprotable", "FoxproStructureNumber"});
    QList<DataTable> tables;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const Value& mapNumber = rows.at(5, row);
        tables.append({TextOf(rows.at(0, row)), TextOf(rows.at(1, row)), IsYes(rows.at(2, row)), IsYes(rows.at(3, row)),
                       TextOf(rows.at(4, row)), mapNumber.isLong() ? mapNumber.longValue() : 0});
    }
    if (tables.isEmpty())
        Raise(VsErrorNumber::DatabaseError, QStringLiteral("The structure database lists no data tables."));
    return tables;
}

void removeFile(const QString& path)
{
    for (const QString& file : {path, path + QStringLiteral("-journal")})
        QFile::remove(file);
}

// Builds the whole database in one transaction on a file of its own.
void buildInto(const QString& path, const QString& structurePath, ProgressSink& progress,
               const std::function<void(SchemaSession&)>& build)
{
    const SchemaConnection data(path, SchemaConnection::Access::ReadWrite);
    SchemaSession session(data.database(), structurePath);
    progress.Message(QStringLiteral("Building new database"));
    data.execute(QStringLiteral("BEGIN"));
    try {
        build(session);
        data.execute(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            data.execute(QStringLiteral("ROLLBACK"));
        } catch (const VsError&) {
            // The file is deleted next; the first error is the one to report.
        }
        throw;
    }
}

} // namespace

DatabaseBuild::DatabaseBuild(SchemaSession& session, ProgressSink& progress)
    : m_session(session)
    , m_progress(progress)
    , m_tables(readTableList(session))
{
}

void DatabaseBuild::showProgress()
{
    m_progress.ProgressBarSetting(qRound(m_percent));
}

void DatabaseBuild::createTables(const QStringList& indexedAtOnce, const std::function<void(const DataTable&)>& load)
{
    const double step = kTablePassShare / m_tables.size();
    for (const DataTable& table : m_tables) {
        m_progress.Message(QStringLiteral("Creating/Loading ") + table.tableName);
        m_percent += step;
        showProgress();
        m_session.CreateTableFromStructure(table.tableName, table.structureName);
        if (indexedAtOnce.contains(table.tableName))
            m_session.CopyTableIndexes(table.tableName, table.structureName);
        if (load)
            load(table);
        if (table.defaultDataLoad)
            m_session.LoadDefaultRows(table.structureName);
    }
}

void DatabaseBuild::indexTables(const QStringList& indexedAtOnce, const std::function<void(const DataTable&)>& beforeIndexing)
{
    for (const DataTable& table : m_tables) {
        m_progress.Message(QStringLiteral("Creating Indices for ") + table.tableName);
        showProgress();
        if (beforeIndexing)
            beforeIndexing(table);
        if (table.buildIndex && !indexedAtOnce.contains(table.tableName))
            m_session.CopyTableIndexes(table.tableName, table.structureName);
    }
}

void DatabaseBuild::advance(const QString& message)
{
    if (!message.isEmpty())
        m_progress.Message(message);
    m_percent += kPhaseStep;
    showProgress();
}

void DatabaseBuild::createRelationsAndQueries()
{
    m_session.DropBulkingWorkTables();
    m_percent += kPhaseStep;
    advance(QStringLiteral("Creating relationships"));
    m_session.CreateRelationsFromStructure();
    m_session.CreateStoredQueries();
}

void BuildDatabaseFile(const QString& targetPath, const QString& structurePath, ProgressSink& progress,
                       const std::function<void(SchemaSession&)>& build)
{
    // Built under a recorded work file's name beside the target, so that the next start removes
    // what a killed build leaves, and no file of the user's is ever taken for it.
    const WorkFileRecord record(QFileInfo(targetPath).absolutePath());
    if (record.path().isEmpty())
        Raise(75, QStringLiteral("Path/File access error: '%1' cannot be written (%2).").arg(targetPath, record.failure()));
    const QString building = record.path();
    try {
        buildInto(building, structurePath, progress, build);
        std::error_code error;
        std::filesystem::rename(building.toStdString(), targetPath.toStdString(), error);
        if (error)
            Raise(75, QStringLiteral("Path/File access error: '%1' cannot be written (%2).")
                          .arg(targetPath, QString::fromStdString(error.message())));
    } catch (...) {
        removeFile(building);
        throw;
    }
}
