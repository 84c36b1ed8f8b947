#include "inventory/windows/frmViewInventory.h"

#include "container_editor/windows/frmWastePackage.h"
#include "controls/windows/ListView.h"
#include "core/ValueText.h"
#include "inventory/InventoryFixture.h"
#include "inventory/InventoryViews.h"
#include "inventory/windows/InventoryLinks.h"
#include "platform/ui/ScriptedUi.h"

#include "support/FindControl.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class frmViewInventoryTest : public ::testing::Test
{
protected:
    frmViewInventoryTest()
    {
        InstallInventoryLinks();
        window = new frmViewInventory;
        window->show();
        list = FindControl<ListView>(window, "lvwInven");
    }
    ~frmViewInventoryTest() override
    {
        for (frmWastePackage* editor : frmWastePackage::OpenEditors())
            delete editor;
        delete window;
    }

    // A group row as its picture (+ or -) and caption, a container row as its line without
    // trailing blanks.
    QStringList rows() const
    {
        QStringList shown;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = list->topLevelItem(i);
            const QString picture = row->data(0, Qt::UserRole + 1).toString();
            const QString text = row->text(1);
            if (picture.isEmpty())
                shown << QString(text).remove(QRegularExpression(" +$"));
            else
                shown << (picture == "PLUS" ? "+" : "-") + text;
        }
        return shown;
    }
    QTreeWidgetItem* rowOf(const QString& text) const
    {
        const QList<QTreeWidgetItem*> found = list->findItems(text, Qt::MatchStartsWith, 1);
        EXPECT_FALSE(found.isEmpty()) << qPrintable(text);
        return found.isEmpty() ? nullptr : found.first();
    }
    void click(QTreeWidgetItem* row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(row).center());
    }
    QAction* menuItem(const char* name) const { return FindControl<QAction>(window, name); }

    InventoryFixture data;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
    frmViewInventory* window = nullptr;
    ListView* list = nullptr;
};

TEST_F(frmViewInventoryTest, OpensGroupedByGeneratorNumberWithItsCaptions)
{
    EXPECT_EQ(window->windowTitle(), "Waste Container Inventory");
    EXPECT_EQ(FindControl<QLabel>(window, "lblViewBy")->text(), "View by Generator Number");
    EXPECT_EQ(FindControl<QLabel>(window, "lblNote")->text(), "* Indicates a decayed container");
    EXPECT_EQ(rows(), QStringList({"+G1 ()", "+G2 (Beta Power)", "+UNKNOWN"}));
    EXPECT_TRUE(list->topLevelItem(0)->isSelected());
    QStringList menu;
    for (QAction* item : FindControl<QMenu>(window, "mnuShortcut")->actions())
        menu << (item->isChecked() ? "[x] " : "[ ] ") + item->text();
    EXPECT_EQ(menu, QStringList({"[ ] View By Manifest", "[ ] View By Location", "[x] View By Generator Number",
                                 "[ ] View By Generator Name", "[ ] View By Reason for being held", "[ ] View By Waste Class",
                                 "[ ] View All Containers"}));
    // Delete works on its own; export and import wait for the exchange.
    EXPECT_TRUE(FindControl<QPushButton>(window, "cmdDelete")->isEnabled());
    for (const char* name : {"cmdExport", "cmdExportAll", "cmdImport"})
        EXPECT_FALSE(FindControl<QPushButton>(window, name)->isEnabled()) << name;
}

TEST_F(frmViewInventoryTest, MenuItemsChooseTheView)
{
    menuItem("mnuVwHoldReason")->trigger();
    EXPECT_EQ(window->ViewMode(), "HOLDREASON");
    EXPECT_EQ(FindControl<QLabel>(window, "lblViewBy")->text(), "View by reason for being held");
    EXPECT_TRUE(menuItem("mnuVwHoldReason")->isChecked());
    EXPECT_FALSE(menuItem("mnuVwGeneratorNumber")->isChecked());
    EXPECT_EQ(list->headerItem()->text(1), "View by reason for being held");

    menuItem("mnuAllContainers")->trigger();
    EXPECT_EQ(FindControl<QLabel>(window, "lblViewBy")->text(), "");
    EXPECT_EQ(rows(), QStringList({"+ALL CONTAINERS"}));
}

TEST_F(frmViewInventoryTest, ALeftClickTogglesAGroupUnlessShiftOrCtrlIsHeld)
{
    click(rowOf("G1 ()"));
    EXPECT_EQ(rows(), QStringList({"-G1 ()", "   B-200", "  *S-300", "+G2 (Beta Power)", "+UNKNOWN"}));
    const auto* container = static_cast<ListViewItem*>(list->topLevelItem(1));
    EXPECT_EQ(container->Tag(), data.b);
    EXPECT_EQ(container->data(1, Qt::UserRole + 2).toString(), "KEY" + CellText(data.b));
    EXPECT_EQ(container->text(1).trimmed(), "B-200");

    click(rowOf("G2 (Beta Power)"), Qt::ControlModifier);
    EXPECT_EQ(rows().size(), 5);
    click(rowOf("G1 ()"));
    EXPECT_EQ(rows(), QStringList({"+G1 ()", "+G2 (Beta Power)", "+UNKNOWN"}));
}

TEST_F(frmViewInventoryTest, SearchNarrowsGroupsAndTheirContainers)
{
    FindControl<QLineEdit>(window, "txtSearch")->setText("rusty A-1");
    FindControl<QPushButton>(window, "btnSearch")->click();
    EXPECT_EQ(rows(), QStringList({"+G2 (Beta Power)"}));
    window->ToggleGroup(list->topLevelItem(0));
    ASSERT_EQ(rows().size(), 2);
    EXPECT_TRUE(rows().at(1).startsWith("   A-100"));

    FindControl<QLineEdit>(window, "txtSearch")->setText("no such thing");
    FindControl<QPushButton>(window, "btnSearch")->click();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(FindControl<QLabel>(window, "lblViewBy")->text(), "View by Generator Number");
}

TEST_F(frmViewInventoryTest, RefreshKeepsExpandedGroupsExpandedWhereverTheyMove)
{
    window->ToggleGroup(rowOf("G2 (Beta Power)"));
    // A new generator sorts first; a new container joins the expanded group.
    const Value g0 = ContainerTest::addGenerator("A0", "First");
    ContainerTest::addContainer(g0, "N-1");
    ContainerTest::addContainer(data.g2, "A-050");
    window->RefreshList();
    const QStringList shown = rows();
    ASSERT_EQ(shown.size(), 7);
    EXPECT_EQ(shown.at(0), "+A0 (First)");
    EXPECT_EQ(shown.at(1), "+G1 ()");
    EXPECT_EQ(shown.at(2), "-G2 (Beta Power)");
    EXPECT_TRUE(shown.at(3).startsWith("   A-050"));
    EXPECT_TRUE(shown.at(4).startsWith("   A-100"));
    EXPECT_TRUE(shown.at(5).startsWith("   V-400"));
    EXPECT_EQ(shown.at(6), "+UNKNOWN");
}

TEST_F(frmViewInventoryTest, SelectOpensAnEditorPerSelectedContainerPagingThroughItsGroup)
{
    FindControl<QPushButton>(window, "cmdEdit")->click();
    EXPECT_EQ(dialogs.messages(), QStringList({"You must select a package to edit"}));
    EXPECT_TRUE(frmWastePackage::OpenEditors().isEmpty());

    window->ToggleGroup(rowOf("G1 ()"));
    window->ToggleGroup(rowOf("G2 (Beta Power)"));
    list->clearSelection();
    for (const char* text : {"G2 (Beta Power)", "   B-200", "  *S-300", "   A-100"})
        rowOf(text)->setSelected(true);
    FindControl<QPushButton>(window, "cmdEdit")->click();
    const QList<frmWastePackage*> editors = frmWastePackage::OpenEditors();
    ASSERT_EQ(editors.size(), 3);
    EXPECT_EQ(editors.at(0)->objWP().PackageKey(), data.b);
    EXPECT_EQ(editors.at(0)->PackageList(), QList<Value>({data.b, data.copy}));
    EXPECT_EQ(editors.at(2)->objWP().PackageKey(), data.a);

    // A container already open is brought forward, not opened again.
    window->OpenPackage(data.b);
    EXPECT_EQ(frmWastePackage::OpenEditors().size(), 3);
    EXPECT_TRUE(window->GetGroupPackageKeys(Value(999)).isEmpty());
}

TEST_F(frmViewInventoryTest, ADoubleClickOnAContainerOpensIt)
{
    window->ToggleGroup(rowOf("G2 (Beta Power)"));
    QTreeWidgetItem* container = rowOf("   V-400");
    // A double-click is a click and then the double-click.
    click(container);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(container).center());
    const QList<frmWastePackage*> editors = frmWastePackage::OpenEditors();
    ASSERT_EQ(editors.size(), 1);
    EXPECT_EQ(editors.first()->objWP().PackageKey(), data.onViewOnlyManifest);
    EXPECT_EQ(editors.first()->PackageList(), QList<Value>({data.a, data.onViewOnlyManifest}));
}

TEST_F(frmViewInventoryTest, ASaveInAnEditorRefreshesEveryOpenInventory)
{
    frmViewInventory second;
    second.show();
    second.setViewMode("LOCATION");
    window->ToggleGroup(rowOf("G2 (Beta Power)"));
    ContainerTest::addContainer(ContainerTest::addGenerator("A0", "First"), "N-1", {"Location"}, {"Dock"});

    frmWastePackage editor;
    editor.LoadPackage(qint32(data.a.longValue()));
    editor.show();
    FindControl<QPushButton>(&editor, "cmdEditSave")->click();   // Edit
    FindControl<QPushButton>(&editor, "cmdEditSave")->click();   // Save
    ASSERT_EQ(editor.DataMode(), "VIEW");
    EXPECT_EQ(rows().first(), "+A0 (First)");
    EXPECT_EQ(rows().at(2), "-G2 (Beta Power)");
    EXPECT_EQ(FindControl<ListView>(&second, "lvwInven")->topLevelItem(0)->text(1), "Dock");
}

} // namespace
