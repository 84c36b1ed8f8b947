/*
 * Clears the way for replacing the data database by having the other windows closed, and prepares
 * the file dialog request that starts on the current one.
 */
#include "core/DatabaseCommandSupport.h"

#include "core/cOptions.h"

bool CloseOtherWindowsFirst(const OtherWindows& windows)
{
    // An unset anyOpen counts as no window open, so nothing is asked.
    if (!windows.anyOpen || !windows.anyOpen())
        return true;
    if (MsgBox(QStringLiteral("To restore a backup, all other forms must be closed.  Would you like them closed now?"),
               MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Close forms?"))
        != MsgResult::Yes)
        return false;
    return windows.closeAll();
}

FileDialogRequest DataFileRequest(const QString& title)
{
    FileDialogRequest request;
    request.title = title;
    request.filter = QStringLiteral("MDB File (*.mdb)|*.mdb");
    request.defaultExtension = QStringLiteral("mdb");
    request.fileName = objOptions->VsMDB();
    return request;
}
