// Opening a data database that may not be one: any bytes as the database the preferences
// name, opened and tested as the program does at start-up, a first read when accepted, then
// the version check and, for a database older than the program, the upgrade; then the program's
// own writes: a container saved, locked, unlocked and deleted.
#include "support/FuzzSupport.h"
#include "support/FuzzTarget.h"

#include "core/AppPaths.h"
#include "core/Database.h"
#include "core/Log.h"
#include "core/Version.h"
#include "core/cOptions.h"
#include "core/clsLocks.h"
#include "platform/error/VsError.h"
#include "schema/UpgradeDatabase.h"

VS_FUZZ_TARGET(data_database)
{
    FuzzSupport::ensureApplication();
    FuzzSupport::installProgramFolder();
    StartLogFile();
    const QString path = FuzzSupport::writeInput(FuzzSupport::bytesOf(data, size), QStringLiteral("fuzz.mdb"));
    objOptions = std::make_unique<cOptions>();
    objOptions->setVsMDB(path);
    try {
        if (OpenDatabaseConnection()) {
            QueryRows(QStringLiteral("SELECT * FROM tblWastePackages LIMIT 1"));
            if (CheckDatabaseVersion() == QLatin1String("Database"))
                UpgradeDatabase(path);
            const qint64 key = ExecuteInsert(QStringLiteral("INSERT INTO tblWastePackages (PackageNumber) VALUES ('F-1')")).longValue();
            clsLocks().LockRec(QStringLiteral("tblWastePackages"), qint32(key), 1);
            clsLocks().UnlockRec(QStringLiteral("tblWastePackages"), qint32(key), 1);
            ExecuteSql(QStringLiteral("DELETE FROM tblWastePackages WHERE PackageKey = ?"), {key});
        }
    } catch (const VsError&) {
    }
    CloseDatabaseConnectionIfOpen();
    objOptions.reset();
    return 0;
}
