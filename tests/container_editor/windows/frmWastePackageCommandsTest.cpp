/*
 * Drives the container editor by its buttons and boxes and checks the tables, the edited object
 * and the screen afterwards. A case usually stores a container, opens it and clicks cmdEditSave
 * twice: the first click enters EDIT, the second saves and returns DataMode to VIEW, while
 * cmdClose cancels in EDIT and closes the window in VIEW. Dialogs are recorded by the fixture, so
 * an answer has to be queued before the click that raises the question. Child windows are dropped
 * through deferred deletion, which these tests run by hand. The later part repeats the save with
 * stored texts longer than their columns, in the waste description and in the nuclides of both
 * levels.
 */
#include "container_editor/windows/ContainerEditorFixture.h"
#include "container_editor/windows/frmNuclides.h"
#include "container_editor/windows/frmPackageWasteDescriptions.h"
#include "container_editor/windows/frmWastePackage.h"
#include "controls/windows/altCombo.h"
#include "controls/windows/ctlAutoFill.h"
#include "core/ValueText.h"
#include "core/cOptions.h"

#include "support/QStringPrinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

// A child window that counts the closes it sees, as its closing writes would run there.
class ChildWindow : public QWidget
{
public:
    int closes = 0;

protected:
    // Hiding or deleting a widget sends no close event, so this count tells a window that was
    // closed from one that was merely dropped.
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        QWidget::closeEvent(event);
    }
};

class ContainerCommandsTest : public ContainerEditorTest
{
protected:
    ContainerCommandsTest()
    {
        // The callback belongs to the class and not to one editor, and it captures this fixture.
        // The destructor therefore puts an empty function in its place, or an editor in a later
        // test would count into a destroyed object.
        frmWastePackage::setRefreshInventoryLists([this] { ++inventoryRefreshes; });
    }
    ~ContainerCommandsTest() override { frmWastePackage::setRefreshInventoryLists({}); }

    // One column of the container as the table holds it, which may differ from what the open
    // editor's object holds. The column name is spliced into the statement because a placeholder
    // can stand only for a value; the key is bound.
    static Value stored(const QString& column, const Value& key)
    {
        return QueryRows(QStringLiteral("SELECT %1 FROM tblWastePackages WHERE PackageKey = ?").arg(column), {key}).at(0, 0);
    }
    // An object given to deleteLater is normally deleted by the event loop, to which a test body
    // does not return. Sending the posted DeferredDelete events, with nullptr for all receivers,
    // deletes it here and now.
    static void processDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Rows are matched by the text of their first column. When no row matches, nothing is left
    // selected, and the click that follows has no row to work on.
    static void selectRow(QWidget* window, const char* listName, const QString& firstCell)
    {
        auto* list = control<ListView>(window, listName);
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setSelected(list->topLevelItem(i)->text(0) == firstCell);
    }

    // A stored container whose waste description holds Co-60 and Cs-137: the editor opened
    // (and put in EDIT first when asked), the waste description's Co-60 opened in its nuclide
    // editor, Escape at once, both editors closed, the container saved. The waste
    // description's nuclides as stored then.
    QStringList escapeInANuclideOpenedFromTheWasteDescription(bool editFirst)
    {
        const Value key = storeContainer("US");
        const Value wasteDescKey =
            QueryRows("SELECT WasteDescKey FROM tblPackageWasteDescriptions WHERE PackageKey = ?", {key}).at(0, 0);
        // Only Co-60 is added here; the Cs-137 that the callers also expect comes with the stored
        // container. ORDER BY in the closing query puts the two in a fixed order.
        ContainerTest::addWasteDescriptionNuclide(wasteDescKey, "Co-60", 0.125);
        std::unique_ptr<frmWastePackage> editor(open(key));
        if (editFirst)
            click(editor.get(), "cmdEditSave");
        control<ListView>(editor.get(), "lvwWasteDescs")->topLevelItem(0)->setSelected(true);
        click(editor.get(), "cmdEditWd");
        auto* wasteDescription = shownWindow<frmPackageWasteDescriptions>();
        // An ASSERT macro returns without a value, which a function returning a list cannot do.
        // The check is therefore an EXPECT followed by a return of an empty list, which then fails
        // the caller's comparison as well.
        EXPECT_NE(wasteDescription, nullptr);
        if (!wasteDescription)
            return {};
        selectRow(wasteDescription, "lvwWdNuclides", "Co-60");
        click(wasteDescription, "cmdEditNuc");
        auto* nuclide = shownWindow<frmNuclides>();
        EXPECT_NE(nuclide, nullptr);
        if (!nuclide)
            return {};
        // Key events go to the application's focus widget, which exists only while one of its
        // windows is active. Without this wait the Escape below could be sent to no widget at all.
        nuclide->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(nuclide));
        auto* name = control<ctlAutoFill>(nuclide, "cboNuclideName");
        // The focus is on an input inside the name box, not on the box itself, hence the ancestor
        // test. It also proves that Escape reaches the name and not another control.
        EXPECT_TRUE(name->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(name->Text(), "Co-60");
        // Closed from the inside out: the nuclide editor first, then the waste description, and
        // only then the container's save, which would otherwise drop windows that are still open.
        click(nuclide, "cmdClose");
        click(wasteDescription, "cmdClose");
        // A container that was only viewed is still in VIEW here, so one more click is needed to
        // enter EDIT before the click below can save.
        if (!editFirst)
            click(editor.get(), "cmdEditSave");
        click(editor.get(), "cmdEditSave");
        EXPECT_EQ(editor->DataMode(), "VIEW");
        QStringList names;
        const RowArray rows = QueryRows(
            "SELECT NuclideName FROM tblWasteDescriptionNuclides n JOIN tblPackageWasteDescriptions w"
            " ON w.WasteDescKey = n.WasteDescKey WHERE w.PackageKey = ? ORDER BY NuclideName",
            {key});
        // RowArray takes the column first and the row second, so this walks down the single column
        // of names.
        for (int row = 0; row < rows.rowCount(); ++row)
            names << CStr(rows.at(0, row));
        return names;
    }

    int inventoryRefreshes = 0;
};

// One row of the edit rule. The shipping date has three states: Empty stores no manifest, Null
// stores a manifest without a date, and a date stores a manifest with it.
struct EditRuleCase
{
    const char* name;
    Value shippingDate;   // Empty: not on a manifest
    bool admin;
    bool allowed;
};

TEST_F(ContainerCommandsTest, OnlyTheAdministratorEditsAContainerWhoseShipmentHasShipped)
{
    // The dates are counted from the day of the run, so the boundary between yesterday and today
    // stays where the rule puts it.
    const QDate today = QDate::currentDate();
    const EditRuleCase cases[] = {
        {"shipped yesterday", today.addDays(-1), false, false},
        {"shipping today", today, false, true},
        {"manifest without a date", Value::null(), false, true},
        {"no manifest", Value(), false, true},
        {"administrator, shipped yesterday", today.addDays(-1), true, true},
    };
    for (const EditRuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // Set for each case, since the flag sits in the shared options and would otherwise carry
        // over from the case before.
        objOptions->setAdminUser(c.admin);
        // Null is not Empty here: a Null date still inserts a manifest, and only an Empty one
        // leaves the container's ManifestKey Null.
        const Value manifestKey = c.shippingDate.isEmpty()
                                      ? Value::null()
                                      : ContainerTest::insert("tblManifests", {"ManifestNumber", "ShippingDate"},
                                                              {"M-1", c.shippingDate});
        std::unique_ptr<frmWastePackage> editor(open(storeContainer("US", {"ManifestKey"}, {manifestKey})));
        click(editor.get(), "cmdEditSave");
        // A shipping date of today still allows the edit; only an earlier one refuses it, and then
        // the button keeps its Edit caption because the mode has not changed.
        EXPECT_EQ(editor->DataMode(), c.allowed ? "EDIT" : "VIEW");
        EXPECT_EQ(text(editor.get(), "cmdEditSave"), c.allowed ? "Save" : "Edit");
        EXPECT_EQ(dialogs.messages(),
                  c.allowed ? QStringList{} : QStringList{"Shipping date has passed.  You must be logged in as Admin to edit"});
    }
}

TEST_F(ContainerCommandsTest, SaveWarnsOfPercentagesThatMissAHundredAndStoresTheContainer)
{
    const Value key = storeContainer("US");
    std::unique_ptr<frmWastePackage> editor(open(key));
    click(editor.get(), "cmdEditSave");
    editor->objWP().setPercentOrActual("P");
    // The container's nuclides add up to 0.75. Against a total of 0.75 / 0.99, about 0.7576, they
    // make 99 percent, one short of the hundred at which no message would come.
    editor->objWP().setTotalActivity(0.75 / 0.99);
    ASSERT_TRUE(TypeIntoAndLeave(editor.get(), "txtTempPkgWeight", "250"));

    click(editor.get(), "cmdEditSave");
    // The message is a warning and not a refusal: the weight and the percent entry below are
    // stored all the same, and the editor returns to VIEW.
    EXPECT_EQ(dialogs.messages(), QStringList{"Nuclide percentages equal 99%"});
    EXPECT_EQ(CDbl(stored("PackageWeight", key)), 250.0);
    EXPECT_EQ(CStr(stored("PercentOrActual", key)), "P");
    EXPECT_EQ(editor->DataMode(), "VIEW");
    EXPECT_EQ(text(editor.get(), "cmdEditSave"), "Edit");
    // One save calls the refresh callback once, and the window stays up because blnHideAfterSave
    // was not set.
    EXPECT_EQ(inventoryRefreshes, 1);
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(ContainerCommandsTest, EscapeInTheNameOfAnEditedNuclideKeepsItThroughTheSave)
{
    // Both names must survive. A missing Co-60 would mean that Escape had emptied the name or that
    // the save had dropped the row.
    EXPECT_EQ(escapeInANuclideOpenedFromTheWasteDescription(true), (QStringList{"Co-60", "Cs-137"}));
}

TEST_F(ContainerCommandsTest, EscapeInTheNameOfAViewedNuclideKeepsItThroughTheLaterSave)
{
    // The nuclide is opened here while the container is in VIEW, and EDIT begins only after both
    // child editors have closed. Whatever Escape left behind in them must not reach that later
    // save.
    EXPECT_EQ(escapeInANuclideOpenedFromTheWasteDescription(false), (QStringList{"Co-60", "Cs-137"}));
}

// Yes writes the summary of the line at once; No, or a container on no line, leaves it.
TEST_F(ContainerCommandsTest, ASavedContainerOnADotLineOffersToResummarizeIt)
{
    const Value manifestKey = ContainerTest::insert("tblManifests", {"ManifestNumber"}, {"M-1"});
    const Value dotKey = ContainerTest::insert("tblDOTDescriptions", {"ManifestKey", "WeightAndVolume"},
                                               {manifestKey, "old"});
    const QStringList onLine{"ManifestKey", "DOTKey", "PhysicalForm", "HICInfo"};
    const Value key = storeContainer("US", onLine, {manifestKey, dotKey, "Solid", "HIC-1"});
    // A second container on the same line, so that the summary has to add up the whole line and
    // not just the container being saved.
    ContainerTest::addContainer(genKey, "C-101", {"ManifestKey", "DOTKey", "PackageWeight", "PackageVolume"},
                                {manifestKey, dotKey, 1200.5, 45.0});
    // Reads the line afresh at each call. Null is spelled out as <Null>, so a column never written
    // can be told from one holding an empty text.
    const auto line = [&] {
        const RowArray row = QueryRows(QStringLiteral("SELECT PhysicalForm, IdentificationNumber, ModelNumber, "
                                                      "WeightAndVolume, ChemicalForm FROM tblDOTDescriptions WHERE DOTKey = ?"),
                                       {dotKey});
        QStringList cells;
        for (int c = 0; c < row.columnCount(); ++c)
            cells << (row.at(c, 0).isNull() ? QStringLiteral("<Null>") : CStr(row.at(c, 0)));
        return cells;
    };

    std::unique_ptr<frmWastePackage> editor(open(key));
    click(editor.get(), "cmdEditSave");
    ASSERT_TRUE(TypeIntoAndLeave(editor.get(), "txtTempPkgWeight", "1200.5"));
    ASSERT_TRUE(TypeIntoAndLeave(editor.get(), "txtTempPkgVolume", "45"));
    // Queued before the save, since the question comes up within the click itself.
    dialogs.answer(MsgResult::No);
    click(editor.get(), "cmdEditSave");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().front().text,
              "Would you like to re-summarize the weights and totals for this container as they appear on the 540 form?");
    EXPECT_EQ(dialogs.shown().front().title, "Recalc DOT?");
    EXPECT_EQ(dialogs.shown().front().buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs.shown().front().defaultButton, MsgDefaultButton::Second) << "Enter keeps the line's typed totals";
    // After No the line is untouched: the typed "old" stands and the other columns are still Null.
    EXPECT_EQ(line(), (QStringList{"<Null>", "<Null>", "<Null>", "old", "<Null>"}));

    dialogs.clear();
    dialogs.answer(MsgResult::Yes);
    // The editor went back to VIEW after the first save, so this pair of clicks enters EDIT and
    // saves again, this time with Yes queued.
    click(editor.get(), "cmdEditSave");
    click(editor.get(), "cmdEditSave");
    // The two weights of 1200.5 make 2401 and the two volumes of 45 make 90. The form, number and
    // HICInfo come from the container saved, while ChemicalForm stays Null.
    EXPECT_EQ(line(), (QStringList{"Solid", "C-100", "HIC-1", "2401 LBS; 90 FT3", "<Null>"}));

    dialogs.clear();
    // On the manifest but without a DOTKey: being on a manifest is not enough to raise the
    // question.
    const Value offLine = storeContainer("US", {"ManifestKey"}, {manifestKey});
    std::unique_ptr<frmWastePackage> other(open(offLine));
    click(other.get(), "cmdEditSave");
    click(other.get(), "cmdEditSave");
    EXPECT_EQ(other->DataMode(), "VIEW");
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// A refused save keeps the edit and the values on screen; nothing is asked, refreshed or
// hidden, and Cancel then drops the container that has no key.
TEST_F(ContainerCommandsTest, AFailedSaveStaysInEditAndCancelThenClosesTheWindow)
{
    // The window deletes itself once it is closed, so no smart pointer may own it. QPointer turns
    // null when that happens, which is what the test looks for at the end.
    QPointer<frmWastePackage> editor = new frmWastePackage;
    editor->AddPackage();
    // Set to show that hiding follows a successful save only: the refused save below must leave
    // the window visible.
    editor->blnHideAfterSave = true;
    editor->show();
    ASSERT_TRUE(TypeIntoAndLeave(editor, "txtTempPkgWeight", "77"));

    click(editor, "cmdEditSave");
    EXPECT_EQ(dialogs.messages(), QStringList{"Package Number not populated, Package cannot be saved."});
    EXPECT_EQ(editor->DataMode(), "EDIT");
    EXPECT_EQ(text(editor, "txtTempPkgWeight"), "77");
    EXPECT_FALSE(control(editor, "picNote")->isVisible());
    EXPECT_EQ(inventoryRefreshes, 0);
    EXPECT_TRUE(editor->isVisible());

    // With the flag still set, Cancel would hide the window for a waiting caller instead of
    // closing it.
    editor->blnHideAfterSave = false;
    click(editor, "cmdClose");
    // Closing only schedules the deletion, so the pointer turns null after this call and not
    // before.
    processDeletions();
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT Count(*) FROM tblWastePackages")).at(0, 0).longValue(), 0);
}

TEST_F(ContainerCommandsTest, WithoutSavingTheEditEndsForTheWaitingCaller)
{
    const Value key = storeContainer("US");
    std::unique_ptr<frmWastePackage> editor(open(key));
    // With blnDoNotSave the second click ends the edit and keeps the changes in the object only.
    // The object then holds 250 while the row still holds 100. The lists are refreshed and the
    // window is hidden just as after a real save.
    editor->blnDoNotSave = true;
    editor->blnHideAfterSave = true;
    click(editor.get(), "cmdEditSave");
    ASSERT_TRUE(TypeIntoAndLeave(editor.get(), "txtTempPkgWeight", "250"));
    click(editor.get(), "cmdEditSave");
    EXPECT_EQ(CDbl(editor->objWP().PackageWeight()), 250.0);
    EXPECT_EQ(CDbl(stored("PackageWeight", key)), 100.0);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(editor->DataMode(), "VIEW");
    EXPECT_EQ(inventoryRefreshes, 1);
    EXPECT_FALSE(editor->isVisible());

    // Cancel for the waiting caller: marked and hidden, nothing reloaded.
    editor->show();
    // Both flags are still set from above, so this Cancel only sets blnCancelPushed and hides the
    // window; the unique_ptr still owns it.
    click(editor.get(), "cmdEditSave");
    click(editor.get(), "cmdClose");
    EXPECT_TRUE(editor->blnCancelPushed);
    EXPECT_EQ(editor->DataMode(), "VIEW");
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(ContainerCommandsTest, CancelRestoresTheStoredContainerAndDropsItsChildWindows)
{
    const Value key = storeContainer("US");
    std::unique_ptr<frmWastePackage> editor(open(key));
    click(editor.get(), "cmdEditSave");
    // Taken before Cancel and read after it, so the stored values have to come back into this same
    // object. A reload into a new one would leave the reference dangling.
    clsWastePackage& package = editor->objWP();
    auto* child = new ChildWindow;
    // The raw pointer may be read only until processDeletions runs. The QPointer then tells
    // whether the deletion had really been scheduled.
    QPointer<ChildWindow> childAlive = child;
    editor->AddChildWindow(child);
    child->show();
    package.Nuclides().RemoveAll();
    package.WasteDescriptions().RemoveAll();
    ASSERT_TRUE(TypeIntoAndLeave(editor.get(), "txtTempPkgWeight", "250"));

    click(editor.get(), "cmdClose");
    EXPECT_EQ(editor->DataMode(), "VIEW");
    // Both collections were emptied above, so each count of 1 comes from the reload, down to the
    // nuclide within the waste description.
    EXPECT_EQ(package.Nuclides().Count(), 1);
    EXPECT_EQ(package.WasteDescriptions().Count(), 1);
    EXPECT_EQ(package.WasteDescriptions().begin()->Nuclides().Count(), 1);
    EXPECT_EQ(CDbl(package.PackageWeight()), 100.0);
    EXPECT_EQ(text(editor.get(), "txtTempPkgWeight"), "100");
    EXPECT_EQ(rows(editor.get(), "lvwWasteDescs").size(), 1);
    EXPECT_TRUE(editor->ChildWindows().isEmpty());
    EXPECT_FALSE(child->isVisible());
    // The child was hidden without a close event. Writes made on closing would otherwise go into
    // the container that Cancel has just restored.
    EXPECT_EQ(child->closes, 0);
    processDeletions();
    EXPECT_TRUE(childAlive.isNull());
}

// A save reloads the container with new child keys: its child windows go without their
// closing writes.
TEST_F(ContainerCommandsTest, ASuccessfulSaveDropsTheChildWindows)
{
    std::unique_ptr<frmWastePackage> editor(open(storeContainer("US")));
    click(editor.get(), "cmdEditSave");
    // Not owned by the test: the save schedules its deletion, so it may still be read up to
    // processDeletions at the end.
    auto* child = new ChildWindow;
    editor->AddChildWindow(child);
    child->show();
    click(editor.get(), "cmdEditSave");
    EXPECT_EQ(editor->DataMode(), "VIEW");
    EXPECT_TRUE(editor->ChildWindows().isEmpty());
    EXPECT_FALSE(child->isVisible());
    EXPECT_EQ(child->closes, 0);
    processDeletions();
}

TEST_F(ContainerCommandsTest, TheWindowClosesOnlyInViewAndTakesItsChildWindowsAlong)
{
    std::unique_ptr<frmWastePackage> editor(open(storeContainer("US")));
    // The unique_ptr owns the editor. If closing deleted it as well, the checks below would read a
    // destroyed window and it would be deleted twice.
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    auto child = std::make_unique<ChildWindow>();
    editor->AddChildWindow(child.get());
    child->show();
    click(editor.get(), "cmdEditSave");

    // close() returns false when the window refuses the event. The refusal also has to come before
    // the children are closed, as the child must still be visible.
    EXPECT_FALSE(editor->close());
    EXPECT_EQ(dialogs.messages(), QStringList{"Save or cancel the current edit before closing this form"});
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(child->isVisible());

    editor->blnDoNotSave = true;   // back to VIEW with the child still open
    click(editor.get(), "cmdEditSave");
    // In VIEW this button closes the window instead of cancelling. The child gets a real close
    // event this time, so its closing writes run, once.
    click(editor.get(), "cmdClose");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(child->isVisible());
    EXPECT_EQ(child->closes, 1);
}

TEST_F(ContainerCommandsTest, PrevAndNextPageThroughTheCallersList)
{
    const Value first = storeContainer("US");
    const Value second = ContainerTest::addContainer(genKey, "C-200");
    auto editor = std::make_unique<frmWastePackage>();
    editor->LoadPackage(qint32(first.longValue()));
    // The editor is already on the first key, so paging starts at the head of the list and a
    // single Next reaches its end.
    editor->setPackageList(std::make_shared<QList<Value>>(QList<Value>{first, second}));
    editor->show();
    auto* child = new ChildWindow;
    editor->AddChildWindow(child);

    click(editor.get(), "cmdNext");
    EXPECT_EQ(CDbl(editor->objWP().PackageKey()), CDbl(second));
    EXPECT_EQ(text(editor.get(), "txtPackageNumber"), "C-200");
    // On the last entry only Prev is left; after going back to the first it is the other way
    // round.
    EXPECT_TRUE(control(editor.get(), "cmdPrev")->isEnabled());
    EXPECT_FALSE(control(editor.get(), "cmdNext")->isEnabled());
    // Paging drops the child windows as a save does, without a close event. The child may still be
    // read because its deletion is only scheduled.
    EXPECT_EQ(child->closes, 0);
    EXPECT_TRUE(editor->ChildWindows().isEmpty());

    click(editor.get(), "cmdPrev");
    EXPECT_EQ(CDbl(editor->objWP().PackageKey()), CDbl(first));
    EXPECT_FALSE(control(editor.get(), "cmdPrev")->isEnabled());
    EXPECT_TRUE(control(editor.get(), "cmdNext")->isEnabled());

    // No list is set on this editor, so there is nowhere to page and both buttons stay disabled.
    std::unique_ptr<frmWastePackage> alone(open(second));
    EXPECT_FALSE(control(alone.get(), "cmdPrev")->isEnabled());
    EXPECT_FALSE(control(alone.get(), "cmdNext")->isEnabled());
    processDeletions();
}

// A container's own texts longer than their columns, as a database from elsewhere holds them:
// each box shows its whole text and the user passes through it; the save keeps every byte.
TEST_F(ContainerCommandsTest, AContainersTextsLongerThanTheirColumnsAreShownWholeAndKeptBySave)
{
    // One table serves both loops: the first writes each text to its column, the second looks for
    // it in its box.
    const struct {
        const char* column;
        const char* box;
        QString text;
    } texts[] = {
        {"PackageNumber", "txtPackageNumber", QStringLiteral("LINER-2026-0001-RESIN-BEDS-A")},
        {"PhysicalForm", "txtPhysicalForm", QStringLiteral("Dewatered resin")},
        {"PackageSerialNumber", "txtPackageSerialNumber", QStringLiteral("Serial 0042-7781 of the lot shipped in March")},
        {"Location", "cboLocation", QStringLiteral("Radwaste building, truck bay, second row from the north wall")},
        {"ReasonForBeingHeld", "cboReasonForBeingHeld", QStringLiteral("Waiting for the burial site to accept liners of this class")},
        {"HICInfo", "cboHICInfo", QStringLiteral("High integrity container, polyethylene, model 8-120 lot 7")},
    };
    const Value key = storeContainer("US");
    QStringList columns;
    for (const auto& text : texts) {
        // Written by a plain UPDATE, past the editor's own length checks, as the editor itself
        // would refuse such texts when typed.
        ExecuteSql(QStringLiteral("UPDATE tblWastePackages SET %1 = ? WHERE PackageKey = ?").arg(text.column), {text.text, key});
        // Read back as hex, so that a lost space or a changed byte shows up in the comparison.
        columns << QStringLiteral("hex(%1)").arg(text.column);
    }
    // Joins the columns into one string with commas between them. A Null would make the whole
    // string Null, but the loop above has filled each column.
    const auto stored = [&] {
        return CellText(QueryRows(QStringLiteral("SELECT %1 FROM tblWastePackages WHERE PackageKey = ?")
                                      .arg(columns.join(QStringLiteral(" || ','  || "))), {key})(0, 0));
    };
    const QString before = stored();
    std::unique_ptr<frmWastePackage> editor(open(key));
    click(editor.get(), "cmdEditSave");
    for (const auto& text : texts) {
        QWidget* box = control(editor.get(), text.box);
        auto* line = qobject_cast<QLineEdit*>(box);
        // A box is either a line edit itself or a combo with one inside it, and the text is read
        // from whichever it is.
        EXPECT_EQ((line ? line : box->findChild<QLineEdit*>())->text(), text.text) << text.box;
        // The same text is typed again and the box left. It has to be accepted although it is too
        // long, because it is what the row already holds.
        EXPECT_TRUE(TypeIntoAndLeave(editor.get(), text.box, text.text)) << text.box;
    }
    click(editor.get(), "cmdEditSave");
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(editor->DataMode(), "VIEW");
    EXPECT_EQ(stored(), before);
}

// A container whose rows a database from elsewhere holds with values the program cannot read
// or reads one way only: the editor shows them (a day number as its date, a word for a date as
// it stands), the user passes through the date boxes, and the save keeps every stored value
// byte for byte and of its kind, the child rows' too.
TEST_F(ContainerCommandsTest, AContainerOpenedAndSavedWithoutAChangeKeepsEveryStoredValue)
{
    const Value key = storeContainer("US", {"TotalActivity"}, {0.75});
    // Words stand where dates and flags belong, and the blobs X'80', X'C0' and X'FF00FE41' are not
    // valid UTF-8, so a save that wrote back what it had read would change them. Location has
    // spaces at both ends, which a trim would lose.
    for (const char* edit : {"UPDATE tblWastePackages SET AsOfDate = 'someday', PackageReceived = 46000, Overpack = 'yes',"
                             " CreatedFromBulking = 0.0, HICInfo = X'FF00FE41', Location = ' Yard 2 '",
                             "UPDATE tblPackageWasteDescriptions SET BarnwellCode2AG = 'yes', WasteVolumeGtr85 = -1, ChemicalForm = X'80'",
                             "UPDATE tblWasteDescriptionNuclides SET ActivatedMetal = 'yes', WeightUnit = X'C0'",
                             "UPDATE tblPackageNuclides SET LowerLimitOfDetection = 'True'"})
        ExecuteSql(QString::fromLatin1(edit));
    // A save gives the child rows new keys, so those columns cannot take part in a comparison of
    // before and after.
    const auto stored = [] {
        return StoredBytes(QStringLiteral("tblWastePackages"), {QStringLiteral("PackageLastUpdated")})
             + StoredBytes(QStringLiteral("tblPackageWasteDescriptions"), {QStringLiteral("WasteDescKey")})
             + StoredBytes(QStringLiteral("tblWasteDescriptionNuclides"), {QStringLiteral("WasteDescNuclideKey"), QStringLiteral("WasteDescKey")})
             + StoredBytes(QStringLiteral("tblPackageNuclides"), {QStringLiteral("PackageNuclideKey")});
    };
    const QStringList before = stored();
    std::unique_ptr<frmWastePackage> editor(open(key));
    click(editor.get(), "cmdEditSave");
    EXPECT_EQ(control<altCombo>(editor.get(), "txtAsOfDate")->Text(), "someday");
    // 46000 is a day number counted from 30 December 1899. 1 January 2025 is day 45658, and 342
    // days later is 9 December 2025.
    EXPECT_EQ(control<altCombo>(editor.get(), "txtPackageReceived")->Text(), "12/09/2025");
    // The word 'yes' in Overpack is not read as true. The box shows unchecked, yet the save must
    // not turn the word into a false.
    EXPECT_FALSE(control<QCheckBox>(editor.get(), "chkOverpack")->isChecked());
    for (const char* box : {"txtAsOfDate", "txtPackageReceived", "cboLocation", "cboHICInfo"}) {
        QWidget* input = control(editor.get(), box);
        auto* line = qobject_cast<QLineEdit*>(input);
        EXPECT_TRUE(TypeIntoAndLeave(editor.get(), box, (line ? line : input->findChild<QLineEdit*>())->text())) << box;
    }
    click(editor.get(), "cmdEditSave");
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(editor->DataMode(), "VIEW");
    EXPECT_EQ(stored(), before);
}

} // namespace

namespace {

// Texts longer than their columns, as a database from elsewhere holds them (one with a
// trailing space), in a waste description and in the nuclides of both levels, and the
// waste-description window's box for each that it shows.
struct OverWidthText {
    const char* table;
    const char* column;
    // Null for a text that the waste-description window has no box for. Such a text is only
    // compared as stored.
    const char* box;
    QString text;
};

// The first text has 44 characters where ChemicalForm holds 30, and it ends in a space that a trim
// would remove. The order matters, since storedTexts returns its values in it.
const QList<OverWidthText> kOverWidthTexts{
    {"tblPackageWasteDescriptions", "ChemicalForm", "txtChemicalForm", QStringLiteral("Dewatered bead resin, mixed bed, in a liner ")},
    {"tblPackageWasteDescriptions", "ChelatingAgent", "txtChelatingAgent", QStringLiteral("Ethylenediaminetetraacetic acid")},
    {"tblPackageWasteDescriptions", "ChelatingAgentPercentage", "txtChelatingAgentPercentage", QStringLiteral("0.125 percent")},
    {"tblPackageWasteDescriptions", "MediaVendorAndBrandName", "cboMediaVendorAndBrandName",
     QStringLiteral("Acme Filtration Media Incorporated, Purolite NRW-37 nuclear grade")},
    {"tblWasteDescriptionNuclides", "NuclideName", nullptr, QStringLiteral("Cesium-137m")},
    {"tblWasteDescriptionNuclides", "Weight", nullptr, QStringLiteral("0.000000000000312 approx")},
    {"tblWasteDescriptionNuclides", "WeightUnit", nullptr, QStringLiteral("grams")},
    {"tblWasteDescriptionNuclides", "Concentration_pCiGm", nullptr, QStringLiteral("1.2345678901234567E+05")},
    {"tblPackageNuclides", "NuclideName", nullptr, QStringLiteral("Co-60 (n,gamma) ")},
    {"tblPackageNuclides", "Weight", nullptr, QStringLiteral("4.4E-7 grams, measured")},
    {"tblPackageNuclides", "WeightUnit", nullptr, QStringLiteral("pounds")},
    {"tblPackageNuclides", "Concentration_pCiGm", nullptr, QStringLiteral("98765432109876543210.5")},
};

class OverWidthChildRowsTest : public ContainerCommandsTest
{
protected:
    // A stored container whose waste description and nuclides hold the texts, its editor in
    // EDIT and the waste-description window open on it.
    void SetUp() override
    {
        // The texts are stored and their bytes noted before the editor opens, so that it loads
        // them and the comparison starts from an untouched row. The UPDATE has no WHERE because
        // each table holds one row.
        key = storeContainer("US");
        for (const OverWidthText& stored : kOverWidthTexts)
            ExecuteSql(QStringLiteral("UPDATE %1 SET %2 = ?").arg(stored.table, stored.column), {stored.text});
        before = storedTexts();
        editor.reset(open(key));
        click(editor.get(), "cmdEditSave");
        control<ListView>(editor.get(), "lvwWasteDescs")->topLevelItem(0)->setSelected(true);
        click(editor.get(), "cmdEditWd");
        window = shownWindow<frmPackageWasteDescriptions>();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the
        // window without checking it again.
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { editor.reset(); }

    // The texts' bytes as stored (each table holds one row), in the order of kOverWidthTexts.
    static QStringList storedTexts()
    {
        QStringList bytes;
        for (const OverWidthText& text : kOverWidthTexts)
            bytes << CStr(QueryRows(QStringLiteral("SELECT hex(%1) FROM %2").arg(text.column, text.table), {}).at(0, 0));
        return bytes;
    }
    static QString boxText(QWidget* window, const char* name)
    {
        QWidget* box = control(window, name);
        auto* line = qobject_cast<QLineEdit*>(box);
        return (line ? line : box->findChild<QLineEdit*>())->text();
    }
    // The window goes first, so that its closing writes reach the container. A save with it still
    // open would drop it without them.
    void closeAndSave()
    {
        click(window, "cmdClose");
        click(editor.get(), "cmdEditSave");
    }

    Value key;
    QStringList before;
    std::unique_ptr<frmWastePackage> editor;
    // Not owned here, and not to be used after closeAndSave, which closes it.
    frmPackageWasteDescriptions* window = nullptr;
};

} // namespace

// Each box shows its whole stored text and the user passes through it; the save keeps every
// byte, the nuclides' too.
TEST_F(OverWidthChildRowsTest, AnUntouchedContainerSavesKeepingItsStoredTexts)
{
    for (const OverWidthText& stored : kOverWidthTexts) {
        if (!stored.box)
            continue;
        EXPECT_EQ(boxText(window, stored.box), stored.text) << stored.box;
        EXPECT_TRUE(TypeIntoAndLeave(window, stored.box, boxText(window, stored.box))) << stored.box;
    }
    closeAndSave();

    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(editor->DataMode(), "VIEW");
    // The object may hold a text in another form than the row does, so the bytes of all twelve
    // texts are compared and not the boxes.
    EXPECT_EQ(storedTexts(), before);
    // Saved again as the program stored it, it still saves.
    click(editor.get(), "cmdEditSave");
    click(editor.get(), "cmdEditSave");
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(storedTexts(), before);
}

// A text the user changed is held to its column, whatever its row held before.
TEST_F(OverWidthChildRowsTest, AnEditedTextLongerThanItsColumnIsRefusedAndNothingChanges)
{
    // 42 characters for a column of 30. The row held 44 before, so being shorter than the old text
    // does not make it acceptable.
    const QString typed = QStringLiteral("Dewatered bead resin, mixed bed, in a drum");
    // Leaving the box accepts the text. The length is checked only at the save, which then names
    // the column, the 42 characters and the limit.
    ASSERT_TRUE(TypeIntoAndLeave(window, "txtChemicalForm", typed));
    closeAndSave();

    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("The following error occurred while attempting to save: 3163 - The field "
                                         "tblPackageWasteDescriptions.ChemicalForm is too small to accept the amount of "
                                         "data you attempted to add (%1 characters, the field holds 30).")
                              .arg(typed.size())});
    EXPECT_EQ(editor->DataMode(), "EDIT");
    // The whole save is refused: the nuclide tables and the other columns keep their bytes too,
    // and the edit stays open until Cancel.
    EXPECT_EQ(storedTexts(), before);
    click(editor.get(), "cmdClose");   // Cancel
}
