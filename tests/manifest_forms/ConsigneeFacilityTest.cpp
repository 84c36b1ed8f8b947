/*
 * Checks which facility number is settled when the site default is asked for. Each table row feeds
 * SettleSiteDefaultFacility a manifest type, the number held before and two stored defaults, along
 * with a callback that plays the user. The callback notes which picker was requested and returns
 * the scripted choice, so one row proves both the picker and the number.
 */
#include "manifest_forms/ConsigneeFacility.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// One OK with "Site Default": the type, the stored defaults, the number kept from before and
// the button the user would press; which picker was shown and the number settled.
struct ConsigneeSiteFacilityCase {
    const char* type;
    const char* storedEnergySolutions;
    const char* storedATG;
    qint16 before;
    FacilityChoice pressed;
    // Empty means that no picker may appear for this case.
    std::optional<FacilityPicker> shown;
    qint16 settled;
};

TEST(ConsigneeFacility, SiteDefaultFacilityByTypeAndStoredDefault)
{
    const char* noDefault = "No Default";
    const FacilityChoice containerized{"Containerized Waste Facility", 2};
    // A stored text that matches no facility, such as "BULK", keeps the earlier number 2 without
    // asking. For ATG the caption decides: the pressed choice carries 0, yet "Washington" settles
    // at 2 and "California" at 1. Types match by case, so "wcs" shows no picker and stays at 0.
    const QList<ConsigneeSiteFacilityCase> cases{
        {"EnergySolutions", "Treatment Facility", noDefault, 0, {}, std::nullopt, 3},
        {"EnergySolutions", "Bulk Waste Facility", noDefault, 0, {}, std::nullopt, 1},
        {"EnergySolutions", "Containerized Waste Facility", noDefault, 0, {}, std::nullopt, 2},
        {"EnergySolutions", "BULK", noDefault, 2, {}, std::nullopt, 2},
        {"EnergySolutions", noDefault, noDefault, 0, containerized, FacilityPicker::EnergySolutions, 2},
        {"Envirocare", "Treatment Facility", noDefault, 0, containerized, FacilityPicker::Envirocare, 2},
        {"WCS", noDefault, noDefault, 0, {"Federal Waste Facility", 2}, FacilityPicker::WCS, 2},
        {"EnergySolutions TN", noDefault, noDefault, 0, {"Kingston", 2}, FacilityPicker::EnergySolutionsTN, 2},
        {"EnergySolutions TN", noDefault, noDefault, 0, {"Oak Ridge", 1}, FacilityPicker::EnergySolutionsTN, 1},
        {"ATG", noDefault, "Washington", 0, {}, std::nullopt, 2},
        {"ATG", noDefault, "California", 0, {}, std::nullopt, 1},
        {"ATG", noDefault, "", 0, {}, std::nullopt, 1},
        {"ATG", noDefault, noDefault, 0, {"Washington", 0}, FacilityPicker::ATG, 2},
        {"ATG", noDefault, noDefault, 0, {"California", 0}, FacilityPicker::ATG, 1},
        {"Barnwell", noDefault, noDefault, 0, {}, std::nullopt, 0},
        {"EnergySolutions BPF", "Treatment Facility", "Washington", 3, {}, std::nullopt, 3},
        {"wcs", noDefault, noDefault, 0, {}, std::nullopt, 0},
    };
    for (const ConsigneeSiteFacilityCase& c : cases) {
        std::optional<FacilityPicker> shown;
        const qint16 settled = SettleSiteDefaultFacility(
            QLatin1String(c.type), c.before, {QLatin1String(c.storedEnergySolutions), QLatin1String(c.storedATG)},
            [&](FacilityPicker picker) {
                // Still empty on the first call; a second request in the same case fails here.
                EXPECT_FALSE(shown) << "one picker per OK";
                shown = picker;
                return c.pressed;
            });
        EXPECT_EQ(shown, c.shown) << c.type << " " << c.storedEnergySolutions << " " << c.storedATG;
        EXPECT_EQ(settled, c.settled) << c.type << " " << c.storedEnergySolutions << " " << c.storedATG;
    }
}

}
