/*
 * Holds two fixed tables that tie a menu entry's name to the settings of the window it opens. Each
 * function builds its list on the first call and returns the same list by reference afterwards, so
 * callers may keep the reference but cannot change the entries. The values are given by position,
 * so their order must follow the fields of the settings structs.
 */
#include "core/MainMenuEntries.h"

const QList<MenuEntrySettings<CodeListSettings>>& CodeListEntries()
{
    // UseCodeType and CodeHeader are both texts, so swapping them would still compile. The
    // mnuCmLocations row, for example, hides the code name, uses code type LOCATION, shows the
    // header Locations and, with an empty last value, keeps the window's own label.
    static const QList<MenuEntrySettings<CodeListSettings>> entries{
        {QStringLiteral("mnuContainerTypes"),
         {false, QStringLiteral("CONTAINER CODES"), QStringLiteral("Container Types"), {}}},
        {QStringLiteral("mnuHighIntContainers"),
         {false, QStringLiteral("HIGH INTEGRITY"), QStringLiteral("Manufacturer/Model No."),
          QStringLiteral("Manufacturer / Model Number / Certificate of Compliance:")}},
        {QStringLiteral("mnuCmLocations"), {true, QStringLiteral("LOCATION"), QStringLiteral("Locations"), {}}},
        {QStringLiteral("mnuMediaBrands"), {true, QStringLiteral("MEDIA BRAND"), QStringLiteral("Media Brands"), {}}},
        {QStringLiteral("mnuCmHoldReasons"),
         {true, QStringLiteral("HOLD REASON"), QStringLiteral("Reasons for being held"), {}}},
        {QStringLiteral("mnuSolidCodes"),
         {false, QStringLiteral("SOLID CODES"), QStringLiteral("Solidification Codes"), {}}},
        {QStringLiteral("mnuSorptionCodes"),
         {false, QStringLiteral("SORPTION CODES"), QStringLiteral("Sorption Codes"), {}}},
        {QStringLiteral("mnuWasteDescs"),
         {false, QStringLiteral("WASTE CODES"), QStringLiteral("Waste Descriptions"), {}}},
        {QStringLiteral("mnuGTS1A"), {false, QStringLiteral("GTS1A"), QStringLiteral("GTS1A Codes"), {}}},
        {QStringLiteral("mnuGTS2A"), {false, QStringLiteral("GTS2A"), QStringLiteral("GTS2A Codes"), {}}},
        {QStringLiteral("mnuATG1A"), {false, QStringLiteral("ATG1A"), QStringLiteral("ATG1A Codes"), {}}},
        {QStringLiteral("mnuATG2A"), {false, QStringLiteral("ATG2A"), QStringLiteral("ATG2A Codes"), {}}},
        {QStringLiteral("mnuRACE1A"), {false, QStringLiteral("RACE1A"), QStringLiteral("RACE1A Codes"), {}}},
        {QStringLiteral("mnuRACE2A"), {false, QStringLiteral("RACE2A"), QStringLiteral("RACE2A Codes"), {}}},
    };
    return entries;
}

const QList<MenuEntrySettings<ReportQuerySettings>>& ReportQueryEntries()
{
    // The two ad hoc entries run the same report, number 2, and differ only in their scope.
    static const QList<MenuEntrySettings<ReportQuerySettings>> entries{
        {QStringLiteral("mnuUnmanPkgs"), {true, 0, ReportQueryScope::Unmanifested}},
        {QStringLiteral("mnuRemInvRads"), {true, 1, ReportQueryScope::RemainingInventory}},
        {QStringLiteral("mnuAdhoc"), {false, 2, ReportQueryScope::AdhocContainers}},
        {QStringLiteral("mnuAdhocBulked"), {false, 2, ReportQueryScope::AdhocBulkedContainers}},
    };
    return entries;
}
