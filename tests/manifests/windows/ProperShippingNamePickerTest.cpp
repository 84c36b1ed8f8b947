/*
 * Checks how the picker takes a shipping name apart into tick boxes and a listed name, and how it
 * puts them together again. The fixture leaves exactly two names in the table, and pick() runs the
 * modal dialog once: it records what was ticked and selected on opening, lets the test act, and
 * returns the element handed back. Tests differ in the text they open with and in the action,
 * where select() stands for pressing the Select button.
 */
#include "manifests/windows/dlgPickProperShippingName.h"

#include "controls/windows/ListView.h"
#include "core/Database.h"
#include "platform/value/ValueConvert.h"
#include "support/DataDbFixture.h"
#include "support/ModalDialogs.h"
#include "support/QStringPrinter.h"

#include <QCheckBox>
#include <QEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class ProperShippingNamePickerTest : public ::testing::Test
{
protected:
    ProperShippingNamePickerTest()
    {
        // The connection member already exists when this body runs. Rows from elsewhere are
        // removed, as the tests compare the complete list.
        ExecuteSql("DELETE FROM tblProperShippingNames");
        for (const char* name : {"Radioactive material, LSA-II", "Radioactive material, excepted package"})
            ExecuteSql("INSERT INTO tblProperShippingNames (Description) VALUES (?)", {name});
    }

    struct Opened {
        QStringList ticked;
        QString selectedRow;
        QStringList rows;
    };
    // Opens the picker on the text, notes what it pre-selected, then acts on it.
    Value pick(const QString& inSelection, Opened& opened, const std::function<void(dlgPickProperShippingName&)>& act)
    {
        dlgPickProperShippingName picker;
        picker.InSelection = inSelection;
        // Registered before exec(), which does not return until the dialog has closed; everything
        // done to the open dialog has to happen inside this callback.
        whenModalShown<dlgPickProperShippingName>([&](dlgPickProperShippingName& shown) {
            for (const char* name : {"chkFissExcPre", "chkFissExcPost", "chkRQ", "chkWaste"})
                if (shown.findChild<QCheckBox*>(name)->isChecked())
                    opened.ticked << name;
            auto* list = shown.findChild<ListView*>("lvwList");
            // A tree can have a current row that is not selected, so both are asked for before a
            // row counts as chosen.
            if (QTreeWidgetItem* row = list->currentItem(); row && row->isSelected())
                opened.selectedRow = row->text(0);
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                opened.rows << list->topLevelItem(i)->text(0);
            // Comes last because the action may close the dialog or change what has just been
            // noted.
            act(shown);
        });
        picker.exec();
        return picker.SelectedElement;
    }
    static void select(dlgPickProperShippingName& picker)
    {
        picker.findChild<QPushButton*>("cmdSelect")->click();
    }

    SharedConnectionFixture database;
};

TEST_F(ProperShippingNamePickerTest, RecognisesAffixesAndComposesInTheFixedOrder)
{
    const QString listed = "Radioactive material, LSA-II";
    // Affixes are recognised in either order but written in one: "Waste, RQ, ..." comes back as
    // "RQ, Waste, ...". An affix in the middle is taken out and ticks both fissile boxes, and the
    // remaining name with ", more" becomes a row of its own. Lower-case "waste, " is part of the
    // name, and blanks around the text are dropped.
    const struct {
        QString inSelection;
        // Listed in the order in which pick() looks at the boxes, not in that of the text.
        QStringList ticked;
        QString selectedRow;
        QString composed;
    } cases[] = {
        {"RQ, Waste, " + listed, {"chkRQ", "chkWaste"}, listed, "RQ, Waste, " + listed},
        {"Waste, RQ, " + listed, {"chkRQ", "chkWaste"}, listed, "RQ, Waste, " + listed},
        {"Fissile Excepted, " + listed + ", Fissile Excepted", {"chkFissExcPre", "chkFissExcPost"}, listed,
         "Fissile Excepted, " + listed + ", Fissile Excepted"},
        {listed + ", Fissile Excepted, more", {"chkFissExcPre", "chkFissExcPost"}, listed + ", more",
         "Fissile Excepted, " + listed + ", more, Fissile Excepted"},
        {"waste, " + listed, {}, "waste, " + listed, "waste, " + listed},
        {"  " + listed + " ", {}, listed, listed},
    };
    for (const auto& c : cases) {
        Opened opened;
        EXPECT_EQ(pick(c.inSelection, opened, select), Value(c.composed)) << qPrintable(c.inSelection);
        EXPECT_EQ(opened.ticked, c.ticked) << qPrintable(c.inSelection);
        EXPECT_EQ(opened.selectedRow, c.selectedRow) << qPrintable(c.inSelection);
    }
}

TEST_F(ProperShippingNamePickerTest, ListsNamesInOrderAndAddsAnUnknownNameAsAnExtraRow)
{
    Opened opened;
    // By character code "L" (76) would come before "e" (101), so this order tells the two ways of
    // sorting apart.
    pick("", opened, [](dlgPickProperShippingName&) {});
    // The list orders its rows without regard to letter case.
    EXPECT_EQ(opened.rows, QStringList({"Radioactive material, excepted package", "Radioactive material, LSA-II"}));
    EXPECT_EQ(opened.selectedRow, "Radioactive material, excepted package") << "an empty text leaves the first row selected";
    EXPECT_TRUE(opened.ticked.isEmpty());

    Opened unknown;
    pick("A name of our own", unknown, [](dlgPickProperShippingName&) {});
    // The two names of the table and the one passed in.
    EXPECT_EQ(unknown.rows.size(), 3);
    EXPECT_EQ(unknown.selectedRow, "A name of our own");
}

TEST_F(ProperShippingNamePickerTest, CancelDeactivationAndSelectWithoutARowHandBackNull)
{
    Opened opened;
    // The text holds an affix and a listed name, so Select would have had something to return;
    // Cancel must not.
    EXPECT_TRUE(pick("RQ, Radioactive material, LSA-II", opened, [](dlgPickProperShippingName& picker) {
                    picker.findChild<QPushButton*>("cmdCancel")->click();
                }).isNull());
    EXPECT_TRUE(pick("", opened, [](dlgPickProperShippingName& picker) {
                    // The event is sent straight to the picker, which needs no second window.
                    // sendEvent() returns after it is handled, so the picker must already be
                    // hidden on the next check.
                    QEvent deactivate(QEvent::WindowDeactivate);
                    QCoreApplication::sendEvent(&picker, &deactivate);
                    EXPECT_FALSE(picker.isVisible());
                }).isNull());

    // With no names in the table and no text passed in, the list has no row at all to select.
    ExecuteSql("DELETE FROM tblProperShippingNames");
    EXPECT_TRUE(pick("", opened, [](dlgPickProperShippingName& picker) {
                    select(picker);
                    EXPECT_TRUE(picker.isVisible()) << "Select with no row does nothing";
                }).isNull());
}

} // namespace
