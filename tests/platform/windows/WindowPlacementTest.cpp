#include "platform/windows/WindowPlacement.h"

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
