// Opening a data database that may not be one: any bytes as the database the preferences
// name, opened and tested as the program does at start-up, and a first read when accepted.
#include "support/FuzzSupport.h"
#include "support/FuzzTarget.h"

#include "core/AppPaths.h"
#include "core/Database.h"
#include "core/cOptions.h"
#include "platform/error/VsError.h"

VS_FUZZ_TARGET(data_database)
{
    FuzzSupport::ensureApplication();
    AppPaths::setProgramFolder(FuzzSupport::scratchFolder());
    const QString path = FuzzSupport::writeInput(FuzzSupport::bytesOf(data, size), QStringLiteral("fuzz.mdb"));
    objOptions = std::make_unique<cOptions>();
    objOptions->setVsMDB(path);
    try {
        if (OpenDatabaseConnection())
            QueryRows(QStringLiteral("SELECT * FROM tblWastePackages LIMIT 1"));
    } catch (const VsError&) {
    }
    CloseDatabaseConnectionIfOpen();
    objOptions.reset();
    return 0;
}
