/*
 * Drives the waste description editor through its real controls and checks what reaches the
 * record, the container editor's list and total, and the message boxes. Most tests prepare code
 * rows and records first, open the window on one record, type, click or close, and then compare
 * the stored fields with the text shown. An answer to a question has to be queued with
 * dialogs.answer before the click that raises the question. A closed window is deleted through the
 * event queue, so the tests ask gone() about it. The fixture's own container is open for editing,
 * while a second container loaded from the database starts in VIEW mode and is cleaned up in
 * TearDown.
 */
#include "container_editor/windows/frmPackageWasteDescriptions.h"

#include "NuclideEditorFixture.h"

#include "container_editor/windows/frmNuclides.h"
#include "containers/ContainerTestData.h"
#include "controls/windows/ListView.h"
#include "controls/windows/altCombo.h"
#include "controls/windows/dlgPickList.h"
#include "platform/value/ValueConvert.h"

#include "support/CompletingBoxes.h"
#include "support/ControlText.h"
#include "support/EscapeAtOnce.h"
#include "support/QStringPrinter.h"
#include "support/WindowInput.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

namespace {

// Refusal expected from the Waste Description 1 and 2 boxes alike, each time with the critical
// icon and the title "Error".
const QString kInvalidDescription = QStringLiteral("Waste Description is invalid");
// Asked when a description without its first code is closed while the database has waste codes.
// The tests compare the whole text, so the two spaces between the sentences count.
const QString kDeleteWasteDescription =
    QStringLiteral("A waste description without a Waste Description 1 cannot be kept.  "
                   "Are you sure you would like to delete this waste description?");
// The same on a database whose list of waste descriptions is empty.
const QString kDeleteWithoutWasteCodes =
    QStringLiteral("A waste description without a Waste Description 1 cannot be kept, and the list of waste descriptions "
                   "is empty: its entries are added under Utility > Code Maintenance > Waste Descriptions, and this "
                   "window lists them when you come back to it.  "
                   "Are you sure you would like to delete this waste description?");

// A waste description editor on the fixture's container, with two listed waste codes.
class WasteDescEditorTest : public NuclideEditorFixture
{
protected:
    // The display units are fixed before a test body opens a window, because the expected numbers
    // depend on them: under US a typed 7.5 is stored as 7.5 cubic feet, while under SI a typed 1
    // is stored as 35.3146624712848. The base fixture is constructed first, so objOptions has to
    // exist by then.
    WasteDescEditorTest()
    {
        objOptions->setStdUSWgtUnit(QStringLiteral("LBS"));
        objOptions->setStdUSVolUnit(QStringLiteral("FT3"));
        objOptions->setStdSIWgtUnit(QStringLiteral("KGS"));
        objOptions->setStdSIVolUnit(QStringLiteral("M3"));
    }

    // Inserts one row and hands back the value that the tests later compare as the code's key. The
    // type decides which box lists the row: WASTE CODES, SORPTION CODES, SOLID CODES and MEDIA
    // BRAND feed different ones. The boxes show the description, such as "Dry active waste", while
    // the short name "DAW" is an alternative way to type it.
    static Value addCode(const char* type, const char* name, const char* description)
    {
        return ContainerTest::insert(QStringLiteral("tblCodes"), {"CodeType", "CodeName", "CodeDescription"},
                                     {type, name, description});
    }
    // Kept out of the constructor because several tests need a database whose waste code list is
    // empty. Until this runs, dryActive and resin hold no key, so call it before
    // storedContainerEditor(), which stores dryActive as the first description of its record.
    void addWasteCodes()
    {
        dryActive = addCode("WASTE CODES", "DAW", "Dry active waste");
        resin = addCode("WASTE CODES", "RES", "Resin");
    }
    // An entry or two in every list of the editor's boxes; a new waste description to open.
    clsWasteDescription& addEveryList()
    {
        addWasteCodes();
        // Of the two generators only this key is kept, because the test that types into the
        // generator box ends on Harbor Mill and compares the stored key with it.
        harbor = ContainerTest::addGenerator("H-1", "Harbor Mill");
        ContainerTest::addGenerator("G-7", "Acme Power");
        zeolite = addCode("SORPTION CODES", "Z", "Zeolite");
        cement = addCode("SOLID CODES", "C", "Cement");
        addCode("MEDIA BRAND", "A", "Acme Resin Co");
        return addWasteDescription(Value::null(), Value::null(), Value::null());
    }

    // Opens the window on a record. The container editor, the record's key and the paging list are
    // set before show(), so that the window knows its container and record by the time it appears.
    // Without an owner the fixture's container is used, and without keys Prev and Next are both
    // disabled. The result is a QPointer because the window deletes itself after closing; a plain
    // pointer would then dangle.
    QPointer<frmPackageWasteDescriptions> open(const clsWasteDescription& wd, const QList<Value>& keys = {},
                                                frmWastePackage* owner = nullptr)
    {
        auto* window = new frmPackageWasteDescriptions;
        window->frmWp = owner ? owner : container.data();
        window->setWasteDescKey(qint32(CDbl(wd.WasteDescKey())));
        window->setWasteDescList(keys);
        window->show();
        return window;
    }
    static QString text(QWidget* window, const char* name) { return ControlText(control(window, name)); }
    // Joins the first two columns of each row with a bar, in display order, so that one comparison
    // covers both content and order. The container's list gives the first description and the
    // generator number, as in "Resin|G-7", or "|G-7" while there is no first description. The
    // nuclide list gives the name and activity, as in "Co-60|5.00000E+00".
    static QStringList rows(QWidget* window, const char* listName)
    {
        auto* list = control<ListView>(window, listName);
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(0) + '|' + list->topLevelItem(i)->text(1);
        return texts;
    }
    // Replaces the selection instead of adding to it: after {0, 2}, a call with {1} leaves one row
    // selected. The numbers are display positions, so they depend on the current sort, and each
    // row must exist because topLevelItem gives null beyond the end.
    static void selectRows(QWidget* window, const char* listName, const QList<int>& rowsToSelect)
    {
        auto* list = control<ListView>(window, listName);
        list->clearSelection();
        for (int row : rowsToSelect)
            list->topLevelItem(row)->setSelected(true);
    }
    // Searches the application's top-level windows, so editors count whichever window opened them.
    // Hidden ones are passed over because a closed editor can exist until its deferred deletion
    // runs. The order of the result means nothing; tests sort the names or look for one.
    static QList<frmNuclides*> nuclideEditors()
    {
        QList<frmNuclides*> editors;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* editor = qobject_cast<frmNuclides*>(window); editor && editor->isVisible())
                editors << editor;
        }
        return editors;
    }
    // Three nuclides added out of name order: the list shows Co-60, Cs-137, H-3.
    clsWasteDescription& wasteDescriptionWithThreeNuclides()
    {
        clsWasteDescription& wd = addWasteDescription(Value(1.0));
        addNuclide(wd, "H-3", 0.1);
        addNuclide(wd, "Co-60", 5.0);
        addNuclide(wd, "Cs-137", 0.00002);
        return wd;
    }
    // A stored container in its own editor, shown as loaded (VIEW mode).
    frmWastePackage* storedContainerEditor()
    {
        const Value genKey = ContainerTest::addGenerator("G-1", "First");
        const Value key = ContainerTest::addContainer(genKey, "C-1", {"UnitOfMeasureType"}, {"US"});
        // The volume has more digits than its box shows: it appears as 12.3457, which lets a test
        // tell the shown text from the stored number.
        ContainerTest::addWasteDescription(key, genKey, dryActive, {"WasteVolumeFt3"}, {12.345678});
        stored = new frmWastePackage;
        stored->LoadPackage(qint32(key.longValue()));
        stored->show();
        return stored;
    }
    // Closes the windows opened on the stored container before deleting their container editor,
    // since they refer to it through frmWp. The QPointer reads null when no stored container was
    // opened or when it is already gone, and then nothing is done.
    void TearDown() override
    {
        if (stored) {
            for (QWidget* child : stored->ChildWindows())
                child->close();
            delete stored;
        }
    }
    // Whether a closed window is gone, once the deletions it asked for have run.
    static bool gone(const QPointer<frmPackageWasteDescriptions>& window)
    {
        // Closing schedules the deletion, so right after a successful close the pointer would
        // still be set. A null receiver delivers the pending deletions of every object, not just
        // this window's, so plain pointers to other windows closed earlier are dead after this
        // call too.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }
    // Looks at the newest dialog alone, so a test that cares about how many appeared compares
    // dialogs.messages() or checks the size itself. The defaults fit plain notices; refusals pass
    // an icon and "Error", and questions pass "Confirm". The assertion guards last() against an
    // empty list, but it leaves this helper only, and the calling test goes on.
    void lastMessageIs(const QString& message, MsgIcon icon = MsgIcon::None, const QString& title = kAppTitle)
    {
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown().last().text, message);
        EXPECT_EQ(dialogs.shown().last().icon, icon);
        EXPECT_EQ(dialogs.shown().last().title, title);
    }

    // Keys returned by the inserts. Each stays unset until addWasteCodes() or addEveryList() has
    // filled it, so comparing with one too early compares with an empty value.
    Value dryActive;
    Value resin;
    Value harbor;
    Value zeolite;
    Value cement;
    // Set by storedContainerEditor(), or directly by a test that builds its own stored container.
    // Whatever is stored here is owned by the fixture and deleted in TearDown.
    QPointer<frmWastePackage> stored;
};

// What a waste description combo takes: a listed description, or a code name typed exactly
// as listed, which chooses its code; nothing else but the empty text.
TEST_F(WasteDescEditorTest, WasteDescriptionCombosTakeListedDescriptionsAndExactCodeNames)
{
    addWasteCodes();
    // The code expected: 'R' Resin's, 'D' Dry active waste's, 'E' the empty text, '-' refused.
    const struct {
        const char* typed;
        char code;
        const char* shown;
    } cases[] = {{"Resin", 'R', "Resin"}, {"DAW", 'D', "Dry active waste"}, {"daw", '-', "daw"},
                 {"Gravel", '-', "Gravel"}, {"", 'E', ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case gets a new record that starts with Dry active waste, so that a refused text
        // has a stored code that must survive it.
        clsWasteDescription& wd = addWasteDescription(Value::null(), Value::null());
        wd.setWasteDesc1Code(dryActive);
        const auto window = open(wd);
        dialogs.clear();
        // The result tells whether the box let itself be left, which only the '-' cases deny.
        // "DAW" matches the code name and is replaced by "Dry active waste", while "daw" differs
        // in case, stays as typed and is refused.
        EXPECT_EQ(TypeIntoAndLeave(window, "cboWasteDesc1Code", c.typed), c.code != '-');
        EXPECT_EQ(text(window, "cboWasteDesc1Code"), c.shown);
        if (c.code == '-') {
            lastMessageIs(kInvalidDescription, MsgIcon::Critical, "Error");
            EXPECT_EQ(CStr(wd.WasteDesc1Code()), CStr(dryActive));
            // The focus lies in the edit field inside the combo, so the field's parent is what has
            // to be compared with the combo itself.
            EXPECT_EQ(window->focusWidget()->parentWidget(), control(window, "cboWasteDesc1Code"));
        } else {
            EXPECT_TRUE(dialogs.shown().isEmpty());
            const Value expected = c.code == 'R' ? resin : c.code == 'D' ? dryActive : Value(QString());
            EXPECT_EQ(CStr(wd.WasteDesc1Code()), CStr(expected));
            EXPECT_EQ(CellText(wd.WasteDesc1()), c.shown);
            // The container editor shows the new first description at once.
            EXPECT_TRUE(rows(container, "lvwWasteDescs").contains(QString(c.shown) + "|G-7"));
        }
        // Puts a listed first description back before closing. After the refused cases the box
        // still holds an invalid text, and after the empty case the record has no first
        // description, so closing would otherwise raise a refusal or the delete question.
        TypeIntoAndLeave(window, "cboWasteDesc1Code", "Resin");
        window->close();
    }
}

// Typed key by key on its tab, each list box shows the entry its keys begin, or the keys as
// typed, in their order, and leaving it takes the entry.
TEST_F(WasteDescEditorTest, ListBoxesTypedKeyByKeyShowTheEntryOrTheKeysInTheirOrder)
{
    clsWasteDescription& wd = addEveryList();
    const auto window = open(wd);
    // Each row gives a box, the keys typed and the text expected. Boxes appear more than once, and
    // the last row decides what is stored: cboWasteDesc1Code first shows Dry active waste for
    // "dry" and ends on Resin for "r".
    EXPECT_TRUE(TypedKeyByKeyShow(window, {{"cboGenKey", "G-7", "G-7 - Acme Power"},
                                           {"cboGenKey", "h", "H-1 - Harbor Mill"},
                                           {"cboWasteDesc1Code", "dry", "Dry active waste"},
                                           {"cboWasteDesc1Code", "r", "Resin"},
                                           {"cboWasteDesc2Code", "d", "Dry active waste"},
                                           {"cboWasteDesc3Code", "re", "Resin"}}));
    // The media boxes lie on page 2, which has to be in front before keys can be typed into them.
    control<QTabBar>(window, "tsData")->setCurrentIndex(2);
    // "clay" begins no entry, so it shows as typed. The next row replaces it with "ze" in the same
    // box before the box is left, which is why no refusal appears at the end.
    EXPECT_TRUE(TypedKeyByKeyShow(window, {{"cboSorptionCode", "clay", "clay"},
                                           {"cboSorptionCode", "ze", "Zeolite"},
                                           {"cboSolidificationCode", "ce", "Cement"},
                                           {"cboMediaVendorAndBrandName", "acme r", "Acme Resin Co"}}));
    // A box stores its entry when it is left. Without this move the vendor typed last would be
    // shown but not yet stored when the fields are compared below.
    control(window, "txtChemicalForm")->setFocus();
    EXPECT_EQ(CStr(wd.GenKey()), CStr(harbor));
    EXPECT_EQ(CStr(wd.WasteDesc1Code()), CStr(resin));
    EXPECT_EQ(CStr(wd.WasteDesc2Code()), CStr(dryActive));
    EXPECT_EQ(CStr(wd.WasteDesc3Code()), CStr(resin));
    EXPECT_EQ(CStr(wd.SorptionCode()), CStr(zeolite));
    EXPECT_EQ(CStr(wd.SolidificationCode()), CStr(cement));
    EXPECT_EQ(CellText(wd.MediaVendorAndBrandName()), "Acme Resin Co");
    EXPECT_TRUE(dialogs.shown().isEmpty());
    window->close();
}

// Every completing box of the window shows the keys typed into it or the entry they name.
TEST_F(WasteDescEditorTest, ListBoxesShowTheKeysOrTheEntryTheyName)
{
    const auto window = open(addEveryList());
    // Each row gives a box, one of its entries and a beginning of that entry. Among the rows
    // addEveryList() adds, the beginning fits just that entry: "H" begins "H-1 - Harbor Mill" but
    // not "G-7 - Acme Power".
    EXPECT_TRUE(CompletingBoxesShowTheKeysOrTheirEntry(window, {{"cboGenKey", "H-1 - Harbor Mill", "H"},
                                                                {"cboWasteDesc1Code", "Resin", "R"},
                                                                {"cboWasteDesc2Code", "Dry active waste", "Dr"},
                                                                {"cboWasteDesc3Code", "Resin", "Re"}}));
    control<QTabBar>(window, "tsData")->setCurrentIndex(2);
    EXPECT_TRUE(CompletingBoxesShowTheKeysOrTheirEntry(window, {{"cboSorptionCode", "Zeolite", "Ze"},
                                                                {"cboSolidificationCode", "Cement", "Ce"},
                                                                {"cboMediaVendorAndBrandName", "Acme Resin Co", "Ac"}}));
    window->close();
}

// Escape pressed before anything was typed must leave the boxes as they are. The stored code is
// compared as well as the text, because a box could go on showing "Resin" while its code had been
// lost.
TEST_F(WasteDescEditorTest, EscapeAtOnceKeepsTheShownChoices)
{
    addWasteCodes();
    clsWasteDescription& wd = addWasteDescription(Value(1.0), Value::null());
    wd.setWasteDesc1Code(resin);
    const auto window = open(wd);
    EXPECT_EQ(text(window, "cboWasteDesc1Code"), "Resin");
    EXPECT_TRUE(EscapeAtOnceKeepsTheComboTexts(window));
    EXPECT_EQ(text(window, "cboWasteDesc1Code"), "Resin");
    EXPECT_EQ(CStr(wd.WasteDesc1Code()), CStr(resin));
    window->close();
}

// With no waste codes in the database even "Resin", which other tests enter with success, is
// refused. Emptying the box is then the way to leave it, and this has to work or the user would be
// held there.
TEST_F(WasteDescEditorTest, WithoutWasteCodesOnlyTheEmptyTextIsTaken)
{
    clsWasteDescription& wd = addWasteDescription(Value::null(), Value::null());
    const auto window = open(wd);
    EXPECT_FALSE(TypeIntoAndLeave(window, "cboWasteDesc2Code", "Resin"));
    lastMessageIs(kInvalidDescription, MsgIcon::Critical, "Error");
    EXPECT_TRUE(TypeIntoAndLeave(window, "cboWasteDesc2Code", ""));
    EXPECT_EQ(CStr(wd.WasteDesc2Code()), "");
}

// A stored code that no listed row holds shows as it stands and stays while its text does.
TEST_F(WasteDescEditorTest, AStoredCodeNotInItsListIsKeptUntilItsTextChanges)
{
    addWasteCodes();
    clsWasteDescription& wd = addWasteDescription(Value::null(), Value::null());
    wd.setWasteDesc1Code(resin);
    // These three numbers belong to no row added here. The first description keeps a listed code,
    // so that closing the window at the end asks nothing.
    wd.setWasteDesc2Code(Value(999));
    wd.setSorptionCode(Value(998));
    wd.setSolidificationCode(Value(997));
    const auto window = open(wd);
    // There is no description to show for such a code, so the number itself is the text.
    EXPECT_EQ(text(window, "cboWasteDesc2Code"), "999");
    EXPECT_EQ(text(window, "cboSorptionCode"), "998");

    for (const char* name : {"cboWasteDesc2Code", "cboSorptionCode", "cboSolidificationCode"}) {
        // Focus and validation without typing stand for a user who only passes through the box. No
        // list row matches the text, yet this must raise no refusal.
        control(window, name)->setFocus();
        EXPECT_TRUE(ValidateControls(window)) << name;
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // Closing sets the codes from their combos once more, so the comparison has to follow it: a
    // code that survived being passed through could still be lost here.
    control<QPushButton>(window, "cmdClose")->click();
    EXPECT_TRUE(gone(window));
    EXPECT_EQ(CStr(wd.WasteDesc2Code()), "999");
    EXPECT_EQ(CStr(wd.SorptionCode()), "998");
    EXPECT_EQ(CStr(wd.SolidificationCode()), "997");
}

// The media are stored by their code, so a media typed that its list does not hold is refused:
// stored, the name would be lost at the save. A code name typed exactly as listed chooses it.
TEST_F(WasteDescEditorTest, SorptionAndSolidificationTakeOnlyListedMediaAndTheVendorAnyText)
{
    // These two locals hide the fixture's members of the same names, which stay unset in this
    // test.
    const Value zeolite = addCode("SORPTION CODES", "Z", "Zeolite");
    const Value cement = addCode("SOLID CODES", "C", "Cement");
    clsWasteDescription& wd = addWasteDescription(Value::null(), Value::null());
    const auto window = open(wd);
    // The two media are chosen in the two accepted ways: "Zeolite" by its description and, below,
    // "C" by its code name. In both cases the code and the name on the record have to follow.
    EXPECT_TRUE(TypeIntoAndLeave(window, "cboSorptionCode", "Zeolite"));
    EXPECT_EQ(CStr(wd.SorptionCode()), CStr(zeolite));
    EXPECT_EQ(CellText(wd.SorptionName()), "Zeolite");
    EXPECT_TRUE(TypeIntoAndLeave(window, "cboSolidificationCode", "C"));
    EXPECT_EQ(CStr(wd.SolidificationCode()), CStr(cement));
    EXPECT_EQ(CellText(wd.SolidificationName()), "Cement");
    EXPECT_TRUE(dialogs.shown().isEmpty());
    const struct {
        const char* box;
        const char* refusal;
    } refused[] = {{"cboSorptionCode", "Sorption Media is invalid"},
                   {"cboSolidificationCode", "Solidification Media is invalid"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.box);
        dialogs.clear();
        EXPECT_FALSE(TypeIntoAndLeave(window, r.box, "Vermiculite"));
        lastMessageIs(r.refusal, MsgIcon::Critical, "Error");
        // Emptying the box ends the refusal. If the refused text stayed, typing into the next box
        // would mean leaving one that still rejects its content.
        EXPECT_TRUE(TypeIntoAndLeave(window, r.box, ""));
    }
    EXPECT_TRUE(wd.SorptionCode().isMissing() || CellText(wd.SorptionCode()).isEmpty());
    dialogs.clear();
    // No MEDIA BRAND row was added here, so this text is in no list and is stored as typed.
    EXPECT_TRUE(TypeIntoAndLeave(window, "cboMediaVendorAndBrandName", "Acme Resin Co"));
    EXPECT_EQ(CellText(wd.MediaVendorAndBrandName()), "Acme Resin Co");
    // A percentage of nothing but blanks counts as no entry and becomes null.
    EXPECT_TRUE(TypeIntoAndLeave(window, "txtChelatingAgentPercentage", "  "));
    EXPECT_TRUE(wd.ChelatingAgentPercentage().isNull());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Volume and weight are shown in the display units of the container and stored in cubic feet
// and pounds; a box left as shown writes nothing.
TEST_F(WasteDescEditorTest, VolumeAndWeightAreStoredInStorageUnitsOnlyWhenChanged)
{
    // An unset value shows as 0.0000, so leaving it or typing 0 is no change and it stays null; 0
    // typed over 12.5 is a change and stores 0. The stored 12.345678 is shown with fewer digits,
    // and passing through must not write the shortened number back. Under SI, 10 kg is stored as
    // 22.04622476 lb and 1 cubic metre as 35.3146624712848 cubic feet. Empty or non-numeric text
    // is refused and the old value stays.
    const struct {
        const char* unitSystem;
        const char* box;
        Value stored;
        const char* typed;   // nullptr: left as shown
        bool accepted;
        Value result;
    } cases[] = {
        {"US", "txtTempVolume", Value::null(), nullptr, true, Value::null()},
        {"US", "txtTempVolume", Value::null(), "0", true, Value::null()},
        {"US", "txtTempVolume", Value(12.5), "0", true, Value(0.0)},
        {"US", "txtTempVolume", Value(12.345678), nullptr, true, Value(12.345678)},
        {"US", "txtTempVolume", Value(12.5), "", false, Value(12.5)},
        {"US", "txtTempWeight", Value(3.0), "", false, Value(3.0)},
        {"US", "txtTempWeight", Value(3.0), "abc", false, Value(3.0)},
        {"SI", "txtTempWeight", Value::null(), "10", true, Value(22.04622476)},
        {"SI", "txtTempVolume", Value::null(), "1", true, Value(35.3146624712848)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + (c.typed ? c.typed : "(left)"));
        package().setUnitOfMeasureType(QString::fromLatin1(c.unitSystem));
        clsWasteDescription& wd = addWasteDescription(Value::null(), Value::null());
        // One flag picks the setter, the getter and the expected message, so that a single table
        // can drive both boxes.
        const bool volume = QString(c.box) == "txtTempVolume";
        (wd.*(volume ? &clsWasteDescription::setWasteVolumeFt3 : &clsWasteDescription::setWasteWeightLbs))(c.stored);
        const auto window = open(wd);
        if (c.stored.isNull())
            EXPECT_EQ(text(window, c.box), "0.0000");
        dialogs.clear();
        // A case without typed text focuses the box and validates it, which is what leaving it
        // untouched comes to.
        const bool accepted = c.typed ? TypeIntoAndLeave(window, c.box, c.typed)
                                      : (control(window, c.box)->setFocus(), ValidateControls(window));
        EXPECT_EQ(accepted, c.accepted);
        const Value& result = volume ? wd.WasteVolumeFt3() : wd.WasteWeightLbs();
        EXPECT_EQ(result.isNull(), c.result.isNull());
        if (!c.result.isNull())
            EXPECT_EQ(CDbl(result), CDbl(c.result));
        if (!c.accepted)
            lastMessageIs(volume ? "Invalid Volume" : "Invalid Weight", MsgIcon::Exclamation, "Error");
        // Puts a valid number in the box so that the refused cases, which still hold "" or "abc",
        // do not hold up the close. It runs after the comparison and therefore cannot affect the
        // result.
        control<QLineEdit>(window, c.box)->setText("0");
        window->close();
    }
}

// A weight box only passed through stores nothing new, the nuclides' concentrations included;
// a weight entered recomputes them.
TEST_F(WasteDescEditorTest, AWeightEnteredRecomputesTheConcentrationsAndOnePassedThroughNothing)
{
    objOptions->setCalcConcentration(true);
    clsWasteDescription& wd = addWasteDescription(Value(10.0));
    wd.setWasteDesc1(Value::null());
    const auto nuclide = addNuclide(wd, "Co-60", 1.0);
    const auto window = open(wd);
    // Opening the window has computed no concentration although the preference is on. The value
    // found at the end can therefore come only from the weight typed below.
    ASSERT_TRUE(nuclide->Concentration_pCiGm().isNull());
    control(window, "txtTempWeight")->setFocus();
    EXPECT_TRUE(ValidateControls(window));
    EXPECT_TRUE(nuclide->Concentration_pCiGm().isNull());
    EXPECT_EQ(CDbl(wd.WasteWeightLbs()), 10.0);

    EXPECT_TRUE(TypeIntoAndLeave(window, "txtTempWeight", "20"));
    // 1 Ci is 1e12 pCi, and 20 lb at 453.59 g each are 9071.8 g, which gives about 1.10232E+08 pCi
    // per gram. The old weight of 10 lb would give twice that.
    EXPECT_NEAR(CDbl(nuclide->Concentration_pCiGm()), 1e12 / (20 * 453.59), 1e-3);
}

// The generator's key, number and name have to move together: a pick sets the three, a refused
// text leaves them as they were, and an empty text makes them null.
TEST_F(WasteDescEditorTest, APickedGeneratorSetsItsKeyNumberAndNameAndAnEmptyTextClearsThem)
{
    const Value genKey = ContainerTest::addGenerator("G-7", "Acme Power");
    clsWasteDescription& wd = addWasteDescription(Value::null(), Value::null(), Value::null());
    const auto window = open(wd);
    auto* combo = control<altCombo>(window, "cboGenKey");
    // The click on the drop button does not return until the list is closed, so the pick is queued
    // beforehand and runs while the list is open. Queued after the click, it would come too late
    // to make the choice.
    QTimer::singleShot(0, window, [combo] {
        auto* popup = combo->findChild<dlgPickList*>();
        ASSERT_NE(popup, nullptr);
        auto* list = popup->findChild<ListView*>(QStringLiteral("lvwList"));
        EXPECT_EQ(list->topLevelItem(0)->text(0) + '|' + list->topLevelItem(0)->text(1), "G-7|Acme Power");
        list->setCurrentItem(list->topLevelItem(0));
        popup->findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
    });
    combo->findChild<QToolButton*>(QStringLiteral("cmdDropButton"))->click();
    EXPECT_EQ(combo->Text(), "G-7 - Acme Power");
    EXPECT_EQ(CStr(wd.GenKey()), CStr(genKey));
    EXPECT_EQ(CellText(wd.GenNumber()), "G-7");
    EXPECT_EQ(CellText(wd.GenName()), "Acme Power");
    // The container editor's list follows the pick at once. Nothing stands before the bar because
    // the record has no first description yet.
    EXPECT_EQ(rows(container, "lvwWasteDescs"), QStringList{"|G-7"});

    // This text has the form of an entry but matches none, so the box refuses it and the picked
    // generator stays on the record.
    EXPECT_FALSE(TypeIntoAndLeave(window, "cboGenKey", "G-9 - Nobody"));
    lastMessageIs("Generator is invalid", MsgIcon::Critical, "Error");
    EXPECT_EQ(CellText(wd.GenNumber()), "G-7");

    EXPECT_TRUE(TypeIntoAndLeave(window, "cboGenKey", ""));
    EXPECT_TRUE(wd.GenKey().isNull());
    EXPECT_TRUE(wd.GenNumber().isNull());
    EXPECT_TRUE(wd.GenName().isNull());
}

// A description whose generator the list does not hold shows its key. A generator picked from
// the list by F4 or Alt+Down, Down and Enter is stored at once; Escape gives back the text and
// the description's own generator, which Tab then keeps, with no refusal.
TEST_F(WasteDescEditorTest, EscapeAfterAPickGivesBackAGeneratorTheListDoesNotHold)
{
    ContainerTest::addGenerator("G-7", "Acme Power");
    ContainerTest::addGenerator("H-1", "Harbor Mill");
    clsWasteDescription& wd = addWasteDescription(Value::null(), Value::null(), Value::null());
    // Key, number and name of a generator that is in neither of the rows added above, as if it had
    // since been taken off the list.
    wd.setGenKey(Value(999));
    wd.setGenNumber(Value("G-9"));
    wd.setGenName(Value("Gone Ltd"));
    const auto window = open(wd);
    auto* box = control<altCombo>(window, "cboGenKey");
    ASSERT_EQ(ShownText(box), "999");
    // The lambda reads the three stored generator fields, so the helper can compare the record as
    // well as the text after each Escape.
    EXPECT_TRUE(EscapeAfterEachPickGivesBack(window, box, [&wd] {
        return QStringList{CellText(wd.GenKey()), CellText(wd.GenNumber()), CellText(wd.GenName())};
    }));
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.messages().join('\n').toStdString();
}

// The window takes its mode from the container editor that owns it, here one loaded from the
// database and not switched to EDIT. Text boxes become read-only, combos are locked, and the check
// boxes and the nuclide buttons that would change data are disabled. The Edit button stays usable
// under the caption "View", because looking at a nuclide changes nothing.
TEST_F(WasteDescEditorTest, InViewModeTheInputsAreLockedAndNuclidesCanStillBeViewed)
{
    addWasteCodes();
    frmWastePackage* viewed = storedContainerEditor();
    const auto window = open(*viewed->objWP().WasteDescriptions().FirstWasteDescription(), {}, viewed);
    EXPECT_TRUE(control<QLineEdit>(window, "txtTempVolume")->isReadOnly());
    EXPECT_TRUE(control<QLineEdit>(window, "txtChemicalForm")->isReadOnly());
    EXPECT_TRUE(control<altCombo>(window, "cboWasteDesc1Code")->Locked());
    EXPECT_TRUE(control<altCombo>(window, "cboGenKey")->Locked());
    for (const char* disabled : {"chkBarnwellCode2AG", "chkWasteVolumeGtr85", "chkSolidificationStabilizer", "cmdAddNuc",
                                 "cmdDeleteNuc"})
        EXPECT_FALSE(control(window, disabled)->isEnabled()) << disabled;
    EXPECT_TRUE(control(window, "cmdEditNuc")->isEnabled());
    EXPECT_EQ(text(window, "cmdEditNuc"), "View");
    EXPECT_EQ(text(window, "txtTempVolume"), "12.3457");
}

TEST_F(WasteDescEditorTest, PrevAndNextPageThroughTheListSkippingRemovedWasteDescriptions)
{
    addWasteCodes();
    clsWasteDescription& first = addWasteDescription(Value(1.0), "First");
    clsWasteDescription& second = addWasteDescription(Value(2.0), "Second");
    clsWasteDescription& third = addWasteDescription(Value(3.0), "Third");
    // Each holds its first waste description, which a description paged away from must.
    for (clsWasteDescription* wd : {&first, &second, &third})
        wd->setWasteDesc1Code(dryActive);
    const QList<Value> keys{first.WasteDescKey(), second.WasteDescKey(), third.WasteDescKey()};

    // Opened without a list of keys, the window has nowhere to page to in either direction.
    const auto fresh = open(addWasteDescription(Value::null(), Value::null()));
    EXPECT_FALSE(control(fresh, "cmdPrev")->isEnabled());
    EXPECT_FALSE(control(fresh, "cmdNext")->isEnabled());

    const auto window = open(second, keys);
    EXPECT_TRUE(control(window, "cmdPrev")->isEnabled());
    EXPECT_TRUE(control(window, "cmdNext")->isEnabled());
    control<QPushButton>(window, "cmdNext")->click();
    EXPECT_EQ(window->objWD().get(), &third);
    EXPECT_EQ(text(window, "txtTempWeight"), "3");
    EXPECT_FALSE(control(window, "cmdNext")->isEnabled());

    package().WasteDescriptions().Remove(qint32(CDbl(second.WasteDescKey())));
    // The window's list of keys still names the removed second description. Prev from the third
    // has to pass over it and land on the first, which is the start of the list, so Prev is then
    // disabled.
    control<QPushButton>(window, "cmdPrev")->click();
    EXPECT_EQ(window->objWD().get(), &first);
    EXPECT_FALSE(control(window, "cmdPrev")->isEnabled());
}

// Paging away from a waste description left without its first waste description asks what
// closing asks: No keeps it shown and in the container, Yes takes it out and pages on.
TEST_F(WasteDescEditorTest, PagingAwayFromADescriptionWithoutItsFirstAsksAsClosingDoes)
{
    addWasteCodes();
    QList<Value> keys;
    QList<clsWasteDescription*> descriptions;
    for (const double pounds : {1.0, 2.0, 3.0}) {
        clsWasteDescription& wd = addWasteDescription(Value(pounds), Value::null());
        wd.setWasteDesc1Code(dryActive);
        keys << wd.WasteDescKey();
        descriptions << &wd;
    }
    const auto window = open(*descriptions[1], keys);
    // The box itself accepts the empty text. The question comes only when the user turns away from
    // the record.
    ASSERT_TRUE(TypeIntoAndLeave(window, "cboWasteDesc1Code", ""));
    // The count is taken from the container at this point, so the checks below are about the
    // change: none after No, one less after Yes.
    const int kept = package().WasteDescriptions().Count();
    const QStringList question{QStringLiteral("A waste description without a Waste Description 1 cannot be kept.  "
                                              "Are you sure you would like to delete this waste description?")};

    dialogs.clear();
    dialogs.answer(MsgResult::No);
    control<QPushButton>(window, "cmdNext")->click();
    EXPECT_EQ(dialogs.messages(), question);
    // The second button is No, so Enter pressed by habit keeps the description.
    EXPECT_EQ(dialogs.shown().last().defaultButton, MsgDefaultButton::Second);
    EXPECT_EQ(window->objWD().get(), descriptions[1]);
    EXPECT_EQ(package().WasteDescriptions().Count(), kept);

    dialogs.clear();
    dialogs.answer(MsgResult::Yes);
    control<QPushButton>(window, "cmdNext")->click();
    EXPECT_EQ(dialogs.messages(), question);
    EXPECT_EQ(window->objWD().get(), descriptions[2]);
    EXPECT_EQ(package().WasteDescriptions().Count(), kept - 1);
    control<QPushButton>(window, "cmdPrev")->click();
    EXPECT_EQ(window->objWD().get(), descriptions[0]) << "the description taken out is passed over";
}

// The list opens in name order, and a click on the activity header sorts it by the numbers behind
// the texts. The order chosen has to hold when the container editor refreshes the window and fills
// the list again.
TEST_F(WasteDescEditorTest, TheActivityColumnSortsByValueAndASecondClickReverses)
{
    clsWasteDescription& wd = wasteDescriptionWithThreeNuclides();
    const auto window = open(wd);
    EXPECT_EQ(rows(window, "lvwWdNuclides"),
              (QStringList{"Co-60|5.00000E+00", "Cs-137|2.00000E-05", "H-3|1.00000E-01"}));
    EXPECT_EQ(control<ListView>(window, "lvwWdNuclides")->headerItem()->text(1), "Activity (CI)");

    control<QTabBar>(window, "tsData")->setCurrentIndex(1);
    EXPECT_TRUE(control(window, "lvwWdNuclides")->isVisible());
    EXPECT_FALSE(control(window, "txtChemicalForm")->isVisible());
    // Emits the header's signal directly, so that the test does not depend on where the column
    // lies on the screen.
    const auto clickHeader = [&](int column) {
        emit control<ListView>(window, "lvwWdNuclides")->header()->sectionClicked(column);
    };
    // The values tell a numeric sort from a textual one. By number the order is 0.00002, 0.1, 5,
    // which is Cs-137, H-3, Co-60; by text "1.00000E-01" would come before "2.00000E-05" and put
    // H-3 first.
    clickHeader(1);
    EXPECT_EQ(rows(window, "lvwWdNuclides"),
              (QStringList{"Cs-137|2.00000E-05", "H-3|1.00000E-01", "Co-60|5.00000E+00"}));
    clickHeader(1);
    EXPECT_EQ(rows(window, "lvwWdNuclides"),
              (QStringList{"Co-60|5.00000E+00", "H-3|1.00000E-01", "Cs-137|2.00000E-05"}));
    // The chosen order outlives a refresh.
    container->RefreshScreen();
    EXPECT_EQ(rows(window, "lvwWdNuclides").first(), "Co-60|5.00000E+00");
    EXPECT_FALSE(control<ListView>(window, "lvwWdNuclides")->header()->isSortIndicatorShown());
}

// Edit without a selection gives a message and opens nothing. With three rows selected it opens
// three editors, each starting on its own nuclide and able to page on to the others.
TEST_F(WasteDescEditorTest, EditOpensOneNuclideEditorPerSelectedRowPagingInDisplayOrder)
{
    clsWasteDescription& wd = wasteDescriptionWithThreeNuclides();
    const auto window = open(wd);

    click(window, "cmdEditNuc");
    lastMessageIs("You must highlight at least one nuclide to edit");
    selectRows(window, "lvwWdNuclides", {0, 1, 2});
    click(window, "cmdEditNuc");
    const QList<frmNuclides*> editors = nuclideEditors();
    ASSERT_EQ(editors.size(), 3);
    QStringList starts;
    for (frmNuclides* editor : editors)
        starts << CellText(editor->objNuc()->NuclideName());
    // The editors come in no fixed order, so the names are sorted before they are compared.
    starts.sort();
    EXPECT_EQ(starts, (QStringList{"Co-60", "Cs-137", "H-3"}));
    for (frmNuclides* editor : editors) {
        if (CellText(editor->objNuc()->NuclideName()) == "Co-60") {
            control<QPushButton>(editor, "cmdNext")->click();
            EXPECT_EQ(CellText(editor->objNuc()->NuclideName()), "Cs-137");
        }
    }
}

// An empty list gets its own message, different from the one for a list with nothing selected. Add
// puts the new nuclide into the collection at once, before it has a name, so the count is 1 while
// its editor is open and returns to 0 when that is closed unnamed.
TEST_F(WasteDescEditorTest, AnEmptyListHasNothingToEditAndAddStartsANewNuclide)
{
    clsWasteDescription& wd = addWasteDescription(Value(1.0));
    const auto window = open(wd);
    click(window, "cmdEditNuc");
    lastMessageIs("There are no nuclides to edit.  Press \"Add\" to add one.");
    click(window, "cmdAddNuc");
    ASSERT_EQ(nuclideEditors().size(), 1);
    EXPECT_EQ(wd.Nuclides().Count(), 1);
    // Closed without a name, the new nuclide leaves again.
    nuclideEditors().first()->close();
    EXPECT_EQ(wd.Nuclides().Count(), 0);
}

// The question names the count for several rows and uses the singular for one. No leaves the three
// nuclides in place; Yes on row 1, which is Cs-137 in name order, removes it, and the list shows
// this without a further refresh.
TEST_F(WasteDescEditorTest, DeleteAsksForOneOrForTheCountAndRemovesOnYes)
{
    clsWasteDescription& wd = wasteDescriptionWithThreeNuclides();
    const auto window = open(wd);

    click(window, "cmdDeleteNuc");
    lastMessageIs("There are no selected nuclides to delete.");
    selectRows(window, "lvwWdNuclides", {0, 2});
    dialogs.answer(MsgResult::No);
    click(window, "cmdDeleteNuc");
    lastMessageIs("Are you sure you would like to delete these 2 nuclides?", MsgIcon::None, "Confirm");
    EXPECT_EQ(dialogs.shown().last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(wd.Nuclides().Count(), 3);

    selectRows(window, "lvwWdNuclides", {1});
    dialogs.answer(MsgResult::Yes);
    click(window, "cmdDeleteNuc");
    lastMessageIs("Are you sure you would like to delete this nuclide?", MsgIcon::None, "Confirm");
    EXPECT_EQ(rows(window, "lvwWdNuclides"), (QStringList{"Co-60|5.00000E+00", "H-3|1.00000E-01"}));
}

// Closing sets the codes from their combos and drops a waste description left without a
// first waste description, new and empty or not, only after saying why and a Yes.
TEST_F(WasteDescEditorTest, ClosingDropsAWasteDescriptionWithoutAFirstDescription)
{
    addWasteCodes();
    clsWasteDescription& kept = addWasteDescription(Value::null(), Value::null());
    kept.setWasteDesc2Code(resin);
    auto window = open(kept);
    ASSERT_TRUE(TypeIntoAndLeave(window, "cboWasteDesc1Code", "Resin"));
    ASSERT_TRUE(TypeIntoAndLeave(window, "cboWasteDesc2Code", ""));
    click(window, "cmdClose");
    EXPECT_TRUE(gone(window));
    EXPECT_EQ(CStr(kept.WasteDesc1Code()), CStr(resin));
    // The second box was emptied and the third never filled, and after closing both codes have to
    // read as null.
    EXPECT_TRUE(kept.WasteDesc2Code().isNull());
    EXPECT_TRUE(kept.WasteDesc3Code().isNull());

    clsWasteDescription& empty = addWasteDescription(Value::null(), Value::null());
    window = open(empty);
    // Even a description with nothing entered is not dropped silently. The Yes is queued first
    // because the question appears during the click.
    dialogs.answer(MsgResult::Yes);
    click(window, "cmdClose");
    lastMessageIs(kDeleteWasteDescription, MsgIcon::None, "Confirm");
    EXPECT_TRUE(gone(window));
    EXPECT_EQ(package().WasteDescriptions().Count(), 1);

    clsWasteDescription& withNuclide = addWasteDescription(Value::null(), Value::null());
    addNuclide(withNuclide, "Co-60", 1.0);
    window = open(withNuclide);
    dialogs.answer(MsgResult::No);
    click(window, "cmdClose");
    lastMessageIs(kDeleteWasteDescription, MsgIcon::None, "Confirm");
    // Has to stop the test on failure, since the lines below use the window. After No it stays
    // open with the focus in the box that needs filling, and the record is still in the container.
    ASSERT_FALSE(gone(window));
    EXPECT_EQ(window->focusWidget()->parentWidget(), control(window, "cboWasteDesc1Code"));
    EXPECT_EQ(package().WasteDescriptions().Count(), 2);
    dialogs.answer(MsgResult::Yes);
    click(window, "cmdClose");
    EXPECT_TRUE(gone(window));
    EXPECT_EQ(package().WasteDescriptions().Count(), 1);
    EXPECT_EQ(rows(container, "lvwWasteDescs"), QStringList{"Resin|G-7"});
}

// The same rule for a record loaded from the database. The container editor has to be switched to
// EDIT first, as the window would otherwise be locked and the first description could not be
// cleared.
TEST_F(WasteDescEditorTest, AStoredWasteDescriptionWithItsFirstDescriptionClearedGoesOnlyOnYes)
{
    addWasteCodes();
    frmWastePackage* owner = storedContainerEditor();
    click(owner, "cmdEditSave");
    ASSERT_EQ(owner->DataMode(), "EDIT");
    const auto window = open(*owner->objWP().WasteDescriptions().FirstWasteDescription(), {}, owner);
    ASSERT_TRUE(TypeIntoAndLeave(window, "cboWasteDesc1Code", ""));
    // Two answers are queued, one for each Close below: the first click is answered No and keeps
    // the window, the second Yes and removes the record.
    dialogs.answer(MsgResult::No).answer(MsgResult::Yes);
    click(window, "cmdClose");
    lastMessageIs(kDeleteWasteDescription, MsgIcon::None, "Confirm");
    EXPECT_FALSE(gone(window));
    EXPECT_EQ(owner->objWP().WasteDescriptions().Count(), 1);
    click(window, "cmdClose");
    EXPECT_TRUE(gone(window));
    EXPECT_EQ(owner->objWP().WasteDescriptions().Count(), 0);
    EXPECT_TRUE(rows(owner, "lvwWasteDescs").isEmpty());
    click(owner, "cmdClose");   // Cancel
}

// Cancel reloads the container: its waste description editors go without writing into the
// objects of before.
TEST_F(WasteDescEditorTest, TheContainerEditorsReloadClosesTheWindowWithoutWriting)
{
    addWasteCodes();
    frmWastePackage* owner = storedContainerEditor();
    click(owner, "cmdEditSave");
    // Keeps hold of the record from before the reload, so that it can still be examined once the
    // container has replaced it.
    const clsWasteDescriptions::Pointer before = owner->objWP().WasteDescriptions().FirstWasteDescription();
    const auto window = open(*before, {}, owner);
    auto* form = control<QLineEdit>(window, "txtChemicalForm");
    form->setFocus();
    // The text is set but the box is not left, so it is still pending when the container reloads.
    // Clearing the first description as well would make an ordinary close ask its question; that
    // no dialog appears shows that the reload takes another way.
    form->setText("Typed, not left");
    control(window, "cboWasteDesc1Code")->findChild<QLineEdit*>()->clear();
    click(owner, "cmdClose");   // Cancel
    EXPECT_TRUE(gone(window));
    EXPECT_TRUE(before->ChemicalForm().isNull());
    EXPECT_EQ(owner->objWP().WasteDescriptions().Count(), 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Turning to another window has to count as leaving the box, or a volume just typed would be
// missing from the record while the user works in the container editor. The window must really be
// active first, since the test relies on the activation passing from one window to the other.
TEST_F(WasteDescEditorTest, ATypedVolumeReachesTheWasteDescriptionWhenTheContainerEditorIsActivated)
{
    clsWasteDescription& wd = addWasteDescription(Value::null(), Value::null());
    const auto window = open(wd);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(TypeKeyByKeyAndTurnTo(window, "txtTempVolume", "7.5", container));
    EXPECT_EQ(CDbl(wd.WasteVolumeFt3()), 7.5);
}

// Two windows on the same container each open one nuclide editor. Both records have a first
// description, so closing the first window asks nothing and takes its Co-60 editor with it, while
// the H-3 editor of the second stays open.
TEST_F(WasteDescEditorTest, ClosingClosesTheNuclideEditorsOpenedFromThisWindowOnly)
{
    addWasteCodes();
    clsWasteDescription& first = addWasteDescription(Value(1.0));
    first.setWasteDesc1Code(resin);
    addNuclide(first, "Co-60", 1.0);
    clsWasteDescription& second = addWasteDescription(Value(1.0));
    second.setWasteDesc1Code(resin);
    addNuclide(second, "H-3", 1.0);
    const auto firstWindow = open(first);
    const auto secondWindow = open(second);
    for (const auto& window : {firstWindow, secondWindow}) {
        selectRows(window, "lvwWdNuclides", {0});
        click(window, "cmdEditNuc");
    }
    ASSERT_EQ(nuclideEditors().size(), 2);
    click(firstWindow, "cmdClose");
    EXPECT_TRUE(dialogs.shown().isEmpty());
    const QList<frmNuclides*> left = nuclideEditors();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(CellText(left.first()->objNuc()->NuclideName()), "H-3");
}

// Built by hand because open() takes its key from an existing record. The window has to close
// itself when no description of the container has the key. Running the pending events lets that
// happen, and the deletion is then delivered separately, since processEvents does not deliver
// deferred deletions by itself.
TEST_F(WasteDescEditorTest, AKeyThatMatchesNoWasteDescriptionClosesTheWindow)
{
    auto* window = new frmPackageWasteDescriptions;
    window->frmWp = container;
    window->setWasteDescKey(42);
    const QPointer<frmPackageWasteDescriptions> guard = window;
    window->show();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

// Searches the child windows of one container editor, unlike nuclideEditors(), which looks across
// the application. Hidden windows are left out, because a closed one can still be listed until it
// is deleted.
QList<frmPackageWasteDescriptions*> wasteDescriptionEditors(frmWastePackage* owner)
{
    QList<frmPackageWasteDescriptions*> editors;
    for (QWidget* child : owner->ChildWindows()) {
        if (auto* editor = qobject_cast<frmPackageWasteDescriptions*>(child); editor && editor->isVisible())
            editors << editor;
    }
    return editors;
}

// The container editor shows the total of the nuclides entered under a waste description as
// soon as one changes: its activity left in the nuclide editor, or still being typed when the
// nuclide editor or the waste-description editor closes. The save stores that total.
TEST_F(WasteDescEditorTest, TheContainerTotalFollowsTheWasteDescriptionNuclidesAndIsStored)
{
    addWasteCodes();
    package().setPackageNumber(QStringLiteral("HP-2026-004"));
    package().setGenKey(ContainerTest::addGenerator("G-1", "First"));
    clsWasteDescription& wd = addWasteDescription(Value(1.0));
    wd.setWasteDesc1Code(dryActive);
    container->RefreshScreen();

    enum class Ending { LeaveTheActivity, CloseTheNuclideEditor, CloseTheWasteDescriptionEditor };
    // The cases build on each other, since each adds a nuclide to the same record: 0.001, then
    // 0.001 + 0.002 = 0.003, then 0.003 + 0.0005 = 0.0035. Changing their order or values means
    // changing the totals. The last case has no row because the list is gone with its window.
    const struct {
        const char* nuclide;
        const char* activity;
        Ending ending;
        const char* row;   // in the waste-description editor's list
        const char* total;
    } cases[] = {{"Co-60", "0.001", Ending::LeaveTheActivity, "Co-60|1.00000E-03", "1.00000E-03"},
                 {"Cs-137", "0.002", Ending::CloseTheNuclideEditor, "Cs-137|2.00000E-03", "3.00000E-03"},
                 {"H-3", "0.0005", Ending::CloseTheWasteDescriptionEditor, nullptr, "3.50000E-03"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nuclide);
        const auto window = open(wd);
        click(window, "cmdAddNuc");
        ASSERT_EQ(nuclideEditors().size(), 1);
        frmNuclides* editor = nuclideEditors().first();
        ASSERT_TRUE(TypeIntoAndLeave(editor, "cboNuclideName", c.nuclide));
        auto* activity = control<QLineEdit>(editor, "txtTempActivity");
        // Leaves the activity typed but not yet stored. What writes it is the ending of the case:
        // leaving the box, closing the nuclide editor, or closing the description editor, which
        // closes the nuclide editor with it.
        activity->setFocus();
        activity->setText(c.activity);
        if (c.ending == Ending::LeaveTheActivity)
            ASSERT_TRUE(ValidateControls(editor));
        else if (c.ending == Ending::CloseTheNuclideEditor)
            click(editor, "cmdClose");
        else
            click(window, "cmdClose");
        EXPECT_EQ(text(container, "txtTempPkgActivity"), c.total);
        if (c.row)
            EXPECT_TRUE(rows(window, "lvwWdNuclides").contains(QString::fromLatin1(c.row)));
        // The last case has already closed the window; the other two close it here, so that the
        // next case starts with no nuclide editor open.
        if (!gone(window))
            click(window, "cmdClose");
    }

    click(container, "cmdEditSave");
    const RowArray stored = QueryRows(QStringLiteral("SELECT TotalActivity FROM tblWastePackages WHERE PackageNumber = ?"),
                                      {QStringLiteral("HP-2026-004")});
    ASSERT_TRUE(stored.isDimensioned());
    // A sum of decimal fractions held as doubles need not equal 0.0035 exactly, hence the small
    // tolerance.
    EXPECT_NEAR(CDbl(stored.at(0, 0)), 0.0035, 1e-15);
}

// Add creates the record at once and opens its window without paging. Edit needs rows in the list
// and a selection, and gives a different message for each lack.
TEST_F(WasteDescEditorTest, TheContainerEditorOpensNewAndSelectedWasteDescriptions)
{
    click(container, "cmdEditWd");
    lastMessageIs("There are no waste descriptions to edit.  Press \"Add\" to add one.");

    click(container, "cmdAddWd");
    ASSERT_EQ(wasteDescriptionEditors(container).size(), 1);
    frmPackageWasteDescriptions* added = wasteDescriptionEditors(container).first();
    EXPECT_EQ(package().WasteDescriptions().Count(), 1);
    EXPECT_FALSE(control(added, "cmdPrev")->isEnabled());
    EXPECT_FALSE(control(added, "cmdNext")->isEnabled());
    ASSERT_TRUE(TypeIntoAndLeave(added, "txtChemicalForm", "Oxide"));
    dialogs.answer(MsgResult::Yes);
    click(added, "cmdClose");   // no first description: dropped on Yes
    // No waste code was added in this test, so the longer question appears, the one that says
    // where the list is filled.
    lastMessageIs(kDeleteWithoutWasteCodes, MsgIcon::None, "Confirm");
    EXPECT_EQ(package().WasteDescriptions().Count(), 0);

    addWasteDescription(1.0, "First");
    addWasteDescription(2.0, "Second");
    addWasteDescription(3.0, "Third");
    container->RefreshScreen();
    click(container, "cmdEditWd");
    lastMessageIs("You must highlight at least one waste description to edit");
    selectRows(container, "lvwWasteDescs", {0, 1});
    click(container, "cmdEditWd");
    const QList<frmPackageWasteDescriptions*> opened = wasteDescriptionEditors(container);
    ASSERT_EQ(opened.size(), 2);
    // Only the first two of three descriptions were selected, yet this window can page both ways.
    // Its paging list therefore covers the container's descriptions and not just the selected
    // ones.
    EXPECT_TRUE(control(opened.at(1), "cmdNext")->isEnabled());
    EXPECT_TRUE(control(opened.at(1), "cmdPrev")->isEnabled());
    // A second click must leave the count at two: a description already open gets no second
    // window.
    click(container, "cmdEditWd");
    EXPECT_EQ(wasteDescriptionEditors(container).size(), 2);
}

// On a new database the list of waste descriptions is empty: a waste description added and
// filled in cannot get its first waste description, and closing it says why and where the
// list is kept. No goes back to the editor with everything typed; Yes drops it.
TEST_F(WasteDescEditorTest, AWasteDescriptionWithoutItsFirstDescriptionIsDroppedOnlyAfterSayingWhy)
{
    click(container, "cmdAddWd");
    ASSERT_EQ(wasteDescriptionEditors(container).size(), 1);
    const QPointer<frmPackageWasteDescriptions> window = wasteDescriptionEditors(container).first();
    ASSERT_TRUE(TypeIntoAndLeave(window, "txtTempVolume", "7.5"));
    ASSERT_TRUE(TypeIntoAndLeave(window, "txtTempWeight", "120"));
    auto* chemicalForm = control<QLineEdit>(window, "txtChemicalForm");
    chemicalForm->setFocus();
    chemicalForm->setText("Oxide");   // typed, and Close clicked straight away

    dialogs.answer(MsgResult::No);
    click(window, "cmdClose");
    ASSERT_FALSE(gone(window)) << "No goes back to the editor";
    // One dialog in all: the values typed on the way raised no refusals, and the question was
    // asked once.
    ASSERT_EQ(dialogs.shown().size(), 1);
    lastMessageIs(kDeleteWithoutWasteCodes, MsgIcon::None, "Confirm");
    EXPECT_EQ(dialogs.shown().last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs.shown().last().defaultButton, MsgDefaultButton::Second) << "Enter answers No";
    EXPECT_EQ(text(window, "txtTempVolume"), "7.5");
    EXPECT_EQ(text(window, "txtTempWeight"), "120");
    EXPECT_EQ(text(window, "txtChemicalForm"), "Oxide");
    ASSERT_EQ(package().WasteDescriptions().Count(), 1);
    // After No the record already holds the typed numbers, so nothing has to be entered again.
    // This reference is good only until the Yes below takes the description out of the container.
    const clsWasteDescription& wd = *package().WasteDescriptions().FirstWasteDescription();
    EXPECT_EQ(CDbl(wd.WasteVolumeFt3()), 7.5);
    EXPECT_EQ(CDbl(wd.WasteWeightLbs()), 120);

    dialogs.answer(MsgResult::Yes);
    click(window, "cmdClose");
    lastMessageIs(kDeleteWithoutWasteCodes, MsgIcon::None, "Confirm");
    EXPECT_TRUE(gone(window));
    EXPECT_EQ(package().WasteDescriptions().Count(), 0);
    EXPECT_TRUE(rows(container, "lvwWasteDescs").isEmpty());
}

// The tab strip takes no focus: a volume refused as the user turns to another page keeps its
// page in sight, with the focus in the box.
TEST_F(WasteDescEditorTest, AValueRefusedOnItsPageKeepsThatPageInSight)
{
    clsWasteDescription& wd = addWasteDescription(Value::null(), Value::null());
    const auto window = open(wd);
    auto* tabs = control<QTabBar>(window, "tsData");
    // Real mouse clicks are used instead of setCurrentIndex, because the point is what a user's
    // click on the strip does to the box being edited.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    // Types without leaving the box, so the refusal has to be brought on by the click on the other
    // tab.
    ASSERT_EQ(TypeKeyByKey(window, "txtTempVolume", "abc"), "abc");
    dialogs.clear();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    EXPECT_EQ(dialogs.messages(), QStringList{"Invalid Volume"});
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(control(window, "txtTempVolume")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), control(window, "txtTempVolume"));

    // With a valid number the same click turns the page, and 2.5 is stored on the way.
    ASSERT_EQ(TypeKeyByKey(window, "txtTempVolume", "2.5"), "2.5");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(control(window, "chkBarnwellCode2AG")->isVisible());
    EXPECT_EQ(CDbl(wd.WasteVolumeFt3()), 2.5);
}

// As the question says: waste descriptions added under Code Maintenance while the window is
// open are offered when the user comes back to it, and the one chosen keeps the description.
TEST_F(WasteDescEditorTest, WasteDescriptionsAddedMeanwhileAreOfferedOnComingBack)
{
    click(container, "cmdAddWd");
    ASSERT_EQ(wasteDescriptionEditors(container).size(), 1);
    const QPointer<frmPackageWasteDescriptions> window = wasteDescriptionEditors(container).first();
    dialogs.answer(MsgResult::No);
    EXPECT_FALSE(CloseByTitleBar(window));
    lastMessageIs(kDeleteWithoutWasteCodes, MsgIcon::None, "Confirm");

    // Another window is activated before the rows are inserted, so the description editor still
    // holds the empty list. Typing into it again is the return that makes it read the list anew.
    ASSERT_TRUE(TurnTo(container));
    addWasteCodes();
    // "dry" can be completed only from the rows just added. With the first description now set,
    // the close below asks nothing.
    EXPECT_EQ(TypeKeyByKeyAndLeave(window, "cboWasteDesc1Code", {"dry", LeaveBy::Tab, ""}), "Dry active waste");
    dialogs.clear();
    EXPECT_TRUE(CloseByTitleBar(window));
    EXPECT_TRUE(gone(window));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    ASSERT_EQ(package().WasteDescriptions().Count(), 1);
    EXPECT_EQ(CStr(package().WasteDescriptions().FirstWasteDescription()->WasteDesc1Code()), CStr(dryActive));
}

// Every list of the window is current when the user comes back to it: entries added under Code
// Maintenance meanwhile are offered in each, and a media typed that no list holds is refused
// by the container's Save, never dropped.
TEST_F(WasteDescEditorTest, EveryListIsCurrentOnComingBackAndUnlistedMediaStopsTheSave)
{
    addWasteCodes();
    click(container, "cmdAddWd");
    ASSERT_EQ(wasteDescriptionEditors(container).size(), 1);
    const QPointer<frmPackageWasteDescriptions> window = wasteDescriptionEditors(container).first();
    ASSERT_EQ(TypeKeyByKeyAndLeave(window, "cboWasteDesc1Code", {"dry", LeaveBy::Tab, ""}), "Dry active waste");
    // The user turns away before the rows below are inserted, so the open window cannot know them
    // until it is active again.
    ASSERT_TRUE(TurnTo(container));
    addCode("SORPTION CODES", "V", "Vermiculite");
    addCode("SOLID CODES", "B", "Bitumen");
    addCode("MEDIA BRAND", "M", "Mega Media");
    ContainerTest::addGenerator("Z-9", "Zeta Works");

    // Each row names the page its box lies on, because the box must be in sight to be typed into:
    // 2 for the media, 0 for the generator.
    const struct {
        int page;
        const char* box;
        const char* keys;
        const char* shown;
    } offered[] = {{2, "cboSorptionCode", "ver", "Vermiculite"},
                   {2, "cboSolidificationCode", "bit", "Bitumen"},
                   {2, "cboMediaVendorAndBrandName", "meg", "Mega Media"},
                   {0, "cboGenKey", "z-9", "Z-9 - Zeta Works"}};
    for (const auto& c : offered) {
        SCOPED_TRACE(c.box);
        control<QTabBar>(window, "tsData")->setCurrentIndex(c.page);
        EXPECT_EQ(TypeKeyByKeyAndLeave(window, c.box, {c.keys, LeaveBy::Tab, ""}), c.shown);
    }
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.messages().join('\n').toStdString();
    const clsWasteDescription& wd = *package().WasteDescriptions().FirstWasteDescription();
    EXPECT_EQ(CellText(wd.SorptionName()), "Vermiculite");
    EXPECT_EQ(CellText(wd.SolidificationName()), "Bitumen");
    EXPECT_EQ(CellText(wd.GenNumber()), "Z-9");

    control<QTabBar>(window, "tsData")->setCurrentIndex(2);
    dialogs.clear();
    // "Peat" is in no list and is refused as the user turns to the container, but the text stays
    // in the box. The click on Save that follows must not go past it: the container remains in
    // EDIT, and the record keeps Vermiculite, the last media accepted.
    ASSERT_TRUE(TypeKeyByKeyAndTurnTo(window, "cboSorptionCode", QStringLiteral("Peat"), container));
    EXPECT_EQ(dialogs.messages(), QStringList{"Sorption Media is invalid"});
    QTest::mouseClick(control<QPushButton>(container, "cmdEditSave"), Qt::LeftButton);
    EXPECT_EQ(container->DataMode(), "EDIT");
    EXPECT_EQ(CellText(wd.SorptionName()), "Vermiculite");
}

} // namespace

// A stored text longer than its box is shown from its start, in VIEW mode too, where the box
// cannot be scrolled: the chemical form, the media vendor and brand name and the first waste
// description's listed text.
TEST_F(WasteDescEditorTest, InViewModeAStoredTextLongerThanItsBoxShowsItsStart)
{
    // This local hides the fixture's member of the same name. The stored container is built here
    // and not by storedContainerEditor(), because its three texts have to be longer than their
    // boxes.
    const QString resin = QStringLiteral("Ion exchange resin of the cleanup system, dewatered, from the primary loop");
    const Value code = addCode("WASTE CODES", "RES", resin.toLatin1().constData());
    const Value genKey = ContainerTest::addGenerator("G-1", "First");
    const Value key = ContainerTest::addContainer(genKey, "C-1", {"UnitOfMeasureType"}, {"US"});
    ContainerTest::addWasteDescription(key, genKey, code, {"ChemicalForm", "MediaVendorAndBrandName"},
                                       {QStringLiteral("Spent bead resin, dewatered, from the primary loop"),
                                        QStringLiteral("Vendor of the media, brand name of the resin, dewatered")});
    // Assigned to the fixture's member so that TearDown closes the description editor and deletes
    // this window.
    stored = new frmWastePackage;
    stored->LoadPackage(qint32(key.longValue()));
    stored->show();
    const auto window = open(*stored->objWP().WasteDescriptions().FirstWasteDescription(), {}, stored);
    // The widths compared below are those of the laid-out window, so the test waits until it is on
    // the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    for (const char* name : {"txtChemicalForm", "cboMediaVendorAndBrandName", "cboWasteDesc1Code"}) {
        SCOPED_TRACE(name);
        QWidget* input = control(window, name);
        // The chemical form is a plain line edit, while the combos hold one inside; either way the
        // line that shows the text is examined.
        auto* line = qobject_cast<QLineEdit*>(input) ? qobject_cast<QLineEdit*>(input) : input->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->isReadOnly());
        // Makes sure that the case means something: a text that fits its box would show its start
        // wherever the cursor stood.
        EXPECT_GT(line->fontMetrics().horizontalAdvance(line->text()), line->width()) << "longer than its box";
        // A line edit scrolls to keep its cursor in sight, and setting a text leaves the cursor at
        // the end. Position 0 is therefore what brings the start of a long text into view.
        EXPECT_EQ(line->cursorPosition(), 0);
    }
    EXPECT_EQ(text(window, "cboWasteDesc1Code"), resin);
}
