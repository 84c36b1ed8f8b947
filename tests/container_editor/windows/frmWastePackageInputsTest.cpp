/*
 * Types into the boxes of the container editor and checks what each one accepts, shows and passes
 * on. Text goes through a conversion or a list lookup when its box is left; an accepted value
 * lands in the object behind objWP at once, and in the table only when cmdEditSave saves. Refused
 * text raises a dialog and leaves the object as it was. The lists are read when the editor opens,
 * so the tests add codes and generators before calling edit, except where a late one is meant to
 * be missing.
 */
#include "container_editor/windows/ContainerEditorFixture.h"
#include "container_editor/windows/frmWastePackage.h"

#include "support/CompletingBoxes.h"
#include "support/QStringPrinter.h"

#include <QComboBox>
#include <QDate>

#include <functional>
#include <memory>

namespace {

using Property = std::function<Value(clsWastePackage&)>;

// One typed text and its outcome. The icon decides how the row is read: None means accepted, with
// expected as the stored value's text, and any other icon means refused, with expected as the
// dialog's message.
struct TypedCase
{
    const char* system;
    const char* input;
    QString typed;
    Property stored;
    QString expected;   // the stored value's text, or the message
    MsgIcon icon = MsgIcon::None;
};

// Each of these reads one property from the object, so the table can pair a box with the value it
// feeds. The txtTempSurfCont rows use alpha, which reads SurfaceContamination.
const Property weight = [](clsWastePackage& p) { return p.PackageWeight(); };
const Property volume = [](clsWastePackage& p) { return p.PackageVolume(); };
const Property dose = [](clsWastePackage& p) { return p.RadLevelAtSurface(); };
const Property alpha = [](clsWastePackage& p) { return p.SurfaceContamination(); };
const Property betaGamma = [](clsWastePackage& p) { return p.BetaGamma(); };

class ContainerInputsTest : public ContainerEditorTest
{
protected:
    // Entries in the lists of the location, the hold reason and the high integrity container.
    static void addListCodes()
    {
        // The first entry names std::pair to fix the element type, so the others can be plain
        // braces. The two bays differ only after "Bay ", which the completion tests rely on.
        for (const auto& [type, description] : {std::pair{"LOCATION", "Bay 4"}, {"LOCATION", "Bay 12"},
                                                {"HOLD REASON", "Awaiting analysis"}, {"HIGH INTEGRITY", "EnviroSafe HIC"}})
            ContainerTest::addCode(QString::fromLatin1(type), description);
    }
    // Opens the stored container and clicks once to enter EDIT. The caller owns the editor, and
    // anything its lists should offer has to be stored before this call.
    std::unique_ptr<frmWastePackage> edit(const Value& key)
    {
        std::unique_ptr<frmWastePackage> editor(open(key));
        click(editor.get(), "cmdEditSave");
        EXPECT_EQ(editor->DataMode(), "EDIT");
        return editor;
    }
};

// What is typed in the display unit is stored in the storage unit; a refused text shows its
// box and leaves the stored value as it was.
TEST_F(ContainerInputsTest, TypedValuesAreStoredInStorageUnitsOrRefused)
{
    // In SI a weight of 2000 is stored as 4409.24495208, a factor of 2.20462247604, and a
    // radiation level of 1 as 100. The boxes differ on special input: an empty weight is stored as
    // 0 while an empty volume is refused, and N/A becomes 0 for the radiation level but stays N/A
    // for contamination. A leading "<" is kept with the converted number, but alone it is refused.
    const TypedCase cases[] = {
        {"SI", "txtTempPkgWeight", "2000", weight, "4409.24495208"},
        {"US", "txtTempPkgWeight", "", weight, "0"},
        {"US", "txtTempPkgWeight", "heavy", weight, "Invalid Weight", MsgIcon::Critical},
        {"SI", "txtTempPkgVolume", "1", volume, "35.3146624712848"},
        {"US", "txtTempPkgVolume", "", volume, "Invalid Volume", MsgIcon::Exclamation},
        {"SI", "txtTempSurfRadLevel", "1", dose, "1.0000000000E+02"},
        {"US", "txtTempSurfRadLevel", "2.5", dose, "2.5000000000E+00"},
        {"US", "txtTempSurfRadLevel", "<3", dose, "<3.0000000000E+00"},
        {"US", "txtTempSurfRadLevel", "N/A", dose, "0.0000000000"},
        {"US", "txtTempSurfRadLevel", "abc", dose, "Invalid Radiation Level", MsgIcon::Exclamation},
        {"SI", "txtTempSurfCont", "1", alpha, "5.9880239521E+07"},
        {"US", "txtTempSurfCont", "na", alpha, "N/A"},
        {"US", "txtTempSurfCont", "<5", alpha, "<5.0000000000E+00"},
        {"US", "txtTempSurfCont", "5 dpm", alpha, "Invalid Contamination", MsgIcon::Exclamation},
        {"US", "txtTempBetaGamma", "n.a.", betaGamma, "N/A"},
        {"US", "txtTempBetaGamma", "<", betaGamma, "Invalid Contamination", MsgIcon::Exclamation},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 \"%3\"").arg(c.system, c.input, c.typed).toStdString());
        dialogs.clear();
        // A new container for each case, since the unit system is stored with it and an accepted
        // value would otherwise carry over.
        auto editor = edit(storeContainer(c.system));
        // Read before typing, so that a refusal can be shown to leave the value as it was.
        const Value before = c.stored(editor->objWP());
        const bool accepted = TypeIntoAndLeave(editor.get(), c.input, c.typed);
        if (c.icon == MsgIcon::None) {
            EXPECT_TRUE(accepted);
            EXPECT_TRUE(dialogs.shown().isEmpty());
            EXPECT_EQ(CStr(c.stored(editor->objWP())), c.expected);
        } else {
            EXPECT_FALSE(accepted);
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_EQ(dialogs.shown().front().text, c.expected);
            EXPECT_EQ(dialogs.shown().front().icon, c.icon);
            EXPECT_EQ(dialogs.shown().front().title, "Error");
            EXPECT_EQ(CStr(c.stored(editor->objWP())), CStr(before));
            // hasFocus is true only while the window is active. The window's own focusWidget names
            // the box in either case, so one of the two is enough.
            EXPECT_TRUE(control(editor.get(), c.input)->hasFocus() || editor->focusWidget() == control(editor.get(), c.input));
        }
    }
}

// A box still showing what the editor wrote for the stored value stores nothing, so tabbing
// through never rounds; a locked empty box does not trap the focus.
TEST_F(ContainerInputsTest, ABoxThatStillShowsTheStoredValueStoresNothing)
{
    auto editor = edit(storeContainer("US", {"RadLevelAtOneMeter"}, {"1"}));
    clsWastePackage& package = editor->objWP();
    package.setPackageWeight(1000.123456);
    package.setRadLevelAtSurface("12.345678");
    // The values were set on the object behind the editor's back. The refresh writes them into the
    // boxes, and that written text is what a later leave is compared with.
    editor->RefreshScreen();
    // The box shows four decimals of 1000.123456. Storing the shown text would turn the value into
    // 1000.1235, which is the rounding this test rules out.
    ASSERT_EQ(text(editor.get(), "txtTempPkgWeight"), "1000.1235");
    EXPECT_TRUE(TypeIntoAndLeave(editor.get(), "txtTempPkgWeight", "1000.1235"));
    EXPECT_TRUE(TypeIntoAndLeave(editor.get(), "txtTempSurfRadLevel", text(editor.get(), "txtTempSurfRadLevel")));
    EXPECT_EQ(CDbl(package.PackageWeight()), 1000.123456);
    EXPECT_EQ(CStr(package.RadLevelAtSurface()), "12.345678");

    // Typed over and typed back: the shown text is a new value again.
    EXPECT_TRUE(TypeIntoAndLeave(editor.get(), "txtTempPkgWeight", "5"));
    // The 5 had already replaced the stored value, so the old text now counts as new input and
    // 1000.1235 is stored, without the digits the box never showed.
    EXPECT_TRUE(TypeIntoAndLeave(editor.get(), "txtTempPkgWeight", "1000.1235"));
    EXPECT_EQ(CDbl(package.PackageWeight()), 1000.1235);

    // A container without a volume, opened and left in VIEW. In EDIT a volume emptied by the user
    // is refused, but here leaving the empty box must raise no dialog and keep the Null.
    const Value noVolume = ContainerTest::addContainer(genKey, "C-101");
    std::unique_ptr<frmWastePackage> viewed(open(noVolume));
    ASSERT_EQ(text(viewed.get(), "txtTempPkgVolume"), "");
    EXPECT_TRUE(TypeIntoAndLeave(viewed.get(), "txtTempPkgVolume", ""));
    EXPECT_TRUE(viewed->objWP().PackageVolume().isNull());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// One number typed into the box. An empty message marks the number as accepted, and the icon and
// title then go unused.
struct NumberCase
{
    const char* name;
    QString typed;
    bool withGenerator;
    QString message;   // empty when accepted
    MsgIcon icon = MsgIcon::None;
    QString title = kAppTitle;
};

TEST_F(ContainerInputsTest, TheContainerNumberIsRequiredAndUniqueForItsGenerator)
{
    // This container is C-100. C-200 belongs to the same generator, C-300 to another, and C-400 to
    // the same one but marked ViewOnly, so of the three only C-200 counts as a duplicate.
    const Value own = storeContainer("US");
    ContainerTest::addContainer(genKey, "C-200");
    ContainerTest::addContainer(ContainerTest::addGenerator("G-8", "Other"), "C-300");
    ContainerTest::addContainer(genKey, "C-400", {"ViewOnly"}, {true});
    const NumberCase cases[] = {
        {"empty", "", true, "You must enter the Container Number"},
        {"another of the generator", "C-200", true, "This is a duplicate Container Number.", MsgIcon::Critical, "Error"},
        {"without a generator", "C-200", false, ""},
        {"its own", "C-100", true, ""},
        {"another generator's", "C-300", true, ""},
        {"an inactive one", "C-400", true, ""},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        std::unique_ptr<frmWastePackage> editor;
        if (c.withGenerator) {
            editor = edit(own);
        } else {
            // A container just added has no generator yet, so there is none to compare numbers
            // within and even C-200 is accepted.
            editor = std::make_unique<frmWastePackage>();
            editor->AddPackage();
            editor->show();
        }
        const bool accepted = TypeIntoAndLeave(editor.get(), "txtPackageNumber", c.typed);
        EXPECT_EQ(accepted, c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_EQ(CStr(editor->objWP().PackageNumber()), c.typed);
            // The window title follows the accepted number at once, without a save.
            EXPECT_EQ(editor->windowTitle(), c.typed);
        } else {
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_EQ(dialogs.shown().front().text, c.message);
            EXPECT_EQ(dialogs.shown().front().icon, c.icon);
            EXPECT_EQ(dialogs.shown().front().title, c.title);
            EXPECT_EQ(CStr(editor->objWP().PackageNumber()), c.withGenerator ? "C-100" : "");
        }
    }
}

TEST_F(ContainerInputsTest, GeneratorAndDescriptionAreTakenFromTheirLists)
{
    // The code can be found by its name 03 as well as by its description. Either way the key goes
    // into PackageTypeCode, and the box shows the description.
    const Value drum = ContainerTest::insert("tblCodes", {"CodeType", "CodeName", "CodeDescription"},
                                             {"CONTAINER CODES", "03", "Steel box"});
    auto editor = edit(storeContainer("US"));
    clsWastePackage& package = editor->objWP();

    EXPECT_TRUE(TypeIntoAndLeave(editor.get(), "cboPackageTypeCode", "03"));
    EXPECT_EQ(CDbl(package.PackageTypeCode()), CDbl(drum));
    EXPECT_EQ(CStr(package.PackageType()), "Steel box");
    EXPECT_EQ(text(editor.get(), "cboPackageTypeCode"), "Steel box");
    EXPECT_FALSE(TypeIntoAndLeave(editor.get(), "cboPackageTypeCode", "Barrel"));
    // An empty description is allowed and stored as Null, whereas an empty generator is refused
    // further down.
    EXPECT_TRUE(TypeIntoAndLeave(editor.get(), "cboPackageTypeCode", ""));
    EXPECT_TRUE(package.PackageTypeCode().isNull());

    ContainerTest::addGenerator("G-9", "Ninth");   // after the list was read
    // The editor still offers the list it read on opening, so a generator stored since then is
    // unknown to it.
    EXPECT_FALSE(TypeIntoAndLeave(editor.get(), "cboGenKey", "G-9 - Ninth"));
    EXPECT_FALSE(TypeIntoAndLeave(editor.get(), "cboGenKey", ""));
    EXPECT_TRUE(TypeIntoAndLeave(editor.get(), "cboGenKey", "G-7 - Acme Power"));
    EXPECT_EQ(CDbl(package.GenKey()), CDbl(genKey));
    EXPECT_FALSE(TypeIntoAndLeave(editor.get(), "cboFormClass", "Q"));
    // Case does not matter when a class is typed, but the list's spelling is what gets stored.
    EXPECT_TRUE(TypeIntoAndLeave(editor.get(), "cboFormClass", "gtcc"));
    EXPECT_EQ(CStr(package.FormClass()), "GTCC");
    EXPECT_FALSE(TypeIntoAndLeave(editor.get(), "txtPackageReceived", "31/31/2020"));
    // Dates are read month first, so 13 is no month and the text is refused. 12/01/2026 below is 1
    // December.
    EXPECT_FALSE(TypeIntoAndLeave(editor.get(), "txtPackageReceived", "13/01/2026"));
    EXPECT_TRUE(package.PackageReceived().isNull()) << "a day-first date is never stored swapped";
    EXPECT_TRUE(TypeIntoAndLeave(editor.get(), "txtPackageReceived", "12/01/2026"));
    EXPECT_EQ(DateOf(package.PackageReceived())->date(), QDate(2026, 12, 1));
    // Spaces around the text are trimmed before the location is stored.
    EXPECT_TRUE(TypeIntoAndLeave(editor.get(), "cboLocation", "  Bay 4 "));
    EXPECT_EQ(CStr(package.Location()), "Bay 4");
    // One message for each of the six refusals, in the order they were typed; the accepted texts
    // add none.
    EXPECT_EQ(dialogs.messages(), (QStringList{"Container Description is invalid", "Generator is invalid",
                                               "You must enter a generator", "Form class is invalid", "Invalid Date",
                                               "Invalid Date"}));
}

// Typed key by key and left by Tab, a click elsewhere or Enter, the form class shows the class its
// keys name or the completion left in place, and the container's Save stores what it shows.
TEST_F(ContainerInputsTest, AFormClassTypedAndLeftIsSavedAsShown)
{
    // "gt" is left as its completion GTCC, while "as" and "c" name whole classes and change only
    // to the list's capitals.
    const KeysLeftBy cases[] = {{"as", LeaveBy::Tab, "AS"}, {"c", LeaveBy::Click, "C"}, {"gt", LeaveBy::Enter, "GTCC"}};
    // One container, typed over case after case: another of its number would be refused where
    // the editor's typing starts.
    const Value key = storeContainer("US");
    for (const auto& c : cases) {
        SCOPED_TRACE(c);
        auto editor = edit(key);
        EXPECT_EQ(TypeKeyByKeyAndLeave(editor.get(), "cboFormClass", c, "txtPhysicalForm"), c.shown);
        click(editor.get(), "cmdEditSave");
        EXPECT_EQ(editor->DataMode(), "VIEW");
        // Read from the table and not from the object, so the class has to have come through the
        // save as well.
        EXPECT_EQ(CStr(QueryRows("SELECT FormClass FROM tblWastePackages WHERE PackageKey = ?", {key}).at(0, 0)),
                  c.shown);
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Typed key by key, each list box shows the entry its keys begin, or the keys as typed, in
// their order; on leaving a class takes the list's spelling and a date its form.
TEST_F(ContainerInputsTest, ListBoxesTypedKeyByKeyShowTheEntryOrTheKeysInTheirOrder)
{
    const Value box = ContainerTest::insert("tblCodes", {"CodeType", "CodeName", "CodeDescription"},
                                            {"CONTAINER CODES", "03", "Steel box"});
    ContainerTest::addGenerator("H-1", "Harbor Mill");
    addListCodes();
    auto editor = edit(storeContainer("US"));
    // A box listed twice is typed over, and its last row decides what is stored: G-7 for the
    // generator, Steel box for the description, Bay 12 for the location. "bay 1" can only begin
    // Bay 12, while "yard" begins no entry and stays as typed. The class "as" and the date also
    // stay as typed until their boxes are left.
    EXPECT_TRUE(TypedKeyByKeyShow(editor.get(), {{"cboGenKey", "h", "H-1 - Harbor Mill"},
                                                 {"cboGenKey", "G-7", "G-7 - Acme Power"},
                                                 {"cboPackageTypeCode", "5", "55 gallon drum"},
                                                 {"cboPackageTypeCode", "st", "Steel box"},
                                                 {"cboLocation", "yard", "yard"},
                                                 {"cboLocation", "bay 1", "Bay 12"},
                                                 {"cboReasonForBeingHeld", "aw", "Awaiting analysis"},
                                                 {"cboHICInfo", "env", "EnviroSafe HIC"},
                                                 {"cboFormClass", "g", "GTCC"},
                                                 {"cboFormClass", "as", "as"},
                                                 {"txtPackageReceived", "12/1/2026", "12/1/2026"}}));
    // The date box was typed last and still has the focus. Moving it away makes the box rewrite
    // 12/1/2026 as 12/01/2026.
    control(editor.get(), "txtPhysicalForm")->setFocus();
    EXPECT_EQ(text(editor.get(), "txtPackageReceived"), "12/01/2026");
    EXPECT_EQ(control<QComboBox>(editor.get(), "cboFormClass")->currentText(), "AS");
    const clsWastePackage& package = editor->objWP();
    EXPECT_EQ(CDbl(package.GenKey()), CDbl(genKey));
    EXPECT_EQ(CDbl(package.PackageTypeCode()), CDbl(box));
    EXPECT_EQ(CStr(package.Location()), "Bay 12");
    EXPECT_EQ(CStr(package.ReasonForBeingHeld()), "Awaiting analysis");
    EXPECT_EQ(CStr(package.HICInfo()), "EnviroSafe HIC");
    EXPECT_EQ(CStr(package.FormClass()), "AS");
    EXPECT_EQ(DateOf(package.PackageReceived())->date(), QDate(2026, 12, 1));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Every completing box of the editor shows the keys typed into it or the entry they name.
TEST_F(ContainerInputsTest, CompletingBoxesShowTheKeysOrTheEntryTheyName)
{
    ContainerTest::addCode(QStringLiteral("CONTAINER CODES"), "High integrity container");
    ContainerTest::addGenerator("H-1", "Harbor Mill");
    addListCodes();
    auto editor = edit(storeContainer("US"));
    // Each row gives a box, an entry of its list and keys that begin it. "Bay" begins two
    // locations, so those keys alone do not single out Bay 12.
    EXPECT_TRUE(CompletingBoxesShowTheKeysOrTheirEntry(editor.get(), {{"cboGenKey", "G-7 - Acme Power", "G-"},
                                                                       {"cboPackageTypeCode", "55 gallon drum", "55"},
                                                                       {"cboLocation", "Bay 12", "Bay"},
                                                                       {"cboReasonForBeingHeld", "Awaiting analysis", "Aw"},
                                                                       {"cboHICInfo", "EnviroSafe HIC", "Env"},
                                                                       {"cboFormClass", "GTCC", "G"}}));
}

// A generator picked from the list by F4 or Alt+Down, Down and Enter is given back by Escape with
// the container's generator: Tab and Save then store the generator the container had, not the
// pick.
TEST_F(ContainerInputsTest, EscapeAfterAGeneratorPickKeepsTheContainersGenerator)
{
    // Stored before the editor opens, so that it stands in the list below G-7, where a single Down
    // reaches it.
    const Value harbor = ContainerTest::addGenerator("H-1", "Harbor Mill");
    const Value key = storeContainer("US");
    auto editor = edit(key);
    auto* box = control<altCombo>(editor.get(), "cboGenKey");
    const QString shown = ShownText(box);
    ASSERT_EQ(shown, "G-7 - Acme Power");
    // Each way of opening the list starts from the container's own generator, so the Escape that
    // ends one round is also what the next one depends on.
    for (const completing_boxes::ListOpener& opener : completing_boxes::kListOpeners) {
        SCOPED_TRACE(opener.name);
        ASSERT_TRUE(PressKeysInInput(editor.get(), box, shown));
        EXPECT_EQ(completing_boxes::openDownAndPick(box, opener).picked, "H-1 - Harbor Mill");
        // The pick goes into the object at once, before the box is left. Escape therefore has to
        // restore the key as well as the text, or a save would store Harbor Mill under the name of
        // Acme Power.
        EXPECT_EQ(CDbl(editor->objWP().GenKey()), CDbl(harbor));
        completing_boxes::pressKey(Qt::Key_Escape);
        EXPECT_EQ(ShownText(box), shown);
        EXPECT_EQ(CDbl(editor->objWP().GenKey()), CDbl(genKey));
    }
    // Leaving the box after the last Escape must not bring the pick back; the table is read below
    // to confirm it.
    completing_boxes::pressKey(Qt::Key_Tab);
    click(editor.get(), "cmdEditSave");
    EXPECT_EQ(editor->DataMode(), "VIEW");
    EXPECT_EQ(CDbl(QueryRows("SELECT GenKey FROM tblWastePackages WHERE PackageKey = ?", {key}).at(0, 0)), CDbl(genKey));
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.messages().join('\n').toStdString();
}

// "HIC" typed into the Container Description, where "Hi" completes to the description of the
// code HIC, shows the keys as typed; leaving chooses the code, which the Save stores.
TEST_F(ContainerInputsTest, ACodeNameTypedPastACompletionChoosesItsCode)
{
    // The code's name and its description both begin with "Hi", ignoring case, and part at the
    // third key.
    const Value hic = ContainerTest::insert("tblCodes", {"CodeType", "CodeName", "CodeDescription"},
                                            {"CONTAINER CODES", "HIC", "High integrity container"});
    const Value key = storeContainer("US");
    auto editor = edit(key);
    // After "Hi" the box already holds the completed description. The C then has to follow the two
    // typed keys and not the completion, which gives HIC.
    EXPECT_TRUE(TypedKeyByKeyShow(editor.get(), {{"cboPackageTypeCode", "HIC", "HIC"}}));
    EXPECT_EQ(TypeKeyByKeyAndLeave(editor.get(), "cboPackageTypeCode", {"HIC", LeaveBy::Tab, ""}),
              "High integrity container");
    click(editor.get(), "cmdEditSave");
    EXPECT_EQ(editor->DataMode(), "VIEW");
    EXPECT_EQ(CDbl(QueryRows("SELECT PackageTypeCode FROM tblWastePackages WHERE PackageKey = ?", {key}).at(0, 0)),
              CDbl(hic));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// One change of the total. The activities are the texts after the change, and the percentage is
// their sum against the new total, as a whole number.
struct RescaleCase
{
    const char* name;
    Value previousTotal;
    QString typed;
    QStringList activities;   // container nuclide, waste-description nuclide
    double total;
    qint32 percentage;
    QString listed;           // the container nuclide as the list shows it
};

// In percent entry a new total scales the nuclides of both levels, keeping their shares;
// without a previous total to divide by they keep their activities.
TEST_F(ContainerInputsTest, ANewTotalActivityRescalesEveryNuclide)
{
    // From 0.75 to 1.5 is a factor of 2, so 0.5 and 0.25 become 1 and 0.5 and still make 100
    // percent. With Null or 0 before there is no factor: the activities stay, and 0.75 of 2 is
    // 37.5 percent, given as 38.
    const RescaleCase cases[] = {
        {"doubled", 0.75, "1.5", {"1", "0.5"}, 1.5, 100, "Co-60|1.00000E+00"},
        {"the same again", 0.75, "0.75", {"0.5", "0.25"}, 0.75, 100, "Co-60|5.00000E-01"},
        {"from Null", Value::null(), "2", {"0.5", "0.25"}, 2, 38, "Co-60|5.00000E-01"},
        {"from 0", 0.0, "2", {"0.5", "0.25"}, 2, 38, "Co-60|5.00000E-01"},
    };
    for (const RescaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = edit(storeContainer("US"));
        clsWastePackage& package = editor->objWP();
        package.setPercentOrActual("P");
        package.setTotalActivity(c.previousTotal);
        // The total was set on the object directly, so the box has to be refreshed before typing
        // or it would still show the earlier one.
        editor->RefreshScreen();

        EXPECT_TRUE(TypeIntoAndLeave(editor.get(), "txtTempPkgActivity", c.typed));
        EXPECT_EQ(CDbl(package.TotalActivity()), c.total);
        auto& wasteDescription = *package.WasteDescriptions().begin();
        EXPECT_EQ((QStringList{CStr(package.Nuclides().begin()->ActivityCi()),
                               CStr(wasteDescription.Nuclides().begin()->ActivityCi())}),
                  c.activities);
        EXPECT_EQ(package.TotalPercentage(), c.percentage);
        // The cells of a row are joined by "|". Cutting at the first space keeps the name and the
        // activity and leaves out what follows.
        EXPECT_EQ(rows(editor.get(), "lvwPkgNuclides").first().section(' ', 0, 0), c.listed);
    }
}

} // namespace
