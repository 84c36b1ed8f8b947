#pragma once

#include <QList>
#include <QString>

// What the main window's entries hand to the windows of later subsystems, so those
// windows plug in without knowing the menu.

// How a code maintenance window is set up: set HideCodeName and UseCodeType before
// CodeHeader (which loads the window), DescriptionCaption last, only when given.
struct CodeListSettings {
    bool HideCodeName = false;
    QString UseCodeType;
    QString CodeHeader;
    QString DescriptionCaption;   // empty: keep the window's own label
};

// The fixed conditions a report query window may list its containers under; none is
// built from input.
enum class ReportQueryScope {
    // No further condition.
    AllContainers,
    // On no manifest, not view-only, not bulked, not replaced by a decayed copy.
    Unmanifested,
    // Decayed copies that are current: not replaced again, not view-only, not bulked.
    RemainingInventory,
    // Not replaced by a decayed copy, not view-only, not bulked into another container.
    AdhocContainers,
    // As AdhocContainers, but bulked into another container.
    AdhocBulkedContainers,
};

// How a report query window is set up.
struct ReportQuerySettings {
    bool HideShipping = false;
    qint16 ReportToRun = 0;   // 0 unmanifested packages, 1 remaining inventory, 2 ad hoc
    ReportQueryScope AdditionalFilter = ReportQueryScope::AllContainers;
};

// The choices of the isotope report settings dialog, as the report takes them.
struct IsotopeReportSettings {
    bool PrintCI = false;
    bool PrintMCI = false;
    bool PrintMBQ = false;
    bool SortByActivity = false;
    bool SortDescending = false;
};

template <typename Settings>
struct MenuEntrySettings {
    QString menuName;
    Settings settings;
};

// The code-list entries of Utility > Code Maintenance, in menu order.
const QList<MenuEntrySettings<CodeListSettings>>& CodeListEntries();
// The report query entries of the Reports menu.
const QList<MenuEntrySettings<ReportQuerySettings>>& ReportQueryEntries();
