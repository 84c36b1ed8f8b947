/*
 * Checks the dialog that moves a nuclide between the container level and its waste descriptions.
 * The fixture fills a package in memory, open() hands the dialog one nuclide by key, and the tests
 * choose a target by option, list position or typed keys before pressing OK. contents() then
 * renders the whole package as text, so a nuclide lost, doubled or left behind shows up as a
 * difference. Other tests cover refused targets, entries removed while the dialog is open, and the
 * way in from the nuclide editor.
 */
#include "container_editor/windows/frmMoveNuclide.h"
#include "container_editor/windows/frmNuclides.h"

#include "NuclideEditorFixture.h"

#include "platform/value/ValueConvert.h"

#include "support/CompletingBoxes.h"
#include "support/EscapeAtOnce.h"
#include "support/QStringPrinter.h"

#include <QRadioButton>

namespace {

// Shown when the box is left with text that matches no line; the message below comes from OK when
// no target is chosen.
const QString kChooseFromList = QStringLiteral("You must select a waste description from the list");
const QString kChooseTarget = QStringLiteral("You must select a waste description to move this nuclide to.");

// A container with Co-60 at the container level and two waste descriptions, the first
// holding Cs-137 with all seven moved values set.
class MoveNuclide : public NuclideEditorFixture
{
protected:
    // The initializers run in the order the members are declared, so first exists before
    // ownNuclide is added to it, and Resin follows Dry active waste in the package.
    MoveNuclide()
        : first(addWasteDescription(10.0, "Dry active waste", "G-7"))
        , second(addWasteDescription(20.0, "Resin", "G-8"))
        , containerNuclide(addPackageNuclide("Co-60", 1.0))
        , ownNuclide(addNuclide(first, "Cs-137", 0.25))
    {
        // With the name and activity given above, these five setters complete the seven values, so
        // a move that drops one changes the text from contents().
        ownNuclide->setActivatedMetal(true);
        ownNuclide->setLowerLimitOfDetection(true);
        ownNuclide->setConcentration_pCiGm("2.5");
        ownNuclide->setWeight("1.00000E+00");
        ownNuclide->setWeightUnit("gms");
    }

    // Fills in the dialog's inputs before show(). The level is told by comparing addresses with
    // containerNuclide, so a test that rebuilds the nuclides must assign that member again, or a
    // container nuclide would be taken for one of a waste description. The owner key is set only
    // for the latter.
    frmMoveNuclide* open(const NuclideRecord& nuclide)
    {
        dialog = new frmMoveNuclide(container);
        dialog->PackageForm = container;
        dialog->lngNucKey = qint32(CDbl(nuclide.key()));
        dialog->blnPackageNuclide = &nuclide == containerNuclide.get();
        if (!dialog->blnPackageNuclide)
            dialog->lngWDKey = qint32(CDbl(nuclide.owner()));
        dialog->show();
        return dialog;
    }
    ctlAutoFill* lines() const { return control<ctlAutoFill>(dialog, "cboWasteDesc"); }
    bool checked(const char* option) const { return control<QRadioButton>(dialog, option)->isChecked(); }
    void click(const char* name) { NuclideEditorFixture::click(dialog, name); }

    // Each nuclide as "owner: name activity flags weight unit concentration", owners in order.
    QStringList contents()
    {
        // Flags are written only when set, but the separators around empty values stay, so a
        // nuclide without weight, unit and concentration ends in spaces.
        const auto describe = [](const QString& owner, const NuclideRecord& nuclide) {
            return owner + ": " + CellText(nuclide.NuclideName()) + ' ' + CellText(nuclide.ActivityCi()) + ' ' +
                   (nuclide.ActivatedMetal() ? "AM " : "") + (nuclide.LowerLimitOfDetection() ? "LLD " : "") +
                   CellText(nuclide.Weight()) + ' ' + CellText(nuclide.WeightUnit()) + ' ' +
                   CellText(nuclide.Concentration_pCiGm());
        };
        QStringList described;
        for (const clsPackageNuclide& nuclide : package().Nuclides())
            described << describe("container", nuclide);
        for (const clsWasteDescription& wasteDescription : package().WasteDescriptions()) {
            for (const clsWasteDescriptionNuclide& nuclide : wasteDescription.Nuclides()) {
                // Checked on each call: a nuclide moved into a description must also carry that
                // description's key, not the key of its former owner.
                EXPECT_EQ(nuclide.WasteDescKey(), wasteDescription.WasteDescKey());
                described << describe(CellText(wasteDescription.WasteDesc1()), nuclide);
            }
        }
        return described;
    }

    clsWasteDescription& first;
    clsWasteDescription& second;
    std::shared_ptr<clsPackageNuclide> containerNuclide;
    std::shared_ptr<clsWasteDescriptionNuclide> ownNuclide;
    // Becomes null when the dialog is deleted, which is why the tests check the pointer before
    // asking whether a closed dialog is visible.
    QPointer<frmMoveNuclide> dialog;
};

// The three trailing spaces belong to the text: one follows the activity, one the empty weight and
// one the empty unit, and the concentration after them is empty too.
const QString kCobalt = QStringLiteral("Co-60 1   ");
const QString kCesium = QStringLiteral("Cs-137 0.25 AM LLD 1.00000E+00 gms 2.5");

// One move and the full package text expected after it. Listing both nuclides, and not just the
// moved one, also proves that the source was emptied and the other nuclide left alone.
struct MoveCase
{
    const char* name;
    bool fromContainer;
    int line;   // -1: "Entire Container"
    QStringList contents;
};

TEST_F(MoveNuclide, MovesANuclideToTheChosenLevel)
{
    const MoveCase cases[] = {
        {"container nuclide to the container", true, -1,
         {"container: " + kCobalt, "Dry active waste: " + kCesium}},
        {"waste description nuclide to the container", false, -1,
         {"container: " + kCobalt, "container: " + kCesium}},
        {"container nuclide to a waste description", true, 1,
         {"Dry active waste: " + kCesium, "Resin: " + kCobalt}},
        {"waste description nuclide to another", false, 1, {"container: " + kCobalt, "Resin: " + kCesium}},
    };
    // The package is shared by all cases and each move changes it, so both levels are emptied and
    // the two starting nuclides made again.
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        package().Nuclides().RemoveAll();
        for (clsWasteDescription& wasteDescription : package().WasteDescriptions())
            wasteDescription.Nuclides().RemoveAll();
        containerNuclide = addPackageNuclide("Co-60", 1.0);
        ownNuclide = addNuclide(first, "Cs-137", 0.25);
        ownNuclide->setActivatedMetal(true);
        ownNuclide->setLowerLimitOfDetection(true);
        ownNuclide->setConcentration_pCiGm("2.5");
        ownNuclide->setWeight("1.00000E+00");
        ownNuclide->setWeightUnit("gms");

        // The cast gives both branches the base type, so the expression yields the nuclide itself
        // and not a copy; open() depends on that for its address comparison.
        open(c.fromContainer ? static_cast<NuclideRecord&>(*containerNuclide) : *ownNuclide);
        if (c.line < 0)
            click("optWasteContainer");
        else
            lines()->setListIndex(c.line);
        click("cmdOK");
        EXPECT_EQ(contents(), c.contents);
        EXPECT_FALSE(dialog && dialog->isVisible());
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(MoveNuclide, EscapeAtOnceKeepsTheWasteDescriptionShown)
{
    open(*ownNuclide);
    const QString shown = lines()->Text();
    EXPECT_FALSE(shown.isEmpty());
    // The dialog opens with the nuclide's own description in the box, and Escape before any typing
    // must not blank or change it.
    EXPECT_TRUE(EscapeAtOnceKeepsTheComboTexts(dialog));
    EXPECT_EQ(lines()->Text(), shown);
}

// The dialog opens on the nuclide's own waste description, which counts as chosen: the
// nuclide is made again there, last, under a new key.
TEST_F(MoveNuclide, OpensOnTheNuclidesOwnWasteDescription)
{
    // Added after Cs-137, so the order starts as Cs-137, Am-241. After OK it is Am-241, Cs-137,
    // which shows that the nuclide was removed and added again even though the target is its old
    // owner.
    addNuclide(first, "Am-241", 0.5);
    const Value oldKey = ownNuclide->key();
    open(*ownNuclide);
    EXPECT_TRUE(checked("optWasteDescription"));
    EXPECT_EQ(lines()->Text(), "Dry active waste / G-7");
    EXPECT_EQ(lines()->ListCount(), 2);
    EXPECT_EQ(lines()->List(1), "Resin / G-8");

    click("cmdOK");
    QStringList names;
    for (const clsWasteDescriptionNuclide& nuclide : first.Nuclides())
        names << CellText(nuclide.NuclideName());
    EXPECT_EQ(names, (QStringList{"Am-241", "Cs-137"}));
    // Item() gives null for a key the collection no longer holds, so the nuclide now at the end
    // has a different key.
    EXPECT_EQ(first.Nuclides().Item(qint32(oldKey.longValue())), nullptr);
}

TEST_F(MoveNuclide, AWasteDescriptionMustBeChosenFromTheList)
{
    open(*containerNuclide);
    EXPECT_TRUE(checked("optWasteContainer"));
    // Switching the option leaves the box empty, so OK has no target to move to: it asks for one
    // and stays open.
    click("optWasteDescription");
    click("cmdOK");
    EXPECT_EQ(dialogs.messages(), QStringList{kChooseTarget});
    EXPECT_TRUE(dialog->isVisible());

    // No line matches "Sludge", so leaving the box is refused. The messages accumulate, hence the
    // earlier one is still first in the list.
    EXPECT_FALSE(TypeIntoAndLeave(dialog, "cboWasteDesc", "Sludge"));
    EXPECT_EQ(dialogs.messages(), (QStringList{kChooseTarget, kChooseFromList}));
    EXPECT_TRUE(checked("optWasteDescription"));

    // An empty box is accepted and means the container level, so the option switches back by
    // itself.
    EXPECT_TRUE(TypeIntoAndLeave(dialog, "cboWasteDesc", ""));
    EXPECT_TRUE(checked("optWasteContainer"));

    // The box and the options follow each other both ways: picking a line selects the waste
    // description option, and choosing the container clears the box.
    lines()->setListIndex(1);
    EXPECT_TRUE(checked("optWasteDescription"));
    click("optWasteContainer");
    EXPECT_EQ(lines()->Text(), "");
    // OK was refused the one time it was pressed, so both nuclides are still where they began.
    EXPECT_EQ(contents(), (QStringList{"container: " + kCobalt, "Dry active waste: " + kCesium}));
}

// Typed key by key, the target shows the line its keys begin, or the keys as typed.
TEST_F(MoveNuclide, ATargetTypedKeyByKeyShowsTheLineOrTheKeysInTheirOrder)
{
    open(*containerNuclide);
    // "sl" begins neither line and stays as typed, while "dry" and "res" complete regardless of
    // case. The last entry is the one left in the box, so OK moves the nuclide to Resin.
    EXPECT_TRUE(TypedKeyByKeyShow(dialog, {{"cboWasteDesc", "sl", "sl"},
                                           {"cboWasteDesc", "dry", "Dry active waste / G-7"},
                                           {"cboWasteDesc", "res", "Resin / G-8"}}));
    click("cmdOK");
    EXPECT_EQ(contents(), (QStringList{"Dry active waste: " + kCesium, "Resin: " + kCobalt}));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Every completing box of the window shows the keys typed into it or the entry they name.
TEST_F(MoveNuclide, TheTargetShowsTheKeysOrTheLineTheyName)
{
    open(*containerNuclide);
    EXPECT_TRUE(CompletingBoxesShowTheKeysOrTheirEntry(dialog, {{"cboWasteDesc", "Resin / G-8", "Res"}}));
}

// Typed key by key and left by Tab, a click elsewhere or Enter, the target shows the line its
// keys name: the completion left in place, or the line equal to what Delete left; OK moves the
// nuclide there, with no refusal.
TEST_F(MoveNuclide, ATargetTypedAndLeftIsTheLineShownAndMovedTo)
{
    // Both Sludge lines begin with "Sludge / G-1", and the longer one is added first. Typing
    // "sludge / g-1" can therefore complete to G-10; Delete then takes off the "0", and what
    // remains equals the G-1 line.
    addWasteDescription(30.0, "Sludge", "G-10");
    clsWasteDescription& sludge = addWasteDescription(40.0, "Sludge", "G-1");
    const KeysLeftBy cases[] = {
        {"res", LeaveBy::Tab, "Resin / G-8"},
        {"dry", LeaveBy::Click, "Dry active waste / G-7"},
        {"re", LeaveBy::Enter, "Resin / G-8"},
        {"sludge / g-1\x7f", LeaveBy::Tab, "Sludge / G-1"},   // the completion deleted
    };
    // Each pass empties both levels and adds just Co-60, so the one description holding a nuclide
    // afterwards is the target that OK used.
    for (const auto& c : cases) {
        SCOPED_TRACE(c);
        package().Nuclides().RemoveAll();
        for (clsWasteDescription& wasteDescription : package().WasteDescriptions())
            wasteDescription.Nuclides().RemoveAll();
        containerNuclide = addPackageNuclide("Co-60", 1.0);
        open(*containerNuclide);
        EXPECT_EQ(TypeKeyByKeyAndLeave(dialog, "cboWasteDesc", c, "optWasteDescription"), c.shown);
        click("cmdOK");
        QStringList holders;
        for (const clsWasteDescription& wasteDescription : package().WasteDescriptions()) {
            if (wasteDescription.Nuclides().Count() > 0)
                holders << CellText(wasteDescription.WasteDesc1()) + " / " + CellText(wasteDescription.GenNumber());
        }
        // Comparing with a list of one also fails if the nuclide stayed at the container level or
        // reached two descriptions.
        EXPECT_EQ(holders, QStringList{c.shown});
    }
    EXPECT_EQ(sludge.Nuclides().Count(), 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(MoveNuclide, OfTwoEqualLinesThePositionChosenDecides)
{
    // The twin has the same description and generator as first, so their lines read alike. It is
    // the third one added, which puts it at position 2.
    clsWasteDescription& twin = addWasteDescription(20.0, "Dry active waste", "G-7");
    open(*containerNuclide);
    ASSERT_EQ(lines()->List(0), lines()->List(2));
    lines()->setListIndex(2);
    click("cmdOK");
    // The count of 1 is the Cs-137 that first held from the start; a target looked up by its text
    // could have put Co-60 here instead.
    EXPECT_EQ(first.Nuclides().Count(), 1);
    ASSERT_EQ(twin.Nuclides().Count(), 1);
    EXPECT_EQ((*twin.Nuclides().begin()).NuclideName(), "Co-60");
}

// The dialog is modeless: OK looks for the nuclide and the chosen waste description again.
TEST_F(MoveNuclide, FindsTheNuclideAndTheTargetAgainOnOK)
{
    open(*containerNuclide);
    // The target is chosen first and then removed from the package behind the dialog's back, so
    // the line in the box no longer stands for a description.
    lines()->setListIndex(1);
    package().WasteDescriptions().Remove(qint32(CDbl(second.WasteDescKey())));
    click("cmdOK");
    EXPECT_EQ(dialogs.messages(), QStringList{kChooseTarget});
    // The refusal also refreshes the list, which drops from two lines to the one description left,
    // and the dialog stays open for another choice.
    EXPECT_EQ(lines()->ListCount(), 1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(contents(), (QStringList{"container: " + kCobalt, "Dry active waste: " + kCesium}));

    // Now the target is valid but the nuclide is gone. OK closes the dialog and adds nothing, so
    // Co-60 does not come back in the description.
    lines()->setListIndex(0);
    package().Nuclides().Remove(qint32(CDbl(containerNuclide->key())));
    click("cmdOK");
    EXPECT_FALSE(dialog && dialog->isVisible());
    EXPECT_EQ(contents(), QStringList{"Dry active waste: " + kCesium});
}

// Move hands the shown nuclide to the dialog and closes the nuclide editor; the dialog is
// one of the container editor's windows, which close with it.
TEST_F(MoveNuclide, OpensFromTheNuclideEditorAndClosesWithTheContainerEditor)
{
    // The nuclide editor gets its container editor and the nuclide to show before it is displayed,
    // as Move needs both to set up the dialog.
    QPointer<frmNuclides> editor = new frmNuclides;
    editor->frmWp = container;
    editor->setNuclideList({ownNuclide});
    editor->show();
    // The base class click is named in full because the fixture's own click(), which acts on the
    // move dialog, hides it.
    NuclideEditorFixture::click(editor, "cmdMove");
    EXPECT_FALSE(editor && editor->isVisible());

    // The dialog was made by the nuclide editor, so it is looked up among the container editor's
    // children and stored here for checked() and lines() to use.
    dialog = container->findChild<frmMoveNuclide*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(checked("optWasteDescription"));
    EXPECT_EQ(lines()->ListIndex(), 0);
    // Being listed among the child windows is what gets the dialog closed together with the
    // container editor; discardContainer() goes through the same list.
    EXPECT_TRUE(container->ChildWindows().contains(dialog.data()));
}

} // namespace
