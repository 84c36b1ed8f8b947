#include "app/ProgramCommands.h"

#include "core/ConsigneeDefaultPicker.h"
#include "core/ErrorReporting.h"
#include "core/GeneratorPicker.h"
#include "core/ProgressWindow.h"
#include "core/RecordKeys.h"
#include "core/cOptions.h"
#include "core/windows/CancellableWait.h"
#include "core/windows/OpenWindows.h"
#include "core/windows/Wait.h"
#include "core/windows/frmConverter.h"
#include "core/windows/frmMain.h"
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
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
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

#include <QApplication>
#include <QPointer>

namespace {

void showCentred(QWidget* window)
{
    window->show();
    CentreOnScreen(window);
}

std::unique_ptr<ProgressSink> showWait()
{
    auto wait = std::make_unique<Wait>();
    wait->setProgressBarVisible(true);
    wait->Show();
    return wait;
}

OtherWindows otherWindowsThan(frmMain& mainWindow)
{
    return {[&mainWindow] { return !OpenWindows::others(&mainWindow).isEmpty(); },
            [&mainWindow] { return OpenWindows::closeAllExcept(&mainWindow); }};
}

} // namespace

ProgramCommands::ProgramCommands(frmMain& mainWindow)
    : m_main(mainWindow),
      m_database({otherWindowsThan(mainWindow), [this](const QString& text) { setVersionLabel(text); },
                  [this] { m_main.ShowAdminMenus(); }, showWait}),
      m_backup({otherWindowsThan(mainWindow), showWait, [this](const QString& text) { setVersionLabel(text); },
                [](const QString& message) {
                    return std::make_unique<CancellableWait>(QStringLiteral("Restore"), message);
                }})
{
    wireCommands();
}

void ProgramCommands::setVersionLabel(const QString& text)
{
    m_main.setVersionInfo(text);
}

void ProgramCommands::wireCommands()
{
    m_main.setCommand(QStringLiteral("mnuCreateDatabase"), [&] { m_database.CreateNewDatabase(); });
    m_main.setCommand(QStringLiteral("mnuSwitchDatabase"), [&] { m_database.SwitchDatabase(); });
    consigneeDefaultPicker() = PickConsigneeDefault;
    m_main.setCommand(QStringLiteral("mnuPreferences"), [&] {
        frmPreferences preferences(&m_main);
        preferences.exec();
    });
    // Each click opens another converter; each deletes itself on closing.
    m_main.setCommand(QStringLiteral("mnuConverter"), [&] { (new frmConverter(&m_main))->show(); });

    m_main.setCommand(QStringLiteral("mnuBackup"), [&] { m_backup.Backup(); });
    m_main.setCommand(QStringLiteral("mnuRestore"), [&] { m_backup.Restore(); });

    // The reference maintenance windows: each click opens another, which deletes itself on closing.
    m_main.setCommand(QStringLiteral("mnuCarriers"), [&] { (new frmMtnCarriers(&m_main))->show(); });
    m_main.setCommand(QStringLiteral("mnuGenerators"), [&] { showCentred(new frmMtnGenerators(&m_main)); });
    m_main.setCommand(QStringLiteral("mnuProperShipNames"), [&] { (new frmMtnProperShipNames(&m_main))->show(); });
    m_main.setCommand(QStringLiteral("mnuNuclides"), [&] { (new frmMtnNuclideList(&m_main))->show(); });
    m_main.setCodeListOpener([&](const CodeListSettings& settings) {
        auto* codes = new frmMtnCodes(&m_main);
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
        OpenManifestPrintingWizard(manifestKey, manifestNumber, &m_main);
    };
    frmManifestSelection::setOpeners({openPrintingWizard, [&](frmManifestSelection& list) {
        auto* window = new frmManifestImport(&m_main);
        // The list may close before the import completes.
        window->setRefreshList([list = QPointer<frmManifestSelection>(&list)] {
            if (list)
                list->RefreshList();
        });
        window->show();
    }});
    m_main.setCommand(QStringLiteral("cmdManifests"), [&] { (new frmManifestSelection(&m_main))->show(); });

    // The manifest maintenance windows, likewise one more at each click.
    m_main.setCommand(QStringLiteral("mnuManifestTemplates"), [&] { (new frmMtnManifestTemplates(&m_main))->show(); });
    m_main.setCommand(QStringLiteral("mnuGenMans"), [&] { (new frmMtnGenericManifests(&m_main))->show(); });
    m_main.setCommand(QStringLiteral("mnuAuthSign"), [&] { (new frmMtnAuthSign(&m_main))->show(); });

    m_main.setCommand(QStringLiteral("mnuMSRDefaults"), [&] { ShowMSRDefaults(&m_main); });

    InstallEditorCalculators();
    InstallInventoryLinks();
    // Each click opens another inventory or bulking window; each deletes itself on closing.
    m_main.setCommand(QStringLiteral("cmdWastePackages"), [&] { (new frmViewInventory(&m_main))->show(); });
    m_main.setCommand(QStringLiteral("cmdBulking"), [&] { (new frmBulking(&m_main))->show(); });
    // The inventory's exports go through the exchange writer and its files are read by the
    // exchange reader; the type choice asks which kind of file, over the window in front.
    inventoryExchange().ChooseKind = [] { return ChooseExportImportKind(QApplication::activeWindow()); };
    inventoryExchange().NewWriter = [] { return std::make_unique<ExchangeExportWriter>(); };
    inventoryExchange().ReadFile = ReadInventoryExchangeFile;
    inventoryExchange().OpenPackageImport = [&](const std::function<void()>& refreshList) {
        auto* window = new frmPackageImport(&m_main);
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
    SetGeneratorSelection([&] { return ShowGeneratorSelection(&m_main); });
    m_main.setGeneratorUsageReport(
        [] {
            const Value key = PickGenerator();
            return key.isNull() ? std::nullopt : std::optional<qint32>(RecordKey(key));
        },
        [&](qint32 generatorKey) {
            auto report = std::make_unique<rptGeneratorUsage>();
            report->lngGenKey = generatorKey;
            ShowReportInPreview(std::move(report), &m_main);
        });
    m_main.setIsotopeReport([&] { return AskIsotopeReportSettings(&m_main); },
                                [&](const IsotopeReportSettings& settings) {
                                    auto report = std::make_unique<rptIsotopes>();
                                    report->applySettings(settings);
                                    ShowReportInPreview(std::move(report), &m_main);
                                });
    m_main.setCommand(QStringLiteral("mnuPkgsByLocation"),
                          [&] { ShowReportInPreview(std::make_unique<rptPkgsByLocation>(), &m_main); });
    m_main.setCommand(QStringLiteral("mnuManifestPkgRpt"),
                          [&] { ShowReportInPreview(std::make_unique<rptManifestPkg>(), &m_main); });
    m_main.setCommand(QStringLiteral("mnuGeneratorList"),
                          [&] { ShowReportInPreview(std::make_unique<rptGeneratorList>(), &m_main); });
    m_main.setCommand(QStringLiteral("mnuShippedTotals"), [&] { (new frmShippedTotalsReport(&m_main))->show(); });
    m_main.setReportQueryOpener([&](const ReportQuerySettings& settings) {
        auto* query = new frmReportQuery(&m_main);
        query->applySettings(settings);
        query->show();
    });
}
