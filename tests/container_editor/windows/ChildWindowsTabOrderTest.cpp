#include "ContainerEditorFixture.h"

#include "container_editor/windows/frmMoveNuclide.h"
#include "container_editor/windows/frmNuclides.h"
#include "container_editor/windows/frmSiteSpecificCodes.h"
#include "core/cOptions.h"

#include "support/QStringPrinter.h"
#include "support/TabOrder.h"

#include <QLineEdit>

namespace container_tab_order {

// The windows the container editor opens beside it, each opened by its command and in EDIT.
// (The waste-description window's descriptor check boxes stand in lettered columns, which Tab
// goes down; a reading order across them is no order of that layout.)
enum class Child { Nuclide, MaterialNuclide, SiteCodes, MoveNuclide };

using TabStart = ::TabStart<Child>;

class ChildWindowTabOrderTest : public ContainerEditorTest, public ::testing::WithParamInterface<TabStart>
{
protected:
    ChildWindowTabOrderTest()
    {
        objOptions->setStdUSActUnit(QStringLiteral("MCI"));
        objOptions->setCalcConcentration(false);
        objOptions->setNuclideEntryUnitType(QStringLiteral("Activity"));
        key = storeContainer("US");
        ContainerTest::addPackageNuclide(key, "Pu-239", 0.0005);
    }
    ~ChildWindowTabOrderTest() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QWidget* openChild(frmWastePackage* editor, Child child)
    {
        const auto editNuclide = [&](int row) -> QWidget* {
            control<ListView>(editor, "lvwPkgNuclides")->topLevelItem(row)->setSelected(true);
            click(editor, "cmdEditNuc");
            return shownWindow<frmNuclides>();
        };
        switch (child) {
        case Child::Nuclide:
            return editNuclide(0);
        case Child::MaterialNuclide:
            return editNuclide(1);
        case Child::SiteCodes:
            click(editor, "cmdSiteSpecific");
            return shownWindow<frmSiteSpecificCodes>();
        case Child::MoveNuclide:
            click(editNuclide(0), "cmdMove");
            return shownWindow<frmMoveNuclide>();
        }
        return nullptr;
    }

    Value key;
};

// Tab goes through a child window's controls in the order its layout shows them, so keys
// typed after a Tab land in the box the user sees next.
TEST_P(ChildWindowTabOrderTest, TabFollowsTheLayout)
{
    const TabStart& start = GetParam();
    frmWastePackage* editor = openEditing(key);
    QWidget* child = openChild(editor, start.child);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(TabFollowsTheLayout(child, start.first));
}

INSTANTIATE_TEST_SUITE_P(
    ContainerChildren, ChildWindowTabOrderTest,
    ::testing::Values(TabStart{Child::Nuclide, "Nuclide", "cboNuclideName"},
                      TabStart{Child::MaterialNuclide, "MaterialNuclide", "cboNuclideName"},
                      TabStart{Child::SiteCodes, "SiteCodes", "cboBarnwell1ACode"},
                      TabStart{Child::MoveNuclide, "MoveNuclide", "cboWasteDesc"}),
    [](const ::testing::TestParamInfo<TabStart>& info) { return std::string(info.param.name); });

// In the nuclide window an activity typed right after the name and Tab is the nuclide's
// activity, and reaches the container's total.
TEST_F(ChildWindowTabOrderTest, AnActivityTypedAfterTheNameAndTabIsStored)
{
    frmWastePackage* editor = openEditing(key);
    click(editor, "cmdAddNuc");
    auto* nuclides = shownWindow<frmNuclides>();
    ASSERT_NE(nuclides, nullptr);
    QWidget* name = control(nuclides, "cboNuclideName");
    ASSERT_TRUE(PressKeysInInput(nuclides, name, QStringLiteral("Sr-90")));
    for (const char* key : {"\t", "2", ".", "5", "\t"})
        QTest::keyClick(QApplication::focusWidget(), key[0] == '\t' ? Qt::Key_Tab : Qt::Key(key[0]));
    QCoreApplication::processEvents();
    EXPECT_EQ(text(nuclides, "txtTempActivity"), "2.50000E+00");
    QTest::mouseClick(control<QPushButton>(editor, "cmdEditSave"), Qt::LeftButton);
    ASSERT_EQ(editor->DataMode(), "VIEW") << dialogs.messages().join('\n').toStdString();
    const RowArray stored = QueryRows(QStringLiteral("SELECT ActivityCi FROM tblPackageNuclides "
                                                     "WHERE PackageKey = ? AND NuclideName = 'Sr-90'"),
                                      {key});
    ASSERT_EQ(stored.rowCount(), 1);
    EXPECT_DOUBLE_EQ(CDbl(stored.at(0, 0)), 0.0025);
}

} // namespace container_tab_order
