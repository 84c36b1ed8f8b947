/*
 * Repeats work on a database that another program holds for as long as the user chooses Retry.
 * Opening reports a lock through DataDatabaseWasInUse, other work through a VsError, and both ask
 * the same question with their own Cancel clause.
 */
#include "core/DatabaseInUse.h"

#include "core/BusyCursor.h"
#include "core/Database.h"
#include "core/Log.h"
#include "core/cOptions.h"
#include "platform/error/VsError.h"
#include "platform/ui/UserInterface.h"

#include <QDir>

namespace {

// Says that another program holds the database and what it does there, and asks whether to try
// again; the Cancel clause says what Cancel does.
bool userWantsToTryAgain(const QString& path, const QString& cancelClause)
{
    const QString activity = OtherProgramOnlyReads(path) ? QStringLiteral("reading") : QStringLiteral("changing");
    return MsgBox(QStringLiteral("The database %1 is in use by another program, which is %2 it.\n\n"
                                 "Choose Retry when that program has finished, or Cancel %3.")
                      .arg(QDir::toNativeSeparators(path), activity, cancelClause),
                  MsgButtons::RetryCancel, MsgIcon::Exclamation, QStringLiteral("Database in use"))
        == MsgResult::Retry;
}

bool userWantsToTryOpeningAgain()
{
    return userWantsToTryAgain(objOptions->VsMDB(), QStringLiteral("to choose another database"));
}

} // namespace

bool OpenDatabaseConnectionOfferingRetry()
{
    for (;;) {
        bool opened = false;
        {
            // The inner block ends the busy cursor before the question appears.
            const BusyCursor busy;
            opened = OpenDatabaseConnection();
        }
        // The order matters: success and failures without a lock return at once, and only a lock
        // asks. Retry makes the last test false, so the loop opens again.
        if (opened || !DataDatabaseWasInUse() || !userWantsToTryOpeningAgain())
            return opened;
    }
}

bool RunOfferingRetry(const std::function<void()>& work)
{
    for (;;) {
        try {
            const BusyCursor busy;
            // Each retry runs the work from its start, so an attempt that meets a lock must leave
            // nothing half done.
            work();
            return true;
        } catch (const VsError& error) {
            if (!IsFileInUseError(error))
                throw;
            WriteLog(error.displayText());
        }
        if (!userWantsToTryOpeningAgain())
            return false;
    }
}

bool UserRetriesWhileInUse(const QString& path)
{
    return userWantsToTryAgain(path, QStringLiteral("to leave the database as it is"));
}
