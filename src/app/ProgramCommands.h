#pragma once

#include "core/BackupCommands.h"
#include "core/DatabaseCommands.h"

class frmMain;

// The commands of the main window's menus and buttons: each opens its window, or runs its work,
// over the main window. The program wires them once at start; the window tests under a real
// display wire them likewise to open every window by its own command.
class ProgramCommands
{
public:
    explicit ProgramCommands(frmMain& mainWindow);
    ProgramCommands(const ProgramCommands&) = delete;
    ProgramCommands& operator=(const ProgramCommands&) = delete;

    DatabaseCommands& databaseCommands() { return m_database; }
    void setVersionLabel(const QString& text);

private:
    void wireCommands();

    frmMain& m_main;
    DatabaseCommands m_database;
    BackupCommands m_backup;
};
