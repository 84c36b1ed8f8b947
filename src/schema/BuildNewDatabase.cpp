/*
 * Runs the DatabaseBuild passes without a load step, so tables receive only default rows.
 */
#include "schema/BuildNewDatabase.h"

#include "schema/DatabaseBuild.h"

namespace {
// Indexed before it is filled, whatever the table list says.
const QStringList kNewDatabaseIndexedAtOnce{QStringLiteral("tblGenericManifests")};
}

void BuildNewDatabase(const QString& targetPath, ProgressSink& progress, const QString& structurePath)
{
    BuildDatabaseFile(targetPath, structurePath, progress, [&](SchemaSession& session) {
        DatabaseBuild build(session, progress);
        build.createTables(kNewDatabaseIndexedAtOnce);
        // Both passes get the same list, so no table is indexed twice.
        build.indexTables(kNewDatabaseIndexedAtOnce);
        build.createRelationsAndQueries();
    });
}
