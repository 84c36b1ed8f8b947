/*
 * Builds the main window from two tables, a menu tree and a row of picture buttons, and runs
 * whatever commands are plugged into them. Each command is a QAction kept in m_entries under its
 * object name and starts disabled. setCommand() gives it a handler and enables it; the constructor
 * does so for the commands the window handles itself, and the owner of the window supplies others
 * through the public setters. The login state is kept in objOptions, and ShowAdminMenus() must run
 * after each change to it so that the Admin menu and the caption agree.
 */
#include "core/windows/frmMain.h"

#include "controls/rptStickyNotes.h"
#include "controls/windows/frmPreview.h"
#include "core/ErrorReporting.h"
#include "core/cOptions.h"
#include "core/windows/frmPassword.h"
#include "platform/ui/UserInterface.h"
#include "platform/windows/Twips.h"
#include "platform/windows/WindowFonts.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QToolButton>

#include <memory>

#include <vector>

namespace {

const QString kCaption = QStringLiteral("Main Menu");
// Set only by a successful login. ShowAdminMenus() puts the plain caption back once the login is
// over.
const QString kAdminCaption = QStringLiteral("Main Menu (Logged in as Admin)");
const QString kSupportAddress = QStringLiteral("support@vessimar.example");

// One entry of the menu tree: a command, a sub-menu (with children) or a separator.
struct MenuNode {
    const char* name;   // nullptr for a separator
    const char* caption;
    std::vector<MenuNode> children;
};

// The null name makes addNode() draw a line and record nothing, so the same node can stand in the
// tree several times.
const MenuNode kSeparator{nullptr, nullptr, {}};

// The order here is the order on screen. The names are the keys by which setCommand() finds an
// entry, so a name changed here must change there too. Commands and the bottom buttons share one
// table, so their names must differ from one another.
const std::vector<MenuNode>& menuTree()
{
    // Built on the first call and kept, so the returned reference stays valid for the life of the
    // program.
    static const std::vector<MenuNode> tree{
        {"mnuUtility", "Utility", {
            {"mnuBackupRestore", "Backup", {{"mnuBackup", "Backup", {}}, {"mnuRestore", "Restore", {}}}},
            {"mnuCodeMtn", "Code Maintenance", {
                {"mnuCarriers", "Carriers", {}},
                {"mnuContainerTypes", "Container Types", {}},
                {"mnuGenerators", "Generators", {}},
                {"mnuGenMans", "Generic Manifests", {}},
                {"mnuHighIntContainers", "Manufacturer/Model No.", {}},
                {"mnuCmLocations", "Locations", {}},
                {"mnuMediaBrands", "Media Brands", {}},
                {"mnuMSRDefaults", "MSR Defaults", {}},
                {"mnuNuclides", "Nuclides", {}},
                {"mnuProperShipNames", "Proper Shipping Names", {}},
                {"mnuCmHoldReasons", "Reasons for being held", {}},
                {"mnuSolidCodes", "Solidification Codes", {}},
                {"mnuSorptionCodes", "Sorption Codes", {}},
                {"mnuWasteDescs", "Waste Descriptions", {}},
                {"mnuManifestTemplates", "Manifest Templates", {}},
                {"mnuAuthSign", "Authorized Signature Blocks", {}},
                kSeparator,
                {"mnuGTS1A", "GTS 1A Codes", {}},
                {"mnuGTS2A", "GTS 2A Codes", {}},
                kSeparator,
                {"mnuATG1A", "ATG 1A Codes", {}},
                {"mnuATG2A", "ATG 2A Codes", {}},
                kSeparator,
                {"mnuRACE1A", "RACE 1A Codes", {}},
                {"mnuRACE2A", "RACE 2A Codes", {}},
            }},
            {"mnuConverter", "Converter", {}},
            {"mnuDatabase", "Database", {
                {"mnuCreateDatabase", "Create New Database", {}},
                {"mnuSwitchDatabase", "Switch Database", {}},
            }},
        }},
        {"mnuAdmin", "Admin", {
            {"mnuLogin", "Login as Admin", {}},
            {"mnuPreferences", "Preferences", {}},
            {"mnuChangePassword", "Change Password", {}},
            {"mnuLogout", "Logout", {}},
        }},
        {"mnuReports", "Reports", {
            {"mnuPkgsByLocation", "Waste Packages By Location", {}},
            {"mnuManifestPkgRpt", "Manifest/Waste Package Report", {}},
            {"mnuGeneratorList", "Generator List", {}},
            {"mnuGeneratorUsage", "Generator Usage Report", {}},
            {"mnuIsotopes", "Isotopes Report", {}},
            {"mnuUnmanPkgs", "Unmanifested Packages/Isotopes Report", {}},
            {"mnuRemInvRads", "Remaining Inventory of Radionuclides", {}},
            {"mnuAdhoc", "Adhoc Containers", {}},
            {"mnuAdhocBulked", "Adhoc Bulked Containers", {}},
            {"mnuShippedTotals", "Shipped Totals", {}},
            {"mnuNotesReport", "Notes Report", {}},
        }},
        {"mnuHelp", "Help", {{"mnuManifestInstruct", "Manifest Instructructions", {}}}},
        {"mnuExit", "Exit", {}},
    };
    return tree;
}

// The window's inner size and the places of its picture and buttons, in twips.
constexpr int kInnerWidth = 8475;
constexpr int kInnerHeight = 2730;
constexpr int kMargin = 120;
constexpr int kImageSize = 960;
constexpr int kButtonWidth = 1575;
constexpr int kButtonHeight = 990;
// Measured up from the bottom edge: 2730 - 990 - 120 = 1620 twips.
constexpr int kButtonTop = kInnerHeight - kButtonHeight - kMargin;

// The five buttons along the bottom, left to right, with their pictures.
struct MainButton {
    const char* name;
    const char* caption;
    const char* picture;
};

// The names share the key space of the menu entries. The pictures are file names within the
// :/images/ resources.
const std::vector<MainButton> kButtons{
    {"cmdWastePackages", "Waste Containers", "package-x-generic.png"},
    {"cmdManifests", "Manifests", "x-office-document.png"},
    {"cmdBulking", "Bulking", "system-installer.png"},
    {"cmdBarcode", "Barcode", "printer.png"},
    {"cmdExit", "Exit", "system-log-out.png"},
};

// A command entry starts disabled: it works once its window is plugged in.
QAction* newEntry(const char* name, const char* caption, QObject* owner)
{
    // The owner deletes the action; the table of entries only points to it.
    auto* action = new QAction(QString::fromLatin1(caption), owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(false);
    return action;
}

// Adds a node and, by calling itself, everything below it. Only commands go into the table:
// mnuDatabase becomes a sub-menu holding two entries, and those two can be looked up by name while
// mnuDatabase cannot.
void addNode(QWidget* menu, const MenuNode& node, QHash<QString, QAction*>& entries)
{
    if (!node.name) {
        auto* separator = new QAction(menu);
        separator->setSeparator(true);
        menu->addAction(separator);
        return;
    }
    // This holds at the top level as well: Exit has no children, so it sits in the menu bar as a
    // command of its own.
    if (node.children.empty()) {
        QAction* action = newEntry(node.name, node.caption, menu);
        menu->addAction(action);
        entries.insert(action->objectName(), action);
        return;
    }
    auto* subMenu = new QMenu(QString::fromLatin1(node.caption), menu);
    subMenu->setObjectName(QString::fromLatin1(node.name));
    menu->addAction(subMenu->menuAction());
    for (const MenuNode& child : node.children)
        addNode(subMenu, child, entries);
}

} // namespace

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                              | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kCaption);
    setFont(ArialFont(8.25));

    // The menus and the buttons fill m_entries, so both must be built before the first
    // setCommand() and before ShowAdminMenus(), which look entries up there.
    buildMenus();

    auto* central = new QWidget(this);
    QPalette white = central->palette();
    white.setColor(QPalette::Window, Qt::white);
    central->setPalette(white);
    // A plain child widget does not paint its own background unless told to, so without this the
    // white of the palette would not show.
    central->setAutoFillBackground(true);
    // The contents are placed by hand without a layout, so the size has to be fixed here for the
    // window to take its size from it.
    central->setFixedSize(Twips::toPixelsX(kInnerWidth, this), Twips::toPixelsY(kInnerHeight, this));

    auto* image = new QLabel(central);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(QPixmap(QStringLiteral(":/images/trefoil.png")));
    image->setGeometry(twipsRect(kMargin, kMargin, kImageSize, kImageSize));

    m_lblVersionInfo = new QLabel(QStringLiteral("Version Info"), central);
    m_lblVersionInfo->setObjectName(QStringLiteral("lblVersionInfo"));
    m_lblVersionInfo->setFont(ArialFont(8.25, true));
    m_lblVersionInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblVersionInfo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The text starts right of the picture, with a margin on both sides of it: 2 * 120 + 960 =
    // 1200 twips. That leaves 8475 - 1200 - 120 = 7155 for the width, and 1620 - 240 = 1380 for
    // the height above the buttons.
    const int labelLeft = 2 * kMargin + kImageSize;
    m_lblVersionInfo->setGeometry(
        twipsRect(labelLeft, kMargin, kInnerWidth - labelLeft - kMargin, kButtonTop - 2 * kMargin));

    buildButtons(central);
    setCentralWidget(central);

    setCommand(QStringLiteral("cmdBarcode"), [this] { cmdBarcode_Click(); });
    // Both Exit commands close the window rather than quit directly, so they take the same way
    // through closeEvent() as the title bar's button.
    setCommand(QStringLiteral("cmdExit"), [this] { close(); });
    setCommand(QStringLiteral("mnuExit"), [this] { close(); });
    setCommand(QStringLiteral("mnuLogin"), [this] { mnuLogin_Click(); });
    setCommand(QStringLiteral("mnuChangePassword"), [this] { mnuChangePassword_Click(); });
    setCommand(QStringLiteral("mnuLogout"), [this] { mnuLogout_Click(); });
    setCommand(QStringLiteral("mnuNotesReport"), [this] { mnuNotesReport_Click(); });
    ShowAdminMenus();

    // Last, because the size hint counts the menu bar and the central widget, which must be in
    // place by then.
    setFixedSize(sizeHint());
}

// Left and width use the horizontal scale, top and height the vertical one, since the two may
// differ on a screen.
QRect frmMain::twipsRect(int left, int top, int width, int height) const
{
    return QRect(Twips::toPixelsX(left, this), Twips::toPixelsY(top, this), Twips::toPixelsX(width, this),
                 Twips::toPixelsY(height, this));
}

void frmMain::buildMenus()
{
    for (const MenuNode& node : menuTree())
        addNode(menuBar(), node, m_entries);
}

void frmMain::buildButtons(QWidget* central)
{
    // Centres the row: five buttons take 7875 of 8475 twips, so the first starts at 300 and the
    // last, starting at 6600, ends at 8175. The cast keeps the sum in signed numbers, as size() is
    // unsigned.
    int left = (kInnerWidth - int(kButtons.size()) * kButtonWidth) / 2;
    for (const MainButton& spec : kButtons) {
        QAction* action = newEntry(spec.name, spec.caption, this);
        action->setIcon(QIcon(QStringLiteral(":/images/") + QString::fromLatin1(spec.picture)));
        m_entries.insert(action->objectName(), action);
        auto* button = new QToolButton(central);
        button->setObjectName(action->objectName());
        // The button takes its caption, picture and enabled state from the action, so setCommand()
        // needs to deal with the action alone.
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(32, 32));
        button->setFont(ArialFont(8.25, true));
        button->setGeometry(twipsRect(left, kButtonTop, kButtonWidth, kButtonHeight));
        left += kButtonWidth;
    }
}

QAction* frmMain::entry(const QString& name) const
{
    // An unknown name gives a null pointer. A debug build stops at the assertion; a release build
    // returns the null to the caller.
    QAction* action = m_entries.value(name);
    Q_ASSERT_X(action, "frmMain", qPrintable(QStringLiteral("no entry named ") + name));
    return action;
}

void frmMain::setVersionInfo(const QString& text)
{
    m_lblVersionInfo->setText(text);
}

QString frmMain::versionInfo() const
{
    return m_lblVersionInfo->text();
}

// Gives an entry its handler, or replaces the one it has, and makes it usable. In a release build
// an unknown name is passed over.
void frmMain::setCommand(const QString& name, std::function<void()> action)
{
    QAction* target = entry(name);
    if (!target)
        return;
    // Drops every earlier handler this window connected to the action. Without it a second call
    // for the same name would make one click run both the old and the new handler.
    disconnect(target, &QAction::triggered, this, nullptr);
    // Handlers run through RunReportingErrors(), so they need no error reporting of their own.
    connect(target, &QAction::triggered, this, [action = std::move(action)] { RunReportingErrors(action); });
    target->setEnabled(true);
}

void frmMain::setCodeListOpener(std::function<void(const CodeListSettings&)> open)
{
    // One opener serves all the code lists; what differs is the settings. Each handler keeps its
    // own copy of both, because it runs long after this loop has ended.
    for (const auto& [menuName, settings] : CodeListEntries())
        setCommand(menuName, [open, entry = settings] { open(entry); });
}

void frmMain::setReportQueryOpener(std::function<void(const ReportQuerySettings&)> open)
{
    // Works as the code lists do: the entry clicked decides which settings the shared opener
    // receives.
    for (const auto& [menuName, settings] : ReportQueryEntries())
        setCommand(menuName, [open, entry = settings] { open(entry); });
}

void frmMain::setGeneratorUsageReport(std::function<std::optional<qint32>()> pickGenerator,
                                      std::function<void(qint32)> runReport)
{
    // The report runs only when a generator was picked. The test is on the optional and not on the
    // key, so a key of 0 would still run it.
    setCommand(QStringLiteral("mnuGeneratorUsage"), [pickGenerator, runReport] {
        if (const std::optional<qint32> generatorKey = pickGenerator())
            runReport(*generatorKey);
    });
}

void frmMain::setIsotopeReport(std::function<std::optional<IsotopeReportSettings>()> askSettings,
                               std::function<void(const IsotopeReportSettings&)> runReport)
{
    // The settings are asked for anew on each click, and an empty answer ends the command without
    // a report.
    setCommand(QStringLiteral("mnuIsotopes"), [askSettings, runReport] {
        if (const std::optional<IsotopeReportSettings> settings = askSettings())
            runReport(*settings);
    });
}

void frmMain::ShowAdminMenus()
{
    // Without preferences nobody counts as logged in, so the window can be built before objOptions
    // is set.
    const bool admin = objOptions && objOptions->AdminUser();
    // Login and the other three entries are shown in turn, never together. They are hidden rather
    // than disabled, which leaves the enabled state to setCommand().
    entry(QStringLiteral("mnuLogin"))->setVisible(!admin);
    for (const char* name : {"mnuPreferences", "mnuChangePassword", "mnuLogout"})
        entry(QString::fromLatin1(name))->setVisible(admin);
    // A reading of the preferences may have ended a login; the caption follows.
    if (!admin)
        setWindowTitle(kCaption);
}

void frmMain::cmdBarcode_Click()
{
    MsgBox(QStringLiteral("This feature is temporarily not available.  Please contact Technical Support ")
               + QStringLiteral("at ") + kSupportAddress + QStringLiteral(" for more information."),
           MsgButtons::OK, MsgIcon::Information, QStringLiteral("Barcode"));
}

void frmMain::mnuLogin_Click()
{
    const QString password = AskPassword(PasswordMode::Login, this);
    // An empty answer is not treated as a wrong password: no message appears and the login state
    // stays as it was.
    if (!password.isEmpty()) {
        if (objOptions->ValidPassword(password)) {
            // Must come before ShowAdminMenus() below, which reads this flag and would otherwise
            // put the plain caption back.
            objOptions->setAdminUser(true);
            setWindowTitle(kAdminCaption);
        } else {
            MsgBox(QStringLiteral("Incorrect password"));
        }
    }
    ShowAdminMenus();
}

void frmMain::mnuChangePassword_Click()
{
    const QString password = AskPassword(PasswordMode::Change, this);
    // An empty answer keeps the present password, so an empty one cannot be set from here.
    if (password.isEmpty())
        return;
    objOptions->setPassword(password);
    // Saved at once, so the new password does not depend on a later save.
    objOptions->Save();
}

void frmMain::mnuLogout_Click()
{
    // The flag goes first; ShowAdminMenus() then hides the admin entries and restores the plain
    // caption from it.
    objOptions->setAdminUser(false);
    ShowAdminMenus();
}

void frmMain::mnuNotesReport_Click()
{
    // The window is kept only once the report has run: a failing query leaves none behind.
    auto preview = std::make_unique<frmPreview>(this);
    // If this throws, the unique_ptr deletes the preview on the way out and the error reaches the
    // RunReportingErrors() around the command.
    preview->RunReport(std::make_unique<rptStickyNotes>());
    // From here on the unique_ptr no longer owns the window, so it stays open after this method
    // returns.
    preview.release()->show();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program, whatever other windows are open.
    QCoreApplication::quit();
    event->accept();
}

#include "moc_frmMain.cpp"
