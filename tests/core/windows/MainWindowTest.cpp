/*
 * Drives the main window through its menu entries and bottom buttons and checks what they set
 * going. Most tests hand the window lambdas that record what they are given, so a click ends in a
 * list the test can read instead of another window. Message boxes go to a scripted UI that is
 * installed before the window is built. One test outside the fixture runs the notes report on a
 * database connection and reads the page from the preview window.
 */
#include "controls/windows/ReportViewer.h"
#include "controls/windows/frmPreview.h"
#include "core/Database.h"
#include "core/cOptions.h"
#include "core/windows/frmMain.h"
#include "platform/error/VsError.h"
#include "platform/ui/ScriptedUi.h"

#include "support/DataDbFixture.h"
#include "support/TestFolder.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

// The menu bar as text: one line per entry, sub-menus indented, "-" for a separator, and
// the entry's object name in brackets.
void describe(const QList<QAction*>& actions, int depth, QStringList& lines)
{
    // Walks the tree depth first, so a sub-menu's entries follow directly below its own line. The
    // indent is two spaces a level: "Carriers" lies at depth 2 and gets four.
    for (const QAction* action : actions) {
        const QString indent(2 * depth, QLatin1Char(' '));
        // Separators are dealt with first, because they need neither caption nor name and would
        // otherwise print as an entry with brackets.
        if (action->isSeparator()) {
            lines << indent + QStringLiteral("-");
            continue;
        }
        const QMenu* menu = action->menu();
        // An entry that opens a sub-menu is named after the QMenu, since the object name is looked
        // for there and not on the action that shows the menu.
        const QString name = menu ? menu->objectName() : action->objectName();
        lines << indent + action->text() + QStringLiteral(" [") + name + QLatin1Char(']');
        if (menu)
            describe(menu->actions(), depth + 1, lines);
    }
}

// Gives each test a main window of its own with message boxes scripted. The helpers reach entries
// by object name, so renaming an entry breaks these tests even if its caption stays.
class MainWindowTest : public ::testing::Test
{
protected:
    // Runs before the members are destroyed, so the window is still alive when the global options
    // go. Without the reset, options from one test would carry over into the next.
    void TearDown() override { objOptions.reset(); }

    QAction* entry(const QString& name) const { return window.findChild<QAction*>(name); }
    // Works for the bottom buttons too, because the window also has actions named cmdExit and the
    // like. A failed assertion leaves only this helper; the calling test carries on.
    void click(const QString& name) const
    {
        QAction* action = entry(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        action->trigger();
    }
    // Collects the named, enabled entries that do not merely open a sub-menu. Sorting makes the
    // comparison independent of the order in which Qt finds the children.
    QStringList enabledEntries() const
    {
        QStringList names;
        for (const QAction* action : window.findChildren<QAction*>())
            if (!action->objectName().isEmpty() && !action->menu() && action->isEnabled())
                names << action->objectName();
        names.sort();
        return names;
    }

    // The order of these members matters: the scripted UI is installed before the window is
    // constructed, and the window is destroyed before the UI is taken away again.
    TestFolder folder{false};
    ScriptedUi scripted;
    ScriptedUi::Install install{scripted};
    frmMain window;
};

} // namespace

TEST_F(MainWindowTest, MenuTreeWithItsCaptions)
{
    QStringList lines;
    describe(window.menuBar()->actions(), 0, lines);
    const QStringList expected{
        "Utility [mnuUtility]",
        "  Backup [mnuBackupRestore]", "    Backup [mnuBackup]", "    Restore [mnuRestore]",
        "  Code Maintenance [mnuCodeMtn]",
        "    Carriers [mnuCarriers]", "    Container Types [mnuContainerTypes]", "    Generators [mnuGenerators]",
        "    Generic Manifests [mnuGenMans]", "    Manufacturer/Model No. [mnuHighIntContainers]",
        "    Locations [mnuCmLocations]", "    Media Brands [mnuMediaBrands]", "    MSR Defaults [mnuMSRDefaults]",
        "    Nuclides [mnuNuclides]", "    Proper Shipping Names [mnuProperShipNames]",
        "    Reasons for being held [mnuCmHoldReasons]", "    Solidification Codes [mnuSolidCodes]",
        "    Sorption Codes [mnuSorptionCodes]", "    Waste Descriptions [mnuWasteDescs]",
        "    Manifest Templates [mnuManifestTemplates]", "    Authorized Signature Blocks [mnuAuthSign]",
        "    -", "    GTS 1A Codes [mnuGTS1A]", "    GTS 2A Codes [mnuGTS2A]",
        "    -", "    ATG 1A Codes [mnuATG1A]", "    ATG 2A Codes [mnuATG2A]",
        "    -", "    RACE 1A Codes [mnuRACE1A]", "    RACE 2A Codes [mnuRACE2A]",
        "  Converter [mnuConverter]",
        "  Database [mnuDatabase]", "    Create New Database [mnuCreateDatabase]", "    Switch Database [mnuSwitchDatabase]",
        "Admin [mnuAdmin]",
        "  Login as Admin [mnuLogin]", "  Preferences [mnuPreferences]", "  Change Password [mnuChangePassword]",
        "  Logout [mnuLogout]",
        "Reports [mnuReports]",
        "  Waste Packages By Location [mnuPkgsByLocation]", "  Manifest/Waste Package Report [mnuManifestPkgRpt]",
        "  Generator List [mnuGeneratorList]", "  Generator Usage Report [mnuGeneratorUsage]",
        "  Isotopes Report [mnuIsotopes]", "  Unmanifested Packages/Isotopes Report [mnuUnmanPkgs]",
        "  Remaining Inventory of Radionuclides [mnuRemInvRads]", "  Adhoc Containers [mnuAdhoc]",
        "  Adhoc Bulked Containers [mnuAdhocBulked]", "  Shipped Totals [mnuShippedTotals]",
        "  Notes Report [mnuNotesReport]",
        "Help [mnuHelp]", "  Manifest Instructructions [mnuManifestInstruct]",
        "Exit [mnuExit]",
    };
    // Compares the whole list, so a moved entry or separator fails as well as a changed caption.
    EXPECT_EQ(lines, expected);
}

TEST_F(MainWindowTest, ButtonsAlongTheBottom)
{
    QStringList captions;
    // Looks for the buttons themselves rather than the actions of the same name; the type given to
    // findChild decides which of the two is found.
    for (const char* name : {"cmdWastePackages", "cmdManifests", "cmdBulking", "cmdBarcode", "cmdExit"}) {
        auto* button = window.findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        captions << button->text();
    }
    EXPECT_EQ(captions, (QStringList{"Waste Containers", "Manifests", "Bulking", "Barcode", "Exit"}));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Main Menu"));
    EXPECT_EQ(window.versionInfo(), QStringLiteral("Version Info"));
}

TEST_F(MainWindowTest, OnlyEntriesWithAWindowBehindThemWork)
{
    // Change Password and Logout work too, but are hidden (and so disabled) for a user.
    EXPECT_EQ(enabledEntries(), (QStringList{"cmdBarcode", "cmdExit", "mnuExit", "mnuLogin", "mnuNotesReport"}));

    int opened = 0;
    // This button is absent from the enabled list above, so it is the command that enables it. The
    // command stays in place after a run: two clicks bring the counter to 2.
    window.setCommand(QStringLiteral("cmdWastePackages"), [&] { ++opened; });
    auto* button = window.findChild<QAbstractButton*>(QStringLiteral("cmdWastePackages"));
    EXPECT_TRUE(button->isEnabled());
    button->click();
    button->click();
    EXPECT_EQ(opened, 2);
}

TEST_F(MainWindowTest, AFailingCommandIsReportedAndTheWindowGoesOn)
{
    // The exception must be caught inside the window's own handling of the command. The message
    // joins the error number and the description: TypeMismatch is 13, which gives "13 - Type
    // mismatch".
    window.setCommand(QStringLiteral("mnuConverter"),
                      [] { throw VsError(VsErrorNumber::TypeMismatch, QStringLiteral("Type mismatch")); });
    window.show();
    click(QStringLiteral("mnuConverter"));
    EXPECT_EQ(scripted.messages(), QStringList{QStringLiteral("13 - Type mismatch")});
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MainWindowTest, BarcodeOnlyExplains)
{
    window.findChild<QAbstractButton*>(QStringLiteral("cmdBarcode"))->click();
    // Uses shown() instead of messages() because the title and icon count here too. Only the
    // beginning and end of the text are fixed; the contact details between them are left open.
    ASSERT_EQ(scripted.shown().size(), 1);
    const ScriptedUi::Shown& box = scripted.shown().first();
    EXPECT_EQ(box.title, QStringLiteral("Barcode"));
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_TRUE(box.text.startsWith(
        QStringLiteral("This feature is temporarily not available.  Please contact Technical Support at ")));
    EXPECT_TRUE(box.text.endsWith(QStringLiteral(" for more information.")));
}

TEST_F(MainWindowTest, ExitClosesTheWindow)
{
    for (const char* name : {"cmdExit", "mnuExit"}) {
        // Shown again on each pass, because the exit before it has hidden the window and the check
        // would then pass without a click.
        window.show();
        click(QString::fromLatin1(name));
        EXPECT_FALSE(window.isVisible()) << name;
    }
}

TEST_F(MainWindowTest, CodeListEntriesOpenTheirCodeType)
{
    QList<CodeListSettings> opened;
    // An explicitly disabled action ignores trigger(), so the clicks below also depend on the
    // opener having enabled the code list entries.
    window.setCodeListOpener([&](const CodeListSettings& settings) { opened << settings; });

    struct Expected {
        const char* entry;
        bool hideCodeName;
        const char* codeType;
        const char* header;
        const char* descriptionCaption;
    };
    // The menu caption and the window's header are separate texts: mnuGTS1A reads "GTS 1A Codes"
    // in the menu but passes "GTS1A Codes" as its header. Location, media brand and hold reason
    // are the three lists that hide the code name.
    const Expected cases[]{
        {"mnuContainerTypes", false, "CONTAINER CODES", "Container Types", ""},
        {"mnuHighIntContainers", false, "HIGH INTEGRITY", "Manufacturer/Model No.",
         "Manufacturer / Model Number / Certificate of Compliance:"},
        {"mnuCmLocations", true, "LOCATION", "Locations", ""},
        {"mnuMediaBrands", true, "MEDIA BRAND", "Media Brands", ""},
        {"mnuCmHoldReasons", true, "HOLD REASON", "Reasons for being held", ""},
        {"mnuSolidCodes", false, "SOLID CODES", "Solidification Codes", ""},
        {"mnuSorptionCodes", false, "SORPTION CODES", "Sorption Codes", ""},
        {"mnuWasteDescs", false, "WASTE CODES", "Waste Descriptions", ""},
        {"mnuGTS1A", false, "GTS1A", "GTS1A Codes", ""},
        {"mnuGTS2A", false, "GTS2A", "GTS2A Codes", ""},
        {"mnuATG1A", false, "ATG1A", "ATG1A Codes", ""},
        {"mnuATG2A", false, "ATG2A", "ATG2A Codes", ""},
        {"mnuRACE1A", false, "RACE1A", "RACE1A Codes", ""},
        {"mnuRACE2A", false, "RACE2A", "RACE2A Codes", ""},
    };
    for (const Expected& c : cases) {
        // Emptied before each click, so a size of 1 means that this very entry opened one window,
        // and opened[0] belongs to it.
        opened.clear();
        click(QString::fromLatin1(c.entry));
        ASSERT_EQ(opened.size(), 1) << c.entry;
        EXPECT_EQ(opened[0].HideCodeName, c.hideCodeName) << c.entry;
        EXPECT_EQ(opened[0].UseCodeType, QString::fromLatin1(c.codeType)) << c.entry;
        EXPECT_EQ(opened[0].CodeHeader, QString::fromLatin1(c.header)) << c.entry;
        EXPECT_EQ(opened[0].DescriptionCaption, QString::fromLatin1(c.descriptionCaption)) << c.entry;
    }
    // Each click opens a window of its own.
    opened.clear();
    click(QStringLiteral("mnuContainerTypes"));
    click(QStringLiteral("mnuContainerTypes"));
    EXPECT_EQ(opened.size(), 2);
    // The maintenance windows without settings stay with their own subsystem.
    EXPECT_FALSE(entry(QStringLiteral("mnuCarriers"))->isEnabled());
}

TEST_F(MainWindowTest, ReportQueryEntriesCarryTheirFilters)
{
    QList<ReportQuerySettings> opened;
    // One opener serves all four report entries; they differ only in the settings they pass.
    window.setReportQueryOpener([&](const ReportQuerySettings& settings) { opened << settings; });
    for (const char* name : {"mnuUnmanPkgs", "mnuRemInvRads", "mnuAdhoc", "mnuAdhocBulked"})
        click(QString::fromLatin1(name));
    ASSERT_EQ(opened.size(), 4);

    // The rows stand in the order of the clicks above and are matched by index. Both adhoc entries
    // run report 2 and show shipping, so the scope alone tells them apart.
    const struct {
        bool hideShipping;
        qint16 reportToRun;
        ReportQueryScope scope;
    } expected[] = {{true, 0, ReportQueryScope::Unmanifested},
                    {true, 1, ReportQueryScope::RemainingInventory},
                    {false, 2, ReportQueryScope::AdhocContainers},
                    {false, 2, ReportQueryScope::AdhocBulkedContainers}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(opened[i].HideShipping, expected[i].hideShipping) << i;
        EXPECT_EQ(opened[i].ReportToRun, expected[i].reportToRun) << i;
        EXPECT_EQ(opened[i].AdditionalFilter, expected[i].scope) << i;
    }
}

TEST_F(MainWindowTest, GeneratorUsageRunsOnlyOnAPickedGenerator)
{
    // Stands in for the generator picker's answer, where no value means that nothing was picked.
    // The lambda captures it by reference, so setting it to 42 later changes what the second click
    // gets.
    std::optional<qint32> picked;
    QList<qint32> reports;
    window.setGeneratorUsageReport([&] { return picked; }, [&](qint32 key) { reports << key; });

    click(QStringLiteral("mnuGeneratorUsage"));
    EXPECT_TRUE(reports.isEmpty());
    picked = 42;
    click(QStringLiteral("mnuGeneratorUsage"));
    EXPECT_EQ(reports, QList<qint32>{42});
}

TEST_F(MainWindowTest, IsotopesReportRunsWithTheChosenSettings)
{
    // Works like the generator picker: while this is empty the report must not run, and the
    // settings put in later reach it unchanged.
    std::optional<IsotopeReportSettings> chosen;
    QList<IsotopeReportSettings> reports;
    window.setIsotopeReport([&] { return chosen; }, [&](const IsotopeReportSettings& s) { reports << s; });

    click(QStringLiteral("mnuIsotopes"));
    EXPECT_TRUE(reports.isEmpty());

    IsotopeReportSettings onlyMBq;
    onlyMBq.PrintMBQ = true;
    chosen = onlyMBq;
    click(QStringLiteral("mnuIsotopes"));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].PrintMBQ);
    // The flags not set by the test must still be false, which shows that choosing MBq alone
    // switches on no other unit or sort order.
    EXPECT_FALSE(reports[0].PrintCI || reports[0].PrintMCI || reports[0].SortByActivity || reports[0].SortDescending);
}

TEST(MainWindowNotesReportTest, NotesReportOpensInThePreviewWindow)
{
    // Declared first, so the connection is there before the window is built and outlives it at the
    // end of the test.
    SharedConnectionFixture database;
    ScriptedUi scripted;
    ScriptedUi::Install install{scripted};
    frmMain window;
    // The insert returns the new manifest's key, and the note below is stored under it. That link
    // ties the note to its manifest.
    const Value manifest = ExecuteInsert(QStringLiteral("INSERT INTO tblManifests (ManifestNumber) VALUES ('M-7')"));
    ExecuteInsert(QStringLiteral("INSERT INTO tblManifestNotes (ManifestKey, Note) VALUES (?, 'Call ahead')"), {manifest});

    window.findChild<QAction*>(QStringLiteral("mnuNotesReport"))->trigger();
    // The preview is found as a child of the main window, so the report has to open it with that
    // window among its parents.
    const QList<frmPreview*> previews = window.findChildren<frmPreview*>();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(previews.first()->isVisible());
    const Document& shown = previews.first()->arv().shownDocument();
    ASSERT_EQ(shown.pageCount(), 1);
    EXPECT_EQ(shown.page(0).text(QStringLiteral("Label1")), "Notes Report");
    EXPECT_EQ(shown.page(0).text(QStringLiteral("fldNote")), "Call ahead");
    EXPECT_TRUE(scripted.messages().isEmpty());
    // Deleting a child takes it out of its parent's list, so the main window does not delete it a
    // second time.
    delete previews.first();
}
