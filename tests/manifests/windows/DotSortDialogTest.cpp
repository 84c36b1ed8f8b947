#include "manifests/windows/dlgDOTSort.h"

#include "StandInManifestOwner.h"
#include "controls/windows/ListView.h"
#include "platform/value/ValueConvert.h"
#include "support/DataDbFixture.h"
#include "support/QStringPrinter.h"

#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class DotSortDialogTest : public ::testing::Test
{
protected:
    // Five descriptions with identification numbers "1" to "5".
    DotSortDialogTest() { reset(); }
    void reset()
    {
        // Emptying first lets a test call this again between cases, so that no case starts from
        // the order the last one left.
        owner.manifest.DOT().RemoveAll();
        for (int i = 1; i <= 5; ++i)
            owner.manifest.DOT().Item(0, true)->setIdentificationNumber(QString::number(i));
    }
    // The identification numbers in list order, each with its SortOrder.
    QStringList order()
    {
        QStringList texts;
        for (clsDotDescription& description : owner.manifest.DOT())
            texts << CStr(description.IdentificationNumber()) + "@" + CStr(description.SortOrder());
        return texts;
    }
    // Opens the dialog, highlights the row, presses the moves and closes it; the row then
    // highlighted.
    QString move(int row, const QStringList& buttons)
    {
        dlgDOTSort dialog(owner);
        dialog.show();
        auto* list = dialog.findChild<ListView*>("lvwDOTDesc");
        if (row >= 0)
            list->setCurrentItem(list->topLevelItem(row));
        for (const QString& name : buttons)
            dialog.findChild<QToolButton*>(name)->click();
        // Read before the dialog closes. With row -1 nothing was highlighted above, so this is the
        // row the dialog itself made current on opening.
        const QString highlighted = list->currentItem()->text(0);
        dialog.findChild<QPushButton*>("cmdClose")->click();
        return highlighted;
    }

    SharedConnectionFixture database;
    StandInManifestOwner owner;
};

TEST_F(DotSortDialogTest, MovesKeepTheMovedDescriptionHighlighted)
{
    const struct {
        int row;
        QStringList buttons;
        QStringList expected;
    } cases[] = {
        {2, {"cmdSortUpAll"}, {"3@1", "1@2", "2@3", "4@4", "5@5"}},
        {2, {"cmdSortDownAll"}, {"1@1", "2@2", "4@3", "5@4", "3@5"}},
        {2, {"cmdSortUp1"}, {"1@1", "3@2", "2@3", "4@4", "5@5"}},
        {2, {"cmdSortDown1", "cmdSortDown1"}, {"1@1", "2@2", "4@3", "5@4", "3@5"}},
        {0, {"cmdSortUp1", "cmdSortUpAll"}, {"1@1", "2@2", "3@3", "4@4", "5@5"}},
        {4, {"cmdSortDown1", "cmdSortDownAll"}, {"1@1", "2@2", "3@3", "4@4", "5@5"}},
    };
    for (const auto& c : cases) {
        reset();
        // Rows count from 0 and identification numbers from 1: row 2 is description "3", which
        // must still be highlighted wherever the buttons took it.
        EXPECT_EQ(move(c.row, c.buttons), QString::number(c.row + 1)) << qPrintable(c.buttons.join(","));
        EXPECT_EQ(order(), c.expected) << qPrintable(c.buttons.join(","));
    }
}

TEST_F(DotSortDialogTest, OpeningAndClosingNumbersInListOrderAndRefreshesTheOwner)
{
    clsManifest& manifest = owner.manifest;
    manifest.DOT().RemoveAll();
    // The orders 2 and 3 leave place 1 empty, so a session without any move must still renumber
    // them to 1 and 2.
    manifest.DOT().Item(0, true)->setSortOrder(2);
    manifest.DOT().Item(0, true)->setSortOrder(3);
    move(-1, {});
    QStringList orders;
    for (clsDotDescription& description : manifest.DOT())
        orders << CStr(description.SortOrder());
    EXPECT_EQ(orders, QStringList({"1", "2"}));
    EXPECT_EQ(owner.refreshes, 1);
}

TEST_F(DotSortDialogTest, AMoveOfADescriptionTheManifestNoLongerHoldsFilesNothing)
{
    dlgDOTSort dialog(owner);
    dialog.show();
    auto* list = dialog.findChild<ListView*>("lvwDOTDesc");
    list->setCurrentItem(list->topLevelItem(2));
    // The row's tag is the key of its description in the manifest; it is taken while both still
    // hold it.
    const qint32 removed = qint32(static_cast<ListViewItem*>(list->topLevelItem(2))->Tag().longValue());
    owner.manifest.DOT().Remove(removed);
    dialog.findChild<QToolButton*>("cmdSortUpAll")->click();
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(owner.manifest.DOT().Count(), 4);
    // Passing false looks the key up without adding an entry, so null shows that the move did not
    // bring the description back.
    EXPECT_EQ(owner.manifest.DOT().Item(removed, false), nullptr);
}

} // namespace
