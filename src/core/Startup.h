#pragma once

#include <QString>

#include <functional>

// The windows that start-up hands over to; each is plugged in by the program (or a
// test). A seam left empty is skipped. The schema work goes through schemaHooks().
struct StartupSeams {
    std::function<void()> runFirstTimeWizard;        // modal; may set and save the data database
    std::function<QString()> askFirstPassword;       // the new password, empty when none was given
    std::function<void()> switchDatabase;            // lets the user pick another data database
    std::function<void()> showAdminMenus;
    std::function<void(const QString&)> setVersionLabel;
};

// How start-up ended: only Running goes on to show the main window.
enum class StartupResult {
    Running, NoStructureDatabase, UnreadablePreferences, NoDataDatabase, SoftwareOutOfDate, NoValidDatabase
};

// The start-up sequence: log, structure database (there, and one), preferences,
// first-time wizard, first-password offer, shared connection, version check with upgrade
// or refusal, version label, column widths and administrator menus.
StartupResult RunStartup(const StartupSeams& seams);

// Closes the shared connection when it is open.
void RunShutdown();

// Names the system's time zone to the C library (TZ=:/etc/localtime) when TZ is unset. Qt asks
// for the zone again at every local-time conversion, and with TZ unset the C library then checks
// /etc/localtime each time, which makes reading thousands of dates slow. The zone stays the
// system's. Call first in main, before any thread starts.
void PinSystemTimeZone();

// Lets the C library keep freed memory for reuse instead of handing it back to the system:
// 64 MB at the top of its heap, and blocks under 32 MB taken from the heap rather than mapped
// one by one. Printing a large shipment frees and takes again megabytes for every page (its
// drawing commands, its content stream, the stream compressed); handed back, that memory is
// faulted in again page by page, which on virtual machines costs more than the drawing.
// Call first in main.
void KeepFreedMemoryForReuse();
