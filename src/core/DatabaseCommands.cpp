/*
 * Moves the program to another data database, either an existing file or a newly built empty one.
 * Once a file is chosen, each command closes the shared connection, puts the path into objOptions
 * and then opens or builds, since those steps work on the path held there. The preferences are
 * saved only after the switch or build has succeeded, so a failure can go back: a switch loads the
 * saved preferences again, a build puts the previous path back. A completed command ends in
 * databaseChanged, which refreshes the column widths and version label.
 */
#include "core/DatabaseCommands.h"

#include "core/BusyCursor.h"
#include "core/Database.h"
#include "core/DatabaseInUse.h"
#include "core/ErrorReporting.h"
#include "core/FileHelpers.h"
#include "core/ProgramDatabases.h"
#include "core/Progress.h"
#include "core/SchemaHooks.h"
#include "core/Version.h"
#include "core/cOptions.h"
#include "platform/error/VsError.h"

#include <QDir>

namespace {

// What building over the database in use deletes.
QString replaceDatabaseInUseQuestion()
{
    // Both values go into one arg call, so a "%2" within the path is not taken for the place of
    // the records.
    return QStringLiteral("%1 is the database in use.\n\n"
                          "Creating the new database under this name deletes it, with its codes and these records:\n\n"
                          "%2\n\n"
                          "Delete the database in use and create an empty one?")
        .arg(QDir::toNativeSeparators(objOptions->VsMDB()),
             DataDatabaseRecords(objOptions->VsMDB()).value_or(QStringLiteral("(they could not be counted)")));
}

// The new database replaces the chosen file: never the structure database, which it is built
// from; the database in use only on a Yes, which Enter alone never gives.
bool mayBuildNewDatabaseAt(const QString& file)
{
    if (!MayWriteChosenFile(file, DatabaseInUse::MayBeReplaced))
        return false;
    // A name under which no file exists yet is never the same file, so it passes without a
    // question.
    if (!IsSameFile(file, objOptions->VsMDB()))
        return true;
    return MsgBox(replaceDatabaseInUseQuestion(), MsgButtons::YesNo, MsgIcon::Exclamation,
                  QStringLiteral("Replace the database in use?"), MsgDefaultButton::Second)
        == MsgResult::Yes;
}

} // namespace

DatabaseCommands::DatabaseCommands(MainWindowAccess access)
    : m_access(std::move(access))
{
}

bool DatabaseCommands::closeOtherWindows(bool ask)
{
    if (ask)
        return CloseOtherWindowsFirst(m_access.otherWindows);
    // An unset closeAll counts as success, as there is nothing to close.
    return !m_access.otherWindows.closeAll || m_access.otherWindows.closeAll();
}

void DatabaseCommands::reopenSavedDatabase()
{
    // Loading first drops a path that was set but not saved; the open below would otherwise go to
    // the refused file again.
    objOptions->Load();
    if (m_access.showAdminMenus)
        m_access.showAdminMenus();
    OpenDatabaseConnectionOfferingRetry();
}

void DatabaseCommands::databaseChanged()
{
    if (schemaHooks().readColumnWidths && DataDatabaseIsOpen())
        schemaHooks().readColumnWidths();
    if (m_access.setVersionLabel)
        m_access.setVersionLabel(VersionLabelText(objOptions->VsMDB()));
}

void DatabaseCommands::SwitchDatabase()
{
    if (!closeOtherWindows(false))
        return;

    // Kept outside the loop so that the next dialog starts on the file that was just refused.
    FileDialogRequest request = DataFileRequest(QStringLiteral("Select database to switch to:"));

    for (;;) {
        const std::optional<QString> chosen = ui().openFileName(request);
        if (!chosen) {
            reopenSavedDatabase();
            return;
        }
        CloseDatabaseConnectionIfOpen();
        objOptions->setVsMDB(*chosen);
        if (OpenDatabaseConnectionOfferingRetry())
            break;
        // For a file in use the user has already answered Cancel to the retry question, so only
        // other failures get a message here.
        if (!DataDatabaseWasInUse())
            MsgBox(NotADataDatabaseMessage(QStringLiteral("Invalid Vessimar database")));
        request.fileName = *chosen;
    }

    const QString version = CheckDatabaseVersion();
    if (version == QLatin1String("Software")) {
        MsgBox(QStringLiteral("In order to use this database you must upgrade your software."));
        CloseDatabaseConnectionIfOpen();
        reopenSavedDatabase();
        return;
    }
    if (version == QLatin1String("Database") && schemaHooks().upgradeDatabase) {
        // The upgrade leaves the file as it was when it fails, or when another program holds
        // it and the user cancels; the database last saved comes back then.
        bool upgraded = false;
        try {
            // Cancel returns false and any other VsError is thrown; both leave upgraded false and
            // lead back to the saved database.
            upgraded = RunOfferingRetry(schemaHooks().upgradeDatabase);
        } catch (const VsError& error) {
            ReportError(error);
        }
        if (!upgraded) {
            CloseDatabaseConnectionIfOpen();
            reopenSavedDatabase();
            return;
        }
    }
    // Until here the new path was held only in memory, which is what lets the refusals above
    // return to the saved one.
    objOptions->Save();
    databaseChanged();
    MsgBox(QStringLiteral("Database switched"));
}

void DatabaseCommands::CreateNewDatabase()
{
    if (!closeOtherWindows(true))
        return;

    const std::optional<QString> chosen =
        ui().saveFileName(DataFileRequest(QStringLiteral("What should the new database be named?")));
    if (!chosen || !mayBuildNewDatabaseAt(*chosen))
        return;

    BusyCursor busy;
    CloseDatabaseConnectionIfOpen();
    // A refusal skips the build but still runs the reopening at the end: the connection is closed
    // by now, and the path still names the old database.
    if (const QString refusal = RefusalToWriteDatabase(*chosen); !refusal.isEmpty()) {
        busy.restore();
        MsgBox(refusal);
    } else {
        const QString previous = objOptions->VsMDB();
        objOptions->setVsMDB(*chosen);
        try {
            // Thrown inside the try, so a missing builder takes the same way back as a failed
            // build.
            if (!schemaHooks().buildNewDatabase)
                throw VsError(VsErrorNumber::InvalidProcedureCall, QStringLiteral("No database builder is available."));
            const std::unique_ptr<ProgressSink> progress =
                m_access.showProgress ? m_access.showProgress() : std::make_unique<SilentProgress>();
            progress->Message(QStringLiteral("Please Wait"));
            schemaHooks().buildNewDatabase(*progress);
        } catch (const VsError& error) {
            // A failed build replaces nothing; the program goes on with the previous database.
            objOptions->setVsMDB(previous);
            busy.restore();
            ReportError(error);
            OpenDatabaseConnectionOfferingRetry();
            databaseChanged();
            return;
        }
        objOptions->Save();
        busy.restore();
        MsgBox(QStringLiteral("Database created"));
    }
    // Reached after a build and after a refusal alike; the path in objOptions decides which
    // database opens.
    OpenDatabaseConnectionOfferingRetry();
    databaseChanged();
}
