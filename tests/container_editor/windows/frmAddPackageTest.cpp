/*
 * Checks the two dialogs that list stored containers: one starts a new container, blank or copied,
 * and the other picks several at once. The fixture stores three containers under two generators,
 * and the tests click the dialogs' own buttons and rows. Results are read from the scripted
 * messages, the list of open editors and whether the dialog still exists. Closing deletes the add
 * dialog through a deferred event, so that event must be delivered before its pointer is checked.
 */
#include "container_editor/windows/frmAddPackage.h"
#include "container_editor/windows/frmSelectMultiplePackages.h"
#include "container_editor/windows/frmWastePackage.h"

#include "containers/ContainerTestData.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ctlPackageList.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/value/ValueConvert.h"

#include "support/DataDbFixture.h"
#include "support/FindControl.h"
#include "support/ModalDialogs.h"
#include "support/QStringPrinter.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Containers C-1 (physical form "Solid") and C-2 of generator G-1, and C-3 of G-2.
class PackageDialogsTest : public ::testing::Test
{
protected:
    PackageDialogsTest()
    {
        const Value g1 = ContainerTest::addGenerator("G-1", "First");
        const Value g2 = ContainerTest::addGenerator("G-2", "Second");
        // Of the three containers, this one alone is given a physical form, which lets a test tell
        // a copy of it from a blank container.
        c1 = ContainerTest::addContainer(g1, "C-1", {"PhysicalForm"}, {"Solid"});
        c2 = ContainerTest::addContainer(g1, "C-2");
        c3 = ContainerTest::addContainer(g2, "C-3");
    }
    ~PackageDialogsTest() override
    {
        // Editors opened by Select outlive the test body, so they are deleted here while the
        // database member still exists.
        for (frmWastePackage* editor : frmWastePackage::OpenEditors())
            delete editor;
        // Null after Select or Cancel has closed the dialog, and deleting null does nothing;
        // otherwise this removes a dialog the test left open.
        delete adding;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    frmAddPackage* openAdd()
    {
        adding = new frmAddPackage;
        adding->show();
        return adding;
    }
    ctlPackageList* packages(QWidget* dialog) const { return FindControl<ctlPackageList>(dialog, "lstPackages"); }
    QRadioButton* option(const char* name) const { return FindControl<QRadioButton>(adding, name); }
    // Positions count from 1, so clickEntry(2) hits topLevelItem(1), which is C-2. A mouse click
    // on the viewport is used instead of setSelected so that the dialog reacts as it does to a
    // user.
    void clickEntry(int position)
    {
        ListView* list = packages(adding)->listView();
        const QRect row = list->visualItemRect(list->topLevelItem(position - 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    }
    // Column 1 of the list holds the container number, so the result reads like "C-1", in list
    // order.
    QStringList selectedNumbers(QWidget* dialog) const
    {
        QStringList numbers;
        for (const ListViewItem* item : packages(dialog)->ListItems()) {
            if (item->isSelected())
                numbers << item->text(1);
        }
        return numbers;
    }
    // Delivers the deferred delete right after the click, so a null adding afterwards means that
    // Select closed the dialog.
    void select()
    {
        FindControl<QPushButton>(adding, "cmdSelect")->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
    Value c1, c2, c3;
    QPointer<frmAddPackage> adding;
};

TEST_F(PackageDialogsTest, AddListsEveryContainerWithNoOptionAndNoSelection)
{
    openAdd();
    EXPECT_EQ(adding->windowTitle(), "Create a new waste container");
    EXPECT_EQ(packages(adding)->ListItems().size(), 3);
    EXPECT_TRUE(selectedNumbers(adding).isEmpty());
    EXPECT_FALSE(option("optEmpty")->isChecked());
    EXPECT_FALSE(option("optExisting")->isChecked());

    // Select with nothing chosen asks for a container and keeps the dialog.
    select();
    EXPECT_EQ(dialogs.messages(), QStringList{"You need to select a container to copy"});
    EXPECT_EQ(dialogs.shown().first().title, kAppTitle);
    EXPECT_EQ(dialogs.shown().first().icon, MsgIcon::None);
    ASSERT_TRUE(adding);
    EXPECT_TRUE(adding->isVisible());
    EXPECT_TRUE(frmWastePackage::OpenEditors().isEmpty());
}

TEST_F(PackageDialogsTest, CopyingFromAnEmptyListAsksForAContainer)
{
    // The rows go before the dialog opens and fills its list. Choosing copy then has no first
    // container to offer, and Select asks the same question as with no option chosen.
    ExecuteSql(QStringLiteral("DELETE FROM tblWastePackages"), {});
    openAdd();
    option("optExisting")->click();
    select();
    EXPECT_EQ(dialogs.messages(), QStringList{"You need to select a container to copy"});
    EXPECT_TRUE(adding);
}

TEST_F(PackageDialogsTest, ChoosingCopyOffersTheFirstContainerAndSelectOpensACopy)
{
    openAdd();
    option("optExisting")->click();
    // Choosing the option alone selects the first row; no row has been clicked.
    ASSERT_EQ(selectedNumbers(adding), QStringList{"C-1"});
    select();
    EXPECT_FALSE(adding);
    ASSERT_EQ(frmWastePackage::OpenEditors().size(), 1);
    frmWastePackage* editor = frmWastePackage::OpenEditors().first();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->DataMode(), "EDIT");
    // A null key marks the copy as a new container not yet stored, while the physical form below
    // shows that the values of C-1 came along.
    EXPECT_TRUE(editor->objWP().PackageKey().isNull());
    EXPECT_EQ(CellText(editor->objWP().PhysicalForm()), "Solid");
}

TEST_F(PackageDialogsTest, ClickingAContainerChoosesCopyAndBlankThenClearsTheSelection)
{
    openAdd();
    clickEntry(2);
    EXPECT_TRUE(option("optExisting")->isChecked());
    ASSERT_EQ(selectedNumbers(adding), QStringList{"C-2"});

    // Choosing blank must drop the selection made by the click, or Select could still copy C-2.
    option("optEmpty")->click();
    EXPECT_TRUE(selectedNumbers(adding).isEmpty());
    select();
    EXPECT_FALSE(adding);
    ASSERT_EQ(frmWastePackage::OpenEditors().size(), 1);
    const clsWastePackage& blank = frmWastePackage::OpenEditors().first()->objWP();
    EXPECT_TRUE(blank.PackageKey().isNull());
    EXPECT_TRUE(blank.PhysicalForm().isNull());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(PackageDialogsTest, CancelClosesWithoutAContainer)
{
    openAdd();
    // A container is selected first, so the test shows that Cancel ignores a valid choice.
    clickEntry(1);
    FindControl<QPushButton>(adding, "cmdCancel")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(adding);
    EXPECT_TRUE(frmWastePackage::OpenEditors().isEmpty());
}

TEST_F(PackageDialogsTest, MultiSelectOffersTheAdmittedContainersAndTellsWhichButtonHidIt)
{
    for (const bool selectPushed : {false, true}) {
        SCOPED_TRACE(selectPushed ? "Select" : "Cancel");
        frmSelectMultiplePackages chooser;
        // The filter admits generator G-1, which leaves C-3 out of the offered rows.
        chooser.setWhereClause(PackageFilter{FilterPiece::Equals(QStringLiteral("GenNumber"), "G-1")});
        QStringList offered;
        // exec() blocks until the dialog closes, so the steps to run inside it are registered
        // beforehand. They note the offered rows, select them all and push the button under test.
        whenModalShown<frmSelectMultiplePackages>([&](frmSelectMultiplePackages& shown) {
            ListView* list = shown.lstPackages()->listView();
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                offered << list->topLevelItem(i)->text(1);
                list->topLevelItem(i)->setSelected(true);
            }
            FindControl<QPushButton>(&shown, selectPushed ? "cmdSelect" : "cmdCancel")->click();
        });
        // Starts from the opposite of the expected value, so the check after exec() passes only if
        // the button itself set the flag.
        chooser.blnSelectPushed = !selectPushed;
        chooser.exec();
        EXPECT_EQ(chooser.windowTitle(), "Select Containers");
        EXPECT_EQ(offered, (QStringList{"C-1", "C-2"}));
        EXPECT_FALSE(chooser.isVisible());
        EXPECT_EQ(chooser.blnSelectPushed, selectPushed);
        // The selection can still be read from the hidden dialog, even after Cancel, so a caller
        // has to look at blnSelectPushed to tell whether it counts.
        EXPECT_EQ(selectedNumbers(&chooser), (QStringList{"C-1", "C-2"}));
    }
}

} // namespace
