/*
 * Compares facility picker windows with a table of expected captions, sizes, button places and
 * stored choices. The table drives two tests: one builds each picker with and without "No Default"
 * and reads its layout, the other presses each listed button inside the modal loop and reads the
 * stored choice afterwards. The remaining tests check one prompt text, the ways out of a window,
 * and the two functions that run a picker and return its answer. A modal test registers its
 * handler first, because the call that opens the window blocks until a button is pressed.
 */
#include "manifest_forms/windows/frmPickFacility.h"

#include "platform/windows/Twips.h"

#include "support/FindControl.h"
#include "support/ModalDialogs.h"
#include "support/QStringPrinter.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A button of a picker: what it stores and where it stands, with and without "No Default"
// (-1: hidden).
struct PickFacilityButtonCase {
    const char* name;
    const char* caption;
    // The text the window stores, which can differ from the caption: "Bulk Waste" on the button
    // stores "Bulk Waste Facility".
    const char* selection;
    qint16 facility;
    // Both places are in twips, like the sizes in the case below, and are converted for the window
    // under test before they are compared.
    int leftWithNoDefault;
    int leftWithout;
};

struct PickFacilityCase {
    FacilityPicker picker;
    const char* name;
    const char* caption;
    int width;
    int height;
    int buttonTop;
    QList<PickFacilityButtonCase> buttons;
};

// Shared by the Envirocare and EnergySolutions cases, so a change here alters what both expect.
// Without "No Default" the other three buttons move right by 773 twips, as from 180 to 953.
const QList<PickFacilityButtonCase> kPickFacilityCliveButtons{
    {"cmdBulkWaste", "Bulk Waste", "Bulk Waste Facility", 1, 180, 953},
    {"cmdContainerized", "Containerized", "Containerized Waste Facility", 2, 1740, 2513},
    {"cmdTreatment", "Treatment", "Treatment Facility", 3, 3300, 4073},
    {"cmdNoDefault", "No Default", "No Default", 0, 4860, -1},
};

// The ATG buttons all store facility 0, so only the Selection text tells them apart. WCS and
// EnergySolutionsTN list no "No Default" button, and their places are the same in both columns.
const QList<PickFacilityCase> kPickFacilityCases{
    {FacilityPicker::ATG, "frmPickATG", "ATG Consignee Selection", 4815, 1920, 1320,
     {{"cmdWashington", " Washington", "Washington", 0, 180, 960},
      {"cmdCalifornia", "California", "California", 0, 1740, 2520},
      {"cmdNoDefault", "No Default", "No Default", 0, 3300, -1}}},
    {FacilityPicker::Envirocare, "frmPickEnvirocare", "Envirocare Consignee Selection", 6240, 1800, 1200,
     kPickFacilityCliveButtons},
    {FacilityPicker::EnergySolutions, "frmPickEnergySolutions", "Energy Solutions Consignee Selection", 6240, 1800, 1200,
     kPickFacilityCliveButtons},
    {FacilityPicker::WCS, "frmPickWCS", "WCS Consignee Selection", 6240, 1800, 1200,
     {{"cmdTSDFacility", "TSD Facility", "TSD Facility", 1, 180, 180},
      {"cmdFederalWasteFacility", "Federal Waste Facility", "Federal Waste Facility", 2, 2490, 2490},
      {"cmdCompactWasteFacility", "Compact Waste Facility", "Compact Waste Facility", 3, 4800, 4800}}},
    {FacilityPicker::EnergySolutionsTN, "frmPickEnergySolutionsTN", "Pick Energy Solutions Facility", 6240, 2460, 1200,
     {{"cmdKingston", "Kingston", "Kingston", 2, 1440, 1440}, {"cmdOakRidge", "Oak Ridge", "Oak Ridge", 1, 3000, 3000}}},
};

// The caption as written: a caption too wide for its button wraps onto a second line.
QString pickFacilityCaption(const QPushButton* button)
{
    // text() returns a copy, so replacing the line break leaves the button's own text wrapped for
    // the fit check.
    return button->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
}

TEST(PickFacilityWindow, CaptionsSizesAndButtonPlaces)
{
    for (const PickFacilityCase& c : kPickFacilityCases) {
        for (const bool allowNoDefault : {false, true}) {
            // A new window for each setting, so the empty Selection and the zero facility below
            // are its starting state.
            frmPickFacility window(c.picker);
            window.setAllowNoDefault(allowNoDefault);
            // Needed before the visibility checks: a child widget does not count as visible until
            // its window is shown.
            window.show();
            EXPECT_EQ(window.objectName(), QLatin1String(c.name));
            EXPECT_EQ(window.windowTitle(), QLatin1String(c.caption));
            EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint) << c.name;
            // At 96 dots an inch 15 twips make one pixel, so the ATG picker's 4815 by 1920 would
            // be 321 by 128 pixels.
            EXPECT_EQ(window.size(), QSize(Twips::toPixelsX(c.width, &window), Twips::toPixelsY(c.height, &window)));
            EXPECT_TRUE(window.Selection().isEmpty());
            EXPECT_EQ(window.intFacility, 0);
            for (const PickFacilityButtonCase& b : c.buttons) {
                auto* button = FindControl<QPushButton>(&window, b.name);
                // ASSERT ends the test here, as the lines below would dereference a null button.
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(pickFacilityCaption(button), QLatin1String(b.caption)) << c.name;
                // For cmdBulkWaste this is 180 with "No Default" and 953 without; for cmdNoDefault
                // it is 4860 or -1, and -1 skips the place check.
                const int left = allowNoDefault ? b.leftWithNoDefault : b.leftWithout;
                EXPECT_EQ(button->isVisible(), left >= 0) << c.name << " " << b.name << " " << allowNoDefault;
                if (left >= 0) {
                    EXPECT_EQ(button->pos(), QPoint(Twips::toPixelsX(left, &window), Twips::toPixelsY(c.buttonTop, &window)))
                        << c.name << " " << b.name << " " << allowNoDefault;
                }
                EXPECT_EQ(button->size(), QSize(Twips::toPixelsX(1335, &window), Twips::toPixelsY(495, &window)));
                // Every caption line fits its button.
                const QFontMetrics metrics(button->font());
                for (const QString& line : button->text().split(QLatin1Char('\n')))
                    EXPECT_LT(metrics.horizontalAdvance(line), button->width()) << b.name;
            }
        }
    }
}

TEST(PickFacilityWindow, WcsPromptNamesItsThreeFacilities)
{
    frmPickFacility window(FacilityPicker::WCS);
    EXPECT_EQ(FindControl<QLabel>(&window, "lblPrompt")->text(),
              QStringLiteral("The WCS manifest has three possible facility destinations:  TSD Facility, Federal Waste "
                             "Facility, or Compact Waste Facility.  Select the facility you wish to use."));
}

// Each button, pressed in the shown modal window, stores its Selection and facility number
// and hides the window without destroying it.
TEST(PickFacilityWindow, EachButtonStoresItsChoiceAndHides)
{
    for (const PickFacilityCase& c : kPickFacilityCases) {
        for (const PickFacilityButtonCase& b : c.buttons) {
            frmPickFacility window(c.picker);
            // Set for each picker, so that "No Default" is on offer where the table lists it.
            window.setAllowNoDefault(true);
            // Registered before exec(), which returns only once the click has hidden the window.
            whenModalShown<frmPickFacility>([&](frmPickFacility& shown) {
                EXPECT_EQ(&shown, &window);
                FindControl<QPushButton>(&shown, b.name)->click();
            });
            window.exec();
            EXPECT_FALSE(window.isVisible());
            // The window is a local that outlives exec(), so its choice can still be read after it
            // is hidden.
            EXPECT_EQ(window.Selection(), QLatin1String(b.selection)) << c.name << " " << b.name;
            EXPECT_EQ(window.intFacility, b.facility) << c.name << " " << b.name;
        }
    }
}

TEST(PickFacilityWindow, OnlyAButtonLeavesTheWindow)
{
    QWidget owner;
    // Gives the owner a known place away from the screen's corner, for the centring check below.
    owner.setGeometry(100, 100, 900, 700);
    owner.show();
    whenModalShown<frmPickFacility>([&](frmPickFacility& shown) {
        EXPECT_EQ(shown.parentWidget(), &owner);
        EXPECT_EQ(shown.frameGeometry().center(), owner.frameGeometry().center());
        EXPECT_FALSE(FindControl<QPushButton>(&shown, "cmdNoDefault")->isVisible());
        // Neither Escape nor close() may end the modal loop, so the window must still be visible
        // after both. The click that follows is what lets PickFacility return.
        QTest::keyClick(&shown, Qt::Key_Escape);
        shown.close();
        EXPECT_TRUE(shown.isVisible());
        FindControl<QPushButton>(&shown, "cmdTreatment")->click();
    });
    const FacilityChoice choice = PickFacility(FacilityPicker::Envirocare, &owner);
    EXPECT_EQ(choice.Selection, QStringLiteral("Treatment Facility"));
    EXPECT_EQ(choice.intFacility, 3);
}

// The preferences window's pickers offer "No Default" and answer the Selection.
TEST(PickFacilityWindow, PreferencePickersOfferNoDefault)
{
    // The site to ask for, the object name of the window it must open, and the button to press.
    const QList<std::tuple<ConsigneeSite, const char*, const char*>> presses{
        {ConsigneeSite::ATG, "frmPickATG", "cmdNoDefault"},
        {ConsigneeSite::ATG, "frmPickATG", "cmdWashington"},
        {ConsigneeSite::EnergySolutions, "frmPickEnergySolutions", "cmdNoDefault"},
        {ConsigneeSite::EnergySolutions, "frmPickEnergySolutions", "cmdContainerized"},
    };
    // Answers in the order of the presses above; the two lists must be changed together.
    const QStringList expected{"No Default", "Washington", "No Default", "Containerized Waste Facility"};
    QStringList answered;
    for (const auto& [site, name, button] : presses) {
        // Copies: clang before 16 cannot capture a structured binding.
        whenModalShown<frmPickFacility>([picker = name, pressed = button](frmPickFacility& shown) {
            EXPECT_EQ(shown.objectName(), QLatin1String(picker));
            EXPECT_TRUE(shown.AllowNoDefault());
            ClickButton(&shown, pressed);
        });
        // Blocks until the handler registered just above has pressed its button, so each round
        // needs its own handler.
        answered << PickConsigneeDefault(site, nullptr);
    }
    EXPECT_EQ(answered, expected);
}

}
