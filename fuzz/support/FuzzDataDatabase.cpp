#include "support/FuzzDataDatabase.h"

#include "support/FuzzSupport.h"

#include "core/AppPaths.h"
#include "core/Database.h"
#include "core/Progress.h"
#include "core/cOptions.h"
#include "schema/BuildNewDatabase.h"
#include "schema/cFieldLengths.h"

#include <QFile>
#include <QSqlDriver>

#include <sqlite3.h>

#include <cstdlib>

namespace {

// Builds the database, seeds it and leaves it open on the shared connection, once.
void openSeededDatabase(const std::function<void()>& seed)
{
    static const bool opened = [&seed] {
        FuzzSupport::ensureApplication();
        AppPaths::setProgramFolder(FuzzSupport::scratchFolder());
        // The program folder holds the structure database beside the data, as installed.
        if (!QFile::exists(AppPaths::structureDbPath()) && !QFile::copy(QStringLiteral(VS_STRUCTURE_DB), AppPaths::structureDbPath()))
            std::abort();
        const QString path = FuzzSupport::scratchFolder() + QStringLiteral("/VsData.mdb");
        SilentProgress progress;
        BuildNewDatabase(path, progress, QStringLiteral(VS_STRUCTURE_DB));
        objOptions = std::make_unique<cOptions>();
        objOptions->setVsMDB(path);
        if (!OpenDatabaseConnection())
            std::abort();   // the target cannot run without its database
        CreateFieldLengths();   // read at start-up by the program, once
        seed();
        return true;
    }();
    (void)opened;
}

// Whether the connection is outside every transaction, as it must be between inputs.
bool connectionInAutocommit()
{
    const QVariant handle = objConnection()->database().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    return sqlite3_get_autocommit(*static_cast<sqlite3* const*>(handle.constData())) != 0;
}

} // namespace

FuzzDataDatabase::FuzzDataDatabase(const std::function<void()>& seed)
{
    openSeededDatabase(seed);
    BeginTransaction();
}

FuzzDataDatabase::~FuzzDataDatabase()
{
    RollbackTransaction();
    // A transaction the import began and never ended would outlive the rollback above.
    if (!connectionInAutocommit())
        std::abort();
}
