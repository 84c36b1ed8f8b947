#include "platform/windows/WindowPlacement.h"

#include "support/WindowPlacementChecks.h"

#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct PlacementCase
{
    const char* name;
    QRect owner;         // relative to the screen's available area
    QSize window;
    QPoint expectedTopLeft;  // relative to the screen's available area
};

class WindowPlacementTest : public ::testing::TestWithParam<PlacementCase>
{
};

} // namespace

TEST_P(WindowPlacementTest, AWindowCentredOnItsOwnerStaysInsideTheScreen)
{
    const PlacementCase& c = GetParam();
    QWidget owner;
    const QRect area = owner.screen()->availableGeometry();
    ASSERT_GE(area.width(), 400);
    ASSERT_GE(area.height(), 300);
    owner.setGeometry(c.owner.translated(area.topLeft()));
    QWidget window(&owner, Qt::Window);
    window.resize(c.window);

    CentreOnOwner(&window);

    EXPECT_EQ(window.frameGeometry().topLeft() - area.topLeft(), c.expectedTopLeft) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Owners, WindowPlacementTest,
    ::testing::Values(PlacementCase{"owner in the middle", QRect(100, 100, 200, 100), QSize(100, 50), QPoint(150, 125)},
                      PlacementCase{"small owner at the top left", QRect(0, 0, 200, 60), QSize(300, 200), QPoint(0, 0)},
                      PlacementCase{"owner past the left edge", QRect(-150, 120, 200, 100), QSize(100, 60), QPoint(0, 140)}));

TEST(WindowPlacement, AWindowWithoutOwnerIsCentredOnItsScreen)
{
    QWidget window;
    window.resize(120, 80);
    CentreOnOwner(&window);
    const QRect area = window.screen()->availableGeometry();
    EXPECT_EQ(window.frameGeometry().topLeft(),
              area.topLeft() + QPoint((area.width() - 120) / 2, (area.height() - 80) / 2));
}

namespace {

// A window that opens without a place of its own, over an opener at a place on the screen.
struct OpeningCase
{
    const char* name;
    QRect opener;   // relative to the screen's available area
    QSize window;
};

class OpeningPlacementTest : public ::testing::TestWithParam<OpeningCase>
{
protected:
    void SetUp() override
    {
        const QRect area = opener.screen()->availableGeometry();
        ASSERT_GE(area.width(), 400);
        ASSERT_GE(area.height(), 300);
        opener.setGeometry(GetParam().opener.translated(area.topLeft()));
        opener.show();
        ActivateWindow(&opener);
    }

    QWidget opener;
};

} // namespace

TEST_P(OpeningPlacementTest, AWindowOpensCentredOverTheWindowItIsOpenedFromAndOnTheScreen)
{
    SCOPED_TRACE(GetParam().name);
    for (const bool parented : {true, false}) {
        SCOPED_TRACE(parented ? "parented to its opener" : "opened from the active window");
        QWidget window(parented ? &opener : nullptr, Qt::Window);
        window.resize(GetParam().window);
        window.show();
        ExpectCentredOver(&window, &opener);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Openers, OpeningPlacementTest,
    ::testing::Values(OpeningCase{"opener in the middle", QRect(100, 80, 200, 120), QSize(120, 60)},
                      OpeningCase{"large window over a small opener", QRect(150, 100, 60, 40), QSize(300, 200)},
                      OpeningCase{"opener reaching past the top right corner", QRect(300, -100, 3000, 160), QSize(300, 200)},
                      OpeningCase{"opener reaching past the bottom right corner", QRect(300, 200, 3000, 2000), QSize(200, 150)}),
    [](const ::testing::TestParamInfo<OpeningCase>& info) { return "Case" + std::to_string(info.index); });

TEST(OpeningPlacement, AWindowPlacedBeforeItOpensKeepsItsPlace)
{
    QWidget opener;
    const QRect area = opener.screen()->availableGeometry();
    opener.setGeometry(QRect(area.center(), QSize(200, 100)));
    opener.show();
    ActivateWindow(&opener);
    QWidget window(&opener, Qt::Window);
    window.resize(80, 40);
    window.move(area.topLeft() + QPoint(10, 20));
    window.show();
    EXPECT_EQ(window.frameGeometry().topLeft(), area.topLeft() + QPoint(10, 20));
}
