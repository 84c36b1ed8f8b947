#include "app/ProgramCommands.h"
#include "core/ErrorReporting.h"
#include "core/SchemaHooks.h"
#include "core/Startup.h"
#include "core/cOptions.h"
#include "core/windows/VsApplication.h"
#include "core/windows/frmFirstTime.h"
#include "core/windows/frmMain.h"
#include "core/windows/frmPassword.h"
#include "platform/error/VsError.h"
#include "platform/file/SafeSaveFile.h"
#include "platform/ui/UserInterface.h"
#include "platform/windows/QtUserInterface.h"
#include "schema/BuildNewDatabase.h"
#include "schema/ConvertFoxproDatabase.h"
#include "schema/UpgradeDatabase.h"
#include "schema/cFieldLengths.h"

int main(int argc, char** argv)
{
    PinSystemTimeZone();
    KeepFreedMemoryForReuse();
    ReportWritesPastTheFileSizeLimit();
    VsApplication app(argc, argv);
    QtUserInterface dialogs;
    setUi(&dialogs);
    frmMain mainWindow;

    ProgramCommands commands(mainWindow);
    schemaHooks().buildNewDatabase = [](ProgressSink& progress) { BuildNewDatabase(objOptions->VsMDB(), progress); };
    schemaHooks().upgradeDatabase = [] { UpgradeDatabase(objOptions->VsMDB()); };
    schemaHooks().convertFoxproDatabase = [](ProgressSink& progress) {
        ConvertFoxproDatabase(objOptions->VsMDB(), strFoxproFolder, progress);
    };
    schemaHooks().foxproFilesRead = [] { return FoxproFilesRead(); };
    schemaHooks().foxproFieldMapsExist = [] {
        try {
            return FoxproFieldMapsExist();
        } catch (const VsError&) {
            return false;   // without a readable structure database start-up stops anyway
        }
    };
    // Every record that cuts text needs the widths: without them the program cannot run.
    bool widthsRead = true;
    schemaHooks().readColumnWidths = [&] {
        try {
            CreateFieldLengths();
        } catch (const VsError& error) {
            ReportError(error);
            widthsRead = false;
        }
    };

    StartupSeams seams;
    seams.runFirstTimeWizard = [] {
        frmFirstTime wizard;
        wizard.exec();
    };
    seams.switchDatabase = [&] { commands.databaseCommands().SwitchDatabase(); };
    seams.askFirstPassword = [&] { return AskPassword(PasswordMode::First, &mainWindow); };
    seams.setVersionLabel = [&](const QString& text) { commands.setVersionLabel(text); };
    seams.showAdminMenus = [&] { mainWindow.ShowAdminMenus(); };

    if (RunStartup(seams) != StartupResult::Running || !widthsRead) {
        RunShutdown();
        return 0;
    }
    mainWindow.show();
    const int result = app.exec();
    RunShutdown();
    return result;
}
