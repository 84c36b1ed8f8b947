/*
 * Tests the picker of generator types in two settings: alone, from a table of given codes, user
 * actions and expected results, and behind the drop button of a manifest editor's box. In both, a
 * comma separated text of codes goes in, the list opens with the matching types highlighted, and
 * Select gives back the codes of the highlighted entries in list order. The two tests share the
 * helpers that find the list and end the picker. The first reads the result from the picker
 * itself, the second from the box and the manifest behind it.
 */
#include "manifest_editor/windows/dlgGenTypePickList.h"

#include "ManifestEditorFixture.h"
#include "support/QStringPrinter.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

QListWidget* listOf(dlgGenTypePickList& picker)
{
    return picker.findChild<QListWidget*>(QStringLiteral("lstGenType"));
}

// The entries, the highlighted ones marked with "*".
QStringList entries(dlgGenTypePickList& picker)
{
    QStringList shown;
    QListWidget* list = listOf(picker);
    for (int row = 0; row < list->count(); ++row)
        shown << (list->item(row)->isSelected() ? "*" : "") + list->item(row)->text();
    return shown;
}

// The order matters: the first test compares the list row by row, and the tests pick entries by
// row, 0 for "Fuel Cycle Industry", 3 for "Medical" and 6 for "University (Academic)".
const QStringList kSevenTypes{"Fuel Cycle Industry", "Government", "Industrial", "Medical", "Nuclear Power", "Other",
                              "University (Academic)"};

// Clicks two pixels in from the host window's bottom right corner, so the picker needs a parent
// and must not cover that corner. A picker that stays open is reported and then hidden, so that
// the rest of the test can go on.
void clickOutside(dlgGenTypePickList& picker)
{
    QWidget* host = picker.parentWidget()->window();
    QTest::mouseClick(host->windowHandle(), Qt::LeftButton, {}, QPoint(host->width() - 2, host->height() - 2));
    if (picker.isVisible()) {
        ADD_FAILURE() << "the click outside did not close the picker";
        picker.hide();
    }
}

struct PickerCase
{
    const char* name;
    Value given;
    QStringList added;          // entries after the seven
    QStringList highlighted;    // entries highlighted on opening
    std::function<void(dlgGenTypePickList&)> user;
    Value result;               // SelectedElement afterwards; Empty: as given
    bool selectPushed;
};

void pressSelect(dlgGenTypePickList& picker)
{
    picker.findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
}

TEST(GenTypePickList, PreSelectsTheBoxsCodesAndReturnsThemInListOrder)
{
    QWidget host;
    host.resize(400, 300);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const auto unhighlightMedical = [](dlgGenTypePickList& picker) {
        listOf(picker)->item(3)->setSelected(false);
        pressSelect(picker);
    };
    // "X,M,G" shows the rules: M and G highlight their own entries, X matches no type and is added
    // as an eighth entry, and Select returns "G,M,X". Codes match exactly, so "g" and " G" are
    // added too, while empty and blank pieces are dropped. A repeated G highlights one entry, but
    // each repeated X adds another.
    const PickerCase cases[] = {
        {"typed order", "M,G", {}, {"Government", "Medical"}, pressSelect, "G,M", true},
        {"every type", "A,O,NP,M,I,G,FC", {}, kSevenTypes, pressSelect, "FC,G,I,M,NP,O,A", true},
        {"unknown code", "X", {"X"}, {"X"}, pressSelect, "X", true},
        {"unknown after known", "X,M,G", {"X"}, {"Government", "Medical", "X"}, pressSelect, "G,M,X", true},
        {"lower case", "g", {"g"}, {"g"}, pressSelect, "g", true},
        {"doubled and trailing commas", "G,,M,", {}, {"Government", "Medical"}, pressSelect, "G,M", true},
        {"blank piece", "G, ,M", {}, {"Government", "Medical"}, pressSelect, "G,M", true},
        {"leading blank", " G", {" G"}, {" G"}, pressSelect, " G", true},
        {"repeats", "G,X,G,X", {"X", "X"}, {"Government", "X", "X"}, pressSelect, "G,X,X", true},
        {"nothing given", Value::null(), {}, {}, pressSelect, "", true},
        {"nothing highlighted", "M", {}, {"Medical"}, unhighlightMedical, "", true},
        {"cancel", "M,G", {}, {"Government", "Medical"},
         [](dlgGenTypePickList& picker) { picker.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); },
         Value::null(), false},
        {"click outside", "M,G", {}, {"Government", "Medical"}, clickOutside, Value(), false},
    };
    for (const PickerCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* picker = new dlgGenTypePickList(&host);
        // The codes must be set before Load, which fills the list and highlights from them; the
        // entries are checked before the picker is even shown.
        picker->SelectedElement = c.given;
        picker->Load();
        EXPECT_FALSE(picker->blnSelectPushed);
        EXPECT_EQ(entries(*picker).mid(0, 7).join('|').remove('*'), kSevenTypes.join('|'));
        // Highlighting is looked up by text, so an entry added twice, as for "G,X,G,X", is
        // expected to be marked both times.
        QStringList expected;
        for (const QString& entry : kSevenTypes + c.added)
            expected << (c.highlighted.contains(entry) ? "*" : "") + entry;
        EXPECT_EQ(entries(*picker), expected);

        picker->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
        c.user(*picker);
        EXPECT_FALSE(picker->isVisible());
        EXPECT_EQ(picker->blnSelectPushed, c.selectPushed);
        // An Empty result stands for the given value, which a click outside must leave in place.
        // Cancel is different: it must turn the value into Null.
        const Value expectedResult = c.result.isEmpty() ? c.given : c.result;
        EXPECT_EQ(picker->SelectedElement.isNull(), expectedResult.isNull());
        if (!expectedResult.isNull())
            EXPECT_EQ(CStr(picker->SelectedElement), CStr(expectedResult));
        delete picker;
    }
}

class GenTypeBoxTest : public ManifestEditorTest
{
protected:
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
};

// The drop button opens the picker below the box on its codes; Select writes the list into
// the box, which stores it on leaving; Cancel and a click outside leave the box alone.
TEST_F(GenTypeBoxTest, TheDropButtonPicksTheGeneratorTypes)
{
    altCombo* box = control<altCombo>(editor, "cboGenType");
    ASSERT_TRUE(TypeIntoAndLeave(editor, "cboGenType", "M,G"));
    const QPoint boxBottom = box->mapToGlobal(QPoint(0, box->height()));
    // The action is handed over before the click that opens the picker, because by the time that
    // click returns the picker is gone and the box already has its new text.
    whilePopupOpen<dlgGenTypePickList>(box, [boxBottom](dlgGenTypePickList& picker) {
        EXPECT_LT(qAbs(picker.geometry().top() - boxBottom.y()), 10);
        EXPECT_LT(qAbs(picker.geometry().left() - boxBottom.x()), 10);
        // The box holds M and G, so adding row 0 must give "FC,G,M".
        listOf(picker)->item(0)->setSelected(true);
        pressSelect(picker);
    });
    box->findChild<QAbstractButton*>(QStringLiteral("cmdDropButton"))->click();
    EXPECT_EQ(box->Text(), "FC,G,M");
    EXPECT_EQ(box->findChild<dlgGenTypePickList*>(), nullptr);
    // Picking changes the box's text; the check on the controls is run before the manifest object
    // is read for the same codes.
    ASSERT_TRUE(ValidateControls(editor));
    EXPECT_EQ(CStr(editor->objMan().GenType()), "FC,G,M");

    // Both endings highlight row 6 first, so a picker that still wrote its list would show up as
    // "FC,G,M,A" in the box.
    for (const std::function<void(dlgGenTypePickList&)>& ending :
         {std::function<void(dlgGenTypePickList&)>(
              [](dlgGenTypePickList& picker) { picker.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); }),
          std::function<void(dlgGenTypePickList&)>(clickOutside)}) {
        whilePopupOpen<dlgGenTypePickList>(box, [ending](dlgGenTypePickList& picker) {
            listOf(picker)->item(6)->setSelected(true);
            ending(picker);
        });
        box->findChild<QAbstractButton*>(QStringLiteral("cmdDropButton"))->click();
        EXPECT_EQ(box->Text(), "FC,G,M");
    }
}

} // namespace
