/*
 * Fills a new database from old tables in the passes of DatabaseBuild, inside the one transaction
 * that BuildDatabaseFile opens. The table pass copies the raw rows along with their old key
 * columns, the steps in between join on those columns to set new keys, and the index pass drops
 * them. A joining step moved after the index pass could no longer find its partners.
 */
#include "schema/ConvertFoxproDatabase.h"

#include "core/Database.h"
#include "core/Log.h"
#include "core/SchemaHooks.h"
#include "platform/dbf/DbfTable.h"
#include "platform/error/VsError.h"
#include "schema/DatabaseBuild.h"
#include "schema/FoxproKeyConversion.h"
#include "schema/FoxproTables.h"
#include "schema/SchemaConnection.h"
#include "schema/SchemaSession.h"
#include "schema/SchemaSupport.h"

namespace {

// Indexed before they are filled, so rows that break their unique indexes are left out.
const QStringList kConvertedIndexedAtOnce{QStringLiteral("tblGenericManifests"), QStringLiteral("tblNuclideList")};
const QString kForm542Manifests = QStringLiteral("tbl542Manifests");

void loadFoxproTable(SchemaSession& session, const QString& foxproFolder, const DataTable& table)
{
    // The old key columns are added before the copy so that it can fill them.
    AddFoxproKeyFields(session, table.tableName);
    AttachFoxproTable(session, foxproFolder, table.foxproTable);
    if (table.tableName == kForm542Manifests)
        LoadForm542Manifests(session, table.foxproTable);
    else
        CopyFoxproTableData(session, table.foxproStructureNumber, table.foxproTable, table.tableName);
    session.DropTableOrQuery(table.foxproTable);
}

QStringList convertedTables(const QList<DataTable>& tables)
{
    QStringList names;
    for (const DataTable& table : tables)
        if (!table.foxproTable.isEmpty())
            names << table.tableName;
    return names;
}

} // namespace

bool FoxproFieldMapsExist(const QString& structurePath)
{
    const SchemaConnection structure(structurePath, SchemaConnection::Access::ReadOnly);
    return SelectRows(structure.database(), QStringLiteral("SELECT 1 FROM tblFoxpro2Access LIMIT 1")).isDimensioned();
}

QStringList FoxproFilesRead(const QString& structurePath)
{
    const SchemaConnection structure(structurePath, SchemaConnection::Access::ReadOnly);
    // The EXISTS does not depend on the row: without field maps it is false for each listed table,
    // and the result is empty.
    const RowArray tables = SelectRows(structure.database(), QStringLiteral("SELECT foxprotable FROM tblDataTables "
                                                                            "WHERE EXISTS (SELECT 1 FROM tblFoxpro2Access)"));
    QStringList files;
    for (int row = 0; row < tables.rowCount(); ++row)
        if (const QString table = SchemaSupport::TextOf(tables.at(0, row)); !table.isEmpty())
            files << DbfTable::FileNames(table);
    return files;
}

void ConvertFoxproDatabase(const QString& targetPath, const QString& foxproFolder, ProgressSink& progress,
                           const QString& structurePath)
{
    if (!FoxproFieldMapsExist(structurePath))
        SchemaSupport::Raise(VsErrorNumber::DatabaseError, NoFoxproFieldMapsMessage());

    QStringList leftOut;
    BuildDatabaseFile(targetPath, structurePath, progress, [&](SchemaSession& session) {
        DatabaseBuild build(session, progress);
        build.createTables(kConvertedIndexedAtOnce, [&](const DataTable& table) {
            if (!table.foxproTable.isEmpty())
                loadFoxproTable(session, foxproFolder, table);
        });
        // Built after the load and before the joins below, which look rows up by the old keys.
        CreateFoxproJoinIndexes(session, convertedTables(build.tables()));

        build.advance(QStringLiteral("Combining Bulked Container data"));
        MergeBulkedContainers(session);
        build.advance(QStringLiteral("Converting key fields"));
        ConvertFoxproKeys(session);
        // Must follow the key conversion: until then containers have no GenKey and would be
        // deleted as orphans.
        leftOut = DeleteOrphanRecords(session);
        build.advance(QStringLiteral("Separating nuclide data"));
        MoveTempNuclides(session);
        ConvertFooterTextToRtf(session);
        build.advance();

        build.indexTables(kConvertedIndexedAtOnce, [&](const DataTable& table) {
            if (!table.foxproTable.isEmpty())
                DropFoxproKeyFields(session, table.tableName);
            // The work tables are skipped because createRelationsAndQueries drops them.
            if (!SchemaSession::BulkingWorkTables().contains(table.tableName))
                ClearMisfitValues(session, table.tableName);
        });
        // Summed only after ClearMisfitValues has run on the nuclide tables, so an activity that
        // does not fit its column counts as NULL.
        SumContainerTotals(session);
        build.createRelationsAndQueries();
        AddCodesFromContainers(session);
    });
    // Reached only when the build succeeded, since a failed one throws above.
    for (const QString& line : leftOut)
        WriteLog(line);
}
