#include "core/DatabaseCommands.h"
#include "core/Startup.h"
#include "core/VsApplication.h"
#include "core/Wait.h"
#include "core/frmFirstTime.h"
#include "core/frmMain.h"
#include "core/frmPassword.h"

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

    StartupSeams seams;
    seams.runFirstTimeWizard = [] {
        frmFirstTime wizard;
        wizard.exec();
    };
    seams.switchDatabase = [&] { databaseCommands.SwitchDatabase(); };
    seams.askFirstPassword = [&] { return AskPassword(PasswordMode::First, &mainWindow); };
    seams.setVersionLabel = [&](const QString& text) { mainWindow.setVersionInfo(text); };
    seams.showAdminMenus = [&] { mainWindow.ShowAdminMenus(); };

    if (RunStartup(seams) != StartupResult::Running) {
        RunShutdown();
        return 0;
    }
    mainWindow.show();
    const int result = app.exec();
    RunShutdown();
    return result;
}
