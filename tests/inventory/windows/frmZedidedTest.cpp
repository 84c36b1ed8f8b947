/*
 * Drives the real frmZedided dialog against a fake container editor and message boxes that a
 * script answers. SetUp fills the container with one nuclide and two waste descriptions, open()
 * builds the window on it, and enter() and click() play the user's part. Results are read back
 * from the dialog's controls, from the nuclides in editor.package, from the messages in scripted
 * and from the requests logged in editor.calls. The fixture's objects live for a whole test, so a
 * test that opens the window in a loop resets what the previous round left behind.
 */
#include "inventory/windows/frmZedided.h"

#include "EditorHostFakes.h"

#include "controls/windows/ctlAutoFill.h"
#include "core/cOptions.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/windows/Validation.h"

#include "support/CompletingBoxes.h"
#include "support/EscapeAtOnce.h"
#include "support/FindControl.h"
#include "support/QStringPrinter.h"
#include "support/WindowInput.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kEnterNumber = QStringLiteral("You must enter a number");
const QString kSelectWasteDescription = QStringLiteral("You must select a waste description from the list");
const QString kReplace = QStringLiteral("Would you like to replace the existing nuclide(s)?");

// Gives one "name activity" text per nuclide, in collection order. The activity is compared as
// exact text, so the seeded 5.0 reads "Co-60 5" while an inserted estimate reads "Co-60
// 1.0000E-06".
template <class Nuclides>
QStringList describe(const Nuclides& nuclides)
{
    QStringList described;
    for (const auto& nuclide : nuclides)
        described << nuclide.NuclideName().stringValue() + ' ' + CStr(nuclide.ActivityCi());
    return described;
}

class ZedidedWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // objOptions is global, so it is made afresh here; a unit set in one test does not carry
        // over into the next. It has to exist before open(), because the window shows the unit
        // held in it.
        objOptions = std::make_unique<cOptions>();
        editor.package.setPackageVolume(10.0);
        FakeContainerEditor::addNuclide(editor.package.Nuclides(), "Co-60", 5.0);
        editor.addWasteDescription(100.0, 2.0).setWasteDesc1("Dry active waste");
        // The null volume matters: this entry must show "0" in txtVolume when it is chosen, while
        // the first one converts its 2 ft3.
        editor.addWasteDescription(50.0, Value::null()).setWasteDesc1("Resin");
    }
    void TearDown() override
    {
        // The window goes first, so that the options still exist while it is being destroyed.
        window.reset();
        objOptions.reset();
    }

    void open()
    {
        // On a second open() in the same test the new window is built before the old one is
        // destroyed, and both work on the same editor.
        window = std::make_unique<frmZedided>(editor);
        window->show();
        window->activateWindow();
        // The focus can only move between controls in an active window, and the inputs are checked
        // on leaving them, so no test may go on before activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    template <class Widget>
    Widget* control(const char* name) const
    {
        return FindControl<Widget>(window.get(), name);
    }
    QLineEdit* box(const char* name) const { return control<QLineEdit>(name); }
    // Types into an input and leaves it, as the user does; false when the input kept the focus.
    bool enter(QWidget* input, const QString& text)
    {
        // The input must hold the focus before the text is set, otherwise ValidateControls would
        // find nothing being left. An input that is not a QLineEdit must contain a QComboBox,
        // whose edit text is set instead.
        input->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(input))
            edit->setText(text);
        else
            input->findChild<QComboBox*>()->setEditText(text);
        return ValidateControls(window.get());
    }
    // Clicks as the user does: the focus moves to the button first.
    void click(const char* name)
    {
        // QAbstractButton::click() does not move the focus by itself. Without setFocus() the input
        // last typed into would not be left, and its check on leaving would not run before the
        // button acts.
        auto* button = control<QAbstractButton>(name);
        button->setFocus();
        button->click();
    }
    QStringList listed() const
    {
        QStringList rows;
        const auto* list = control<QTreeWidget>("lvwNuclides");
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            rows << list->topLevelItem(row)->text(0) + ' ' + list->topLevelItem(row)->text(1);
        return rows;
    }
    // Estimates from 1 uCi of Co-60.
    void estimateOneMicrocurie()
    {
        // The activity typed is 1, which becomes 1.0000E-06 Ci on insertion. An assertion that
        // fails here ends this helper but not the test that called it.
        ASSERT_TRUE(enter(box("txtCo60"), "1"));
        ASSERT_EQ(listed().size(), 16);
    }

    FakeContainerEditor editor;
    ScriptedUi scripted;
    // Built from scripted, so it must be declared after it; members are destroyed in reverse
    // order, which ends the installation before scripted goes.
    ScriptedUi::Install install{scripted};
    std::unique_ptr<frmZedided> window;
};

TEST_F(ZedidedWindow, OpensOnTheContainerWithNothingEstimated)
{
    objOptions->setZedidedUnit("mCi");
    open();
    EXPECT_EQ(window->windowTitle(), "Zedided calculation");
    EXPECT_TRUE(control<QRadioButton>("optWasteContainer")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("optUnfiltered")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("optFiltered")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("optWaterNo")->isChecked());
    EXPECT_EQ(box("txtCo60")->text(), "0.0000E+00");
    // SetUp's 10 ft3 at 28316.85 cc each give 283168.5.
    EXPECT_EQ(box("txtVolume")->text(), "283168");   // 283168.5 cc, the half to even
    EXPECT_EQ(box("txtWaterVolume")->text(), "");
    EXPECT_EQ(control<QLabel>("lblZedidedUnit")->text(), "mCi");
    const auto* wasteDescriptions = control<ctlAutoFill>("cboWasteDesc");
    EXPECT_EQ(wasteDescriptions->ListCount(), 2);
    EXPECT_EQ(wasteDescriptions->List(1), "Resin");
    // The two entries are listed but none is chosen yet, in line with optWasteContainer being
    // checked.
    EXPECT_EQ(wasteDescriptions->Text(), "");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(scripted.shown().isEmpty());
}

TEST_F(ZedidedWindow, EscapeAtOnceKeepsTheChosenWasteDescription)
{
    open();
    control<ctlAutoFill>("cboWasteDesc")->setText("Resin");
    EXPECT_TRUE(EscapeAtOnceKeepsTheComboTexts(window.get()));
    EXPECT_EQ(control<ctlAutoFill>("cboWasteDesc")->Text(), "Resin");
}

// Inputs check themselves on focus loss; the list follows every accepted change.
TEST_F(ZedidedWindow, RecalculatesFromTheInputsAsTheyChange)
{
    open();
    // A refused input reports once and keeps the focus, so enter() returns false.
    EXPECT_FALSE(enter(box("txtCo60"), "abc"));
    EXPECT_EQ(scripted.messages(), QStringList{kEnterNumber});
    EXPECT_TRUE(window->focusWidget() == box("txtCo60"));

    ASSERT_TRUE(enter(box("txtCo60"), "1"));
    EXPECT_EQ(box("txtCo60")->text(), "1.0000E+00");
    // Row 6 follows one nuclide through the filter choice. With 1 of Co-60 it is 0.86 while
    // neither filter option is checked and 0.08 once optUnfiltered is.
    EXPECT_EQ(listed().at(6), "Mn-54 8.6000E-01");
    click("optUnfiltered");
    EXPECT_EQ(listed().at(6), "Mn-54 8.0000E-02");

    // Accepting a water volume checks optWaterYes by itself and puts H-3 at the end of the list.
    // Choosing optWaterNo undoes both: the volume empties and the list is back to 16 rows.
    ASSERT_TRUE(enter(box("txtWaterVolume"), "1000"));
    EXPECT_TRUE(control<QRadioButton>("optWaterYes")->isChecked());
    EXPECT_EQ(listed().last(), "H-3 5.0000E+00");
    click("optWaterNo");
    EXPECT_EQ(box("txtWaterVolume")->text(), "");
    EXPECT_EQ(listed().size(), 16);

    // The waste volume takes no part in the estimate here, so a new one leaves the rows as they
    // were. It is still checked as a number.
    const QStringList before = listed();
    ASSERT_TRUE(enter(box("txtVolume"), "5"));
    EXPECT_EQ(listed(), before);
    EXPECT_FALSE(enter(box("txtVolume"), "five"));
    // The messages add up over the test: the first is from "abc" in txtCo60, the second from
    // "five" here.
    EXPECT_EQ(scripted.messages(), (QStringList{kEnterNumber, kEnterNumber}));
}

TEST_F(ZedidedWindow, InsertAsksBeforeReplacingTheContainersNuclides)
{
    // Both answers run in one fixture, so the container, the logged calls and the messages are put
    // back first. Otherwise the second round would start from the 16 nuclides inserted by the
    // first.
    for (const MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
        editor.package.Nuclides().RemoveAll();
        FakeContainerEditor::addNuclide(editor.package.Nuclides(), "Co-60", 5.0);
        editor.calls.clear();
        scripted.clear();
        open();
        estimateOneMicrocurie();
        // The answer must be in place before the click, because Insert asks its question during
        // it.
        scripted.answer(answer);
        click("cmdInsert");

        EXPECT_EQ(scripted.messages(), QStringList{kReplace});
        EXPECT_EQ(scripted.shown().at(0).buttons, MsgButtons::YesNo);
        const QStringList nuclides = describe(editor.package.Nuclides());
        // Yes removes the old nuclide and leaves the 16 estimated ones. No keeps it and appends
        // them, 1 + 16 = 17, so the old "Co-60 5" stays first and is not merged with the new
        // Co-60.
        ASSERT_EQ(nuclides.size(), answer == MsgResult::Yes ? 16 : 17);
        EXPECT_EQ(nuclides.first(), answer == MsgResult::Yes ? "Co-60 1.0000E-06" : "Co-60 5");
        EXPECT_EQ(nuclides.last(), "I-129 4.0000E-12");
        EXPECT_EQ(editor.calls, QStringList{"RefreshScreen"});
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), QDialog::Accepted);
    }
}

TEST_F(ZedidedWindow, InsertIntoAChosenWasteDescription)
{
    open();
    // Choosing an entry switches the target: the option, the button's caption and the volume
    // follow without a click on optWasteDescription.
    control<ctlAutoFill>("cboWasteDesc")->setListIndex(0);
    EXPECT_TRUE(control<QRadioButton>("optWasteDescription")->isChecked());
    EXPECT_EQ(control<QPushButton>("cmdInsert")->text(), "Insert nuclides into waste description");
    EXPECT_EQ(box("txtVolume")->text(), "56634");   // 2 ft3
    estimateOneMicrocurie();
    control<QPushButton>("cmdInsert")->click();

    EXPECT_TRUE(scripted.shown().isEmpty());   // the waste description had no nuclides to replace
    EXPECT_EQ(editor.package.WasteDescriptions().FirstWasteDescription()->Nuclides().Count(), 16);
    // The container's own nuclides stay untouched when a waste description is the target.
    EXPECT_EQ(describe(editor.package.Nuclides()), QStringList{"Co-60 5"});
    EXPECT_EQ(editor.calls, QStringList{"RefreshScreen"});

    // Back to the whole container: the combo empties and the container's volume shows.
    open();
    // Entry 1 has a null volume, which shows as "0"; going back to the container must therefore
    // bring its own volume back.
    control<ctlAutoFill>("cboWasteDesc")->setListIndex(1);
    EXPECT_EQ(box("txtVolume")->text(), "0");
    control<QRadioButton>("optWasteContainer")->click();
    EXPECT_EQ(control<ctlAutoFill>("cboWasteDesc")->Text(), "");
    EXPECT_EQ(control<QPushButton>("cmdInsert")->text(), "Insert nuclides into waste container");
    EXPECT_EQ(box("txtVolume")->text(), "283168");
}

// Mended: with " Waste Description" chosen and none selected there is nothing to fill.
TEST_F(ZedidedWindow, InsertWithoutASelectedWasteDescriptionIsRefused)
{
    open();
    estimateOneMicrocurie();
    // Clicking the option alone chooses no entry, so Insert has a target kind but no target. It
    // reports that, keeps the window open and asks for no refresh.
    control<QRadioButton>("optWasteDescription")->click();
    control<QPushButton>("cmdInsert")->click();

    EXPECT_EQ(scripted.messages(), QStringList{kSelectWasteDescription});
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(editor.calls.isEmpty());
    for (const clsWasteDescription& wasteDescription : editor.package.WasteDescriptions())
        EXPECT_EQ(wasteDescription.Nuclides().Count(), 0);
}

// Mended: a typed text that names no waste description is refused once and shows no volume.
TEST_F(ZedidedWindow, TypedTextThatNamesNoWasteDescriptionIsRefused)
{
    open();
    EXPECT_FALSE(enter(control<ctlAutoFill>("cboWasteDesc"), "Nothing like it"));
    EXPECT_EQ(scripted.messages(), QStringList{kSelectWasteDescription});
    // The box keeps the container's volume because no waste description was found to supply one,
    // although the option has already switched.
    EXPECT_EQ(box("txtVolume")->text(), "283168");
    EXPECT_TRUE(control<QRadioButton>("optWasteDescription")->isChecked());
}

// Typed key by key, the waste description shows the one its keys begin, or the keys as typed.
TEST_F(ZedidedWindow, AWasteDescriptionTypedKeyByKeyShowsItOrTheKeysInTheirOrder)
{
    open();
    // No entry begins with "dx", so those keys stay as typed. The last case leaves "Dry active
    // waste" in the box, and the volume expected below depends on that order.
    EXPECT_TRUE(TypedKeyByKeyShow(window.get(), {{"cboWasteDesc", "dx", "dx"},
                                                 {"cboWasteDesc", "re", "Resin"},
                                                 {"cboWasteDesc", "dry a", "Dry active waste"}}));
    EXPECT_TRUE(ValidateControls(window.get()));
    EXPECT_EQ(box("txtVolume")->text(), "56634");   // the first waste description's 2 ft3
    EXPECT_TRUE(scripted.shown().isEmpty());
}

// Every completing box of the window shows the keys typed into it or the entry they name.
TEST_F(ZedidedWindow, TheWasteDescriptionShowsTheKeysOrTheOneTheyName)
{
    open();
    EXPECT_TRUE(CompletingBoxesShowTheKeysOrTheirEntry(window.get(), {{"cboWasteDesc", "Resin", "Re"}}));
}

// Typed key by key and left by Tab, a click elsewhere or Enter with the completion in place, the
// waste description shows the one its keys begin; its volume shows and Insert fills it, with no
// refusal.
TEST_F(ZedidedWindow, AWasteDescriptionTypedAndLeftIsTheOneShownAndFilled)
{
    // One row holds the keys, the way of leaving the box, the text it should then show and the
    // volume of that waste description. "Resin" has a null volume and so expects "0".
    const struct {
        KeysLeftBy typed;
        const char* volume;
    } cases[] = {
        {{"res", LeaveBy::Tab, "Resin"}, "0"},
        {{"dry", LeaveBy::Click, "Dry active waste"}, "56634"},
        {{"re", LeaveBy::Enter, "Resin"}, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Nuclides left by the previous round would make Insert ask about replacing them and would
        // add a second name to filled. The third round chooses Resin again, so it depends on this.
        for (clsWasteDescription& wasteDescription : editor.package.WasteDescriptions())
            wasteDescription.Nuclides().RemoveAll();
        open();
        estimateOneMicrocurie();
        EXPECT_EQ(TypeKeyByKeyAndLeave(window.get(), "cboWasteDesc", c.typed, "txtCo60"), c.typed.shown);
        EXPECT_EQ(box("txtVolume")->text(), c.volume);
        click("cmdInsert");
        // Collecting the names of all waste descriptions with nuclides shows both that the right
        // one was filled and that the other was not.
        QStringList filled;
        for (const clsWasteDescription& wasteDescription : editor.package.WasteDescriptions()) {
            if (wasteDescription.Nuclides().Count() > 0)
                filled << wasteDescription.WasteDesc1().stringValue();
        }
        EXPECT_EQ(filled, QStringList{c.typed.shown});
        EXPECT_TRUE(scripted.shown().isEmpty()) << scripted.messages().join(u'|').toStdString();
    }
}

// Mended: with nothing estimated, Insert neither asks nor strips the target's nuclides.
TEST_F(ZedidedWindow, InsertWithAnEmptyListChangesNothing)
{
    open();
    control<QPushButton>("cmdInsert")->click();
    EXPECT_TRUE(scripted.shown().isEmpty());
    // The seeded nuclide survives, since an empty estimate must not count as a replacement.
    EXPECT_EQ(describe(editor.package.Nuclides()), QStringList{"Co-60 5"});
}

TEST_F(ZedidedWindow, ExitChangesNothing)
{
    open();
    estimateOneMicrocurie();
    // An estimate is ready when the window closes, yet neither the container nor the editor hears
    // of it.
    control<QPushButton>("cmdExit")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(describe(editor.package.Nuclides()), QStringList{"Co-60 5"});
    EXPECT_TRUE(editor.calls.isEmpty());
}

} // namespace
