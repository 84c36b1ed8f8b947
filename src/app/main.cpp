#include "core/DatabaseCommands.h"
#include "core/SchemaHooks.h"
#include "core/Startup.h"
#include "core/VsApplication.h"
#include "core/Wait.h"
#include "core/frmFirstTime.h"
#include "core/cOptions.h"
#include "core/frmMain.h"
#include "core/frmPassword.h"
#include "platform/error/VsError.h"
#include "platform/ui/UserInterface.h"
#include "schema/BuildNewDatabase.h"
#include "schema/UpgradeDatabase.h"
#include "schema/cFieldLengths.h"

int main(int argc, char** argv)
{
    VsApplication app(argc, argv);
    frmMain mainWindow;

    DatabaseCommands databaseCommands({&mainWindow,
                                       [&](const QString& text) { mainWindow.setVersionInfo(text); },
                                       [&] { mainWindow.ShowAdminMenus(); },
                                       [] {
                                           auto wait = std::make_unique<Wait>();
                                           wait->setProgressBarVisible(true);
                                           wait->Show();
                                           return std::unique_ptr<ProgressSink>(std::move(wait));
                                       }});
    mainWindow.setCommand(QStringLiteral("mnuCreateDatabase"), [&] { databaseCommands.CreateNewDatabase(); });
    mainWindow.setCommand(QStringLiteral("mnuSwitchDatabase"), [&] { databaseCommands.SwitchDatabase(); });

    schemaHooks().buildNewDatabase = [](ProgressSink& progress) { BuildNewDatabase(objOptions->VsMDB(), progress); };
    schemaHooks().upgradeDatabase = [] { UpgradeDatabase(objOptions->VsMDB()); };
    // Every record that cuts text needs the widths: without them the program cannot run.
    bool widthsRead = true;
    schemaHooks().readColumnWidths = [&] {
        try {
            CreateFieldLengths();
        } catch (const VsError& error) {
            ReportError(error.displayText());
            widthsRead = false;
        }
    };

    StartupSeams seams;
    seams.runFirstTimeWizard = [] {
        frmFirstTime wizard;
        wizard.exec();
    };
    seams.switchDatabase = [&] { databaseCommands.SwitchDatabase(); };
    seams.askFirstPassword = [&] { return AskPassword(PasswordMode::First, &mainWindow); };
    seams.setVersionLabel = [&](const QString& text) { mainWindow.setVersionInfo(text); };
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
