#include "core/Startup.h"

#include "core/AppPaths.h"
#include "core/Database.h"
#include "core/DatabaseInUse.h"
#include "core/ErrorReporting.h"
#include "core/Log.h"
#include "core/ProgramDatabases.h"
#include "core/SchemaHooks.h"
#include "core/Version.h"
#include "core/WorkFolder.h"
#include "core/cOptions.h"
#include "platform/error/VsError.h"
#include "platform/ui/UserInterface.h"

#include <QDir>
#include <QFileInfo>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

template <typename Seam, typename... Args>
void callSeam(const Seam& seam, Args&&... args)
{
    if (seam)
        seam(std::forward<Args>(args)...);
}

void offerFirstPassword(const StartupSeams& seams)
{
    if (objOptions->PasswordEntered())
        return;
    const MsgResult answer = MsgBox(QStringLiteral("There is no password set up for the admin user.  ")
                                        + QStringLiteral("Would you like to add one?"),
                                    MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Password?"));
    if (answer != MsgResult::Yes || !seams.askFirstPassword)
        return;
    const QString password = seams.askFirstPassword();
    if (password.isEmpty())
        return;
    objOptions->setPassword(password);
    objOptions->Save();
}

// Runs the upgrade; a failure is logged and shown, and the database stays as it was. While
// another program holds the file the user may try again, or cancel to choose another database.
bool upgradeSucceeded()
{
    try {
        return RunOfferingRetry([] { callSeam(schemaHooks().upgradeDatabase); });
    } catch (const VsError& error) {
        ReportError(error);
        return false;
    }
}

} // namespace

StartupResult RunStartup(const StartupSeams& seams)
{
    StartLogFile();
    // Work folders and files of a run that was killed; those of an instance still running stay.
    RemoveDeadWorkFiles();

    WriteLog(QStringLiteral("Checking for structure database"));
    if (!QFileInfo(AppPaths::structureDbPath()).isFile()) {
        MsgBox(QStringLiteral("Structure database was not found.  Please reinstall Vessimar"));
        return StartupResult::NoStructureDatabase;
    }
    // A file written over it (a data database, an archive, damaged bytes) would fail only later,
    // at the first command that builds or upgrades a database.
    if (!IsStructureDatabase(AppPaths::structureDbPath())) {
        WriteLog(QStringLiteral("Structure database is not valid"));
        MsgBox(QStringLiteral("%1 is not a valid structure database.  Please reinstall Vessimar")
                   .arg(QDir::toNativeSeparators(AppPaths::structureDbPath())));
        return StartupResult::NoStructureDatabase;
    }

    WriteLog(QStringLiteral("Loading user preferences"));
    objOptions = std::make_unique<cOptions>();
    try {
        objOptions->Load();
    } catch (const VsError& error) {
        // A preferences file that cannot be read is left as it is rather than overwritten.
        ReportError(error);
        return StartupResult::UnreadablePreferences;
    }

    WriteLog(QStringLiteral("looking for database"));
    if (objOptions->VsMDB().isEmpty() || !objOptions->IniFound()) {
        WriteLog(QStringLiteral("Database not found.  Loading up first time form"));
        callSeam(seams.runFirstTimeWizard);
        if (objOptions->VsMDB().isEmpty())
            return StartupResult::NoDataDatabase;
        WriteLog(QStringLiteral("Saving user preferences"));
        objOptions->Save();
    }

    offerFirstPassword(seams);

    WriteLog(QStringLiteral("Opening connection to database"));
    if (OpenDatabaseConnectionOfferingRetry()) {
        WriteLog(QStringLiteral("Checking for current version"));
        const QString version = CheckDatabaseVersion();
        if (version == QLatin1String("Software")) {
            MsgBox(QStringLiteral("In order to use this database you must upgrade your software."));
            return StartupResult::SoftwareOutOfDate;
        }
        if (version == QLatin1String("Database")) {
            WriteLog(QStringLiteral("Preparing to update database"));
            if (!upgradeSucceeded()) {
                // The database stays as it was; the user may choose another one.
                callSeam(seams.switchDatabase);
                if (!DataDatabaseIsOpen() || CheckDatabaseVersion() != QLatin1String("Current"))
                    return StartupResult::NoValidDatabase;
            }
            CloseDatabaseConnectionIfOpen();
            OpenDatabaseConnection();
        }
        WriteLog(QStringLiteral("Starting vessimar"));
        callSeam(seams.setVersionLabel, VersionLabelText(objOptions->VsMDB()));
    } else {
        // A file that another program holds is no invalid file: the user was told so already.
        if (!DataDatabaseWasInUse())
            MsgBox(NotADataDatabaseMessage(QStringLiteral("Database is not a valid Vessimar database")));
        callSeam(seams.switchDatabase);
        if (!DataDatabaseIsOpen())
            return StartupResult::NoValidDatabase;
    }

    callSeam(schemaHooks().readColumnWidths);
    callSeam(seams.showAdminMenus);
    return StartupResult::Running;
}

void RunShutdown()
{
    CloseDatabaseConnectionIfOpen();
}

void PinSystemTimeZone()
{
    const QString systemZone = QStringLiteral("/etc/localtime");
    if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(systemZone))
        qputenv("TZ", ':' + systemZone.toLocal8Bit());
}

void KeepFreedMemoryForReuse()
{
#ifdef __GLIBC__
    constexpr int kMegabyte = 1024 * 1024;
    mallopt(M_TOP_PAD, 64 * kMegabyte);
    mallopt(M_MMAP_THRESHOLD, 32 * kMegabyte);
#endif
}
