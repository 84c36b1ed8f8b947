#pragma once

#include "core/MainMenuEntries.h"

#include <QHash>
#include <QMainWindow>

#include <functional>
#include <optional>

class QAction;
class QLabel;

// The main window: five buttons for the daily work and a menu bar for maintenance,
// database commands, administration and reports. Every entry is named after its
// control (menu entries "mnu...", buttons "cmd...") and stays disabled until the window
// or command behind it is plugged in with one of the set... functions below. An error
// that escapes a command is reported in a message box and the program goes on.
class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);

    void setVersionInfo(const QString& text);
    QString versionInfo() const;

    // Shows the Admin entries that fit the administrator state of the preferences: Login
    // as Admin for a user, Preferences, Change Password and Logout for an administrator.
    // Call it whenever the preferences were read again, since that resets the state.
    void ShowAdminMenus();

    // Enables the entry or button of that name and runs the action on each click.
    void setCommand(const QString& name, std::function<void()> action);
    // Enables every code-list entry; each click hands its code type's settings to open.
    void setCodeListOpener(std::function<void(const CodeListSettings&)> open);
    // Enables the report query entries; each click hands its settings to open.
    void setReportQueryOpener(std::function<void(const ReportQuerySettings&)> open);
    // Generator Usage Report: runs the report on the picked generator, nothing when none
    // is picked.
    void setGeneratorUsageReport(std::function<std::optional<qint32>()> pickGenerator,
                                 std::function<void(qint32)> runReport);
    // Isotopes Report: runs the report with the settings chosen, nothing on Cancel.
    void setIsotopeReport(std::function<std::optional<IsotopeReportSettings>()> askSettings,
                          std::function<void(const IsotopeReportSettings&)> runReport);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildButtons(QWidget* central);
    QRect twipsRect(int left, int top, int width, int height) const;
    QAction* entry(const QString& name) const;

    void cmdBarcode_Click();
    void mnuLogin_Click();
    void mnuChangePassword_Click();
    void mnuLogout_Click();
    void mnuNotesReport_Click();

    QLabel* m_lblVersionInfo = nullptr;
    QHash<QString, QAction*> m_entries;
};
