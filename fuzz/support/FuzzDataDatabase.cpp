#include "support/FuzzDataDatabase.h"

#include "support/FuzzSupport.h"

#include "core/AppPaths.h"
#include "core/Database.h"
#include "core/Progress.h"
#include "core/cOptions.h"
#include "schema/BuildNewDatabase.h"
#include "schema/cFieldLengths.h"

#include <QFile>

#include <cstdlib>

namespace {

void openDataDatabase(const QString& path)
{
    objOptions = std::make_unique<cOptions>();
    objOptions->setVsMDB(path);
    if (!OpenDatabaseConnection())
        std::abort();   // the target cannot run without its database
}

void closeDataDatabase()
{
    CloseDatabaseConnectionIfOpen();
    objOptions.reset();
}

const QString& seededDatabase(const std::function<void()>& seed)
{
    static const QString path = [&seed] {
        const QString built = FuzzSupport::scratchFolder() + QStringLiteral("/seeded.mdb");
        // The program folder holds the structure database beside the data, as installed.
        if (!QFile::exists(AppPaths::structureDbPath()) && !QFile::copy(QStringLiteral(VS_STRUCTURE_DB), AppPaths::structureDbPath()))
            std::abort();
        SilentProgress progress;
        BuildNewDatabase(built, progress, QStringLiteral(VS_STRUCTURE_DB));
        openDataDatabase(built);
        CreateFieldLengths();   // read at start-up by the program, once
        seed();
        closeDataDatabase();
        return built;
    }();
    return path;
}

} // namespace

FuzzDataDatabase::FuzzDataDatabase(const std::function<void()>& seed)
{
    FuzzSupport::ensureApplication();
    AppPaths::setProgramFolder(FuzzSupport::scratchFolder());
    const QString& seeded = seededDatabase(seed);
    const QString path = FuzzSupport::scratchFolder() + QStringLiteral("/VsData.mdb");
    QFile::remove(path);
    if (!QFile::copy(seeded, path))
        std::abort();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    openDataDatabase(path);
}

FuzzDataDatabase::~FuzzDataDatabase()
{
    closeDataDatabase();
}
