#include "controls/windows/altCombo.h"
#include "core/Database.h"
#include "core/ValueHelpers.h"
#include "manifest_editor/windows/frmAuthSign.h"
#include "manifest_editor/windows/frmMtnAuthSign.h"
#include "manifest_editor/windows/StoredTexts.h"
#include "manifests/windows/StandInManifestOwner.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/value/ValueConvert.h"
#include "reference/windows/MaintenanceWindowDriver.h"
#include "support/CompletingBoxes.h"
#include "support/EscapeAtOnce.h"
#include "support/DataDbFixture.h"
#include "support/FindControl.h"
#include "support/QStringPrinter.h"
#include "support/WindowInput.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

const QString kReplaceQuestion = QStringLiteral("Replace existing information?");
const QString kRequired = QStringLiteral("All fields except Address Line 2 must be entered");

// The location boxes in the order the tests read them.
const QList<const char*> kLocationBoxes{"txtSignOrigName", "txtSignOrigAddressLine1", "txtSignOrigAddressLine2",
                                        "txtSignOrigCity", "txtSignOrigState", "txtSignOrigZipCode", "txtSignOrigPhone"};

class AuthSignDialogTest : public ::testing::Test
{
protected:
    // The tests choose signers by key in this order: 1 and 2 are the two rows named Jane Roe, 3 is
    // Mary Major.
    AuthSignDialogTest()
    {
        addLookup({"Jane Roe", "Manager", "Main Office", "1 Main St", "", "Oak Ridge", "TN", "37830", "555-0100"});
        addLookup({"Jane Roe", "Director", "Annex", "2 Side St", "", "Knoxville", "TN", "37902", "555-0199"});
        addLookup({"Mary Major", "Inspector", "Field Office", "9 Dock Rd", "Unit 4", "Aiken", "SC", "29801", "555-0142"});
        editor.show();
    }

    static void addLookup(const QStringList& texts)
    {
        QList<Value> values;
        // Empty text is stored as Null, so the first two signers have a Null second address line.
        for (const QString& text : texts)
            values << (text.isEmpty() ? Value::null() : Value(text));
        ExecuteSql(QStringLiteral("INSERT INTO tblAuthSign (Block10Name, Block10Title, SignOrigName, SignOrigAddressLine1, "
                                  "SignOrigAddressLine2, SignOrigCity, SignOrigState, SignOrigZipCode, SignOrigPhone) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   values);
    }
    // Fills nine of the ten signature fields; the second address line is left out, so it stays
    // Null and its box shows empty.
    void signManifest()
    {
        clsManifest& manifest = editor.manifest;
        manifest.setBlock10Name("Old Signer");
        manifest.setBlock10Title("Old Title");
        manifest.setBlock10Date(QDateTime(QDate(2026, 12, 1), QTime()));
        manifest.setSignOrigName("Old Office");
        manifest.setSignOrigAddressLine1("5 Old Rd");
        manifest.setSignOrigCity("Barnwell");
        manifest.setSignOrigState("SC");
        manifest.setSignOrigZipCode("29812");
        manifest.setSignOrigPhone("555-0001");
    }
    void open()
    {
        dialog = new frmAuthSign(editor);
        dialog->show();
        dialog->activateWindow();
        // The tests rely on focus moving between boxes, and Qt delivers focus changes only in an
        // active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    }

    altCombo* name() const { return FindControl<altCombo>(dialog, "cboBlock10Name"); }
    altCombo* date() const { return FindControl<altCombo>(dialog, "cboBlock10Date"); }
    QLineEdit* box(const char* boxName) const { return FindControl<QLineEdit>(dialog, boxName); }
    QString text(const char* boxName) const { return box(boxName)->text(); }
    void setText(const char* boxName, const QString& text) const { box(boxName)->setText(text); }
    // A choice from the pick list, or a typed name; then the user moves on to the title.
    void chooseName(const Value& shown) const
    {
        name()->setFocus();
        // The value is set while the box has the focus, and the next line takes the focus away as
        // a user would. Setting the value alone would never make the box lose the focus.
        name()->setValue(shown);
        box("txtBlock10Title")->setFocus();
    }
    // A closed dialog is gone once the deletion it asked for has run.
    bool closed()
    {
        // Deferred deletions wait for the event loop, which a test body does not return to, so
        // they are sent by hand. The QPointer turns null only if the dialog really asked to be
        // deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.isNull();
    }
    void click(const char* button) const
    {
        auto* cmd = FindControl<QPushButton>(dialog, button);
        // QPushButton::click() does not move the focus as a mouse click can, so the focus is moved
        // first and the box last edited is left before the command runs.
        cmd->setFocus();
        cmd->click();
    }
    // Null and empty text look the same here; tests that must tell them apart call Stored on the
    // manifest itself.
    QString stored(clsManifest::Field field) const { return CStr(NzValue(editor.manifest.Stored(field), QString())); }

    // Members are destroyed in reverse order, so the editor, and with it a dialog still open on
    // it, goes before the scripted dialogs and the database.
    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
    StandInManifestOwner editor;
    // A QPointer, because the dialog may be deleted by its own closing or by its owner; it then
    // reads as null instead of dangling.
    QPointer<frmAuthSign> dialog;
};

} // namespace

TEST_F(AuthSignDialogTest, ItShowsTheManifestsSignature)
{
    signManifest();
    open();
    EXPECT_EQ(name()->Text(), QStringLiteral("Old Signer"));
    EXPECT_EQ(text("txtBlock10Title"), QStringLiteral("Old Title"));
    EXPECT_EQ(date()->Text(), QStringLiteral("12/01/2026"));
    EXPECT_EQ(text("txtSignOrigName"), QStringLiteral("Old Office"));
    EXPECT_EQ(text("txtSignOrigAddressLine2"), QString());
    // Both Jane Roe rows are listed; equal names are not merged.
    EXPECT_EQ(name()->DataArray().rowCount(), 3);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Authorized Signature Information"));
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(AuthSignDialogTest, EscapeAtOnceKeepsTheSignature)
{
    signManifest();
    open();
    // The checks after this pin the texts themselves, so combos that were blank from the start
    // would not pass.
    EXPECT_TRUE(EscapeAtOnceKeepsTheComboTexts(dialog));
    EXPECT_EQ(name()->Text(), QStringLiteral("Old Signer"));
    EXPECT_EQ(date()->Text(), QStringLiteral("12/01/2026"));
}

// The row fills the boxes when the manifest is unsigned or the location name was emptied. A
// location still as stored is kept without a question, and one typed over it is replaced only on
// Yes. The title follows the location in every case, so it is never taken from the row while the
// old location stays.
TEST_F(AuthSignDialogTest, ChoosingANameFillsFromTheLookupOnlyWhereTheLocationAllowsIt)
{
    struct Case {
        const char* what;
        bool signedManifest;
        QString locationName;   // typed over the shown one; "-" leaves it
        Value chosen;           // a lookup key, or a typed name
        std::optional<MsgResult> replaceAnswer;
        QString title;          // the title box afterwards
        QString location;       // the location name box afterwards
    };
    // A marker is needed because an empty string is a case of its own: the user clearing the
    // location.
    const QString keep = QStringLiteral("-");
    // Key 2 is the Director at the Annex, but filling goes by name and takes the first Jane Roe,
    // key 1, hence Manager and Main Office.
    const QList<Case> cases{
        {"unsigned manifest: all from the row", false, keep, Value(3), std::nullopt, "Inspector", "Field Office"},
        {"signed manifest: the stored location stays", true, keep, Value(3), std::nullopt, "Old Title", "Old Office"},
        {"signed, location emptied: all from the row", true, QString(), Value(3), std::nullopt, "Inspector", "Field Office"},
        {"a typed location, Yes replaces it", true, "Typed Office", Value(3), MsgResult::Yes, "Inspector", "Field Office"},
        {"a typed location, No keeps it", true, "Typed Office", Value(3), MsgResult::No, "Old Title", "Typed Office"},
        {"the second of two same names fills from the first", false, keep, Value(2), std::nullopt, "Manager", "Main Office"},
        {"a name not in the lookup fills nothing", false, keep, Value("Somebody"), std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        // The manifest outlives the case, so an earlier signature must be wiped before the dialog
        // opens and reads it.
        editor.manifest.Blank();
        if (c.signedManifest)
            signManifest();
        dialogs.clear();
        open();
        if (c.locationName != keep)
            setText("txtSignOrigName", c.locationName);
        if (c.replaceAnswer)
            dialogs.answer(*c.replaceAnswer);

        chooseName(c.chosen);

        // Checks both directions: the question appears where an answer was queued, and no message
        // appears in the other cases.
        EXPECT_EQ(dialogs.messages(), c.replaceAnswer ? QStringList{kReplaceQuestion} : QStringList{}) << c.what;
        if (c.replaceAnswer)
            EXPECT_EQ(dialogs.shown().front().defaultButton, MsgDefaultButton::Second) << "Enter keeps what was typed";
        EXPECT_EQ(text("txtBlock10Title"), c.title) << c.what;
        EXPECT_EQ(text("txtSignOrigName"), c.location) << c.what;
        // The lookup has no date, so choosing a signer leaves the box as the manifest filled it.
        EXPECT_EQ(date()->Text(), c.signedManifest ? QStringLiteral("12/01/2026") : QString()) << c.what;
        // Deleted at once, so the next case opens a fresh dialog and no old one lingers under the
        // editor.
        delete dialog;
    }
}

// Typed key by key over the manifest's signature, the name shows the lookup's name its keys
// begin, or the keys as typed, in their order; the date shows its keys and takes its form on
// leaving.
TEST_F(AuthSignDialogTest, TheNameAndTheDateTypedKeyByKeyShowTheRowOrTheKeysInTheirOrder)
{
    signManifest();
    open();
    // No stored name begins with "jx", so the keys stay; "ma" is completed to Mary Major. The date
    // is still in its box and keeps the single-digit day.
    EXPECT_TRUE(TypedKeyByKeyShow(dialog, {{"cboBlock10Name", "jx", "jx"},
                                           {"cboBlock10Name", "ma", "Mary Major"},
                                           {"cboBlock10Date", "12/5/2026", "12/5/2026"}}));
    box("txtBlock10Title")->setFocus();
    // Only leaving the box turns 12/5/2026 into 12/05/2026.
    EXPECT_EQ(date()->Text(), QStringLiteral("12/05/2026"));
    click("cmdOK");
    EXPECT_TRUE(closed());
    EXPECT_EQ(stored(clsManifest::kBlock10Name), QStringLiteral("Mary Major"));
    EXPECT_EQ(DateOf(editor.manifest.Block10Date()), QDateTime(QDate(2026, 12, 5), QTime(0, 0)));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Every completing box of the window shows the keys typed into it or the entry they name.
TEST_F(AuthSignDialogTest, TheNameShowsTheKeysOrTheRowTheyName)
{
    signManifest();
    open();
    // Mary Major is the only name beginning with "Ma", so the keys can lead to just one entry.
    EXPECT_TRUE(CompletingBoxesShowTheKeysOrTheirEntry(dialog, {{"cboBlock10Name", "Mary Major", "Ma"}}));
    click("cmdCancel");
}

TEST_F(AuthSignDialogTest, OkNeedsEveryFieldButAddressLine2AndAReadableDateThenWritesTheTenFields)
{
    signManifest();
    open();
    chooseName(Value(3));   // fills nothing: the location is the stored one
    // Blanks here neither count as a missing field nor reach the manifest as text: after OK the
    // field is Null.
    setText("txtSignOrigAddressLine2", QStringLiteral("   "));

    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    // Each case spoils one field of a complete form. The unreadable date is put into the combo's
    // inner edit box, since a date value could not carry it.
    const QList<Case> missing{
        {"no date", [&] { date()->setDateValue(Value::null()); }},
        {"unreadable date", [&] { date()->findChild<QLineEdit*>()->setText(QStringLiteral("13/45/2026")); }},
        {"no phone", [&] { setText("txtSignOrigPhone", QString()); }},
        {"a title of blanks", [&] { setText("txtBlock10Title", QStringLiteral("  ")); }},
    };
    for (const Case& c : missing) {
        dialogs.clear();
        c.spoil();
        click("cmdOK");
        // An unreadable date gives the same message as a missing one.
        EXPECT_EQ(dialogs.messages(), QStringList{kRequired}) << c.what;
        EXPECT_FALSE(closed()) << c.what;
        // A refused OK writes nothing at all: the box already shows Mary Major, while the manifest
        // keeps its old signer.
        EXPECT_EQ(stored(clsManifest::kBlock10Name), QStringLiteral("Old Signer")) << c.what;
        // Restores every field a case can spoil, whichever it was, so the next case starts
        // complete. After the last one the form is ready for the OK below, with the date
        // 12/15/2026 and the phone 555-0002.
        date()->setDateValue(QDateTime(QDate(2026, 12, 15), QTime()));
        setText("txtSignOrigPhone", QStringLiteral("555-0002"));
        setText("txtBlock10Title", QStringLiteral("Old Title"));
    }

    click("cmdOK");
    EXPECT_TRUE(closed());
    EXPECT_EQ(stored(clsManifest::kBlock10Name), QStringLiteral("Mary Major"));
    EXPECT_EQ(stored(clsManifest::kSignOrigPhone), QStringLiteral("555-0002"));
    EXPECT_EQ(DateOf(editor.manifest.Block10Date()), QDateTime(QDate(2026, 12, 15), QTime(0, 0)));
    EXPECT_TRUE(editor.manifest.Stored(clsManifest::kSignOrigAddressLine2).isNull());
    EXPECT_EQ(stored(clsManifest::kSignOrigName), QStringLiteral("Old Office"));
}

TEST_F(AuthSignDialogTest, SaveToLookupOverwritesTheFirstRowOfTheNameOnYesAndAddsOtherwise)
{
    open();
    // The manifest is unsigned, so this fills the whole form from the first Jane Roe row.
    chooseName(Value(1));
    setText("txtBlock10Title", QStringLiteral("Vice President"));
    dialogs.answer(MsgResult::Yes);
    click("cmdSaveLookup");
    EXPECT_EQ(dialogs.messages(), (QStringList{"Authorized signature already exists.  Overwrite?",
                                               "Authorized Signature data stored to lookup table."}));
    EXPECT_EQ(dialogs.shown().front().defaultButton, MsgDefaultButton::Second) << "Enter overwrites nothing";
    // In SQL, joining text with Null gives Null, so ifnull keeps a row with an empty name or title
    // readable, as in "/Vice President".
    const auto titles = [] {
        return StoredTexts(QStringLiteral("SELECT ifnull(Block10Name, '') || '/' || ifnull(Block10Title, '') "
                                          "FROM tblAuthSign ORDER BY AuthSignID"));
    };
    // The match is by name and stops at the first row: key 1 gets the new title, while the other
    // Jane Roe stays Director.
    EXPECT_EQ(titles(), (QStringList{"Jane Roe/Vice President", "Jane Roe/Director", "Mary Major/Inspector"}));

    dialogs.clear();
    // An empty name matches no stored signer, so the data is added as a fourth row without a
    // question.
    name()->setValue(QString());
    click("cmdSaveLookup");
    EXPECT_EQ(dialogs.messages(), QStringList{"Authorized Signature data stored to lookup table."});
    EXPECT_EQ(titles().last(), QStringLiteral("/Vice President"));
    EXPECT_FALSE(closed());
}

TEST_F(AuthSignDialogTest, RemoveSignatureEmptiesTheTenFieldsOnlyOnYes)
{
    signManifest();
    open();
    // No must leave both the fields and the open dialog as they were, so the same button can be
    // pressed again for Yes.
    dialogs.answer(MsgResult::No);
    click("cmdRemoveSignature");
    EXPECT_EQ(dialogs.messages(), QStringList{"Autorized signature data will be removed.  Continue?"});
    EXPECT_FALSE(closed());
    EXPECT_EQ(stored(clsManifest::kBlock10Name), QStringLiteral("Old Signer"));

    dialogs.answer(MsgResult::Yes);
    click("cmdRemoveSignature");
    EXPECT_TRUE(closed());
    // These are the nine fields signManifest fills. The second address line was Null beforehand,
    // so checking it would show nothing.
    for (const clsManifest::Field field :
         {clsManifest::kBlock10Name, clsManifest::kBlock10Title, clsManifest::kBlock10Date, clsManifest::kSignOrigName,
          clsManifest::kSignOrigAddressLine1, clsManifest::kSignOrigCity, clsManifest::kSignOrigState,
          clsManifest::kSignOrigZipCode, clsManifest::kSignOrigPhone})
        EXPECT_TRUE(editor.manifest.Stored(field).isNull()) << clsManifest::Properties()[field].name;
}

TEST_F(AuthSignDialogTest, CancelLeavesTheManifestAndTheDialogClosesWithItsEditor)
{
    signManifest();
    open();
    setText("txtBlock10Title", QStringLiteral("Changed"));
    click("cmdCancel");
    EXPECT_TRUE(closed());
    EXPECT_EQ(stored(clsManifest::kBlock10Title), QStringLiteral("Old Title"));

    // Besides Cancel, the dialog goes away when CloseFor is called for its editor and when the
    // owning window is deleted.
    open();
    frmAuthSign::CloseFor(&editor);
    EXPECT_TRUE(closed());

    // Made on the heap so it can be deleted in mid-test, and opened by hand because open() ties
    // the dialog to the fixture's editor.
    auto* owner = new StandInManifestOwner;
    dialog = new frmAuthSign(*owner);
    dialog->show();
    delete owner;
    EXPECT_TRUE(closed());
}

TEST_F(AuthSignDialogTest, TheEditorsCommandOpensTheDialogOnlyAfterYes)
{
    // One answer for each OpenFor call, in that order.
    dialogs.answer(MsgResult::No).answer(MsgResult::Yes);
    frmAuthSign::OpenFor(editor);
    EXPECT_TRUE(editor.findChildren<frmAuthSign*>().isEmpty());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().front().title, QStringLiteral("Authorized Signature"));
    EXPECT_EQ(dialogs.shown().front().icon, MsgIcon::Information);
    EXPECT_EQ(dialogs.shown().front().buttons, MsgButtons::YesNo);

    frmAuthSign::OpenFor(editor);
    // OpenFor makes its own dialog as a child of the editor, so it is looked up there and the
    // fixture's pointer stays null.
    const auto opened = editor.findChildren<frmAuthSign*>();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.front()->isVisible());
}

// A signer added in the signers' maintenance window while the dialog waits is offered when the
// user comes back to it, and choosing it fills the title from its row.
TEST_F(AuthSignDialogTest, ASignerAddedMeanwhileIsOfferedOnComingBack)
{
    open();
    {
        // The inner block ends the driver before the user returns to the waiting dialog.
        MaintenanceDriver maintenance(new frmMtnAuthSign);
        maintenance.click("cmdAddNew");
        maintenance.type("txtBlock10Name", QStringLiteral("Pat Example"));
        maintenance.type("txtBlock10Title", QStringLiteral("Shipper"));
        maintenance.click("cmdSave");
    }
    ASSERT_TRUE(TurnTo(dialog));
    // None of the three signers stored at the start begins with "pa", so the completed name can
    // only come from a list read again after the new row was saved.
    EXPECT_EQ(TypeKeyByKeyAndLeave(dialog, "cboBlock10Name", {"pa", LeaveBy::Tab, ""}), QStringLiteral("Pat Example"));
    EXPECT_EQ(text("txtBlock10Title"), QStringLiteral("Shipper"));
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}
