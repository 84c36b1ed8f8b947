#include "manifests/windows/frmDOTDescription.h"

#include "StandInManifestOwner.h"
#include "container_editor/windows/frmWastePackage.h"
#include "containers/ContainerTestData.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ctlAutoFill.h"
#include "controls/windows/ctlPackageList.h"
#include "core/Database.h"
#include "core/ValueText.h"
#include "manifests/DotDescriptionRtf.h"
#include "manifests/windows/dlgPickProperShippingName.h"
#include "manifests/windows/frmSelectDOTPackages.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Validation.h"
#include "support/CompletingBoxes.h"
#include "support/EnterAnswers.h"
#include "support/EscapeAtOnce.h"
#include "support/DataDbFixture.h"
#include "support/FindControl.h"
#include "support/ModalDialogs.h"
#include "support/WindowInput.h"
#include "support/QStringPrinter.h"
#include "support/RichTextTyping.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Compared word for word with the question the window asks after containers are added or removed,
// so a change of wording there must be made here too.
const QString kRequery =
    QStringLiteral("Would you like to requery the data from the chosen containers to populate this DOT description?");

class DotDescriptionWindowTest : public ::testing::Test
{
protected:
    // Key 0 with true makes a new description in the manifest's list, and each call gives another
    // one with its own DOTKey. The list keeps it, so the reference is for use only while the
    // description is still in the list.
    clsDotDescription& addDescription()
    {
        auto description = owner.manifest.DOT().Item(0, true);
        return *description;
    }
    qint32 keyOf(const clsDotDescription& description) const { return qint32(description.DOTKey().longValue()); }

    // A stored container added to the manifest's list as the manifest editor holds it.
    Value addContainer(const QString& number, const QStringList& columns = {}, const QList<Value>& values = {})
    {
        // The container exists twice from here on: as a database row, which a requery can read,
        // and as an entry in the manifest's list, which the add dialog can offer. Both carry the
        // same key.
        const Value key = ContainerTest::addContainer(genKey, number, columns, values);
        lightEntry(owner.manifest.Packages(), key, number);
        return key;
    }
    // Fills in only the key, the number and the generator, and writes nothing to the database.
    // Tests also use it to put a container into a description's own list, which marks it as held
    // there.
    static void lightEntry(clsManifestPackages& list, const Value& key, const QString& number)
    {
        const auto entry = list.Item(qint32(key.longValue()), true);
        entry->setPackageKey(key);
        entry->setPackageNumber(number);
        entry->setGenNumber("G-1");
    }

    // The key and the navigation list are set before show(), so the window comes up on its
    // description with Prev and Next already decided. It must then be active, since the tests
    // depend on focus entering and leaving its boxes. The returned pointer turns null when the
    // window is deleted, which one test checks; the other callers delete the window themselves.
    QPointer<frmDOTDescription> open(const clsDotDescription& description, const QList<Value>& navigation = {})
    {
        auto* window = new frmDOTDescription(owner);
        window->lngDOTKey = keyOf(description);
        window->setDOTDescriptionList(navigation);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
    template <typename T = QWidget>
    static T* control(QWidget* window, const char* name)
    {
        return FindControl<T>(window, name);
    }
    static QStringList rows(QWidget* window)
    {
        // Column 1 holds the container number, so the result reads like "C-1", "C-3" in the order
        // of the list.
        QStringList texts;
        for (ListViewItem* row : control<ctlPackageList>(window, "lstPackages")->ListItems())
            texts << row->text(1);
        return texts;
    }

    // The order of these members matters. The generator is added while genKey is initialised,
    // which needs the database above it, and the script must exist before it is installed.
    // Destruction runs the other way, so the owner and its manifest go while the scripted UI and
    // the database are still there.
    SharedConnectionFixture database;
    ScriptedUi scripted;
    ScriptedUi::Install installed{scripted};
    const Value genKey = ContainerTest::addGenerator("G-1", "Acme Power");
    StandInManifestOwner owner;
};

TEST_F(DotDescriptionWindowTest, ShowsStoredRichTextElseTheDisplayFormElseNothing)
{
    clsDotDescription& rich = addDescription();
    rich.setDotDescriptionRTF(DotDescriptionRtf::pickedName("Stored rich"));
    rich.setDotDescription("Plain beside it");
    clsDotDescription& plain = addDescription();
    plain.setDotDescription("Plain only");
    clsDotDescription& neither = addDescription();

    // One window steps through all three descriptions, so each step must also replace what the
    // previous one left in the box: the last step has to empty it, not leave "Plain only"
    // standing.
    const auto window = open(rich, {rich.DOTKey(), plain.DOTKey(), neither.DOTKey()});
    auto* box = control<QTextEdit>(window, "rtDOTDescription");
    EXPECT_EQ(box->toPlainText().trimmed(), "Stored rich");
    control<QPushButton>(window, "cmdNext")->click();
    EXPECT_EQ(box->toPlainText(), "Plain only");
    // The font is read from the text's own fragment, because the format of the characters is what
    // counts here, and that can differ from the font of the box.
    const QFont shown = box->document()->firstBlock().begin().fragment().charFormat().font();
    EXPECT_TRUE(shown.bold());
    EXPECT_DOUBLE_EQ(shown.pointSizeF(), 7.5);
    control<QPushButton>(window, "cmdNext")->click();
    EXPECT_EQ(box->toPlainText(), "");
    delete window;
}

// A Thaana letter in the description is set in the font the box gives it, or without fallback
// where no installed font sets it; an Arabic letter typed key by key right after it is set in the
// box's own fonts with Qt's fallback.
TEST_F(DotDescriptionWindowTest, TextTypedAfterARunGivenItsFontsIsSetInTheBoxsOwnFonts)
{
    clsDotDescription& description = addDescription();
    description.setDotDescriptionRTF(QStringLiteral("{\\rtf1\\ansi\\uc0{\\fonttbl{\\f0 Arial;}}\\f0 Drum \\u1920 }"));
    const auto window = open(description);
    auto* box = control<QTextEdit>(window, "rtDOTDescription");
    ASSERT_EQ(FragmentsInRunFonts(*box->document()), QStringList{QStringLiteral(u"\u0780")});
    TypeAtTheEnd(box, {QStringLiteral(u"\u0628"), QStringLiteral("x")});
    // The position just after the Thaana letter, where the typed text begins. If the three
    // characters don't stand together, indexOf gives -1 and the sum is 0, which the assertion
    // below catches before the position is used.
    const qsizetype typed = box->toPlainText().indexOf(QStringLiteral(u"\u0780\u0628x")) + 1;
    ASSERT_GT(typed, 0) << box->toPlainText().toStdString();
    EXPECT_EQ(FragmentsInRunFonts(*box->document(), typed), QStringList());
    delete window;
}

TEST_F(DotDescriptionWindowTest, ViewModeLocksInputsAndEditingButtonsOnly)
{
    // The mode is set before each window is opened, and the first window stays open beside the
    // second, so the two modes are checked on separate windows.
    owner.mode = QStringLiteral("VIEW");
    const auto window = open(addDescription());
    for (const char* name : {"cmdPick", "cmdAddPkg", "cmdRemovePkg"})
        EXPECT_FALSE(control(window, name)->isEnabled()) << name;
    // Opening a container and closing the window remain possible in VIEW, since neither changes
    // the description.
    for (const char* name : {"cmdEditPkgs", "cmdClose"})
        EXPECT_TRUE(control(window, name)->isEnabled()) << name;
    EXPECT_TRUE(control<QLineEdit>(window, "txtWasteDescription")->isReadOnly());
    EXPECT_TRUE(control<QTextEdit>(window, "rtDOTDescription")->isReadOnly());
    EXPECT_TRUE(control<ctlAutoFill>(window, "cboLabel")->Locked());

    owner.mode = QStringLiteral("EDIT");
    const auto editing = open(addDescription());
    EXPECT_TRUE(control(editing, "cmdPick")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(editing, "txtWasteDescription")->isReadOnly());
    delete window;
    delete editing;
}

TEST_F(DotDescriptionWindowTest, ShowingADescriptionLeavesItsComboValuesAsStored)
{
    clsDotDescription& description = addDescription();
    // "S" only begins the entry Solid. Typing it could complete it, but merely showing the
    // description must neither complete the text in the box nor write a completed one back.
    description.setPhysicalForm("S");
    description.setLabel("Yellow II");
    const auto window = open(description);
    EXPECT_EQ(control<ctlAutoFill>(window, "cboPhysicalForm")->Text(), "S");
    EXPECT_EQ(description.PhysicalForm(), Value("S"));
    EXPECT_EQ(control<ctlAutoFill>(window, "cboLabel")->Text(), "Yellow II");
    EXPECT_EQ(description.Label(), Value("Yellow II"));
    delete window;
}

TEST_F(DotDescriptionWindowTest, EscapeAtOnceKeepsTheStoredChoices)
{
    clsDotDescription& description = addDescription();
    description.setPhysicalForm("Solid");
    description.setLabel("Yellow II");
    description.setLSA_SCO_Class("LSA-II");
    const auto window = open(description);
    // The helper compares the texts of the boxes; the lines after it check that the description
    // behind them has not been changed either.
    EXPECT_TRUE(EscapeAtOnceKeepsTheComboTexts(window));
    EXPECT_EQ(control<ctlAutoFill>(window, "cboLabel")->Text(), "Yellow II");
    EXPECT_EQ(description.Label(), Value("Yellow II"));
    EXPECT_EQ(description.PhysicalForm(), Value("Solid"));
    delete window;
}

// Typed key by key, each list box shows the entry its keys begin, or the keys as typed, and
// leaving it stores what it shows.
TEST_F(DotDescriptionWindowTest, ChoicesTypedKeyByKeyShowTheEntryOrTheKeysInTheirOrder)
{
    clsDotDescription& description = addDescription();
    const auto window = open(description);
    EXPECT_TRUE(TypedKeyByKeyShow(window, {{"cboLabel", "w", "White-I"},
                                           {"cboLabel", "Yellow III", "Yellow III"},
                                           {"cboPhysicalForm", "l", "Liquid"},
                                           {"cboPhysicalForm", "so", "Solid"},
                                           {"cboLSA_SCO_Class", "sco-", "SCO-I"},
                                           {"cboLSA_SCO_Class", "LSA-II", "LSA-II"}}));
    // Moving the focus leaves the last box, which stores its choice. Each box was typed into more
    // than once, so the last row for it counts: cboLabel went from White-I to Yellow III, and only
    // the latter is expected.
    control(window, "txtWasteDescription")->setFocus();
    EXPECT_EQ(description.Label(), Value("Yellow III"));
    EXPECT_EQ(description.PhysicalForm(), Value("Solid"));
    EXPECT_EQ(description.LSA_SCO_Class(), Value("LSA-II"));
    EXPECT_TRUE(scripted.shown().isEmpty());
    delete window;
}

// Every completing box of the window shows the keys typed into it or the entry they name.
TEST_F(DotDescriptionWindowTest, ChoicesShowTheKeysOrTheEntryTheyName)
{
    clsDotDescription& description = addDescription();
    const auto window = open(description);
    EXPECT_TRUE(CompletingBoxesShowTheKeysOrTheirEntry(window, {{"cboLabel", "Yellow III", "Yel"},
                                                                {"cboPhysicalForm", "Liquid", "L"},
                                                                {"cboLSA_SCO_Class", "LSA-II", "LSA"}}));
    delete window;
}

// Typed key by key and left by Tab, a click elsewhere or Enter, each list box stores what it
// then shows: the entry its keys name as the list spells it, also after Backspace, or the keys
// as typed, never a completion the user deleted nor the entry's spelling mixed with the keys.
// The manifest editor's save, with the window still open, keeps it.
TEST_F(DotDescriptionWindowTest, AChoiceTypedAndLeftStoresWhatTheBoxShows)
{
    const struct {
        const char* box;
        const char* column;
        KeysLeftBy typed;
    } cases[] = {
        {"cboLSA_SCO_Class", "LSA_SCO_Class", {"lsa-ii", LeaveBy::Tab, "LSA-II"}},
        {"cboLSA_SCO_Class", "LSA_SCO_Class", {"lsa-ii\b", LeaveBy::Click, "LSA-I"}},
        {"cboLSA_SCO_Class", "LSA_SCO_Class", {"sco-ii\b", LeaveBy::Enter, "SCO-I"}},
        {"cboLabel", "Label", {"yellow ii", LeaveBy::Enter, "Yellow II"}},
        {"cboLabel", "Label", {"YELLOW III", LeaveBy::Tab, "Yellow III"}},
        {"cboLabel", "Label", {"YELLOW IIII", LeaveBy::Click, "YELLOW IIII"}},
        {"cboLabel", "Label", {"YELLOW-III", LeaveBy::Tab, "YELLOW-III"}},
        // A completion deleted is not taken on leaving: the keys stay as typed.
        {"cboLabel", "Label", {"whit\b", LeaveBy::Tab, "whit"}},
        {"cboPhysicalForm", "PhysicalForm", {"L\x7f", LeaveBy::Tab, "L"}},
        {"cboPhysicalForm", "PhysicalForm", {"soli\x7f", LeaveBy::Enter, "soli"}},
        {"cboPhysicalForm", "PhysicalForm", {"vapour", LeaveBy::Tab, "vapour"}},
    };
    const qint32 manifestKey = qint32(ContainerTest::addManifest().longValue());
    // The row gets the fixed key 7, so the manifest can load it, its save has a row to update and
    // the queries below can find it.
    ExecuteSql(QStringLiteral("INSERT INTO tblDOTDescriptions (DOTKey, ManifestKey, SortOrder) VALUES (7, ?, 1)"), {manifestKey});
    owner.manifest.Load(manifestKey);
    // With false, Item only looks the key up and adds nothing, so this is the description that was
    // loaded from the row.
    const auto window = open(*owner.manifest.DOT().Item(7, false));
    // The window is opened once for all the cases, so each one types into a box that may still
    // hold the choice of the case before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.box << ": " << c.typed);
        const QString shown = TypeKeyByKeyAndLeave(window, c.box, c.typed, "txtWasteDescription");
        EXPECT_EQ(shown, c.typed.shown);
        owner.manifest.Save(false);
        // The stored cell is compared with what the box showed on leaving, so a box that displays
        // one text and stores another fails even if the displayed one is as expected.
        EXPECT_EQ(CellText(QueryRows(QStringLiteral("SELECT %1 FROM tblDOTDescriptions WHERE DOTKey = 7").arg(c.column), {})(0, 0)),
                  shown);
    }
    EXPECT_TRUE(scripted.shown().isEmpty());
    delete window;
}

// A stored class that only begins a listed one, as a database from elsewhere may hold, is kept as
// it stands by a user who passes through its box: in VIEW by Tab or Enter, in EDIT by Tab.
TEST_F(DotDescriptionWindowTest, AStoredChoiceThatOnlyBeginsAnEntryIsKeptByPassingThrough)
{
    // The empty string means that no key is typed: the focus only passes through the box.
    // Completing "LSA-" to a listed class on the way out would change stored data the user never
    // touched.
    const struct {
        const char* mode;
        KeysLeftBy typed;
    } cases[] = {{"VIEW", {"", LeaveBy::Tab, "LSA-"}}, {"VIEW", {"", LeaveBy::Enter, "LSA-"}}, {"EDIT", {"", LeaveBy::Tab, "LSA-"}}};
    const qint32 manifestKey = qint32(ContainerTest::addManifest().longValue());
    ExecuteSql(QStringLiteral("INSERT INTO tblDOTDescriptions (DOTKey, ManifestKey, SortOrder, LSA_SCO_Class) "
                              "VALUES (7, ?, 1, 'LSA-')"),
               {manifestKey});
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << ": " << c.typed);
        owner.mode = QString::fromLatin1(c.mode);
        // Loading again for each case starts it from the stored row, so nothing held in memory
        // from the previous case can hide a change.
        owner.manifest.Load(manifestKey);
        const auto window = open(*owner.manifest.DOT().Item(7, false));
        EXPECT_EQ(TypeKeyByKeyAndLeave(window, "cboLSA_SCO_Class", c.typed), c.typed.shown);
        // Here the window goes before the save, so anything that closing it might write to the
        // description would also reach the row and be caught by the query below.
        delete window;
        owner.manifest.Save(false);
        EXPECT_EQ(CellText(QueryRows(QStringLiteral("SELECT LSA_SCO_Class FROM tblDOTDescriptions WHERE DOTKey = 7"), {})(0, 0)),
                  c.typed.shown);
    }
}

TEST_F(DotDescriptionWindowTest, PrevAndNextFollowThePositionInTheList)
{
    clsDotDescription& first = addDescription();
    clsDotDescription& second = addDescription();
    clsDotDescription& third = addDescription();
    first.setWasteDescription("first");
    third.setWasteDescription("third");
    const QList<Value> list{first.DOTKey(), second.DOTKey(), third.DOTKey()};
    // Prev needs an entry before the shown one and Next an entry after it, so a list of one
    // disables both. An empty list does too, though it doesn't contain the description shown.
    const struct {
        clsDotDescription* shown;
        QList<Value> navigation;
        bool prev, next;
    } cases[] = {
        {&first, list, false, true},
        {&second, list, true, true},
        {&third, list, true, false},
        {&first, {first.DOTKey()}, false, false},
        {&first, {}, false, false},
    };
    for (const auto& c : cases) {
        const auto window = open(*c.shown, c.navigation);
        EXPECT_EQ(control(window, "cmdPrev")->isEnabled(), c.prev);
        EXPECT_EQ(control(window, "cmdNext")->isEnabled(), c.next);
        delete window;
    }

    // Starting from the second of three, Next reaches the third and goes dead there. Two clicks on
    // Prev then pass the second and end on the first, which works only if the window moves its
    // position with every step.
    const auto window = open(second, list);
    control<QPushButton>(window, "cmdNext")->click();
    EXPECT_EQ(control<QLineEdit>(window, "txtWasteDescription")->text(), "third");
    EXPECT_FALSE(control(window, "cmdNext")->isEnabled());
    control<QPushButton>(window, "cmdPrev")->click();
    control<QPushButton>(window, "cmdPrev")->click();
    EXPECT_EQ(control<QLineEdit>(window, "txtWasteDescription")->text(), "first");
    delete window;
}

TEST_F(DotDescriptionWindowTest, InputsWriteTrimmedValuesBackAndRefreshTheOwnerWhereAsked)
{
    clsDotDescription& description = addDescription();
    const auto window = open(description);
    // Puts the focus in a known box before the counter is cleared, so a refresh caused by the
    // focus leaving the box it had on opening can't enter the counts below.
    control(window, "txtChemicalForm")->setFocus();
    owner.refreshes = 0;

    TypeIntoAndLeave(window, "txtWasteDescription", "  Dry active waste ");
    EXPECT_EQ(description.WasteDescription(), Value("Dry active waste"));
    EXPECT_EQ(owner.refreshes, 0);
    TypeIntoAndLeave(window, "txtTransportationIndex", "   ");
    EXPECT_TRUE(description.TransportationIndex().isNull());
    TypeIntoAndLeave(window, "txtIdentificationNumber", "ID-7");
    EXPECT_EQ(description.IdentificationNumber(), Value("ID-7"));
    EXPECT_EQ(owner.refreshes, 1);

    // The second refresh comes from the identification number, not from the model number typed
    // here. The counter goes 0 after the waste description, 1 after the identification number and
    // 2 now.
    TypeIntoAndLeave(window, "txtModelNumber", "M-1");
    EXPECT_EQ(owner.refreshes, 2) << "leaving the identification number again refreshes again";
    owner.refreshes = 0;
    // Setting the text of the box is enough to store the label; no leaving is needed, unlike the
    // typed boxes above.
    control<ctlAutoFill>(window, "cboLabel")->setText("Yellow II");
    EXPECT_EQ(description.Label(), Value("Yellow II"));

    TypeIntoAndLeave(window, "rtDOTDescription", "UN2912, Radioactive material");
    EXPECT_EQ(description.DotDescription(), Value("UN2912, Radioactive material"));
    EXPECT_TRUE(CStr(description.DotDescriptionRTF()).startsWith("{\\rtf"));
    EXPECT_TRUE(CStr(description.DotDescriptionRTF()).contains("UN2912, Radioactive material"));
    EXPECT_EQ(owner.refreshes, 1);
    // Emptying the rich text box stores an empty plain text but Null for the RTF, so no RTF shell
    // without content remains. The line boxes differ: blanks in the transportation index gave
    // Null.
    TypeIntoAndLeave(window, "rtDOTDescription", "");
    EXPECT_EQ(description.DotDescription(), Value(""));
    EXPECT_TRUE(description.DotDescriptionRTF().isNull());
    delete window;
}

// Texts longer than their columns, as a database from elsewhere holds them: each box shows its
// whole text and the user passes through it; the manifest's save keeps every byte.
TEST_F(DotDescriptionWindowTest, StoredTextsLongerThanTheirColumnsAreShownWholeAndKeptBySave)
{
    const struct {
        const char* column;
        const char* box;
        QString text;
    } texts[] = {
        {"WasteDescription", "txtWasteDescription", QStringLiteral("Dry active waste, ") + QString(120, u'w')},
        {"TransportationIndex", "txtTransportationIndex", QStringLiteral("0.5 at one metre, measured")},
        {"ChemicalForm", "txtChemicalForm", QStringLiteral("Oxides and metals, ") + QString(100, u'c')},
        {"IdentificationNumber", "txtIdentificationNumber", QStringLiteral("UN3321, ") + QString(80, u'9')},
        {"ModelNumber", "txtModelNumber", QStringLiteral("Model ") + QString(120, u'm')},
        {"WeightAndVolume", "txtWeightAndVolume", QStringLiteral("1200 kg, 2.1 m3, as weighed at the dock")},
    };
    const qint32 manifestKey = qint32(ContainerTest::addManifest().longValue());
    ExecuteSql(QStringLiteral("INSERT INTO tblDOTDescriptions (DOTKey, ManifestKey, SortOrder) VALUES (7, ?, 1)"), {manifestKey});
    QStringList columns;
    for (const auto& text : texts) {
        // A column name can't be bound as a parameter, so it is put into the statement from the
        // fixed table above, while the text itself is bound.
        ExecuteSql(QStringLiteral("UPDATE tblDOTDescriptions SET %1 = ? WHERE DOTKey = 7").arg(text.column), {text.text});
        columns << QStringLiteral("hex(%1)").arg(text.column);
    }
    // Joins the hex of all six columns with commas into one string, so a single comparison covers
    // every byte. Each column has to be filled first: in SQL a Null in any of them would turn the
    // whole joined string into Null.
    const auto stored = [&] {
        return CStr(QueryRows(QStringLiteral("SELECT %1 FROM tblDOTDescriptions WHERE DOTKey = 7")
                                  .arg(columns.join(QStringLiteral(" || ',' || "))), {})(0, 0));
    };
    const QString before = stored();
    owner.manifest.Load(manifestKey);
    const auto window = open(*owner.manifest.DOT().Item(7, false));
    for (const auto& text : texts) {
        EXPECT_EQ(control<QLineEdit>(window, text.box)->text(), text.text) << text.box;
        // Entering the same text and leaving must be accepted at its full length, so that the save
        // afterwards has nothing shortened to write.
        EXPECT_TRUE(TypeIntoAndLeave(window, text.box, text.text)) << text.box;
    }
    delete window;
    owner.manifest.Save(false);
    EXPECT_EQ(stored(), before);
}

TEST_F(DotDescriptionWindowTest, ListStoresThePickedNameEscapedAndCancelKeepsTheText)
{
    // The table is emptied first so that the name inserted next is the only one, and the picker's
    // first row is sure to be it. Its braces and backslash have a meaning in RTF, so they must be
    // escaped there but stay as they are in the plain text.
    ExecuteSql("DELETE FROM tblProperShippingNames");
    ExecuteSql("INSERT INTO tblProperShippingNames (Description) VALUES ('Material {A} \\ B')");
    clsDotDescription& description = addDescription();
    description.setDotDescription("Old text");
    const auto window = open(description);

    // The action has to be registered before the click: the click opens a modal dialog and does
    // not return until that is closed, so nothing after it could press a button in the dialog.
    whenModalShown<dlgPickProperShippingName>([](dlgPickProperShippingName& picker) {
        static_cast<QPushButton*>(picker.findChild<QWidget*>("cmdCancel"))->click();
    });
    control<QPushButton>(window, "cmdPick")->click();
    EXPECT_EQ(description.DotDescription(), Value("Old text"));
    // A cancelled pick refreshes the owner as well, which is why the count stands at 1 here and at
    // 2 after the real choice.
    EXPECT_EQ(owner.refreshes, 1);

    whenModalShown<dlgPickProperShippingName>([](dlgPickProperShippingName& picker) {
        auto* list = picker.findChild<ListView*>("lvwList");
        list->setCurrentItem(list->topLevelItem(0));
        static_cast<QPushButton*>(picker.findChild<QWidget*>("cmdSelect"))->click();
    });
    control<QPushButton>(window, "cmdPick")->click();
    EXPECT_EQ(description.DotDescription(), Value("Material {A} \\ B"));
    EXPECT_EQ(description.DotDescriptionRTF(), Value(DotDescriptionRtf::pickedName("Material {A} \\ B")));
    EXPECT_EQ(control<QTextEdit>(window, "rtDOTDescription")->toPlainText().trimmed(), "Material {A} \\ B");
    EXPECT_EQ(owner.refreshes, 2);
    delete window;
}

// A paragraph mark that ends the stored rich text ends its last line, as in the picked-name
// form that a group add stores: the box shows no empty line after it, and leaving the box after
// a change at its start hands back no line break. An empty line the user ended the text with
// stays.
TEST_F(DotDescriptionWindowTest, AClosingParagraphMarkOpensNoEmptyLine)
{
    // In the second text the last \par only ends "lines", so there are two lines and no break at
    // the end. In the third a \pard follows the \par, so the empty paragraph after "Ends empty"
    // counts as the second line and its break is stored.
    const struct {
        QString rtf;
        int lines;
        bool endsWithBreak;   // what leaving the box stores
    } cases[] = {
        {DotDescriptionRtf::pickedName("LSA-II"), 1, false},
        {QStringLiteral("{\\rtf1\\ansi Two\\par lines\\par\r\n}\r\n"), 2, false},
        {QStringLiteral("{\\rtf1\\ansi Ends empty\\par\n\\pard \n}"), 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf.toStdString());
        clsDotDescription& description = addDescription();
        description.setDotDescriptionRTF(c.rtf);
        const auto window = open(description);
        auto* box = control<QTextEdit>(window, "rtDOTDescription");
        EXPECT_EQ(box->document()->blockCount(), c.lines);
        box->setFocus();
        // Typing an x at the very start marks the text as changed without touching its end, so a
        // break found at the end afterwards comes from the loaded text alone.
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_X);
        ASSERT_TRUE(ValidateControls(window));
        EXPECT_EQ(CStr(description.DotDescription()).endsWith(QLatin1Char('\n')), c.endsWithBreak);
        delete window;
    }
}

TEST_F(DotDescriptionWindowTest, AddOffersOnlyContainersNoDescriptionHoldsAndAsksToRequery)
{
    const Value held = addContainer("C-1");
    const Value heldInMemory = addContainer("C-2");
    addContainer("C-3", {"PhysicalForm", "HICInfo", "UnitOfMeasureType", "PackageWeight", "PackageVolume"},
                 {"Solid", "HIC-9", "US", 12.5, 3.0});
    // C-1 and C-2 are each held by another description, and no save runs in this test, so the
    // picker can leave them out only by looking at the manifest in memory.
    clsDotDescription& stored = addDescription();
    lightEntry(stored.Packages(), held, "C-1");
    clsDotDescription& unsaved = addDescription();
    lightEntry(unsaved.Packages(), heldInMemory, "C-2");
    clsDotDescription& description = addDescription();
    const auto window = open(description);

    QStringList offered;
    whenModalShown<frmSelectDOTPackages>([&offered](frmSelectDOTPackages& picker) {
        for (ListViewItem* row : picker.lstPackages()->ListItems())
            offered << row->text(1);
        picker.lstPackages()->setSelectedItem(1);
        static_cast<QPushButton*>(picker.findChild<QWidget*>("cmdSelect"))->click();
    });
    // Queued before the click, since the question comes up while the click is still being handled,
    // right after the picker closes.
    scripted.answer(MsgResult::Yes);
    control<QPushButton>(window, "cmdAddPkg")->click();
    EXPECT_EQ(offered, QStringList{"C-3"});
    EXPECT_EQ(rows(window), QStringList{"C-3"});
    EXPECT_EQ(scripted.messages(), QStringList{kRequery});
    EXPECT_EQ(scripted.shown().first().title, "Requery");
    EXPECT_EQ(scripted.shown().first().defaultButton, MsgDefaultButton::Second) << "Enter keeps what was typed";
    // The answer Yes fills the fields from the added container: its number becomes the
    // identification number, and with no serial number the model number is HIC-9 alone.
    EXPECT_EQ(description.PhysicalForm(), Value("Solid"));
    EXPECT_EQ(description.IdentificationNumber(), Value("C-3"));
    EXPECT_EQ(description.ModelNumber(), Value("HIC-9"));
    EXPECT_EQ(description.WeightAndVolume(), Value("12.5 LBS; 3 FT3"));
    EXPECT_EQ(control<QLineEdit>(window, "txtWeightAndVolume")->text(), "12.5 LBS; 3 FT3");
    EXPECT_EQ(owner.refreshes, 1);

    scripted.clear();
    // C-3 now belongs to this description too, so nothing is left to offer. Cancelling adds
    // nothing, so the requery question must not come up either.
    whenModalShown<frmSelectDOTPackages>([](frmSelectDOTPackages& picker) {
        EXPECT_EQ(picker.lstPackages()->ListItems().size(), 0);
        static_cast<QPushButton*>(picker.findChild<QWidget*>("cmdCancel"))->click();
    });
    control<QPushButton>(window, "cmdAddPkg")->click();
    EXPECT_TRUE(scripted.messages().isEmpty());
    delete window;
}

TEST_F(DotDescriptionWindowTest, RemoveAlwaysAsksAndEnterLeavesTheTypedFields)
{
    const Value key = addContainer("C-1", {"PhysicalForm"}, {"Liquid"});
    clsDotDescription& description = addDescription();
    lightEntry(description.Packages(), key, "C-1");
    description.setPhysicalForm("Gas");
    const auto window = open(description);
    ASSERT_TRUE(TypeIntoAndLeave(window, "txtWeightAndVolume", "7 LBS"));
    // Typing into the box may itself refresh the owner, so the count is taken here and compared at
    // the end to show that removing adds no refresh.
    const int refreshesAfterTyping = owner.refreshes;

    {
        // No row selected: the question comes up, and Enter on it keeps what was typed.
        EnterAnswers enter;
        // The block limits the Enter handling to this one question; after it the scripted answers
        // serve again, as the Yes queued further down needs.
        control<QPushButton>(window, "cmdRemovePkg")->click();
        EXPECT_EQ(enter.texts, QStringList{kRequery});
    }
    EXPECT_EQ(rows(window), QStringList{"C-1"});
    EXPECT_EQ(description.PhysicalForm(), Value("Gas"));
    EXPECT_EQ(description.WeightAndVolume(), Value("7 LBS"));
    EXPECT_EQ(control<QLineEdit>(window, "txtWeightAndVolume")->text(), "7 LBS");

    control<ctlPackageList>(window, "lstPackages")->setSelectedItem(1);
    scripted.answer(MsgResult::Yes);
    // The container goes only from the description's list; the manifest still holds it. Yes is
    // answered, but with no container left there is nothing to read, so Gas stays although the
    // removed container's row says Liquid.
    control<QPushButton>(window, "cmdRemovePkg")->click();
    EXPECT_EQ(description.Packages().Count(), 0);
    EXPECT_EQ(description.PhysicalForm(), Value("Gas")) << "an empty list requeries nothing";
    EXPECT_EQ(owner.manifest.Packages().Count(), 1);
    EXPECT_EQ(owner.refreshes, refreshesAfterTyping);
    delete window;
}

TEST_F(DotDescriptionWindowTest, EditContainersOpensTheSelectedContainerOnlyWhenARowIsSelected)
{
    const Value key = addContainer("C-1");
    clsDotDescription& description = addDescription();
    lightEntry(description.Packages(), key, "C-1");
    const auto window = open(description);
    // The click doesn't hand back the editor it opens, so it is looked for among the application's
    // visible top-level windows. This also shows that without a selected row none was opened.
    const auto editors = [] {
        QList<frmWastePackage*> found;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<frmWastePackage*>(widget); editor && editor->isVisible())
                found << editor;
        return found;
    };

    control<QPushButton>(window, "cmdEditPkgs")->click();
    EXPECT_TRUE(editors().isEmpty());
    control<ctlPackageList>(window, "lstPackages")->setSelectedItem(1);
    control<QPushButton>(window, "cmdEditPkgs")->click();
    const QList<frmWastePackage*> opened = editors();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first()->objWP().PackageKey(), key);
    // The editor is a window of its own, so it is deleted here separately and can't turn up in a
    // later search.
    delete opened.first();
    delete window;
}

TEST_F(DotDescriptionWindowTest, ClosesRatherThanFileADescriptionTheManifestNoLongerHolds)
{
    clsDotDescription& first = addDescription();
    clsDotDescription& second = addDescription();
    // The key is read while the description is still in the manifest; after Remove the reference
    // must not be used to ask for it.
    const qint32 removedKey = keyOf(first);
    const auto window = open(first, {first.DOTKey(), second.DOTKey()});
    owner.manifest.DOT().Remove(removedKey);

    TypeIntoAndLeave(window, "txtWasteDescription", "typed after the delete");
    QTest::qWait(0);
    // A window closed with a deferred delete lives on until that event is handled. Waiting runs
    // the ordinary events; sending the posted deletes makes sure the window is gone before its
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // Only the second description is left, and looking up the removed key finds nothing, so the
    // text typed after the delete did not bring the description back.
    EXPECT_EQ(owner.manifest.DOT().Count(), 1);
    EXPECT_EQ(owner.manifest.DOT().Item(removedKey, false), nullptr);
}

TEST_F(DotDescriptionWindowTest, ClosingTheOwnerClosesTheWindow)
{
    // This test needs an owner it can delete halfway, so it makes its own on the heap. The open()
    // helper would tie the window to the fixture's owner, so the window is set up by hand.
    auto* standIn = new StandInManifestOwner;
    auto* window = new frmDOTDescription(*standIn);
    window->lngDOTKey = keyOf(*standIn->manifest.DOT().Item(0, true));
    window->show();
    const QPointer<frmDOTDescription> watched(window);
    delete standIn;
    // No events are run in between: the window must already be gone when the owner's destructor
    // returns, or it would be left with a reference to a deleted owner.
    EXPECT_TRUE(watched.isNull());
}

} // namespace
