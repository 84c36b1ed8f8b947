#include "inventory/windows/frmBulkHistory.h"
#include "inventory/windows/frmBulking.h"

#include "container_editor/windows/frmWastePackage.h"
#include "containers/ContainerTestData.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ctlPackageList.h"
#include "core/ValueText.h"
#include "inventory/windows/InventoryLinks.h"
#include "inventory/windows/frmViewInventory.h"
#include "platform/ui/ScriptedUi.h"

#include "support/DataDbFixture.h"
#include "support/FindControl.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace ContainerTest;

// Sources with container-level Co-60 of 1 Ci and 2 Ci, and containers that are never offered.
class frmBulkingTest : public ::testing::Test
{
protected:
    frmBulkingTest()
    {
        InstallInventoryLinks();
        genKey = addGenerator("G-7", "Acme Power");
        first = addContainer(genKey, "S-1");
        second = addContainer(genKey, "S-2");
        addPackageNuclide(first, "Co-60", 1.0);
        addPackageNuclide(second, "Co-60", 2.0);
        copy = addContainer(genKey, "D-1");
        addContainer(genKey, "Decayed", {"DecayedPackage"}, {copy});
        addContainer(genKey, "OnManifest", {"ManifestKey"}, {addManifest()});
        addContainer(genKey, "ViewOnly", {"ViewOnly"}, {true});
        addContainer(genKey, "Bulked", {"BulkedIntoPackageKey"}, {first});
        bulking = new frmBulking;
        bulking->show();
    }
    ~frmBulkingTest() override
    {
        for (frmWastePackage* editor : frmWastePackage::OpenEditors())
            delete editor;
        delete bulking;
    }

    QStringList offered() const
    {
        QStringList numbers;
        for (const ListViewItem* row : FindControl<ctlPackageList>(bulking, "lstPackages")->ListItems())
            numbers << row->text(1);
        numbers.sort();
        return numbers;
    }
    void select(const QStringList& numbers) const
    {
        for (ListViewItem* row : FindControl<ctlPackageList>(bulking, "lstPackages")->ListItems())
            row->setSelected(numbers.contains(row->text(1)));
    }
    void click(QWidget* window, const char* name) const { FindControl<QPushButton>(window, name)->click(); }

    // Presses OK with the sources selected and acts in the editor stage once it shows.
    void runBulking(const QStringList& numbers, const std::function<void(frmWastePackage&)>& inEditor)
    {
        click(bulking, "cmdBulkRad");
        select(numbers);
        QTimer::singleShot(0, [&] {
            const QList<frmWastePackage*> editors = frmWastePackage::OpenEditors();
            ASSERT_EQ(editors.size(), 1);
            inEditor(*editors.first());
        });
        click(bulking, "cmdOK");
        // The closed windows go once the event loop would delete them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static long bulkedSources() { return count("SELECT COUNT(*) FROM tblWastePackages WHERE PackageNumber LIKE 'S-%' AND BulkedIntoPackageKey IS NOT NULL"); }

    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
    QPointer<frmBulking> bulking;
    Value genKey, first, second, copy;
};

TEST_F(frmBulkingTest, OffersOnlyActiveContainersOnNoManifest)
{
    EXPECT_EQ(bulking->windowTitle(), "Bulking");
    EXPECT_TRUE(FindControl<QWidget>(bulking, "fraBulkOptions(1)")->isVisible());
    // A decayed copy is offered; the container it was made from is not.
    EXPECT_EQ(offered(), QStringList({"D-1", "S-1", "S-2"}));
}

TEST_F(frmBulkingTest, OkWithoutASelectionAsksForOne)
{
    click(bulking, "cmdBulkWD");
    EXPECT_TRUE(FindControl<QWidget>(bulking, "fraBulkOptions(2)")->isVisible());
    click(bulking, "cmdOK");
    EXPECT_EQ(dialogs.messages(), QStringList({"You must pick the packages to bulk"}));
    EXPECT_TRUE(frmWastePackage::OpenEditors().isEmpty());
    EXPECT_TRUE(bulking);
}

TEST_F(frmBulkingTest, SavedBulkTakesItsSourcesOutOfTheInventoryIntoItsHistory)
{
    frmViewInventory inventory;
    inventory.show();
    inventory.setViewMode("CONTAINER");
    inventory.ToggleGroup(FindControl<ListView>(&inventory, "lvwInven")->topLevelItem(0));
    runBulking({"S-1", "S-2"}, [&](frmWastePackage& editor) {
        // While the editor stage runs, the bulking window starts nothing and stays open.
        EXPECT_FALSE(FindControl<QPushButton>(bulking, "cmdOK")->isEnabled());
        EXPECT_FALSE(FindControl<QPushButton>(bulking, "cmdCancel(1)")->isEnabled());
        EXPECT_FALSE(bulking->close());
        EXPECT_EQ(editor.objWP().Nuclides().Count(), 1);
        editor.objWP().setPackageNumber("BULK-1");
        editor.objWP().setGenKey(genKey);
        click(&editor, "cmdEditSave");
    });
    EXPECT_FALSE(bulking);
    EXPECT_TRUE(frmWastePackage::OpenEditors().isEmpty());
    const Value bulkKey = QueryRows("SELECT PackageKey FROM tblWastePackages WHERE PackageNumber = 'BULK-1'").at(0, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblWastePackages WHERE BulkedIntoPackageKey = ?", {bulkKey}), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblPackageNuclides WHERE PackageKey = ? AND ActivityCi = 3", {bulkKey}), 1);

    // The inventory no longer lists the sources; the bulk is there.
    QStringList listed;
    const ListView* rows = FindControl<ListView>(&inventory, "lvwInven");
    for (int i = 1; i < rows->topLevelItemCount(); ++i)
        listed << rows->topLevelItem(i)->text(1).mid(3, 26).trimmed();
    EXPECT_EQ(listed, QStringList({"BULK-1", "D-1", "OnManifest"}));

    frmBulkHistory history;
    history.BulkingKey = bulkKey;
    history.show();
    auto* list = FindControl<ctlPackageList>(&history, "lstPackages");
    QStringList sources;
    for (const ListViewItem* row : list->ListItems())
        sources << row->text(1);
    sources.sort();
    EXPECT_EQ(sources, QStringList({"S-1", "S-2"}));
    list->setSelectedItem(1);
    emit list->DblClick();
    ASSERT_EQ(frmWastePackage::OpenEditors().size(), 1);
    EXPECT_EQ(frmWastePackage::OpenEditors().first()->DataMode(), "VIEW");
}

TEST_F(frmBulkingTest, CancelInTheEditorWritesNothing)
{
    const long containers = count("SELECT COUNT(*) FROM tblWastePackages");
    runBulking({"S-1", "S-2"}, [&](frmWastePackage& editor) { click(&editor, "cmdClose"); });
    EXPECT_FALSE(bulking);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblWastePackages"), containers);
    EXPECT_EQ(bulkedSources(), 0);
}

TEST_F(frmBulkingTest, ARefusedSaveMarksNoSourceAndClosesBothWindows)
{
    runBulking({"S-1"}, [&](frmWastePackage& editor) { click(&editor, "cmdEditSave"); });
    EXPECT_EQ(dialogs.messages(), QStringList({"Package Number not populated, Package cannot be saved."}));
    EXPECT_FALSE(bulking);
    EXPECT_TRUE(frmWastePackage::OpenEditors().isEmpty());
    EXPECT_EQ(bulkedSources(), 0);
}

TEST_F(frmBulkingTest, HistoryWithoutSourcesIgnoresADoubleClick)
{
    frmBulkHistory history;
    history.BulkingKey = second;
    history.show();
    EXPECT_EQ(history.windowTitle(), "Bulking History");
    emit FindControl<ctlPackageList>(&history, "lstPackages")->DblClick();
    EXPECT_TRUE(frmWastePackage::OpenEditors().isEmpty());
}

} // namespace
