#include "core/BackupCommands.h"
#include "core/ConsigneeDefaultPicker.h"
#include "core/DatabaseCommands.h"
#include "core/ErrorReporting.h"
#include "core/GeneratorPicker.h"
#include "core/ProgressWindow.h"
#include "core/RecordKeys.h"
#include "core/SchemaHooks.h"
#include "core/Startup.h"
#include "core/cOptions.h"
#include "core/windows/CancellableWait.h"
#include "core/windows/OpenWindows.h"
#include "core/windows/VsApplication.h"
#include "core/windows/Wait.h"
#include "core/windows/frmConverter.h"
#include "core/windows/frmFirstTime.h"
#include "core/windows/frmMain.h"
#include "core/windows/frmPassword.h"
#include "core/windows/frmPreferences.h"
#include "exchange/ExchangeExportWriter.h"
#include "exchange/ExchangeInventoryReader.h"
#include "exchange/windows/frmExportImportType.h"
#include "exchange/windows/frmManifestImport.h"
#include "exchange/windows/frmPackageImport.h"
#include "inventory/InventoryExchange.h"
#include "inventory/windows/EditorCalculators.h"
#include "inventory/windows/InventoryLinks.h"
#include "inventory/windows/frmBulking.h"
#include "inventory/windows/frmViewInventory.h"
#include "manifest_editor/windows/frmManifestSelection.h"
#include "manifest_editor/windows/frmMtnAuthSign.h"
#include "manifest_editor/windows/frmMtnGenericManifests.h"
#include "manifest_editor/windows/frmMtnManifestTemplates.h"
#include "manifest_forms/windows/frmMSRDefaults.h"
#include "manifest_forms/windows/frmManifestPrintingWizard.h"
#include "manifest_forms/windows/frmPickFacility.h"
#include "platform/error/VsError.h"
#include "platform/file/SafeSaveFile.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/QtUserInterface.h"
#include "platform/windows/WindowPlacement.h"
#include "reference/windows/frmMtnCarriers.h"
#include "reference/windows/frmMtnCodes.h"
#include "reference/windows/frmMtnGenerators.h"
#include "reference/windows/frmMtnNuclideList.h"
#include "reference/windows/frmMtnProperShipNames.h"
#include "reports/ListingReports.h"
#include "reports/rptGeneratorUsage.h"
#include "reports/rptIsotopes.h"
#include "reports/windows/ReportPreview.h"
#include "reports/windows/frmGeneratorSelection.h"
#include "reports/windows/frmIsotopeReportSettings.h"
#include "reports/windows/frmReportQuery.h"
#include "reports/windows/frmShippedTotalsReport.h"
#include "schema/BuildNewDatabase.h"
#include "schema/ConvertFoxproDatabase.h"
#include "schema/UpgradeDatabase.h"
#include "schema/cFieldLengths.h"

#include <QPointer>


namespace {

void showCentred(QWidget* window)
{
    window->show();
    CentreOnScreen(window);
}

} // namespace

int main(int argc, char** argv)
{
    PinSystemTimeZone();
    KeepFreedMemoryForReuse();
    ReportWritesPastTheFileSizeLimit();
    VsApplication app(argc, argv);
    QtUserInterface dialogs;
    setUi(&dialogs);
    frmMain mainWindow;

    const auto showWait = [] {
        auto wait = std::make_unique<Wait>();
        wait->setProgressBarVisible(true);
        wait->Show();
        return std::unique_ptr<ProgressSink>(std::move(wait));
    };
    const auto setVersionLabel = [&](const QString& text) { mainWindow.setVersionInfo(text); };

    const OtherWindows otherWindows{[&] { return !OpenWindows::others(&mainWindow).isEmpty(); },
                                    [&] { return OpenWindows::closeAllExcept(&mainWindow); }};

    DatabaseCommands databaseCommands({otherWindows, setVersionLabel, [&] { mainWindow.ShowAdminMenus(); }, showWait});
    mainWindow.setCommand(QStringLiteral("mnuCreateDatabase"), [&] { databaseCommands.CreateNewDatabase(); });
    mainWindow.setCommand(QStringLiteral("mnuSwitchDatabase"), [&] { databaseCommands.SwitchDatabase(); });
    consigneeDefaultPicker() = PickConsigneeDefault;
    mainWindow.setCommand(QStringLiteral("mnuPreferences"), [&] {
        frmPreferences preferences(&mainWindow);
        preferences.exec();
    });
    // Each click opens another converter; each deletes itself on closing.
    mainWindow.setCommand(QStringLiteral("mnuConverter"), [&] { (new frmConverter(&mainWindow))->show(); });

    BackupCommands backupCommands({otherWindows, showWait, setVersionLabel, [](const QString& message) {
                                       return std::make_unique<CancellableWait>(QStringLiteral("Restore"), message);
                                   }});
    mainWindow.setCommand(QStringLiteral("mnuBackup"), [&] { backupCommands.Backup(); });
    mainWindow.setCommand(QStringLiteral("mnuRestore"), [&] { backupCommands.Restore(); });

    // The reference maintenance windows: each click opens another, which deletes itself on closing.
    mainWindow.setCommand(QStringLiteral("mnuCarriers"), [&] { (new frmMtnCarriers(&mainWindow))->show(); });
    mainWindow.setCommand(QStringLiteral("mnuGenerators"), [&] { showCentred(new frmMtnGenerators(&mainWindow)); });
    mainWindow.setCommand(QStringLiteral("mnuProperShipNames"), [&] { (new frmMtnProperShipNames(&mainWindow))->show(); });
    mainWindow.setCommand(QStringLiteral("mnuNuclides"), [&] { (new frmMtnNuclideList(&mainWindow))->show(); });
    mainWindow.setCodeListOpener([&](const CodeListSettings& settings) {
        auto* codes = new frmMtnCodes(&mainWindow);
        if (settings.HideCodeName)
            codes->setHideCodeName(true);
        codes->setUseCodeType(settings.UseCodeType);
        codes->setCodeHeader(settings.CodeHeader);
        if (!settings.DescriptionCaption.isEmpty())
            codes->setDescriptionCaption(settings.DescriptionCaption);
        showCentred(codes);
    });

    // The manifest list, a new one at each press; each Print opens a new printing wizard.
    const auto openPrintingWizard = [&](qint32 manifestKey, const QString& manifestNumber) {
        OpenManifestPrintingWizard(manifestKey, manifestNumber, &mainWindow);
    };
    frmManifestSelection::setOpeners({openPrintingWizard, [&](frmManifestSelection& list) {
        auto* window = new frmManifestImport(&mainWindow);
        // The list may close before the import completes.
        window->setRefreshList([list = QPointer<frmManifestSelection>(&list)] {
            if (list)
                list->RefreshList();
        });
        window->show();
    }});
    mainWindow.setCommand(QStringLiteral("cmdManifests"), [&] { (new frmManifestSelection(&mainWindow))->show(); });

    // The manifest maintenance windows, likewise one more at each click.
    mainWindow.setCommand(QStringLiteral("mnuManifestTemplates"), [&] { (new frmMtnManifestTemplates(&mainWindow))->show(); });
    mainWindow.setCommand(QStringLiteral("mnuGenMans"), [&] { (new frmMtnGenericManifests(&mainWindow))->show(); });
    mainWindow.setCommand(QStringLiteral("mnuAuthSign"), [&] { (new frmMtnAuthSign(&mainWindow))->show(); });

    mainWindow.setCommand(QStringLiteral("mnuMSRDefaults"), [&] { ShowMSRDefaults(&mainWindow); });

    InstallEditorCalculators();
    InstallInventoryLinks();
    // Each click opens another inventory or bulking window; each deletes itself on closing.
    mainWindow.setCommand(QStringLiteral("cmdWastePackages"), [&] { (new frmViewInventory(&mainWindow))->show(); });
    mainWindow.setCommand(QStringLiteral("cmdBulking"), [&] { (new frmBulking(&mainWindow))->show(); });
    // The inventory's exports go through the exchange writer and its files are read by the
    // exchange reader; the type choice asks which kind of file, over the window in front.
    inventoryExchange().ChooseKind = [] { return ChooseExportImportKind(QApplication::activeWindow()); };
    inventoryExchange().NewWriter = [] { return std::make_unique<ExchangeExportWriter>(); };
    inventoryExchange().ReadFile = ReadInventoryExchangeFile;
    inventoryExchange().OpenPackageImport = [&](const std::function<void()>& refreshList) {
        auto* window = new frmPackageImport(&mainWindow);
        window->setRefreshList(refreshList);
        window->show();
    };

    // The Reports menu: each report runs in a new preview window. Long reports and exports
    // show a please-wait window with its progress bar.
    SetProgressWindow([](const QString& message) {
        auto wait = std::make_unique<Wait>();
        wait->Message(message);
        wait->setProgressBarVisible(true);
        wait->Show();
        return std::unique_ptr<ProgressSink>(std::move(wait));
    });
    SetGeneratorSelection([&] { return ShowGeneratorSelection(&mainWindow); });
    mainWindow.setGeneratorUsageReport(
        [] {
            const Value key = PickGenerator();
            return key.isNull() ? std::nullopt : std::optional<qint32>(RecordKey(key));
        },
        [&](qint32 generatorKey) {
            auto report = std::make_unique<rptGeneratorUsage>();
            report->lngGenKey = generatorKey;
            ShowReportInPreview(std::move(report), &mainWindow);
        });
    mainWindow.setIsotopeReport([&] { return AskIsotopeReportSettings(&mainWindow); },
                                [&](const IsotopeReportSettings& settings) {
                                    auto report = std::make_unique<rptIsotopes>();
                                    report->applySettings(settings);
                                    ShowReportInPreview(std::move(report), &mainWindow);
                                });
    mainWindow.setCommand(QStringLiteral("mnuPkgsByLocation"),
                          [&] { ShowReportInPreview(std::make_unique<rptPkgsByLocation>(), &mainWindow); });
    mainWindow.setCommand(QStringLiteral("mnuManifestPkgRpt"),
                          [&] { ShowReportInPreview(std::make_unique<rptManifestPkg>(), &mainWindow); });
    mainWindow.setCommand(QStringLiteral("mnuGeneratorList"),
                          [&] { ShowReportInPreview(std::make_unique<rptGeneratorList>(), &mainWindow); });
    mainWindow.setCommand(QStringLiteral("mnuShippedTotals"), [&] { (new frmShippedTotalsReport(&mainWindow))->show(); });
    mainWindow.setReportQueryOpener([&](const ReportQuerySettings& settings) {
        auto* query = new frmReportQuery(&mainWindow);
        query->applySettings(settings);
        query->show();
    });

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
    seams.switchDatabase = [&] { databaseCommands.SwitchDatabase(); };
    seams.askFirstPassword = [&] { return AskPassword(PasswordMode::First, &mainWindow); };
    seams.setVersionLabel = setVersionLabel;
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
