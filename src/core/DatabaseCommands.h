#pragma once

#include "core/DatabaseCommandSupport.h"

#include <QString>

#include <functional>
#include <memory>

class ProgressSink;

// The two commands that change the data database the whole program works on.
// Both close every other window first, so no editor can go on writing its rows into
// the database that replaced the one it was opened on.
class DatabaseCommands
{
public:
    // What the commands need of the main window and the windows open beside it.
    struct MainWindowAccess {
        OtherWindows otherWindows;
        std::function<void(const QString&)> setVersionLabel;
        std::function<void()> showAdminMenus;   // after the preferences were read again
        std::function<std::unique_ptr<ProgressSink>()> showProgress;   // the please-wait window
    };

    explicit DatabaseCommands(MainWindowAccess access);

    // Lets the user pick another data database; an older one is upgraded, a newer one
    // refused. On cancel or refusal the database last saved in the preferences is reopened.
    void SwitchDatabase();
    // Builds a new, empty data database under a name the user chooses and opens it. The
    // structure database is never replaced; the database in use only when the user confirms.
    void CreateNewDatabase();

private:
    bool closeOtherWindows(bool ask);
    void reopenSavedDatabase();
    void databaseChanged();

    MainWindowAccess m_access;
};
