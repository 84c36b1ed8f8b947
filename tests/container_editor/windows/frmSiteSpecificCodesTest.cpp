/*
 * Drives the site code dialog through its buttons and combo boxes and checks what reaches the
 * package of the container editor behind it. The tests put rows into tblCodes and a stored code
 * into the package where they need them, then click cmdSiteSpecific to open the dialog. Typing
 * into a box and validating it either writes the code and its name to the package or records a
 * message and leaves the package as it was. The last tests cover the locked boxes of a stored
 * container and the end of the dialog together with its editor.
 */
#include "container_editor/windows/frmSiteSpecificCodes.h"

#include "NuclideEditorFixture.h"

#include "containers/ContainerTestData.h"
#include "controls/windows/altCombo.h"

#include "support/CompletingBoxes.h"
#include "support/EscapeAtOnce.h"
#include "support/QStringPrinter.h"

#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>

#include <optional>

namespace {

class SiteCodesTest : public NuclideEditorFixture
{
protected:
    // The returned value is the key of the new row, which the tests store in the package and later
    // compare with the package's code.
    static Value addSiteCode(const char* type, const char* name)
    {
        return ContainerTest::insert(QStringLiteral("tblCodes"), {"CodeType", "CodeName", "CodeDescription"},
                                     {QString::fromLatin1(type), QString::fromLatin1(name), "Site code"});
    }
    // Opens the dialog as the editor's button does.
    frmSiteSpecificCodes* openCodes()
    {
        control<QAbstractButton>(container, "cmdSiteSpecific")->click();
        // Nuclide editors stand in the same list of child windows, so the last entry is taken and
        // its type checked; an empty list or a window of another type gives null.
        const QList<QWidget*> children = container->ChildWindows();
        auto* codes = children.isEmpty() ? nullptr : qobject_cast<frmSiteSpecificCodes*>(children.last());
        // A fatal ASSERT needs a function that returns void, so a failure is only recorded here
        // and the null pointer goes on to the caller.
        EXPECT_TRUE(codes) << "no site code dialog opened";
        return codes;
    }
    static QString shown(QWidget* codes, const char* box) { return control<altCombo>(codes, box)->Text(); }
    // Types into the box and leaves it; the raw text stands past the type-ahead.
    static bool type(QWidget* codes, const char* box, const QString& text, bool raw = false)
    {
        auto* line = control<altCombo>(codes, box)->findChild<QLineEdit*>();
        line->setFocus();
        std::optional<QSignalBlocker> unseen;
        // With its signals blocked the line edit still takes the text but tells no listener, so
        // the completion cannot rewrite it: "class a" stays "class a" until the box is left.
        if (raw)
            unseen.emplace(line);
        line->setText(text);
        // The signals must be back before the validation, which should run as it does for a user
        // leaving the box.
        unseen.reset();
        return ValidateControls(codes);
    }
    static bool typeRaw(QWidget* codes, const char* box, const QString& text) { return type(codes, box, text, true); }
};

// One row of the table in EachBoxTakesANameOfItsListOrNothing: what is typed, and what the package
// must hold afterwards.
struct SiteCodeCase
{
    const char* name;
    const char* typed;
    bool raw;             // typed past the type-ahead
    bool accepted;
    // The keys are known only once the rows are inserted, so the table uses these words and the
    // loop turns them into values.
    const char* code;     // "first", "second", "null" or "stored"
    const char* codeName;
};

TEST_F(SiteCodesTest, EscapeAtOnceKeepsTheShownCodes)
{
    const Value code = addSiteCode("GTS1A", "Class A");
    package().setGTS1ACode(code);
    frmSiteSpecificCodes* codes = openCodes();
    ASSERT_TRUE(codes);
    // Reading the text before and after Escape shows both that the stored key was turned into its
    // name and that Escape left that name alone.
    EXPECT_EQ(shown(codes, "cboGTS1ACode"), "Class A");
    EXPECT_TRUE(EscapeAtOnceKeepsTheComboTexts(codes));
    EXPECT_EQ(shown(codes, "cboGTS1ACode"), "Class A");
}

TEST_F(SiteCodesTest, EachBoxTakesANameOfItsListOrNothing)
{
    const Value first = addSiteCode("GTS1A", "Class A");
    // The same name a second time under another key: the cases below that type it expect the key
    // of the first row.
    const Value second = addSiteCode("GTS1A", "Class A");
    addSiteCode("GTS1A", "Class B");
    const Value stored = addSiteCode("GTS1A", "Stable");

    const SiteCodeCase cases[] = {
        {"empty", "", false, true, "null", ""},
        {"exact name", "Class A", false, true, "first", "Class A"},
        {"typed in another case, completed by the type-ahead", "class a", false, true, "first", "Class A"},
        {"another case past the type-ahead, in the list's spelling once left", "class a", true, true, "first", "Class A"},
        {"no such name", "Class Z", true, false, "stored", ""},
    };
    for (const SiteCodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        package().setGTS1ACode(stored);
        package().setGTS1Aname(Value::null());
        // The cases share one package and one record of messages, so code, name and messages are
        // reset before each dialog opens; otherwise a case could pass on what the one before it
        // left.
        dialogs.clear();
        frmSiteSpecificCodes* codes = openCodes();
        ASSERT_TRUE(codes);
        // The package's name is null at this point, so "Stable" can only come from looking up the
        // stored key in the list.
        EXPECT_EQ(shown(codes, "cboGTS1ACode"), "Stable");
        const bool accepted = type(codes, "cboGTS1ACode", c.typed, c.raw);
        EXPECT_EQ(accepted, c.accepted);
        const QString code(c.code);
        // For "Class Z" the word is "stored", which falls through to the last branch: the refused
        // text must leave the key of "Stable" in the package.
        const Value expected = code == "first" ? first : code == "second" ? second : code == "null" ? Value::null() : stored;
        EXPECT_EQ(CellText(package().GTS1ACode()), CellText(expected));
        EXPECT_EQ(CellText(package().GTS1Aname()), c.codeName);
        if (c.accepted) {
            EXPECT_TRUE(dialogs.shown().isEmpty());
        } else {
            // Fatal, because first() below needs an entry in the list.
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_EQ(dialogs.shown().first().text, "GTS 1A code is invalid");
            EXPECT_EQ(dialogs.shown().first().title, "Error");
            EXPECT_EQ(dialogs.shown().first().icon, MsgIcon::Critical);
            // The focus may sit on the line edit inside the combo, so the test asks for ancestry
            // and not for the combo itself. A refused box must keep the focus.
            EXPECT_TRUE(control<altCombo>(codes, "cboGTS1ACode")->isAncestorOf(codes->focusWidget()));
        }
        codes->close();
    }
}

// Typed key by key, every box shows the name its keys begin, or the keys as typed, in their
// order, and leaving it takes the code.
TEST_F(SiteCodesTest, EachBoxTypedKeyByKeyShowsTheNameOrTheKeysInTheirOrder)
{
    using Code = Value (clsWastePackage::*)() const;
    // Each row joins a box to its code type and to the package getter for its code, held as a
    // member pointer so that one loop can check all the boxes.
    const struct {
        const char* box;
        const char* type;
        Code code;
    } boxes[] = {
        {"cboBarnwell1ACode", "BARNWELL1A CODES", &clsWastePackage::Barnwell1ACode},
        {"cboEnvirocareCode", "ENVIROCARE CODES", &clsWastePackage::EnvirocareCode},
        {"cboGTS1ACode", "GTS1A", &clsWastePackage::GTS1ACode},
        {"cboGTS2ACode", "GTS2A", &clsWastePackage::GTS2ACode},
        {"cboATG1ACode", "ATG1A", &clsWastePackage::ATG1ACode},
        {"cboATG2ACode", "ATG2A", &clsWastePackage::ATG2ACode},
        {"cboRACE1ACode", "RACE1A", &clsWastePackage::RACE1ACode},
        {"cboRACE2ACode", "RACE2A", &clsWastePackage::RACE2ACode},
    };
    QList<Value> chosen;
    for (const auto& b : boxes) {
        addSiteCode(b.type, "X1");
        // Collected in the order of the boxes, so chosen.at(i) is the X2 key for boxes[i].
        chosen << addSiteCode(b.type, "X2");
    }
    frmSiteSpecificCodes* codes = openCodes();
    ASSERT_TRUE(codes);
    // Each triple is box, keys and expected text: "q" begins no name and stays as typed, while
    // "x1" and "x2" take the list's capitals. X2 comes last, so its key is the one expected below.
    for (const auto& b : boxes)
        EXPECT_TRUE(TypedKeyByKeyShow(codes, {{b.box, "q", "q"}, {b.box, "x1", "X1"}, {b.box, "x2", "X2"}}));
    // A code is taken when its box is left. The loop ends in cboRACE2ACode, so the focus moves
    // away to have that one taken too.
    control(codes, "cboBarnwell1ACode")->setFocus();
    for (qsizetype i = 0; i < std::size(boxes); ++i)
        EXPECT_EQ(CellText((package().*boxes[i].code)()), CellText(chosen.at(i))) << boxes[i].box;
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Every completing box of the window shows the keys typed into it or the entry they name.
TEST_F(SiteCodesTest, EachBoxShowsTheKeysOrTheNameTheyName)
{
    const char* const types[] = {"BARNWELL1A CODES", "ENVIROCARE CODES", "GTS1A", "GTS2A",
                                 "ATG1A",            "ATG2A",            "RACE1A", "RACE2A"};
    // The two names share their first letter, so "X" alone fits both and the second key decides.
    for (const char* type : types) {
        addSiteCode(type, "X1");
        addSiteCode(type, "X2");
    }
    frmSiteSpecificCodes* codes = openCodes();
    ASSERT_TRUE(codes);
    EXPECT_TRUE(CompletingBoxesShowTheKeysOrTheirEntry(codes, {{"cboBarnwell1ACode", "X2", "X"},
                                                               {"cboEnvirocareCode", "X2", "X"},
                                                               {"cboGTS1ACode", "X2", "X"},
                                                               {"cboGTS2ACode", "X2", "X"},
                                                               {"cboATG1ACode", "X2", "X"},
                                                               {"cboATG2ACode", "X2", "X"},
                                                               {"cboRACE1ACode", "X2", "X"},
                                                               {"cboRACE2ACode", "X2", "X"}}));
    codes->close();
}

// No RACE2A row is inserted, so no text can match a name; the stored "5" shows that emptying the
// box really clears the code.
TEST_F(SiteCodesTest, ACodeTypeWithoutRowsAcceptsOnlyTheEmptyText)
{
    package().setRACE2ACode(QStringLiteral("5"));
    frmSiteSpecificCodes* codes = openCodes();
    EXPECT_FALSE(typeRaw(codes, "cboRACE2ACode", "Anything"));
    EXPECT_EQ(dialogs.messages(), QStringList{"RACE 2A code is invalid"});
    // Empty text is no lookup that fails but a choice of no code: it is accepted and sets both
    // code and name to null.
    EXPECT_TRUE(typeRaw(codes, "cboRACE2ACode", ""));
    EXPECT_TRUE(package().RACE2ACode().isNull());
    EXPECT_TRUE(package().RACE2Aname().isNull());
}

// A stored code that has left its list shows as its bare key; tabbing through the box keeps
// it, where refusing it would leave the user only the choice of emptying it.
TEST_F(SiteCodesTest, AStoredCodeNoLongerListedIsKeptWhileItsBoxIsLeftAsShown)
{
    // One listed row keeps the list from being empty, so 9999 is missing from a list that does
    // have entries.
    addSiteCode("ATG1A", "Listed");
    package().setATG1ACode(9999);
    frmSiteSpecificCodes* codes = openCodes();
    EXPECT_EQ(shown(codes, "cboATG1ACode"), "9999");
    // Entering this box and then typing into another one is the tabbing through: the text is left
    // as it was shown.
    control(codes, "cboATG1ACode")->setFocus();
    EXPECT_TRUE(typeRaw(codes, "cboATG2ACode", ""));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(CellText(package().ATG1ACode()), "9999");

    // The exemption holds for the unchanged text alone. One more digit makes "99999" an entry like
    // any other, which is not in the list and is refused, with 9999 still stored.
    EXPECT_FALSE(typeRaw(codes, "cboATG1ACode", "99999"));
    EXPECT_EQ(dialogs.messages(), QStringList{"ATG 1A code is invalid"});
    EXPECT_EQ(CellText(package().ATG1ACode()), "9999");
}

TEST_F(SiteCodesTest, TheBoxesFollowTheEditorsModeAtOpeningAndCloseValidatesTheBoxLeft)
{
    addSiteCode("BARNWELL1A CODES", "B-1");
    frmSiteSpecificCodes* editing = openCodes();
    EXPECT_FALSE(control<altCombo>(editing, "cboBarnwell1ACode")->Locked());
    // Close leaves a refused box open with its message; the title bar closes without checking.
    typeRaw(editing, "cboBarnwell1ACode", "B-9");
    // Drops the message from leaving the box, so that the one found after the click comes from
    // cmdClose.
    dialogs.clear();
    // The pointer turns null if the dialog is deleted, so the checks after the click can tell an
    // open dialog from a destroyed one.
    QPointer<QWidget> open(editing);
    control<QAbstractButton>(editing, "cmdClose")->click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Barnwell code is invalid"});
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->isVisible());
    dialogs.clear();
    editing->close();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(package().Barnwell1ACode().isNull());

    // A stored container opens in VIEW: every box is locked and grey, Close still works.
    const Value key = ContainerTest::addContainer(ContainerTest::addGenerator("G-1", "Gen"), "C-9");
    // The editor so far held a new package; the stored one is loaded into a fresh editor, which
    // the fixture's helpers then use through container.
    discardContainer();
    container = new frmWastePackage;
    container->LoadPackage(qint32(key.longValue()));
    container->show();
    QPointer<frmSiteSpecificCodes> viewing = openCodes();
    for (altCombo* box : viewing->findChildren<altCombo*>()) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_TRUE(box->Locked());
        EXPECT_NE(box->BackColor(), QColor(Qt::white));
    }
    // Without this count the loop above would also pass if it found no boxes.
    EXPECT_EQ(viewing->findChildren<altCombo*>().size(), 8);
    control<QAbstractButton>(viewing, "cmdClose")->click();
    // An object handed to deleteLater goes when its event is delivered. No event loop runs here,
    // so the pending deletions are sent by hand before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(viewing);
}

TEST_F(SiteCodesTest, TheDialogClosesWithItsContainerEditor)
{
    // A QPointer, because the dialog is expected to be destroyed with the editor and a plain
    // pointer could not show that.
    QPointer<frmSiteSpecificCodes> codes = openCodes();
    ASSERT_TRUE(codes);
    EXPECT_EQ(codes->windowTitle(), "Site Specific Codes");
    discardContainer();
    EXPECT_FALSE(codes);
}

} // namespace
