/*
 * Exercises the container list of the manifest editor: how it shows numbers, and how containers
 * are added, removed, opened and transferred to another manifest. A test first puts manifests and
 * containers in the database, because the editor loads them when it opens. It then highlights rows
 * by container number, registers what to do in the dialog that a button brings up, and clicks the
 * button. Results are checked in two places, the editor's list and the container's ManifestKey,
 * since additions show in the list before a save links them.
 */
#include "ManifestTabsFixture.h"

#include "container_editor/windows/frmSelectMultiplePackages.h"
#include "container_editor/windows/frmWastePackage.h"
#include "manifest_editor/windows/dlgManifestPicklist.h"
#include "platform/windows/Twips.h"
#include "support/CutTexts.h"

#include <QComboBox>
#include <QDate>
#include <QPushButton>

namespace {

class ManifestPackagesTest : public ManifestTabsTest
{
protected:
    // Answers the add dialog: notes the offered container numbers and selects those named.
    QStringList offerAndPick(frmManifests* editor, const QStringList& picked)
    {
        QStringList offered;
        // The handler captures locals by reference, so it has to run before this function returns.
        // The click below opens the dialog and sees to that, and the offered numbers are complete
        // when it comes back.
        whenShown<frmSelectMultiplePackages>([&](frmSelectMultiplePackages& dialog) {
            // Taken before anything is selected, so the caller gets the whole offer and not just
            // the picked rows.
            offered = column(dialog.lstPackages()->listView(), 1);
            highlight(dialog.lstPackages()->listView(), 1, picked);
            click(&dialog, "cmdSelect");
        });
        click(editor, "cmdAddPkg");
        return offered;
    }
    // The transfer's pick list: notes the offered numbers and picks the entry at the index.
    QStringList pickManifest(frmManifests* editor, int index)
    {
        QStringList offered;
        whenShown<dlgManifestPicklist>([&](dlgManifestPicklist& dialog) {
            auto* combo = control<QComboBox>(&dialog, "cboManifest");
            for (int entry = 0; entry < combo->count(); ++entry)
                offered << combo->itemText(entry);
            // A negative index only reads the entries and presses nothing, for tests that check
            // the offer without moving a container.
            if (index >= 0) {
                combo->setCurrentIndex(index);
                click(&dialog, "cmdSelect");
            }
        });
        click(editor, "cmdTransfer");
        return offered;
    }
    // Looks up the container's link by its own key, so a test can tell what was stored from what
    // the editor's list happens to show.
    Value manifestOf(const Value& packageKey) { return packageColumn("ManifestKey", packageKey); }
};

// Two containers whose numbers differ only at the end can be told apart: the container
// number column shows every number whole, and takes the list's usual shares where they do.
TEST_F(ManifestPackagesTest, TheContainerNumberColumnShowsEveryNumberWhole)
{
    const Value& here = manifestKeys.at(0);
    for (const char* number : {"HP-2026-001", "HP-2026-B01", "HP-2026-0000123456"})
        addContainerOn(here, number);
    QPointer<frmManifests> editor = open(here);
    // The class name in front is needed: the local variable called control is already in scope in
    // its own initialiser and hides the inherited function.
    auto* control = ManifestTabsTest::control<ctlPackageList>(editor, "lstPackages");
    QTreeWidget* list = control->listView();
    // QTreeWidget inherits sizeHintForColumn as a protected member, while QAbstractItemView
    // declares it public, so it is called through the base class.
    const QAbstractItemView* view = list;
    const int allowance = Twips::toPixelsX(310, list);
    // Leaves room for the first column's usual 2500 twips, the widest container number and the
    // allowance, with 100 pixels to spare. At 96 dpi a pixel is 15 twips, so 2500 twips come to
    // about 167 pixels.
    const int wide = Twips::toPixelsX(2500, list) + view->sizeHintForColumn(1) + allowance + 100;
    // Loaded wide, then narrowed to the editor's own width.
    for (const int width : {wide, list->width()}) {
        SCOPED_TRACE(width);
        control->resize(width, list->height());
        // Only the wide pass loads the list. In the narrow pass the resize alone has to keep both
        // columns wide enough for their contents.
        if (width == wide)
            control->LoadList();
        EXPECT_GE(list->columnWidth(1), view->sizeHintForColumn(1));
        EXPECT_GE(list->columnWidth(0), view->sizeHintForColumn(0));
        // The usual shares are checked only where there is room for them. In the narrow pass whole
        // numbers come first and the shares may give way.
        if (width == wide) {
            EXPECT_EQ(list->columnWidth(0), Twips::toPixelsX(2500, list));
            EXPECT_EQ(list->columnWidth(0) + list->columnWidth(1), width - allowance);
        }
    }
}

// Generator and container numbers longer than their columns show in the list cut before a whole
// character and a whole cluster: no row ends in half a character.
TEST_F(ManifestPackagesTest, LongNumbersShowCutBeforeAWholeCharacter)
{
    const Value& here = manifestKeys.at(0);
    const QList<CutTexts::Case> generatorNumbers = CutTexts::cutAt(20);   // the columns' widths
    const QList<CutTexts::Case> containerNumbers = CutTexts::cutAt(25);
    QStringList generatorsShown;
    QStringList containersShown;
    // One index walks both lists, so cutAt has to give at least as many cases for 25 as for 20.
    for (qsizetype c = 0; c < generatorNumbers.size(); ++c) {
        const Value genKey = ContainerTest::addGenerator(generatorNumbers[c].stored, "Plant");
        ContainerTest::addContainer(genKey, containerNumbers[c].stored, {"ManifestKey"}, {here});
        generatorsShown << generatorNumbers[c].shown;
        containersShown << containerNumbers[c].shown;
    }
    QPointer<frmManifests> editor = open(here);
    QTreeWidget* list = control<ctlPackageList>(editor, "lstPackages")->listView();
    QStringList generators = column(list, 0);
    QStringList containers = column(list, 1);
    for (const QString& text : generators + containers)
        EXPECT_FALSE(CutTexts::holdsHalfACharacter(text)) << text.toStdString();
    // The order of the rows isn't under test, so both sides are sorted. Each column is sorted by
    // itself, which means that the pairing of generator and container isn't checked here.
    generators.sort();
    generatorsShown.sort();
    containers.sort();
    containersShown.sort();
    EXPECT_EQ(generators, generatorsShown);
    EXPECT_EQ(containers, containersShown);
}

TEST_F(ManifestPackagesTest, AddOffersExactlyTheFreeActiveContainers)
{
    const Value& here = manifestKeys.at(0);
    addContainerOn(here, "LISTED");
    addContainerOn(here, "REMOVED");
    addContainer("FREE");
    // A null ViewOnly has to count as not view-only, so this container belongs among the free
    // ones.
    addContainer("FREE-VIEWONLY-NULL", {"ViewOnly"}, {Value::null()});
    addContainerOn(manifestKeys.at(1), "ELSEWHERE");
    // The inner call runs first and gives the key that DecayedPackage refers to. The copy is
    // placed on the third manifest so that it isn't free itself and can't appear in the offer.
    // BULK below is kept out in the same way.
    addContainer("DECAYED", {"DecayedPackage"}, {addContainer("DECAYED-COPY", {"ManifestKey"}, {manifestKeys.at(2)})});
    addContainer("BULKED", {"BulkedIntoPackageKey"}, {addContainer("BULK", {"ManifestKey"}, {manifestKeys.at(2)})});
    addContainer("VIEWONLY", {"ViewOnly"}, {true});

    QPointer<frmManifests> editor = openInEdit(here);
    highlight(packageList(editor), 1, {"REMOVED"});
    // Nothing is saved between this removal and the add, so the offer has to follow the open edit:
    // REMOVED comes back as free while LISTED, still in the list, stays out.
    click(editor, "cmdRemovePkg");
    EXPECT_EQ(column(packageList(editor), 1), QStringList{"LISTED"});
    EXPECT_EQ(text(editor, "lblNumPkgs"), "1");

    const QStringList offered = offerAndPick(editor, {"FREE", "REMOVED"});
    QStringList sorted = offered;
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{"FREE", "FREE-VIEWONLY-NULL", "REMOVED"}));
    QStringList listed = column(packageList(editor), 1);
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"FREE", "LISTED", "REMOVED"}));
    EXPECT_EQ(text(editor, "lblNumPkgs"), "3");
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ManifestPackagesTest, CancelDropsTheAdditionsAndSaveLinksThem)
{
    const Value& here = manifestKeys.at(0);
    const Value free = addContainer("FREE");
    // Cancel has to come first. It leaves the container free for the second pass, whereas a save
    // would link it and there would be nothing left to offer.
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "Save" : "Cancel");
        QPointer<frmManifests> editor = openInEdit(here);
        offerAndPick(editor, {"FREE"});
        EXPECT_EQ(column(packageList(editor), 1), QStringList{"FREE"});
        // During an edit cmdClose cancels and the window stays, so the list can still be read
        // below. After a cancel the added row must be gone from the list and the link must still
        // be null.
        click(editor, save ? "cmdEditSave" : "cmdClose");
        EXPECT_EQ(manifestOf(free), save ? here : Value::null());
        EXPECT_EQ(column(packageList(editor), 1), save ? QStringList{"FREE"} : QStringList{});
    }
}

TEST_F(ManifestPackagesTest, AnAddLeftWithCancelChangesNothing)
{
    addContainer("FREE");
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
    whenShown<frmSelectMultiplePackages>([](frmSelectMultiplePackages& dialog) {
        // The row is highlighted before Cancel is pressed, to show that a selection alone adds
        // nothing.
        highlight(dialog.lstPackages()->listView(), 1, {"FREE"});
        click(&dialog, "cmdCancel");
    });
    click(editor, "cmdAddPkg");
    EXPECT_EQ(editor->objMan().Packages().Count(), 0);
    EXPECT_EQ(text(editor, "lblNumPkgs"), "0");
}

TEST_F(ManifestPackagesTest, EditContainersOpensTheCurrentOneWithEveryListedKey)
{
    const Value first = addContainerOn(manifestKeys.at(0), "A");
    const Value second = addContainerOn(manifestKeys.at(0), "B");
    QPointer<frmManifests> editor = open(manifestKeys.at(0));
    highlight(packageList(editor), 1, {"B"});
    click(editor, "cmdEditPkgs");
    // Found by the key of B, the highlighted row. The opened editor must still carry the keys of
    // both listed containers, not only the one it shows.
    QPointer<frmWastePackage> opened = frmWastePackage::EditorOf(second);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->PackageList().size(), 2);
    EXPECT_TRUE(opened->PackageList().contains(first));
    EXPECT_EQ(opened->frmManScrn, editor.data());
    // Independent of the manifest editor: closing it leaves the container editor open.
    editor->close();
    // A QPointer turns null when its window is deleted, so this shows that the container editor
    // outlived the close. The test then deletes that window itself.
    EXPECT_NE(opened, nullptr);
    delete opened.data();
}

TEST_F(ManifestPackagesTest, MoveIsRefusedOnAShippedManifestAndWithoutAHighlightedContainer)
{
    const Value& here = manifestKeys.at(0);
    const Value container = addContainerOn(here, "A");
    QPointer<frmManifests> editor = open(here);
    click(editor, "cmdTransfer");
    EXPECT_EQ(dialogs.messages(), QStringList{"You haven't selected any packages to move."});

    ExecuteSql("UPDATE tblManifests SET ShippingDate = ? WHERE ManifestKey = ?",
               {QDate::currentDate().addDays(-1).toString(Qt::ISODate), here});
    // The refusal must hold even with the admin flag set.
    objOptions->setAdminUser(true);
    // A second editor is opened because the first loaded the manifest before it had a shipping
    // date. The row is highlighted next, so that the refusal can't come from an empty selection.
    QPointer<frmManifests> shipped = open(here);
    highlight(packageList(shipped), 1, {"A"});
    dialogs.clear();
    click(shipped, "cmdTransfer");
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Shipping date has passed.  You cannot transfer containers from shipped manifests."});
    EXPECT_EQ(manifestOf(container), here);
}

TEST_F(ManifestPackagesTest, ThePickListOffersOpenManifestsOtherThanTheCurrentNumber)
{
    const Value& here = manifestKeys.at(0);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    // Today and yesterday mark the boundary: a manifest shipping today is still open and is
    // offered, while one dated a day earlier is not.
    ContainerTest::addManifest("TODAY", {"ShippingDate"}, {today});
    ContainerTest::addManifest("YESTERDAY", {"ShippingDate"}, {yesterday});
    ContainerTest::addManifest("VIEWONLY", {"ViewOnly"}, {true});
    ContainerTest::addManifest("OPEN", {"ViewOnly"}, {false});
    addContainerOn(here, "A");
    QPointer<frmManifests> editor = open(here);
    highlight(packageList(editor), 1, {"A"});
    // The fixture's manifests are M-1 to M-3, and M-1 is left out because it is the one being
    // edited. The expected list also fixes the order, by number.
    EXPECT_EQ(pickManifest(editor, -1), (QStringList{"M-2", "M-3", "OPEN", "TODAY"}));

    // With an empty number box every open manifest is offered; Select without a choice stays.
    control<QLineEdit>(editor, "txtManifestNumber")->clear();
    QStringList offered;
    whenShown<dlgManifestPicklist>([&](dlgManifestPicklist& dialog) {
        auto* combo = control<QComboBox>(&dialog, "cboManifest");
        for (int entry = 0; entry < combo->count(); ++entry)
            offered << combo->itemText(entry);
        click(&dialog, "cmdSelect");
        EXPECT_TRUE(dialog.isVisible());
        // Cancelled stays true until a manifest has really been chosen, so pressing Select on an
        // empty choice can't be mistaken for a pick.
        EXPECT_TRUE(dialog.Cancelled());
    });
    click(editor, "cmdTransfer");
    EXPECT_EQ(offered, (QStringList{"M-1", "M-2", "M-3", "OPEN", "TODAY"}));
    EXPECT_EQ(dialogs.messages(), QStringList{"You must select a manifest first."});
}

// Two containers under one description and one alone in another: the answer to the warning
// decides what moves; Cancel moves nothing but reloads.
TEST_F(ManifestPackagesTest, TheDotWarningDecidesWhatMoves)
{
    struct Case
    {
        MsgResult answer;
        bool groupMoves;
        bool aloneMoves;
    };
    for (const Case& c : {Case{MsgResult::Yes, true, true}, Case{MsgResult::No, false, true},
                          Case{MsgResult::Cancel, false, false}}) {
        const Value from = ContainerTest::addManifest("FROM");
        const Value to = ContainerTest::addManifest("TO");
        const Value group = addDescription(from, "Group");
        const Value single = addDescription(from, "Single");
        const Value moved = addContainerOn(from, "MOVED", group);
        // PARTNER is never highlighted. It shares a description with MOVED, so it goes along only
        // when the answer is Yes.
        const Value partner = addContainerOn(from, "PARTNER", group);
        const Value alone = addContainerOn(from, "ALONE", single);
        QPointer<frmManifests> editor = open(from);
        highlight(packageList(editor), 1, {"MOVED", "ALONE"});
        dialogs.clear();
        dialogs.answer(c.answer);
        // The editor is on FROM, so the offer starts with M-1, M-2 and M-3 at 0 to 2 and TO is at
        // 3. The next line stops the test if that ever shifts.
        const QStringList offered = pickManifest(editor, 3);
        ASSERT_EQ(offered.at(3), "TO");
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().at(0).title, "DOT Description Warning");

        const bool anyMoved = c.answer != MsgResult::Cancel;
        EXPECT_EQ(manifestOf(moved), anyMoved ? to : from);
        EXPECT_EQ(manifestOf(partner), c.groupMoves ? to : from);
        EXPECT_EQ(manifestOf(alone), c.aloneMoves ? to : from);
        // Without the descriptions each moved container leaves its own behind.
        EXPECT_EQ(count("SELECT COUNT(*) FROM tblDOTDescriptions WHERE ManifestKey = ?", {to}), c.groupMoves ? 2 : 0);
        // With Yes the description moves too and ALONE keeps its key. With No the container goes
        // without it and the key becomes null. Cancel leaves the key as it was.
        EXPECT_EQ(packageColumn("DOTKey", alone), c.groupMoves || !anyMoved ? single : Value::null());
        QStringList left = column(packageList(editor), 1);
        left.sort();
        const QStringList expectedLeft = c.groupMoves ? QStringList{}
                                         : anyMoved   ? QStringList{"PARTNER"}
                                                      : QStringList{"ALONE", "MOVED", "PARTNER"};
        EXPECT_EQ(left, expectedLeft);
        EXPECT_EQ(editor->DataMode(), "VIEW");
        ExecuteSql("UPDATE tblManifests SET ManifestNumber = 'DONE' WHERE ManifestKey IN (?, ?)", {from, to});
        // Takes this pass's pair off the next pick list. Otherwise the old FROM would be offered
        // at index 3 and the next pass would pick the wrong manifest.
        ExecuteSql("UPDATE tblManifests SET ViewOnly = 1 WHERE ManifestKey IN (?, ?)", {from, to});
    }
}

TEST_F(ManifestPackagesTest, OfTwoManifestsWithOneNumberTheChosenOneReceives)
{
    const Value first = ContainerTest::addManifest("TWIN");
    const Value second = ContainerTest::addManifest("TWIN");
    const Value container = addContainerOn(manifestKeys.at(0), "A");
    QPointer<frmManifests> editor = open(manifestKeys.at(0));
    highlight(packageList(editor), 1, {"A"});
    // Entries of one number come in key order: the second is the later manifest.
    EXPECT_EQ(pickManifest(editor, 3), (QStringList{"M-2", "M-3", "TWIN", "TWIN"}));
    // Both entries read TWIN, so the number can't tell them apart. The transfer has to go by the
    // key of the chosen entry, here index 3 after M-2, M-3 and the first TWIN.
    EXPECT_EQ(manifestOf(container), second);
    EXPECT_NE(manifestOf(container), first);
    EXPECT_TRUE(column(packageList(editor), 1).isEmpty());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

} // namespace
