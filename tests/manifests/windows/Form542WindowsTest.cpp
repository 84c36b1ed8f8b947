/*
 * Works the Form 542 line window, the reference editor it opens and the dialog for the autofill
 * method through their controls, and compares what they show with what the line in the manifest
 * holds. A test adds a line, sets its stored values, and only then opens the window on it; after
 * that it enters texts through enter() or sends real keys. Messages go to the scripted interface,
 * which records them and gives the answers queued before the click that raises them. Focus matters
 * throughout, since an input is judged when it is left.
 */
#include "manifests/windows/dlgPick542AutoFillMethod.h"
#include "manifests/windows/frmGenerators542.h"
#include "manifests/windows/frmManifests542.h"

#include "StandInManifestOwner.h"
#include "containers/ContainerTestData.h"
#include "controls/windows/ListView.h"
#include "controls/windows/altCombo.h"
#include "controls/windows/ctlAutoFill.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Validation.h"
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
#include <gtest/gtest.h>

namespace {

class Form542WindowsTest : public ::testing::Test
{
protected:
    // The line belongs to the manifest, so the reference is good only until the manifest drops it;
    // the closing test leaves its blank line alone once the window has closed.
    cls542Generator& addLine()
    {
        const auto line = owner.manifest.Gen542().Item(0, true);
        return *line;
    }
    static qint32 keyOf(const Value& key) { return qint32(key.longValue()); }

    QPointer<frmGenerators542> openLine(const cls542Generator& line, const QList<Value>& navigation = {})
    {
        // The window is created with new and nothing here deletes it. The QPointer turns null by
        // itself if the window is destroyed, so a test cannot be left with a dangling pointer.
        auto* window = new frmGenerators542(owner);
        window->setF542GenKey(keyOf(line.F542GenKey()));
        window->setGen542List(navigation);
        window->show();
        window->activateWindow();
        // An input gets the keyboard focus only in an active window, and the tests depend on focus
        // moving. EXPECT is used because the fatal ASSERT macros return without a value, which a
        // function returning a pointer does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
    // Types into a box (or a combo's text) and validates it as leaving it would; false when
    // the window kept the focus there.
    static bool enter(QWidget* window, const char* name, const QString& typed)
    {
        QWidget* input = FindControl(window, name);
        // A plain box such as txtWeight passes the cast. A combo does not, and the edit box inside
        // it is used instead.
        auto* box = qobject_cast<QLineEdit*>(input);
        if (!box)
            box = input->findChild<QLineEdit*>();
        input->setFocus();
        // Setting the text in code does not emit textEdited as keystrokes do, so this path covers
        // validation only; the tests that type key by key cover completion.
        if (auto* autoFill = qobject_cast<ctlAutoFill*>(input))
            autoFill->setText(typed);
        else
            box->setText(typed);
        // Validates in place without moving the focus to another input, which is why a test can
        // check afterwards that a refused box still has it.
        return ValidateControls(window);
    }
    static void selectRows(QWidget* window, const QList<int>& rows)
    {
        // Rows are positions in the list as displayed, not keys. Earlier selections are not
        // cleared here, and choosing several rows relies on the list allowing more than one.
        auto* list = FindControl<ListView>(window, "lvwManifests");
        for (int row : rows)
            list->topLevelItem(row)->setSelected(true);
    }

    // Members are built in the order declared: the connection and the scripted interface are in
    // place before addGenerator() runs, and the installer needs the scripted interface it is
    // given. Destruction goes the other way, so the owner and its manifest go first.
    SharedConnectionFixture database;
    ScriptedUi scripted;
    ScriptedUi::Install installed{scripted};
    const Value genKey = ContainerTest::addGenerator("G-1", "Acme Power");
    StandInManifestOwner owner;
};

TEST_F(Form542WindowsTest, NumberInputsStoreNumbersReadWithThePointAndRefuseOtherText)
{
    cls542Generator& line = addLine();
    line.setGenKey(genKey);
    const auto window = openLine(line);
    auto* volume = FindControl<QLineEdit>(window, "txtPreprocessedVolumeM3");

    EXPECT_TRUE(enter(window, "txtPreprocessedVolumeM3", "2.5"));
    EXPECT_EQ(line.PreprocessedVolumeM3(), Value(2.5));
    // The volume is shown with four decimals although 2.5 was typed and 2.5 is stored; the weight
    // further down shows 12.25 just as entered.
    EXPECT_EQ(volume->text(), "2.5000");

    EXPECT_FALSE(enter(window, "txtPreprocessedVolumeM3", "abc"));
    EXPECT_EQ(scripted.messages(), QStringList{"You must enter a number"});
    EXPECT_TRUE(volume->hasFocus());
    // The refused text stays out of the line, which still holds the 2.5 from before.
    EXPECT_EQ(line.PreprocessedVolumeM3(), Value(2.5));

    EXPECT_TRUE(enter(window, "txtPreprocessedVolumeM3", ""));
    // An emptied box stores null, not zero.
    EXPECT_TRUE(line.PreprocessedVolumeM3().isNull());

    EXPECT_TRUE(enter(window, "txtWeight", "12.25"));
    EXPECT_EQ(line.Weight(), Value(12.25));
    EXPECT_EQ(FindControl<QLineEdit>(window, "txtWeight")->text(), "12.25");
    window->close();
}

// A line as a handed-over database holds it (a word in a number column, a number kept as text
// with blanks, no values at all): the user passes through every box with Tab, typing nothing,
// and nothing is judged or written.
TEST_F(Form542WindowsTest, BoxesPassedThroughAsShownAreNeitherJudgedNorWritten)
{
    cls542Generator& line = addLine();
    line.setGenKey(genKey);
    line.setWeight("heavy");
    line.setPreprocessedVolumeM3("2.5 ");
    line.setMaximumPackageRadiationLevel(Value::null());
    line.setWasteDescription("Resins ");
    const auto window = openLine(line);
    FindControl(window, "txtPreprocessedVolumeM3")->setFocus();
    // The focused widget is asked for afresh on each turn, because every Tab moves the focus on;
    // the keys thus follow the window's own tab order.
    for (int control = 0; control < 12; ++control)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(scripted.messages(), QStringList());
    EXPECT_EQ(line.Weight(), Value("heavy"));
    // The blank after 2.5 is the telltale: storing a parsed number, or a trimmed text, would lose
    // it.
    EXPECT_EQ(line.PreprocessedVolumeM3(), Value("2.5 "));
    EXPECT_TRUE(line.MaximumPackageRadiationLevel().isNull());
    // This column was never set above, so it also shows that passing an empty box does not turn
    // null into an empty text.
    EXPECT_TRUE(line.OriginatingStateOrCompact().isNull());
    EXPECT_EQ(line.WasteDescription(), Value("Resins "));

    // Typed over, the word is judged.
    EXPECT_FALSE(enter(window, "txtWeight", "heavier"));
    EXPECT_EQ(scripted.messages(), QStringList{"You must enter a number"});
    window->close();
}

TEST_F(Form542WindowsTest, WasteCodeStoresTheFirstLetterAndRefusesTextsOffTheList)
{
    cls542Generator& line = addLine();
    line.setGenKey(genKey);
    line.setWasteCode("P");
    const auto window = openLine(line);
    // The line stores the one letter P, while the box shows the whole entry for it.
    EXPECT_EQ(FindControl<ctlAutoFill>(window, "cboWasteCode")->Text(), "Processed");

    EXPECT_TRUE(enter(window, "cboWasteCode", "Collected"));
    EXPECT_EQ(line.WasteCode(), Value("C"));
    EXPECT_FALSE(enter(window, "cboWasteCode", "Other"));
    EXPECT_EQ(scripted.messages(), QStringList{"You must pick an item from the list"});
    EXPECT_EQ(line.WasteCode(), Value("C"));
    // Back to the code first shown.
    EXPECT_TRUE(enter(window, "cboWasteCode", "Processed"));
    // The line holds C by now, so returning to the text the window opened with is a real change
    // and must be written; comparing with the first text alone would leave C in place.
    EXPECT_EQ(line.WasteCode(), Value("P"));
    window->close();
}

TEST_F(Form542WindowsTest, EscapeAtOnceKeepsTheLineAndTheReferenceAsStored)
{
    cls542Generator& line = addLine();
    line.setGenKey(genKey);
    line.setWasteCode("P");
    const auto reference = line.Man542().Item(0, true);
    reference->setManifestID("M-7");
    reference->setShippingDate(QDate(2001, 3, 4));
    const auto window = openLine(line);
    EXPECT_TRUE(EscapeAtOnceKeepsTheComboTexts(window));
    EXPECT_EQ(FindControl<ctlAutoFill>(window, "cboWasteCode")->Text(), "Processed");
    EXPECT_EQ(line.WasteCode(), Value("P"));

    FindControl<ListView>(window, "lvwManifests")->topLevelItem(0)->setSelected(true);
    FindControl<QPushButton>(window, "cmdEditMan")->click();
    // The editor is a child of the line window, which is how the tests find it. The assertion on
    // the count ends the test before first() could be called on an empty list.
    const auto references = window->findChildren<frmManifests542*>();
    ASSERT_EQ(references.size(), 1);
    EXPECT_TRUE(EscapeAtOnceKeepsTheComboTexts(references.first()));
    EXPECT_EQ(FindControl<altCombo>(references.first(), "cboShippingDate")->Text(), "03/04/2001");
    window->close();
}

TEST_F(Form542WindowsTest, GeneratorNamedByItsTextFillsTheLineAndAnUnknownNameIsRefused)
{
    cls542Generator& line = addLine();
    const auto window = openLine(line);
    // The count is taken after opening, so that refreshes caused by opening the window are not
    // mistaken for those caused by choosing a generator.
    const int refreshesBefore = owner.refreshes;

    EXPECT_TRUE(enter(window, "cboGenKey", "Acme Power"));
    EXPECT_EQ(line.GenKey(), genKey);
    // Choosing a generator fills three fields of the line: its key, and the number and name that
    // belong to it.
    EXPECT_EQ(line.GenNumber(), Value("G-1"));
    EXPECT_EQ(line.GenName(), Value("Acme Power"));
    EXPECT_GT(owner.refreshes, refreshesBefore);

    EXPECT_FALSE(enter(window, "cboGenKey", "Nobody Inc"));
    EXPECT_EQ(scripted.messages(), QStringList{"You must pick an item from the list"});
    EXPECT_EQ(line.GenKey(), genKey);
    window->close();
}

// Typed key by key and left by Tab, a click elsewhere or Enter, the waste code shows the entry its
// keys begin or name in other letter case, and the line stores that entry's code, with no refusal.
TEST_F(Form542WindowsTest, AWasteCodeTypedAndLeftStoresTheCodeShown)
{
    const struct {
        KeysLeftBy typed;
        const char* code;
    } cases[] = {
        {{"pro", LeaveBy::Tab, "Processed"}, "P"},
        {{"c", LeaveBy::Click, "Collected"}, "C"},
        {{"PROCESSED", LeaveBy::Enter, "Processed"}, "P"},
        {{"cOLLECTED", LeaveBy::Tab, "Collected"}, "C"},
    };
    cls542Generator& line = addLine();
    const auto window = openLine(line);
    // All cases run in one window, so each starts with the entry the previous one left: "c" is
    // typed over "Processed" and must end as "Collected", stored as C.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TypeKeyByKeyAndLeave(window, "cboWasteCode", c.typed, "txtWeight"), c.typed.shown);
        EXPECT_EQ(line.WasteCode(), Value(c.code));
    }
    // Nothing clears the record between the cases, so one check at the end covers them all.
    EXPECT_TRUE(scripted.shown().isEmpty());
    window->close();
}

// Backspace changes the generator's text without telling the window: leaving the box, by Tab or a
// click, stores the generator it then shows, or none for an empty box. Keys that name a generator
// in other letter case take its spelling on leaving.
TEST_F(Form542WindowsTest, AGeneratorChangedByBackspaceStoresWhatTheBoxShows)
{
    // This name is what remains in the third case: "acme power" has ten characters, six Backspaces
    // take away the blank and "power", and "acme" is left, which must then choose this generator
    // and not Acme Power.
    const Value acme = ContainerTest::addGenerator("G-3", "Acme");
    const struct {
        KeysLeftBy typed;
        Value genKey;
    } cases[] = {
        {{"acme power", LeaveBy::Tab, "Acme Power"}, genKey},
        {{"\b", LeaveBy::Tab, ""}, Value::null()},
        {{"acme power\b\b\b\b\b\b", LeaveBy::Click, "Acme"}, acme},
    };
    cls542Generator& line = addLine();
    const auto window = openLine(line);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TypeKeyByKeyAndLeave(window, "cboGenKey", c.typed, "txtWeight"), c.typed.shown);
        EXPECT_EQ(line.GenKey(), c.genKey);
        // In the case of the emptied box the expected name is empty too, so the name has to go
        // together with the key.
        EXPECT_EQ(CellText(line.GenName()), c.typed.shown);
    }
    EXPECT_TRUE(scripted.shown().isEmpty());
    window->close();
}

// Typed key by key, the generator and the waste code show the entry their keys begin, or the
// keys as typed; the reference's shipping date shows the keys and takes its form on leaving.
TEST_F(Form542WindowsTest, InputsTypedKeyByKeyShowTheEntryOrTheKeysInTheirOrder)
{
    // Shares its first two letters with Acme Power. So "a" still completes to Acme Power, "aco"
    // can only mean Acorn Labs, and "ab" begins neither and stays as typed.
    const Value acorn = ContainerTest::addGenerator("G-2", "Acorn Labs");
    cls542Generator& line = addLine();
    const auto window = openLine(line);
    EXPECT_TRUE(TypedKeyByKeyShow(window, {{"cboGenKey", "ab", "ab"},
                                           {"cboGenKey", "a", "Acme Power"},
                                           {"cboGenKey", "aco", "Acorn Labs"},
                                           {"cboWasteCode", "cx", "cx"},
                                           {"cboWasteCode", "p", "Processed"},
                                           {"cboWasteCode", "col", "Collected"}}));
    // Moves the focus out of the box typed into last, so that its entry is stored before the line
    // is read; the last keys were "aco" for the generator and "col" for the waste code.
    FindControl(window, "txtWeight")->setFocus();
    EXPECT_EQ(line.GenKey(), acorn);
    EXPECT_EQ(line.WasteCode(), Value("C"));

    FindControl<QPushButton>(window, "cmdAddMan")->click();
    const auto references = window->findChildren<frmManifests542*>();
    ASSERT_EQ(references.size(), 1);
    EXPECT_TRUE(TypedKeyByKeyShow(references.first(), {{"cboShippingDate", "3/4/2001", "3/4/2001"}}));
    // Going to another box is what rewrites 3/4/2001 as 03/04/2001 and stores it, read as month,
    // day, year.
    FindControl(references.first(), "txtManifestID")->setFocus();
    EXPECT_EQ(FindControl<altCombo>(references.first(), "cboShippingDate")->Text(), "03/04/2001");
    EXPECT_EQ(line.Man542().begin()->ShippingDate(), Value(QDate(2001, 3, 4)));
    EXPECT_TRUE(scripted.shown().isEmpty());
    window->close();
}

// Every completing box of the window shows the keys typed into it or the entry they name.
TEST_F(Form542WindowsTest, InputsShowTheKeysOrTheEntryTheyName)
{
    ContainerTest::addGenerator("G-2", "Acorn Labs");
    cls542Generator& line = addLine();
    const auto window = openLine(line);
    EXPECT_TRUE(CompletingBoxesShowTheKeysOrTheirEntry(window, {{"cboGenKey", "Acorn Labs", "Aco"},
                                                                {"cboWasteCode", "Collected", "C"}}));
    window->close();
}

// A line whose generator the list does not hold shows its key. A pick from the list by F4 or
// Alt+Down, Down and Enter takes the picked generator; Escape gives back the text and the line's
// own generator with it, which Tab then keeps, with no refusal.
TEST_F(Form542WindowsTest, EscapeAfterAPickGivesBackAGeneratorTheListDoesNotHold)
{
    ContainerTest::addGenerator("G-2", "Acorn Labs");
    cls542Generator& line = addLine();
    // No generator has this key, so the list cannot offer it. The number and name set below exist
    // only on the line, and a pick overwrites them along with the key.
    line.setGenKey(Value(999));
    line.setGenNumber(Value("G-9"));
    line.setGenName(Value("Gone Ltd"));
    const auto window = openLine(line);
    auto* box = FindControl<altCombo>(window, "cboGenKey");
    ASSERT_EQ(ShownText(box), "999");
    // The function captures the line by reference, so each call reads the three fields as they are
    // at that moment and can be compared before and after a pick.
    EXPECT_TRUE(EscapeAfterEachPickGivesBack(window, box, [&line] {
        return QStringList{CellText(line.GenKey()), CellText(line.GenNumber()), CellText(line.GenName())};
    }));
    EXPECT_TRUE(scripted.shown().isEmpty()) << scripted.messages().join('\n').toStdString();
    window->close();
}

TEST_F(Form542WindowsTest, ClosingRemovesTheLineOnlyWhenNoGeneratorIsChosen)
{
    cls542Generator& blank = addLine();
    // A description alone does not keep the line: without a generator, closing drops it whatever
    // else was filled in.
    blank.setWasteDescription("Resins");
    auto window = openLine(blank);
    FindControl<QPushButton>(window, "cmdClose")->click();
    EXPECT_EQ(owner.manifest.Gen542().Count(), 0);

    cls542Generator& chosen = addLine();
    chosen.setGenKey(genKey);
    window = openLine(chosen);
    FindControl<QPushButton>(window, "cmdClose")->click();
    EXPECT_EQ(owner.manifest.Gen542().Count(), 1);
}

TEST_F(Form542WindowsTest, DeleteAsksWithTheCountAndRemovesTheHighlightedReferences)
{
    cls542Generator& line = addLine();
    line.setGenKey(genKey);
    // Each call with key 0 adds another reference, giving three rows to choose from.
    for (const char* id : {"M-1", "M-2", "M-3"})
        line.Man542().Item(0, true)->setManifestID(id);
    const auto window = openLine(line);
    auto* remove = FindControl<QPushButton>(window, "cmdDeleteMan");

    remove->click();
    EXPECT_EQ(scripted.messages(), QStringList{"There are no selected manifests to delete."});

    // The checks compare the whole list of messages, so those of the previous step must go first.
    scripted.clear();
    selectRows(window, {0});
    // The answer has to be queued before the click, because the question is asked and answered
    // while click() is still running.
    scripted.answer(MsgResult::No);
    remove->click();
    EXPECT_EQ(scripted.messages(), QStringList{"Are you sure you would like to delete this manifest?"});
    EXPECT_EQ(scripted.shown().last().title, "Confirm");
    // Answering No leaves all three references, including the highlighted one.
    EXPECT_EQ(line.Man542().Count(), 3);

    scripted.clear();
    // Rows 0 and 2 show M-1 and M-3. The question names the number 2 instead of using the singular
    // wording, and only M-2 may be left, both in the line and in the list.
    selectRows(window, {0, 2});
    scripted.answer(MsgResult::Yes);
    remove->click();
    EXPECT_EQ(scripted.messages(), QStringList{"Are you sure you would like to delete these 2 manifests?"});
    ASSERT_EQ(line.Man542().Count(), 1);
    EXPECT_EQ(line.Man542().begin()->ManifestID(), Value("M-2"));
    EXPECT_EQ(FindControl<ListView>(window, "lvwManifests")->topLevelItemCount(), 1);
    window->close();
}

TEST_F(Form542WindowsTest, ViewModeLocksInputsAndOpensReferencesForViewing)
{
    cls542Generator& line = addLine();
    line.setGenKey(genKey);
    // M-2 is added before M-1, so that the first row can only be M-1 if the list sorts, not if it
    // keeps the order of adding.
    line.Man542().Item(0, true)->setManifestID("M-2");
    line.Man542().Item(0, true)->setManifestID("M-1");
    // Set before the window is opened, which takes its mode from the owner.
    owner.mode = "VIEW";
    const auto window = openLine(line);
    // The list first sorts by the manifest ID, where its indicator stands.
    EXPECT_EQ(FindControl<ListView>(window, "lvwManifests")->topLevelItem(0)->text(0), "M-1");

    EXPECT_EQ(FindControl<QPushButton>(window, "cmdEditMan")->text(), "View");
    EXPECT_FALSE(FindControl<QPushButton>(window, "cmdAddMan")->isEnabled());
    EXPECT_FALSE(FindControl<QPushButton>(window, "cmdDeleteMan")->isEnabled());
    EXPECT_TRUE(FindControl<QLineEdit>(window, "txtWeight")->isReadOnly());
    EXPECT_TRUE(FindControl<altCombo>(window, "cboGenKey")->Locked());
    EXPECT_TRUE(FindControl<ctlAutoFill>(window, "cboWasteCode")->Locked());

    // The button stays usable in view mode, but a row must be highlighted; one being present in
    // the list is not enough.
    FindControl<QPushButton>(window, "cmdEditMan")->click();
    EXPECT_EQ(scripted.messages(), QStringList{"You must highlight at least one manifest to edit"});
    selectRows(window, {0});
    FindControl<QPushButton>(window, "cmdEditMan")->click();
    const auto references = window->findChildren<frmManifests542*>();
    ASSERT_EQ(references.size(), 1);
    EXPECT_EQ(FindControl<QLineEdit>(references.first(), "txtManifestID")->text(), "M-1");
    EXPECT_TRUE(FindControl<QLineEdit>(references.first(), "txtManifestID")->isReadOnly());

    QPointer<frmManifests542> reference = references.first();
    window->close();
    // Objects given to deleteLater() are destroyed only when such events are handled, and no event
    // loop runs here. Null as the receiver means the events of all objects, so the editor must be
    // gone with its window afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(reference.isNull());
}

TEST_F(Form542WindowsTest, ReferenceEditorStoresItsInputsAndRefusesAnInvalidDate)
{
    cls542Generator& line = addLine();
    line.setGenKey(genKey);
    const auto window = openLine(line);
    FindControl<QPushButton>(window, "cmdAddMan")->click();
    const auto references = window->findChildren<frmManifests542*>();
    ASSERT_EQ(references.size(), 1);
    frmManifests542* reference = references.first();
    // Opening the line window made that one active; the editor needs to be active in turn before
    // its boxes can take the focus.
    reference->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(reference));
    // The reference is added to the line as soon as the button is pressed, before anything is
    // typed into the editor.
    ASSERT_EQ(line.Man542().Count(), 1);
    cls542Manifest& stored = *line.Man542().begin();

    EXPECT_TRUE(enter(reference, "txtManifestID", "M-7"));
    EXPECT_EQ(stored.ManifestID(), Value("M-7"));
    // The list in the line window follows the editor at once, while the editor is still open.
    EXPECT_EQ(FindControl<ListView>(window, "lvwManifests")->topLevelItem(0)->text(0), "M-7");

    EXPECT_TRUE(enter(reference, "cboShippingDate", "03/04/2001"));
    EXPECT_EQ(stored.ShippingDate(), Value(QDate(2001, 3, 4)));
    // Day-first texts are refused, never read with day and month swapped.
    for (const char* refused : {"13/45/2001", "13/01/2001"}) {
        // Neither text is a date with the month first, as there is no month 13; 13/01/2001 would
        // be 13 January if read day first. Clearing on each turn lets the check demand exactly one
        // message per text.
        scripted.clear();
        EXPECT_FALSE(enter(reference, "cboShippingDate", refused)) << refused;
        ASSERT_EQ(scripted.messages(), QStringList{"Invalid Date"}) << refused;
        EXPECT_EQ(scripted.shown().last().title, "Error");
        EXPECT_EQ(scripted.shown().last().icon, MsgIcon::Critical);
        // The refused text stays in the box to be corrected, while the reference keeps its last
        // valid date.
        EXPECT_EQ(FindControl<altCombo>(reference, "cboShippingDate")->Text(), refused);
        EXPECT_EQ(stored.ShippingDate(), Value(QDate(2001, 3, 4))) << refused;
    }

    EXPECT_TRUE(enter(reference, "cboShippingDate", "03/04/2001"));
    EXPECT_EQ(stored.ShippingDate(), Value(QDate(2001, 3, 4)));
    EXPECT_TRUE(enter(reference, "cboShippingDate", ""));
    EXPECT_TRUE(stored.ShippingDate().isNull());

    FindControl<QPushButton>(reference, "cmdClose")->click();
    // Closing keeps the reference although its date has just been emptied.
    EXPECT_EQ(line.Man542().Count(), 1);
    window->close();
}

TEST_F(Form542WindowsTest, PrevAndNextWalkTheListedLines)
{
    QList<Value> keys;
    for (const char* description : {"A", "B", "C"}) {
        cls542Generator& line = addLine();
        line.setGenKey(genKey);
        line.setWasteDescription(description);
        keys << line.F542GenKey();
    }
    // The lines are walked in the order of this list of keys. Opening on the first leaves Prev
    // disabled, two presses of Next go from A through B to C, and there Next is disabled in turn.
    const auto window = openLine(*owner.manifest.Gen542().Item(keyOf(keys[0]), false), keys);
    auto* prev = FindControl<QPushButton>(window, "cmdPrev");
    auto* next = FindControl<QPushButton>(window, "cmdNext");
    auto* description = FindControl<QLineEdit>(window, "txtWasteDescription");
    EXPECT_FALSE(prev->isEnabled());
    next->click();
    next->click();
    EXPECT_EQ(description->text(), "C");
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(prev->isEnabled());
    prev->click();
    // The same window is reused for each line, so its boxes must be filled anew on every step.
    EXPECT_EQ(description->text(), "B");
    window->close();
}

TEST_F(Form542WindowsTest, AutoFillMethodAnswersThePressedButton)
{
    for (const char* button : {"cmdGenerator", "cmdWasteDescription"}) {
        // A new dialog for each button, since the test also checks that nothing is selected before
        // a press.
        dlgPick542AutoFillMethod dialog;
        dialog.show();
        EXPECT_TRUE(dialog.Selection().isEmpty());
        FindControl<QPushButton>(&dialog, button)->click();
        // The answer is the caption of the button, so rewording a button changes what the caller
        // receives.
        EXPECT_EQ(dialog.Selection(), FindControl<QPushButton>(&dialog, button)->text());
        EXPECT_FALSE(dialog.isVisible());
    }
}

}
