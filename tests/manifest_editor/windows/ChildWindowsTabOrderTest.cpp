#include "ManifestTabsFixture.h"

#include "manifests/windows/frmDOTDescription.h"
#include "manifests/windows/frmGenerators542.h"
#include "manifests/windows/frmManifests542.h"

#include "support/TabOrder.h"

namespace manifest_tab_order {

// The windows the manifest editor opens beside it, each opened by its command and in EDIT.
enum class Child { DotDescription, Form542Line, Form542Reference };

struct TabStart
{
    Child child;
    const char* name;
    const char* first;
};

void PrintTo(const TabStart& start, std::ostream* out)
{
    *out << start.name;
}

class ManifestChildTabOrderTest : public ManifestTabsTest, public ::testing::WithParamInterface<TabStart>
{
protected:
    QWidget* openChild(frmManifests* editor, Child child)
    {
        switch (child) {
        case Child::DotDescription:
            dialogs.answer(MsgResult::No);   // a single description, not a group of containers
            click(editor, "cmdAddDot");
            return editor->findChild<frmDOTDescription*>();
        case Child::Form542Line:
            click(editor, "cmdAdd542");
            return editor->findChild<frmGenerators542*>();
        case Child::Form542Reference: {
            QWidget* line = openChild(editor, Child::Form542Line);
            click(line, "cmdAddMan");
            return line->findChild<frmManifests542*>();
        }
        }
        return nullptr;
    }
};

// Tab goes through a child window's controls in the order its layout shows them.
TEST_P(ManifestChildTabOrderTest, TabFollowsTheLayout)
{
    const TabStart& start = GetParam();
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
    QWidget* child = openChild(editor, start.child);
    ASSERT_NE(child, nullptr);
    // Laid out as the walk leaves the window: leaving a box may show more of it.
    const QStringList walked = TabWalkFrom(child, start.first);
    const QStringList laidOut = LaidOutTabStopsFrom(child, start.first);
    ASSERT_GT(laidOut.size(), 2);
    EXPECT_EQ(walked, laidOut);
}

INSTANTIATE_TEST_SUITE_P(
    ManifestChildren, ManifestChildTabOrderTest,
    ::testing::Values(TabStart{Child::DotDescription, "DotDescription", "txtWasteDescription"},
                      TabStart{Child::Form542Line, "Form542Line", "cboGenKey"},
                      TabStart{Child::Form542Reference, "Form542Reference", "txtManifestID"}),
    [](const ::testing::TestParamInfo<TabStart>& info) { return std::string(info.param.name); });

} // namespace manifest_tab_order
