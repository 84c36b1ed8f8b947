#include "schema/BuildNewDatabase.h"

#include "core/Progress.h"
#include "platform/error/VsError.h"
#include "schema/SchemaConnection.h"
#include "schema/SchemaSession.h"
#include "schema/SchemaSupport.h"

#include <QFile>

#include <filesystem>

namespace {

const QString kGenericManifests = QStringLiteral("tblGenericManifests");
constexpr double kTablePassShare = 75.0;
constexpr double kRelationStep = 4.1666;

struct DataTable {
    QString tableName;
    QString structureName;
    bool defaultDataLoad = false;
    bool buildIndex = false;
};

QList<DataTable> readTableList(const SchemaSession& session)
{
    const RowArray rows =
        session.StructureRows(QStringLiteral("tblDataTables"), {"tablename", "structurename", "DefaultDataLoad", "BuildIndex"});
    QList<DataTable> tables;
    for (int row = 0; row < rows.rowCount(); ++row)
        tables.append({SchemaSupport::TextOf(rows.at(0, row)), SchemaSupport::TextOf(rows.at(1, row)),
                       SchemaSupport::IsYes(rows.at(2, row)), SchemaSupport::IsYes(rows.at(3, row))});
    if (tables.isEmpty())
        SchemaSupport::Raise(VsErrorNumber::DatabaseError, QStringLiteral("The structure database lists no data tables."));
    return tables;
}

void buildTables(SchemaSession& session, ProgressSink& progress)
{
    const QList<DataTable> tables = readTableList(session);
    const double step = kTablePassShare / tables.size();
    double percent = 0;

    for (const DataTable& table : tables) {
        progress.Message(QStringLiteral("Creating/Loading ") + table.tableName);
        percent += step;
        progress.ProgressBarSetting(qRound(percent));
        session.CreateTableFromStructure(table.tableName, table.structureName);
        // The generic manifest types are indexed at once, whatever the table list says.
        if (table.tableName == kGenericManifests)
            session.CopyTableIndexes(table.tableName, table.structureName);
        if (table.defaultDataLoad)
            session.LoadDefaultRows(table.structureName);
    }

    for (const DataTable& table : tables) {
        progress.Message(QStringLiteral("Creating Indices for ") + table.tableName);
        progress.ProgressBarSetting(qRound(percent));
        if (table.buildIndex && table.tableName != kGenericManifests)
            session.CopyTableIndexes(table.tableName, table.structureName);
    }

    session.DropBulkingWorkTables();
    progress.Message(QStringLiteral("Creating relationships"));
    percent += kRelationStep;
    percent += kRelationStep;
    progress.ProgressBarSetting(qRound(percent));
    session.CreateRelationsFromStructure();
    session.CreateStoredQueries();
}

// Builds the whole database in one transaction on a file of its own.
void buildInto(const QString& path, const QString& structurePath, ProgressSink& progress)
{
    const SchemaConnection data(path, SchemaConnection::Access::ReadWrite);
    SchemaSession session(data.database(), structurePath);
    progress.Message(QStringLiteral("Building new database"));
    data.execute(QStringLiteral("BEGIN"));
    try {
        buildTables(session, progress);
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

void removeFile(const QString& path)
{
    for (const QString& file : {path, path + QStringLiteral("-journal")})
        QFile::remove(file);
}

} // namespace

void BuildNewDatabase(const QString& targetPath, ProgressSink& progress, const QString& structurePath)
{
    const QString building = targetPath + QStringLiteral(".tmp");
    removeFile(building);
    try {
        buildInto(building, structurePath, progress);
        std::error_code error;
        std::filesystem::rename(building.toStdString(), targetPath.toStdString(), error);
        if (error)
            SchemaSupport::Raise(75, QStringLiteral("Path/File access error: '%1' cannot be written (%2).")
                                         .arg(targetPath, QString::fromStdString(error.message())));
    } catch (...) {
        removeFile(building);
        throw;
    }
}
