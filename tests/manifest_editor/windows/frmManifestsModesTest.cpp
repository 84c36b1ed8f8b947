/*
 * Drives the manifest editor window through its two modes, VIEW and EDIT, and checks what the
 * controls show, what the manifest object holds and what the database row contains. A test opens a
 * stored manifest or adds a new one, types into named inputs, clicks cmdEditSave or cmdClose, then
 * compares these three places. Those two buttons change meaning with the mode: Edit and Close in
 * VIEW become Save and Cancel in EDIT. The dialog recorder, the database and the options object
 * outlive a single window, so tests that loop over cases reset what the previous pass left there.
 * Windows that close are deleted later, so pending deletions must be run before a pointer is
 * checked for null.
 */
#include "ManifestEditorFixture.h"

#include "controls/windows/ListView.h"
#include "controls/windows/ctlPackageList.h"
#include "core/Database.h"
#include "manifest_editor/windows/frmManifestSelection.h"
#include "manifests/windows/frmDOTDescription.h"
#include "manifests/windows/frmGenerators542.h"
#include "support/FileHeldElsewhere.h"
#include "support/QStringPrinter.h"
#include "support/SqliteWork.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace {

// Adds static helpers on top of the shared editor fixture. They let a test ask about any input in
// one way, whether it is a combo, a memo or a line edit.
class ManifestModesTest : public ManifestEditorTest
{
protected:
    // A window that deletes itself on closing does so through a posted event, and a test has no
    // running event loop to deliver it. The null receiver means the pending deletions of all
    // objects are carried out here, after which a QPointer to such a window reads null.
    static void processDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Accepts just the three kinds of widget that inputs() collects. The combo keeps its own lock
    // flag, while the two text widgets use Qt's read-only flag.
    static bool locked(QWidget* input)
    {
        if (auto* combo = qobject_cast<altCombo*>(input))
            return combo->Locked();
        if (auto* memo = qobject_cast<QPlainTextEdit*>(input))
            return memo->isReadOnly();
        // The cast is unchecked, so whatever is neither a combo nor a memo has to be a line edit.
        // A new kind of input needs its own branch above this line before inputs() may return it.
        return static_cast<QLineEdit*>(input)->isReadOnly();
    }
    // Every input of the window by name, apart from the lookup combos' own text boxes.
    static QList<QWidget*> inputs(QWidget* window)
    {
        QList<QWidget*> found;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            const bool input = qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
                               qobject_cast<altCombo*>(widget);
            // An editable combo contains a line edit that findChildren also returns. Counting it
            // would list the same input twice, so a widget whose parent is a combo is skipped, as
            // is one without an object name.
            if (input && !widget->objectName().isEmpty() && !qobject_cast<altCombo*>(widget->parentWidget()))
                found << widget;
        }
        return found;
    }
};

// Every input and option of the window follows the mode, except the two locked copies; the
// buttons with rules of their own follow them.
TEST_F(ManifestModesTest, TheModeTableLocksOrFreesEveryControl)
{
    // The first of several manifests is opened with the whole list, so there is a next one to step
    // to but no previous one. The expectations for cmdPrev and cmdNext below depend on this.
    QPointer<frmManifests> editor = open(manifestKeys.at(0), manifestKeys);
    const QStringList alwaysLocked{"txtGenName_542", "txtShippingDate_542"};
    const QStringList followMode{"cmdAddPkg", "cmdRemovePkg", "cmdAuthSig", "cmdAddDot", "cmdDeleteDot",
                                 "cmdAdd542", "cmdDelete542", "cmdAutoFill", "cmdMSRDefaults", "cmdSetDOTSortOrder"};
    const QStringList alwaysUsable{"cmdEditPkgs", "cmdCopyTemplate", "cmdEditManifestNotes", "cmdEditDot", "cmdEdit542",
                                   "cmdEditSave", "cmdClose"};
    // VIEW must come first: the window opens in it, and the second pass reaches EDIT by clicking
    // the button in the same window.
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "EDIT" : "VIEW");
        if (editing)
            click(editor, "cmdEditSave");
        ASSERT_EQ(editor->DataMode(), editing ? "EDIT" : "VIEW");
        const QList<QWidget*> boxes = inputs(editor);
        // The fixed count keeps the loop below from passing because inputs were not found. Adding
        // or removing a named input on the window means changing this number.
        EXPECT_EQ(boxes.size(), 50);
        // In VIEW the first condition is true, so all inputs must be locked. In EDIT the name
        // decides: txtGenName_542 must still be locked, while txtTruckNumber must be free.
        for (QWidget* input : boxes)
            EXPECT_EQ(locked(input), !editing || alwaysLocked.contains(input->objectName())) << input->objectName().toStdString();
        // Only radio buttons and check boxes follow the mode as a group. Push buttons differ from
        // one another and are checked by name below.
        for (QAbstractButton* option : editor->findChildren<QAbstractButton*>()) {
            if (qobject_cast<QRadioButton*>(option) || qobject_cast<QCheckBox*>(option))
                EXPECT_EQ(option->isEnabled(), editing) << option->objectName().toStdString();
        }
        for (const QString& name : followMode)
            EXPECT_EQ(control(editor, name.toLatin1())->isEnabled(), editing) << name.toStdString();
        for (const QString& name : alwaysUsable)
            EXPECT_TRUE(control(editor, name.toLatin1())->isEnabled()) << name.toStdString();
        // Runs opposite to the editing buttons: a transfer is offered in VIEW and withheld while
        // there may be unsaved changes.
        EXPECT_EQ(control(editor, "cmdTransfer")->isEnabled(), !editing);
        EXPECT_EQ(text(editor, "cmdEditDot"), editing ? "Edit" : "View");
        EXPECT_EQ(text(editor, "cmdEdit542"), editing ? "Edit" : "View");
        EXPECT_EQ(text(editor, "cmdEditSave"), editing ? "Save" : "Edit");
        EXPECT_EQ(text(editor, "cmdClose"), editing ? "Cancel" : "Close");
        // The same button has to validate when it acts as Save and not when it acts as Edit.
        // Cancel must not validate in either mode.
        EXPECT_EQ(CausesValidation(control(editor, "cmdEditSave")), editing);
        EXPECT_FALSE(CausesValidation(control(editor, "cmdClose")));
        // Disabled in both modes because the first manifest has no predecessor. cmdNext has a
        // successor, so there the mode alone decides.
        EXPECT_EQ(control(editor, "cmdPrev")->isEnabled(), false);
        EXPECT_EQ(control(editor, "cmdNext")->isEnabled(), !editing);
        // isHidden() tells whether the control itself was hidden. isVisible() would also be false
        // for a control on a tab page that is not in front.
        EXPECT_FALSE(control(editor, "cmdSetDOTSortOrder")->isHidden());
        EXPECT_FALSE(control(editor, "picNote")->isHidden());
        EXPECT_TRUE(control(editor, "imgSecure")->isHidden());
    }
}

TEST_F(ManifestModesTest, TheWindowHasItsCaptionSevenTabsAndNoCloseBox)
{
    QPointer<frmManifests> editor = open(manifestKeys.at(0));
    EXPECT_EQ(editor->windowTitle(), "Manifest Form");
    // Without a close box in the title bar, leaving goes through cmdClose, which handles the
    // unsaved edit.
    EXPECT_FALSE(editor->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    auto* tabs = control<QTabBar>(editor, "tsData");
    QStringList captions;
    for (int tab = 0; tab < tabs->count(); ++tab)
        captions << tabs->tabText(tab);
    // tabText() returns the raw caption, where a doubled ampersand stands for one displayed
    // ampersand; a single one would mark a shortcut key.
    EXPECT_EQ(captions, (QStringList{"Type && Containers", "540 Page 1", "540 Page 2", "540 Page 3", "540 Page 4", "542",
                                     "MSR Data"}));
    EXPECT_EQ(tabs->currentIndex(), 0);
    tabs->setCurrentIndex(2);
    // Tab indexes start at 0 and page numbers at 1, so choosing index 2 must show page 3. The loop
    // also proves that the other six pages are not visible.
    for (int tab = 1; tab <= 7; ++tab)
        EXPECT_EQ(editor->TabPage(tab)->isVisible(), tab == 3) << tab;
    // The two inputs that stay locked in EDIT tell the user on which page the value can be
    // changed.
    EXPECT_EQ(control<QLineEdit>(editor, "txtGenName_542")->toolTip(), "This value is editable on 540 Page 2.");
    EXPECT_EQ(control<QLineEdit>(editor, "txtShippingDate_542")->toolTip(), "This value is editable on 540 Page 3.");
    EXPECT_EQ(control<altCombo>(editor, "cboGenType")->MaxLength(), 15);
    EXPECT_EQ(control<QLineEdit>(editor, "txtConsigneeAddressLine1")->maxLength(), 40);
}

// A new manifest: Save and Cancel, no stepping, no note; its Save makes it an existing one
// in VIEW, with its note, and refreshes every open manifest list.
TEST_F(ManifestModesTest, ANewManifestIsSavedIntoAnExistingOne)
{
    // The list is open before the manifest exists, so finding the new row in it later proves that
    // the save refreshed it; the test itself never reloads it.
    frmManifestSelection list;
    list.show();
    QPointer<frmManifests> editor = add();
    EXPECT_EQ(editor->DataMode(), "EDIT");
    EXPECT_EQ(text(editor, "cmdEditSave"), "Save");
    EXPECT_EQ(text(editor, "cmdClose"), "Cancel");
    EXPECT_FALSE(control(editor, "cmdPrev")->isEnabled());
    EXPECT_FALSE(control(editor, "cmdNext")->isEnabled());
    EXPECT_TRUE(control(editor, "picNote")->isHidden());
    EXPECT_FALSE(editor->objMan().EPAManifest().isNull());

    // The surrounding spaces are typed on purpose: the stored number below must be "M-9" without
    // them. Nothing after this makes sense if the value is refused, hence the assertion.
    ASSERT_TRUE(TypeIntoAndLeave(editor, "txtManifestNumber", "  M-9  "));
    TypeIntoAndLeave(editor, "txtTruckNumber", "T-1");
    click(editor, "cmdEditSave");
    // The key must be filled in by the save. It is asserted before use because the stored values
    // are looked up with it.
    const Value key = editor->objMan().ManifestKey();
    ASSERT_FALSE(key.isNull());
    EXPECT_EQ(CStr(stored("ManifestNumber", key)), "M-9");
    EXPECT_EQ(CStr(stored("TruckNumber", key)), "T-1");
    EXPECT_EQ(editor->DataMode(), "VIEW");
    EXPECT_EQ(text(editor, "cmdEditSave"), "Edit");
    EXPECT_FALSE(control(editor, "picNote")->isHidden());
    // Exactly one match shows that the refresh neither missed the new manifest nor listed it
    // twice.
    EXPECT_EQ(control<ListView>(&list, "lvwManifests")->findItems("M-9", Qt::MatchExactly).size(), 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ManifestModesTest, CancellingANewManifestClosesTheWindowWithoutAQuestionOrARow)
{
    QPointer<frmManifests> editor = add();
    // The typed number gives the new manifest an unsaved change, so the test shows that Cancel
    // asks nothing even then.
    TypeIntoAndLeave(editor, "txtManifestNumber", "M-9");
    click(editor, "cmdClose");
    processDeletions();
    EXPECT_TRUE(editor.isNull());
    // The fixture's three manifests, M-1 to M-3, must be the only rows; a fourth would mean that
    // adding or cancelling had stored something.
    EXPECT_EQ(ContainerTest::count("SELECT COUNT(*) FROM tblManifests"), 3);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The shipper preference chooses the type of a new manifest.
TEST_F(ManifestModesTest, TheShipperPreferenceSetsANewManifestsType)
{
    // Preference and type are not always the same text: "Envirocare" leads to "EnergySolutions",
    // and both "Hanford" and "No Preference" lead to "NRC".
    const struct
    {
        const char* preference;
        const char* type;
    } cases[] = {{"Barnwell", "Barnwell"},
                 {"Envirocare", "EnergySolutions"},
                 {"EnergySolutions", "EnergySolutions"},
                 {"Hanford", "NRC"},
                 {"No Preference", "NRC"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preference);
        objOptions->setShipperPreference(c.preference);
        // A new window is built for each case after the preference is set, so no type carries over
        // from the case before. It is destroyed at the end of the pass.
        frmManifests editor;
        editor.AddManifest();
        EXPECT_EQ(CStr(editor.objMan().ManifestType()), c.type);
        EXPECT_EQ(editor.DataMode(), "EDIT");
    }
}

// One combination of user and shipping date with the expected outcome. A null shippingDate stands
// for a manifest without a date.
struct EditRefusalCase
{
    const char* name;
    bool admin;
    Value shippingDate;
    bool allowed;
};

TEST_F(ManifestModesTest, OnlyTheAdministratorEditsAManifestWhoseShippingDateHasPassed)
{
    // Dates are taken relative to the current day so that the cases keep their meaning whenever
    // the test runs. A date of today does not count as passed, which leaves an ordinary user with
    // yesterday as the single refusal among the eight cases.
    const QDate today = QDate::currentDate();
    const Value none = Value::null();
    const EditRefusalCase cases[] = {
        {"user, yesterday", false, today.addDays(-1), false}, {"user, today", false, today, true},
        {"user, tomorrow", false, today.addDays(1), true},    {"user, no date", false, none, true},
        {"admin, yesterday", true, today.addDays(-1), true},  {"admin, today", true, today, true},
        {"admin, tomorrow", true, today.addDays(1), true},    {"admin, no date", true, none, true},
    };
    for (const EditRefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages accumulate in the recorder, so the refusal of one case would otherwise show up
        // in the next.
        dialogs.clear();
        objOptions->setAdminUser(c.admin);
        // The date is written before the window opens, because the window works with the manifest
        // it loaded at that point.
        ExecuteSql(QStringLiteral("UPDATE tblManifests SET ShippingDate = ? WHERE ManifestKey = ?"),
                   {c.shippingDate, manifestKeys.at(0)});
        QPointer<frmManifests> editor = open(manifestKeys.at(0));
        click(editor, "cmdEditSave");
        EXPECT_EQ(editor->DataMode(), c.allowed ? "EDIT" : "VIEW");
        EXPECT_EQ(text(editor, "cmdEditSave"), c.allowed ? "Save" : "Edit");
        // The whole list is compared, so an allowed edit must show no message and a refused one
        // exactly this text.
        EXPECT_EQ(dialogs.messages(), c.allowed ? QStringList{}
                                                : QStringList{"Shipping date has passed.  You must be logged in as Admin to edit"});
        if (!c.allowed) {
            EXPECT_EQ(dialogs.shown().front().icon, MsgIcon::None);
            EXPECT_EQ(dialogs.shown().front().title, kAppTitle);
        }
        // Deletes the window at once instead of closing it, so the next case starts without it and
        // no deferred deletion is left pending.
        delete editor.data();
    }
}

TEST_F(ManifestModesTest, SavingAnExistingManifestWritesItsRowAndReturnsToViewOnTheSameTab)
{
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(1));
    // Moves away from the first tab, so that a save that reset the tabs to index 0 would be
    // noticed.
    control<QTabBar>(editor, "tsData")->setCurrentIndex(3);
    TypeIntoAndLeave(editor, "txtTrailerNumber", "TR-5");
    // Save checks the input that still has the focus.
    control<QLineEdit>(editor, "txtTruckNumber")->setFocus();
    // Unlike the trailer number, this value has not been left when Save is clicked. Storing it
    // therefore depends on the save taking over the focused input first.
    control<QLineEdit>(editor, "txtTruckNumber")->setText("TK-5");
    click(editor, "cmdEditSave");
    EXPECT_EQ(CStr(stored("TrailerNumber", manifestKeys.at(1))), "TR-5");
    EXPECT_EQ(CStr(stored("TruckNumber", manifestKeys.at(1))), "TK-5");
    EXPECT_EQ(editor->DataMode(), "VIEW");
    EXPECT_EQ(control<QTabBar>(editor, "tsData")->currentIndex(), 3);
    // This manifest was opened without a list to step through, so both buttons stay disabled after
    // the return to VIEW as well.
    EXPECT_TRUE(control(editor, "cmdPrev")->isEnabled() == false && control(editor, "cmdNext")->isEnabled() == false);
}

// A failed save writes nothing, says why and keeps the edit with the typed values.
TEST_F(ManifestModesTest, AFailedSaveStaysInEditWithTheTypedValues)
{
    // The test relies on a trigger firing on the connection that the save uses, so this comes
    // before the trigger is created.
    RunTriggersOnSharedConnection();
    // RAISE(ABORT) makes SQLite undo the UPDATE and report the given text as the error, which lets
    // the test recognise its own failure in the dialog.
    ExecuteSql(QStringLiteral("CREATE TRIGGER refuseManifests BEFORE UPDATE ON tblManifests "
                              "BEGIN SELECT RAISE(ABORT, 'manifests are read-only'); END"));
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
    TypeIntoAndLeave(editor, "txtTruckNumber", "T-7");
    click(editor, "cmdEditSave");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().front().text.contains("manifests are read-only")) << dialogs.shown().front().text.toStdString();
    // The separator between error number and error text, as in "3021 - No current record."
    EXPECT_TRUE(dialogs.shown().front().text.contains(" - "));
    EXPECT_EQ(editor->DataMode(), "EDIT");
    EXPECT_EQ(text(editor, "txtTruckNumber"), "T-7");
    // The typed value must survive both in the box and in the manifest object, while the row below
    // still has no truck number. A second Save can then store it without retyping.
    EXPECT_EQ(CStr(editor->objMan().TruckNumber()), "T-7");
    EXPECT_TRUE(stored("TruckNumber", manifestKeys.at(0)).isNull());
}

// While another program holds the file (writing its transaction out, writing, or reading), a save
// says so as the start does, naming what that program does; Cancel keeps the edit with the typed
// values, and the same Save stores them once that program is done.
TEST_F(ManifestModesTest, ASaveWhileAnotherProgramHoldsTheFileKeepsTheEditOnCancel)
{
    const ShortBusyTimeout shortWait;
    // The connection is opened again so that it takes on the short wait. Otherwise each blocked
    // save would last as long as the normal timeout.
    ASSERT_TRUE(OpenDatabaseConnection()) << "opened again with the short wait";
    for (const OtherProgramHold& other : kOtherProgramHolds) {
        SCOPED_TRACE(other.name);
        // The previous pass ended by storing "T-7". Without this reset the check that a cancelled
        // save wrote nothing would fail from the second pass on.
        ExecuteSql(QStringLiteral("UPDATE tblManifests SET TruckNumber = NULL"));
        dialogs.clear();
        QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
        TypeIntoAndLeave(editor, "txtTruckNumber", "T-7");
        // The foreign transaction starts after the window has loaded and the value is typed, so
        // the save is the step that meets the held file.
        ForeignTransaction held(database.dataDbPath(), other.statements);
        // The answer has to be waiting before the click, because the question appears while the
        // save is still running.
        dialogs.answer(MsgResult::Cancel);

        click(editor, "cmdEditSave");
        EXPECT_EQ(dialogs.messages(),
                  QStringList{InUseMessage(database.dataDbPath(), QStringLiteral("to leave the database as it is"), other.activity)});
        EXPECT_EQ(editor->DataMode(), "EDIT");
        EXPECT_EQ(text(editor, "txtTruckNumber"), "T-7");
        // The other program is released before the row is read, since some holds could block the
        // reading too.
        held.finish();
        EXPECT_TRUE(stored("TruckNumber", manifestKeys.at(0)).isNull());

        // Drops the first message, so an empty list after the second click proves that this save
        // went through without a question.
        dialogs.clear();
        click(editor, "cmdEditSave");
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
        EXPECT_EQ(editor->DataMode(), "VIEW");
        EXPECT_EQ(CStr(stored("TruckNumber", manifestKeys.at(0))), "T-7");
        editor->close();
    }
}

// Cancel reads the stored manifest again: the header, the container count and the lists.
TEST_F(ManifestModesTest, CancelShowsTheStoredManifestAgain)
{
    // The generator, the container and the description are stored before the window opens, so they
    // belong to the state that Cancel must bring back.
    const Value genKey = ContainerTest::addGenerator("G-9", "Nine");
    const Value package = ContainerTest::addContainer(genKey, "C-1", {"ManifestKey"}, {manifestKeys.at(0)});
    ContainerTest::insert("tblDOTDescriptions", {"ManifestKey", "IdentificationNumber", "DotDescription", "SortOrder"},
                          {manifestKeys.at(0), "UN2910", "Radioactive material, excepted package", 1});
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
    TypeIntoAndLeave(editor, "txtTruckNumber", "T-7");
    TypeIntoAndLeave(editor, "cboGenName", "Blue Ridge Lab");
    // The container and the descriptions are removed from the loaded objects, not from the
    // database. The window does not learn of this by itself, so RefreshScreen() follows, and the
    // count of 0 confirms that the change was visible before it is cancelled.
    editor->objMan().Packages().Remove(qint32(package.longValue()));
    editor->objMan().DOT().RemoveAll();
    editor->RefreshScreen();
    EXPECT_EQ(text(editor, "lblNumPkgs"), "0");

    click(editor, "cmdClose");
    EXPECT_EQ(editor->DataMode(), "VIEW");
    EXPECT_EQ(text(editor, "cmdClose"), "Close");
    // The stored row has no truck number, so the box goes from "T-7" back to empty.
    EXPECT_EQ(text(editor, "txtTruckNumber"), "");
    EXPECT_EQ(text(editor, "cboGenName"), "Stored Shipper");
    // The locked copy on the 542 tab must return to the stored name along with its source.
    EXPECT_EQ(text(editor, "txtGenName_542"), "Stored Shipper");
    EXPECT_EQ(text(editor, "lblNumPkgs"), "1");
    EXPECT_EQ(control<ctlPackageList>(editor, "lstPackages")->ListItems().size(), 1);
    auto* descriptions = control<ListView>(editor, "lvwDOTDesc");
    ASSERT_EQ(descriptions->topLevelItemCount(), 1);
    EXPECT_EQ(descriptions->topLevelItem(0)->text(0), "UN2910");
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// A reload that cannot read the manifest keeps the edit and what it holds.
TEST_F(ManifestModesTest, ACancelWhoseReloadFailsKeepsTheEdit)
{
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
    TypeIntoAndLeave(editor, "txtTruckNumber", "T-7");
    // Renaming the table after the window has loaded makes just the later reload fail when it
    // looks for the 542 lines.
    ExecuteSql(QStringLiteral("ALTER TABLE tbl542Generators RENAME TO tbl542Gone"));
    click(editor, "cmdClose");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().front().text.contains(" - "));
    EXPECT_EQ(editor->DataMode(), "EDIT");
    // "T-7" exists only in the edit and "M-1" comes from the first load. Finding both shows that
    // the failed reload neither replaced nor emptied the manifest object.
    EXPECT_EQ(CStr(editor->objMan().TruckNumber()), "T-7");
    EXPECT_EQ(CStr(editor->objMan().ManifestNumber()), "M-1");
    EXPECT_EQ(text(editor, "cmdClose"), "Cancel");
}

TEST_F(ManifestModesTest, AViewOnlyManifestStaysInViewAndStillSteps)
{
    // The middle manifest is marked so that there is a neighbour without the mark to step to.
    ExecuteSql(QStringLiteral("UPDATE tblManifests SET ViewOnly = 1 WHERE ManifestKey = ?"), {manifestKeys.at(1)});
    QPointer<frmManifests> editor = open(manifestKeys.at(1), manifestKeys);
    EXPECT_FALSE(control(editor, "cmdEditSave")->isEnabled());
    // Transfer is normally available in VIEW, so here it is the mark on the manifest that disables
    // it.
    EXPECT_FALSE(control(editor, "cmdTransfer")->isEnabled());
    EXPECT_FALSE(control(editor, "imgSecure")->isHidden());
    click(editor, "cmdNext");
    EXPECT_EQ(text(editor, "txtManifestNumber"), "M-3");
    // The lock belongs to the manifest, not to the window: on M-3 editing must be possible again
    // and the picture must disappear.
    EXPECT_TRUE(control(editor, "cmdEditSave")->isEnabled());
    EXPECT_TRUE(control(editor, "imgSecure")->isHidden());
}

TEST_F(ManifestModesTest, PrevAndNextStepThroughTheListWithoutWrappingAround)
{
    QPointer<frmManifests> editor = open(manifestKeys.at(0), manifestKeys);
    // Puts the shown manifest and both button states into one string, with "-" for a disabled
    // button. "M-2 prev next" is the middle of the list.
    const auto buttons = [&] {
        return QString("%1 %2 %3").arg(text(editor, "txtManifestNumber"),
                                       control(editor, "cmdPrev")->isEnabled() ? "prev" : "-",
                                       control(editor, "cmdNext")->isEnabled() ? "next" : "-");
    };
    EXPECT_EQ(buttons(), "M-1 - next");
    click(editor, "cmdNext");
    EXPECT_EQ(buttons(), "M-2 prev next");
    click(editor, "cmdNext");
    EXPECT_EQ(buttons(), "M-3 prev -");
    // One more Next at the end must change nothing; wrapping around would show M-1.
    click(editor, "cmdNext");
    EXPECT_EQ(buttons(), "M-3 prev -");
    click(editor, "cmdPrev");
    click(editor, "cmdPrev");
    EXPECT_EQ(buttons(), "M-1 - next");
    EXPECT_EQ(editor->DataMode(), "VIEW");

    // A list with one entry is its own first and last, so there is nowhere to step.
    QPointer<frmManifests> single = open(manifestKeys.at(1), {manifestKeys.at(1)});
    EXPECT_FALSE(control(single, "cmdPrev")->isEnabled());
    EXPECT_FALSE(control(single, "cmdNext")->isEnabled());
}

// A manifest deleted since the list was filled: the error is shown and the editor keeps the
// manifest it shows, so a later save cannot file a blank one.
TEST_F(ManifestModesTest, SteppingToADeletedManifestKeepsTheShownOne)
{
    QPointer<frmManifests> editor = open(manifestKeys.at(0), manifestKeys);
    // The row goes after the window received its list, so the list still holds a key that no
    // longer leads to a record.
    ExecuteSql(QStringLiteral("DELETE FROM tblManifests WHERE ManifestKey = ?"), {manifestKeys.at(1)});
    click(editor, "cmdNext");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().front().text, "3021 - No current record.");
    // The object, its key and the box are checked separately. If the object had been emptied while
    // the box still showed "M-1", a later save would work on the wrong data.
    EXPECT_EQ(CStr(editor->objMan().ManifestNumber()), "M-1");
    EXPECT_EQ(CDbl(editor->objMan().ManifestKey()), CDbl(manifestKeys.at(0)));
    EXPECT_EQ(text(editor, "txtManifestNumber"), "M-1");
}

// The line editors opened from the editor go when it steps to another manifest and when it
// closes; left open they would edit the next manifest's objects.
TEST_F(ManifestModesTest, TheLineEditorsCloseOnSteppingAndOnClosing)
{
    QPointer<frmManifests> editor = open(manifestKeys.at(0), manifestKeys);
    // The first 542 line of the opened manifest gives the line editor a key that exists, so the
    // manifest must have at least one such line.
    const qint32 lineKey = qint32(CDbl(editor->objMan().Gen542().Item(0, true)->F542GenKey()));
    // Creates a new pair on every call, since stepping and closing each destroy the pair they
    // find. The pointers are returned as QPointer so that they can be tested after the windows are
    // gone.
    const auto openLineEditors = [&] {
        auto* description = new frmDOTDescription(*editor);
        description->lngDOTKey = 0;
        auto* line = new frmGenerators542(*editor);
        line->setF542GenKey(lineKey);
        return QList<QPointer<QWidget>>{description, line};
    };
    QList<QPointer<QWidget>> children = openLineEditors();
    click(editor, "cmdNext");
    // The line editors are closed during the step but deleted afterwards, so their pointers turn
    // null here.
    processDeletions();
    for (const QPointer<QWidget>& child : children)
        EXPECT_TRUE(child.isNull());
    // Confirms that the step really took place and that the editor itself stayed open.
    EXPECT_EQ(text(editor, "txtManifestNumber"), "M-2");

    children = openLineEditors();
    // The editor is in VIEW, so this button closes it. Both line editors must go with it.
    click(editor, "cmdClose");
    processDeletions();
    EXPECT_TRUE(editor.isNull());
    for (const QPointer<QWidget>& child : children)
        EXPECT_TRUE(child.isNull());
}

} // namespace
