#include "core/DatabaseInUse.h"

#include "core/BusyCursor.h"
#include "core/Database.h"
#include "core/Log.h"
#include "core/cOptions.h"
#include "platform/error/VsError.h"
#include "platform/ui/UserInterface.h"

#include <QDir>

namespace {

bool userWantsToTryAgain()
{
    return MsgBox(QStringLiteral("The database %1 is in use by another program, which is changing it.\n\n"
                                 "Choose Retry when that program has finished, or Cancel to choose another database.")
                      .arg(QDir::toNativeSeparators(objOptions->VsMDB())),
                  MsgButtons::RetryCancel, MsgIcon::Exclamation, QStringLiteral("Database in use"))
        == MsgResult::Retry;
}

} // namespace

bool OpenDatabaseConnectionOfferingRetry()
{
    for (;;) {
        bool opened = false;
        {
            const BusyCursor busy;
            opened = OpenDatabaseConnection();
        }
        if (opened || !DataDatabaseWasInUse() || !userWantsToTryAgain())
            return opened;
    }
}

bool RunOfferingRetry(const std::function<void()>& work)
{
    for (;;) {
        try {
            const BusyCursor busy;
            work();
            return true;
        } catch (const VsError& error) {
            if (!IsFileInUseError(error))
                throw;
            WriteLog(error.displayText());
        }
        if (!userWantsToTryAgain())
            return false;
    }
}
