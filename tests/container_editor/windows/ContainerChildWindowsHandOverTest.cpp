#include "ContainerEditorFixture.h"

#include "container_editor/windows/frmNuclides.h"
#include "container_editor/windows/frmPackageWasteDescriptions.h"
#include "container_editor/windows/frmSiteSpecificCodes.h"
#include "core/Database.h"
#include "core/ValueText.h"
#include "core/cOptions.h"

#include <QApplication>

namespace {

// The container editor's windows that edit a part of the container beside it.
enum class Child { WasteDescription, Nuclide, SiteCodes };

using TypedInChild = TypedInChildWindow<Child>;

class ContainerChildHandOverTest : public ContainerEditorTest, public ::testing::WithParamInterface<TypedInChild>
{
protected:
    ContainerChildHandOverTest()
    {
        objOptions->setStdUSActUnit(QStringLiteral("CI"));
        ContainerTest::insert(QStringLiteral("tblCodes"), {"CodeType", "CodeName", "CodeDescription"},
                              {"BARNWELL1A CODES", "X1", "Dewatered resin"});
    }

    // Opens the child window through the container editor's commands, on the container's
    // first waste description and its first container nuclide.
    static QWidget* openChild(frmWastePackage* editor, Child child)
    {
        switch (child) {
        case Child::WasteDescription:
            control<ListView>(editor, "lvwWasteDescs")->topLevelItem(0)->setSelected(true);
            click(editor, "cmdEditWd");
            return shownWindow<frmPackageWasteDescriptions>();
        case Child::Nuclide:
            control<ListView>(editor, "lvwPkgNuclides")->topLevelItem(0)->setSelected(true);
            click(editor, "cmdEditNuc");
            return shownWindow<frmNuclides>();
        case Child::SiteCodes:
            click(editor, "cmdSiteSpecific");
            return shownWindow<frmSiteSpecificCodes>();
        }
        return nullptr;
    }
    static QString storedText(Child child, const QString& column, const Value& packageKey)
    {
        static const QMap<Child, QString> tables{{Child::WasteDescription, "tblPackageWasteDescriptions"},
                                                 {Child::Nuclide, "tblPackageNuclides"},
                                                 {Child::SiteCodes, "tblWastePackages"}};
        const RowArray rows = QueryRows(
            QStringLiteral("SELECT %1 FROM %2 WHERE PackageKey = ?").arg(column, tables.value(child)), {packageKey});
        return rows.rowCount() == 1 ? CellText(rows.at(0, 0)) : QStringLiteral("%1 rows").arg(rows.rowCount());
    }
};

// Text typed into a child window and not yet left reaches the container when the user turns to
// the container editor, so its save stores it.
TEST_P(ContainerChildHandOverTest, TextTypedInAChildWindowIsSavedByTheEditorTurnedTo)
{
    const TypedInChild& typed = GetParam();
    const Value key = storeContainer("US");
    std::unique_ptr<frmWastePackage> editor(open(key));
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    QTest::mouseClick(control<QPushButton>(editor.get(), "cmdEditSave"), Qt::LeftButton);
    ASSERT_EQ(editor->DataMode(), "EDIT");
    QWidget* child = openChild(editor.get(), typed.child);
    ASSERT_NE(child, nullptr);
    dialogs.clear();

    ASSERT_TRUE(TypeKeyByKeyAndTurnTo(child, typed.box, QString::fromLatin1(typed.keys), editor.get()));
    QTest::mouseClick(control<QPushButton>(editor.get(), "cmdEditSave"), Qt::LeftButton);
    ASSERT_EQ(editor->DataMode(), "VIEW");
    EXPECT_EQ(storedText(typed.child, typed.column, key), typed.stored);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfChild, ContainerChildHandOverTest,
    ::testing::Values(
        TypedInChild{Child::WasteDescription, "txtChemicalForm", "Resin beads", "ChemicalForm", "Resin beads"},
        TypedInChild{Child::Nuclide, "txtTempActivity", "0.75", "ActivityCi", "0.75"},
        TypedInChild{Child::SiteCodes, "cboBarnwell1ACode", "x1",
                     "(SELECT CodeName FROM tblCodes c WHERE c.CodeKey = Barnwell1ACode)", "X1"}));

} // namespace
