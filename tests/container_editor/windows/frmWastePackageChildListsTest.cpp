/*
 * Checks how the container editor handles its lists of nuclides and waste descriptions: opening,
 * adding and deleting entries, recalculating weights and opening linked windows. Most tests fill
 * the package, call RefreshScreen so that the lists show it, select rows and click a button. They
 * then compare the package, the open nuclide editors and the recorded messages, with answers to
 * the delete questions set before the click. Two further tests open a container from storage
 * through another fixture, for the read-only view and the note.
 */
#include "container_editor/windows/frmNuclides.h"
#include "container_editor/windows/frmWastePackage.h"

#include "ContainerEditorFixture.h"
#include "NuclideEditorFixture.h"

#include "controls/windows/ListView.h"
#include "controls/windows/frmStickyNote.h"

#include "support/ModalDialogs.h"
#include "support/QStringPrinter.h"
#include "support/WindowPlacementChecks.h"
#include "support/EnterAnswers.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// The two spaces after the first sentence belong to the text, since messages are compared whole.
const QString kNoNuclides = QStringLiteral("There are no nuclides to edit.  Press \"Add\" to add one.");

class ChildListsTest : public NuclideEditorFixture
{
protected:
    ListView* nuclideList() const { return control<ListView>(container, "lvwPkgNuclides"); }
    // Positions count from 1, so position 2 is topLevelItem(1). The earlier selection is cleared
    // first, and each position must exist, because topLevelItem gives null past the last row.
    void selectRows(ListView* list, const QList<int>& positions)
    {
        list->clearSelection();
        for (int position : positions)
            list->topLevelItem(position - 1)->setSelected(true);
    }
    void clickButton(const char* name) { control<QAbstractButton>(container, name)->click(); }
    // Keeps the order of the editor's child windows and skips those of other types, so the tests
    // can pick an editor by its place, as at(2) or last().
    QList<frmNuclides*> nuclideEditors() const
    {
        QList<frmNuclides*> editors;
        for (QWidget* child : container->ChildWindows()) {
            if (auto* editor = qobject_cast<frmNuclides*>(child))
                editors << editor;
        }
        return editors;
    }
    // Reads the nuclide each editor holds at the moment, which changes when the editor pages on.
    QStringList shownNames() const
    {
        QStringList names;
        for (const frmNuclides* editor : nuclideEditors())
            names << CellText(editor->objNuc()->NuclideName());
        return names;
    }
    // The option is set first and the editor then built anew, so that it starts with the option
    // on. Call this before adding nuclides, because the fixture's earlier editor is discarded and
    // a new package begun.
    void setShowAllNuclides()
    {
        objOptions->setShowAllNuclides(true);
        discardContainer();
        container = new frmWastePackage;
        container->AddPackage();
        container->show();
    }
};

TEST_F(ChildListsTest, OpensOneNuclideEditorPerSelectedRowAtItsPlaceInTheWholeList)
{
    for (const char* name : {"Co-60", "Cs-137", "H-3", "Sr-90"})
        addPackageNuclide(name, 1.0);
    container->RefreshScreen();

    selectRows(nuclideList(), {2});
    clickButton("cmdEditNuc");
    ASSERT_EQ(shownNames(), QStringList{"Cs-137"});

    // Cs-137 is already open from the first click, so it keeps the first place and only Co-60 and
    // H-3 are added behind it.
    selectRows(nuclideList(), {1, 2, 3});
    clickButton("cmdEditNuc");
    EXPECT_EQ(shownNames(), (QStringList{"Cs-137", "Co-60", "H-3"}));
    // The editor of the third row pages through the whole list: Next reaches the fourth.
    frmNuclides* third = nuclideEditors().at(2);
    // Sr-90 was never selected, so reaching it shows that the editor pages through the list and
    // not through the selection.
    click(third, "cmdNext");
    EXPECT_EQ(CellText(third->objNuc()->NuclideName()), "Sr-90");

    // A second Edit only brings the open editors to the front.
    selectRows(nuclideList(), {1, 2});
    // Rows 1 and 2 are Co-60 and Cs-137, both still open, so the count stays at three.
    clickButton("cmdEditNuc");
    EXPECT_EQ(nuclideEditors().size(), 3);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ChildListsTest, EditAndDeleteNeedRowsAndASelection)
{
    // These three clicks meet empty lists. The later click on cmdEditNuc finds a row but no
    // selection, which has a message of its own.
    clickButton("cmdEditNuc");
    clickButton("cmdDeleteNuc");
    clickButton("cmdDeleteWd");
    addPackageNuclide("Co-60", 1.0);
    addWasteDescription(10.0);
    container->RefreshScreen();
    clickButton("cmdEditNuc");
    EXPECT_EQ(dialogs.messages(),
              (QStringList{kNoNuclides, "There are no selected nuclides to delete.",
                           "There are no selected waste descriptions to delete.",
                           "You must highlight at least one nuclide to edit"}));
    EXPECT_TRUE(nuclideEditors().isEmpty());
    EXPECT_EQ(package().Nuclides().Count(), 1);
}

TEST_F(ChildListsTest, DeletingAsksForOneRowOrForTheCountAndRemovesOnYesOnly)
{
    for (const char* name : {"Co-60", "Cs-137", "H-3", "Sr-90"})
        addPackageNuclide(name, 1.0);
    addWasteDescription(10.0, "Resin");
    addWasteDescription(10.0, "Filters");
    container->RefreshScreen();

    // The answer is set before the click because the question comes up while the click is being
    // handled.
    dialogs.answer(MsgResult::No);
    selectRows(nuclideList(), {2});
    clickButton("cmdDeleteNuc");
    EXPECT_EQ(package().Nuclides().Count(), 4);

    dialogs.answer(MsgResult::Yes);
    // Rows 1, 2 and 4 leave a gap on purpose: if positions shifted while rows were being removed,
    // something other than H-3 would remain.
    selectRows(nuclideList(), {1, 2, 4});
    clickButton("cmdDeleteNuc");
    ASSERT_EQ(package().Nuclides().Count(), 1);
    EXPECT_EQ(CellText(package().Nuclides().begin()->NuclideName()), "H-3");
    // RefreshScreen is not called after the deletion, so the editor itself must have brought the
    // list up to date.
    EXPECT_EQ(nuclideList()->topLevelItemCount(), 1);

    dialogs.answer(MsgResult::Yes);
    selectRows(control<ListView>(container, "lvwWasteDescs"), {1, 2});
    clickButton("cmdDeleteWd");
    EXPECT_EQ(package().WasteDescriptions().Count(), 0);

    const QStringList questions = dialogs.messages();
    // One row gives the singular question without a number; several rows give the plural with
    // their count, here 3 and 2.
    EXPECT_EQ(questions, (QStringList{"Are you sure you would like to delete this nuclide?",
                                      "Are you sure you would like to delete these 3 nuclides?",
                                      "Are you sure you would like to delete these 2 waste descriptions?"}));
    for (const auto& shown : dialogs.shown()) {
        EXPECT_EQ(shown.title, "Confirm");
        EXPECT_EQ(shown.buttons, MsgButtons::YesNo);
    }
}

// Enter at a delete question answers No: nothing goes.
TEST_F(ChildListsTest, EnterAtTheDeleteQuestionDeletesNothing)
{
    addPackageNuclide("Co-60", 1.0);
    addWasteDescription(10.0, "Resin");
    container->RefreshScreen();
    // Stands ready before the first question and collects the texts it answers, so the loop needs
    // no dialogs.answer.
    EnterAnswers enter;
    // The same steps run for both lists, each with its own delete button.
    for (const auto& [list, button] : {std::pair{"lvwPkgNuclides", "cmdDeleteNuc"}, std::pair{"lvwWasteDescs", "cmdDeleteWd"}}) {
        selectRows(control<ListView>(container, list), {1});
        clickButton(button);
    }
    EXPECT_EQ(enter.texts, (QStringList{"Are you sure you would like to delete this nuclide?",
                                        "Are you sure you would like to delete this waste description?"}));
    EXPECT_EQ(package().Nuclides().Count(), 1);
    EXPECT_EQ(package().WasteDescriptions().Count(), 1);
}

TEST_F(ChildListsTest, OneWasteDescriptionIsDeletedWithTheSingularQuestion)
{
    addWasteDescription(10.0, "Resin");
    addWasteDescription(10.0, "Filters");
    container->RefreshScreen();
    dialogs.answer(MsgResult::Yes);
    // The second of two rows is chosen, so "Resin" remaining shows that the selected row went and
    // not simply the first.
    selectRows(control<ListView>(container, "lvwWasteDescs"), {2});
    clickButton("cmdDeleteWd");
    EXPECT_EQ(dialogs.messages(), QStringList{"Are you sure you would like to delete this waste description?"});
    ASSERT_EQ(package().WasteDescriptions().Count(), 1);
    EXPECT_EQ(CellText(package().WasteDescriptions().begin()->WasteDesc1()), "Resin");
}

// Both levels number their new nuclides from the same start, so the container nuclide and the
// waste-description nuclide below share a key: the tag alone tells them apart.
TEST_F(ChildListsTest, WithAllNuclidesShownAWasteDescriptionNuclideIsDeletedFromItsWasteDescriptionOnly)
{
    // Comes before any nuclide is added, since it replaces the editor and its package.
    setShowAllNuclides();
    const auto own = addPackageNuclide("Co-60", 1.0);
    clsWasteDescription& resin = addWasteDescription(10.0, "Resin");
    const auto held = addNuclide(resin, "Cs-137", 2.0);
    // The test means something only while the keys collide, so it stops here if the numbering ever
    // changes.
    ASSERT_EQ(CellText(own->PackageNuclideKey()), CellText(held->WasteDescNuclideKey()));
    container->RefreshScreen();
    // The container's own nuclide is in row 1 and the one from the waste description in row 2.
    ASSERT_EQ(nuclideList()->topLevelItemCount(), 2);

    // Opening the waste-description row shows its own nuclide.
    selectRows(nuclideList(), {2});
    clickButton("cmdEditNuc");
    EXPECT_EQ(shownNames(), QStringList{"Cs-137"});

    dialogs.answer(MsgResult::Yes);
    // Row 2 is still selected from the edit above. A deletion by key alone could have hit Co-60,
    // which has the same key; instead the waste description loses its nuclide and the container
    // keeps its own.
    clickButton("cmdDeleteNuc");
    EXPECT_EQ(resin.Nuclides().Count(), 0);
    ASSERT_EQ(package().Nuclides().Count(), 1);
    EXPECT_EQ(nuclideList()->topLevelItemCount(), 1);
}

TEST_F(ChildListsTest, AddOpensANewContainerNuclideAloneInItsEditor)
{
    package().setPackageKey(77);
    addPackageNuclide("Co-60", 1.0);
    clickButton("cmdAddNuc");
    ASSERT_EQ(nuclideEditors().size(), 1);
    frmNuclides* editor = nuclideEditors().first();
    ASSERT_EQ(package().Nuclides().Count(), 2);
    EXPECT_EQ(CellText(editor->objNuc()->NuclideName()), "");
    // The editor hands out its nuclide as a more general type. The cast holds because Add in this
    // window creates a container nuclide, and the key 77 shows that it was tied to its package.
    EXPECT_EQ(CellText(static_cast<clsPackageNuclide*>(editor->objNuc())->PackageKey()), "77");
    // The package has two nuclides by now, but the editor was opened on the new one alone, so
    // there is nothing to page to.
    EXPECT_FALSE(control(editor, "cmdNext")->isEnabled());
    EXPECT_TRUE(TypeIntoAndLeave(editor, "cboNuclideName", "H-3"));
    EXPECT_EQ(nuclideList()->topLevelItemCount(), 2);
}

// The nuclide editor opens centred over the container editor that opened it, and stays on
// the screen when the container editor reaches past its edge.
TEST_F(ChildListsTest, ANuclideEditorOpensOverTheContainerEditorAndOnTheScreen)
{
    const QRect area = container->screen()->availableGeometry();
    // The second place puts the window's corner 150 by 100 pixels from the bottom right of the
    // usable area, so a window larger than that reaches past the edge.
    for (const QPoint place : {area.topLeft(), area.bottomRight() - QPoint(150, 100)}) {
        SCOPED_TRACE(place.x());
        container->move(place);
        ActivateWindow(container);
        clickButton("cmdAddNuc");
        ASSERT_FALSE(nuclideEditors().isEmpty());
        // Each round adds one more editor and leaves the earlier one open, so the newest is the
        // last.
        ExpectCentredOver(nuclideEditors().last(), container);
    }
}

TEST_F(ChildListsTest, RecalculationSetsTheMaterialWeightsOfBothLevels)
{
    const auto uranium = addPackageNuclide("U-238", 1.0);
    clsWasteDescription& resin = addWasteDescription(10.0);
    const auto plutonium = addNuclide(resin, "Pu-239", 1.0);
    // Switched on before the recalculation and off again at the end, because the options object is
    // shared and not part of the package. The checks between are not fatal, so the reset is
    // reached even when one fails.
    objOptions->setAutoCalcSourceSNM(true);
    container->RefreshScreen();
    clickButton("cmdRecalcSNMSource");
    EXPECT_EQ(dialogs.messages(), QStringList{"Recalculations completed"});
    // The unit differs by nuclide, kgs for U-238 and gms for Pu-239. For the weight itself the
    // test asks only that one was filled in.
    EXPECT_EQ(CellText(uranium->WeightUnit()), "kgs");
    EXPECT_FALSE(CellText(uranium->Weight()).isEmpty());
    EXPECT_EQ(CellText(plutonium->WeightUnit()), "gms");
    EXPECT_FALSE(CellText(plutonium->Weight()).isEmpty());
    objOptions->setAutoCalcSourceSNM(false);
}

TEST_F(ChildListsTest, LinkedWindowsOpenOnTheEditorOrReportThatTheyAreMissing)
{
    frmWastePackage* openedOn = nullptr;
    // The action is set on the class and not on one editor, and it holds a reference to the local
    // openedOn.
    frmWastePackage::setViewBulkAction([&](frmWastePackage& editor) { openedOn = &editor; });
    package().setCreatedFromBulking(true);
    container->RefreshScreen();
    clickButton("cmdViewBulk");
    EXPECT_EQ(openedOn, container.data());

    // An empty action brings up the message about the missing window, and it also drops the lambda
    // before the local it refers to goes out of scope.
    frmWastePackage::setViewBulkAction({});
    clickButton("cmdViewBulk");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().first().text.contains("The bulk history window is not available"));
    EXPECT_EQ(dialogs.shown().first().icon, MsgIcon::Critical);
}

// Tests of one suite must share a fixture class, so those built on ContainerEditorTest get a suite
// of their own, though it adds nothing to the base.
class ChildListsOfAStoredContainerTest : public ContainerEditorTest
{
};

TEST_F(ChildListsOfAStoredContainerTest, ViewOpensReadOnlyNuclideEditors)
{
    frmWastePackage* editor = open(storeContainer("US"));
    auto* list = control<ListView>(editor, "lvwPkgNuclides");
    // The stored container must come with at least one nuclide, or there would be no item 0 to
    // select.
    list->topLevelItem(0)->setSelected(true);
    ASSERT_EQ(text(editor, "cmdEditNuc"), "View");
    click(editor, "cmdEditNuc");
    ASSERT_EQ(editor->ChildWindows().size(), 1);
    QWidget* nuclides = editor->ChildWindows().first();
    // Read-only is checked inside the opened window as well, since the caption "View" alone would
    // not show that its fields are closed to typing.
    EXPECT_TRUE(control<QLineEdit>(nuclides, "txtTempActivity")->isReadOnly());
    EXPECT_FALSE(control(nuclides, "cmdMove")->isEnabled());
    editor->close();
}

TEST_F(ChildListsOfAStoredContainerTest, TheNoteIconOpensTheContainersNote)
{
    const Value key = storeContainer("US");
    // The note is tied to the container by PackageKey and is stored before the editor loads it.
    ContainerTest::insert(QStringLiteral("tblPackageNotes"), {"PackageKey", "Note"}, {key, "Check the lid"});
    frmWastePackage* editor = open(key);
    QString shownNote;
    // Registered before the click, because a modal window holds up the click until it closes. The
    // text is therefore read from inside the callback and kept in shownNote for the check
    // afterwards.
    whenModalShown<frmStickyNote>(
        [&](frmStickyNote& note) { shownNote = note.findChild<QPlainTextEdit*>("txtNote")->toPlainText(); });
    control<QToolButton>(editor, "picNote")->click();
    EXPECT_EQ(shownNote, "Check the lid");
    editor->close();
}

} // namespace
