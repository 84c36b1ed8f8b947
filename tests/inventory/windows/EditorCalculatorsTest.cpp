#include "inventory/windows/EditorCalculators.h"

#include "EditorHostFakes.h"

#include "container_editor/windows/frmWastePackage.h"
#include "core/cOptions.h"
#include "platform/ui/ScriptedUi.h"

#include "support/DataDbFixture.h"
#include "support/ModalDialogs.h"
#include "support/QStringPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class EditorCalculatorsTest : public ::testing::Test
{
protected:
    EditorCalculatorsTest()
    {
        InstallEditorCalculators();
        editor.AddPackage();
        auto wasteDescription = editor.objWP().WasteDescriptions().Item(0);
        wasteDescription->setWasteWeightLbs(100.0);
        wasteDescription->setWasteVolumeFt3(10.0);
        FakeContainerEditor::addNuclide(editor.objWP().Nuclides(), "Cs-137", 0.5);
        editor.show();
    }
    ~EditorCalculatorsTest() override
    {
        frmWastePackage::setCalcClassAction({});
        frmWastePackage::setZedidedAction({});
    }

    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
    frmWastePackage editor;
};

// The editor's buttons open the calculators on the container it holds, unsaved edits included.
TEST_F(EditorCalculatorsTest, CalcClassCopiesTheClassIntoTheEditorsFormClass)
{
    whenModalShown<frmCalculateWasteClass>([](frmCalculateWasteClass& calculator) {
        calculator.findChild<QPushButton*>("cmdCopy")->click();
    });
    editor.findChild<QPushButton*>("cmdCalcClass")->click();
    EXPECT_EQ(editor.cboFormClass()->currentText(), "B");
}

TEST_F(EditorCalculatorsTest, ZedidedOpensOnTheEditedContainer)
{
    bool opened = false;
    whenModalShown<frmZedided>([&opened](frmZedided&) { opened = true; });
    editor.findChild<QPushButton*>("cmdZedided")->click();
    EXPECT_TRUE(opened);
}

} // namespace
