#include "container_editor/windows/frmNuclides.h"

#include "NuclideEditorFixture.h"

#include "container_editor/windows/WasteDescriptionEditor.h"
#include "containers/ContainerTestData.h"
#include "core/Database.h"
#include "core/NameFormatting.h"
#include "platform/value/ValueConvert.h"

#include "support/CompletingBoxes.h"
#include "support/EscapeAtOnce.h"
#include "support/ControlText.h"
#include "support/QStringPrinter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

class NuclideEditor : public NuclideEditorFixture
{
protected:
    frmNuclides* open(QList<ContainerNuclide> nuclides, int start = 1)
    {
        editor = new frmNuclides;
        editor->frmWp = container;
        editor->setNuclideList(std::move(nuclides));
        editor->lngStartNuclide = start;
        editor->show();
        return editor;
    }
    QString text(const char* name) const { return ControlText(control(editor, name)); }
    bool enter(const char* name, const QString& typed) { return TypeIntoAndLeave(editor, name, typed); }
    bool leave(const char* name)
    {
        control(editor, name)->setFocus();
        return ValidateControls(editor);
    }
    void click(const char* name) { NuclideEditorFixture::click(editor, name); }
    static long nuclideListRows(const QString& name)
    {
        return CellText(QueryRows(QStringLiteral("SELECT COUNT(*) FROM tblNuclideList WHERE NuclideName = ?"), {name}).at(0, 0)).toLong();
    }

    QPointer<frmNuclides> editor;
};

const QString kNotInList = QStringLiteral("This nuclide is not in the list.  Do you want to add it?");

// Typed names take the list's form and spelling before they are looked up, so the material
// tables, which match names exactly, know them.
TEST_F(NuclideEditor, StoresATypedNameInTheFormOfTheNuclideList)
{
    const struct {
        const char* typed;
        const char* stored;
        bool materialFrame;
    } cases[] = {{"co60", "Co-60", false}, {"CO-60", "Co-60", false}, {"nb95M", "Nb-95m", false}, {"pu239", "Pu-239", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto nuclide = addPackageNuclide("Cs-137", 1.0);
        open({nuclide});
        EXPECT_TRUE(enter("cboNuclideName", c.typed));
        EXPECT_EQ(CellText(nuclide->NuclideName()), c.stored);
        EXPECT_EQ(text("cboNuclideName"), c.stored);
        EXPECT_EQ(control<QGroupBox>(editor, "fraMaterial")->isVisibleTo(editor), c.materialFrame);
        editor->close();
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The editor opens with the focus in the name box, in EDIT and in VIEW alike.
TEST_F(NuclideEditor, EscapeAtOnceKeepsTheNameShown)
{
    const auto nuclide = addPackageNuclide("Co-60", 1.0);
    open({nuclide});
    EXPECT_TRUE(EscapeAtOnceKeepsTheComboTexts(editor));
    click("cmdClose");
    EXPECT_EQ(CellText(nuclide->NuclideName()), "Co-60");
    EXPECT_EQ(package().Nuclides().Count(), 1);
}

TEST_F(NuclideEditor, AnUnlistedNameIsStoredOnlyWhenTheUserAddsItToTheList)
{
    const auto nuclide = addPackageNuclide("Co-60", 1.0);
    open({nuclide});
    // No name wider than the nuclide list's column can be typed.
    control<ctlAutoFill>(editor, "cboNuclideName")->setText("Abcdefghijkl");
    EXPECT_EQ(text("cboNuclideName"), "Abcdefghij");

    dialogs.answer(MsgResult::No);
    EXPECT_FALSE(enter("cboNuclideName", "Xx-99"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).text, kNotInList);
    EXPECT_EQ(dialogs.shown().at(0).title, "Add Nuclide?");
    EXPECT_EQ(dialogs.shown().at(0).buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs.shown().at(0).icon, MsgIcon::Question);
    EXPECT_EQ(CellText(nuclide->NuclideName()), "Co-60");
    EXPECT_EQ(text("cboNuclideName"), "Xx-99");
    EXPECT_EQ(nuclideListRows("Xx-99"), 0);

    dialogs.answer(MsgResult::Yes);
    EXPECT_TRUE(ValidateControls(editor));
    EXPECT_EQ(CellText(nuclide->NuclideName()), "Xx-99");
    EXPECT_EQ(nuclideListRows("Xx-99"), 1);
    EXPECT_TRUE(control<ctlAutoFill>(editor, "cboNuclideName")->EntryInList());
    EXPECT_EQ(dialogs.messages(), (QStringList{kNotInList, kNotInList}));
}

// Showing a stored name never completes it into a longer listed one.
TEST_F(NuclideEditor, ShowsAStoredNameAsItStands)
{
    const auto nuclide = addPackageNuclide("Co-6", 1.0);
    open({nuclide});
    EXPECT_EQ(text("cboNuclideName"), "Co-6");
    EXPECT_EQ(CellText(nuclide->NuclideName()), "Co-6");
}

// Typed key by key, the name shows the listed name its keys begin, each completion selected so
// that the next key goes on after the keys, or the keys as typed; a listed name is stored
// without the question an unlisted one asks.
TEST_F(NuclideEditor, ANameTypedKeyByKeyShowsTheListedNameOrTheKeysInTheirOrder)
{
    const auto nuclide = addPackageNuclide(Value::null(), 1.0);
    open({nuclide});
    EXPECT_TRUE(TypedKeyByKeyShow(editor, {{"cboNuclideName", "cs-137", "cs-137"},
                                           {"cboNuclideName", "co-5", "Co-56"},
                                           {"cboNuclideName", "Qq-1", "Qq-1"},
                                           {"cboNuclideName", "Co-60", "Co-60"}}));
    EXPECT_TRUE(leave("txtTempActivity"));
    EXPECT_EQ(CellText(nuclide->NuclideName()), "Co-60");
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The name shows the keys typed, in the list's form of a name, or the listed name they name;
// "Add Nuclide?" answered No leaves the nuclide as stored.
TEST_F(NuclideEditor, TheNameShowsTheKeysOrTheNameTheyName)
{
    const auto nuclide = addPackageNuclide("Co-60", 1.0);
    open({nuclide});
    EXPECT_TRUE(CompletingBoxesShowTheKeysOrTheirEntry(editor, {{"cboNuclideName", "Co-60", "Co-6", NormalizeNuclideName}}));
    EXPECT_EQ(CellText(nuclide->NuclideName()), "Co-60");
}

// Typed key by key and left by Tab, a click elsewhere or Enter with the completion in place, the
// name shows the listed name its keys begin, and the nuclide stores that name without a question.
TEST_F(NuclideEditor, ANameTypedAndLeftStoresTheListedNameShown)
{
    const KeysLeftBy cases[] = {
        {"cs-13", LeaveBy::Tab, "Cs-131"},
        {"am-24", LeaveBy::Click, "Am-241"},
        {"sr-9", LeaveBy::Enter, "Sr-90"},
    };
    const auto nuclide = addPackageNuclide(Value::null(), 1.0);
    open({nuclide});
    for (const auto& c : cases) {
        SCOPED_TRACE(c);
        EXPECT_EQ(TypeKeyByKeyAndLeave(editor, "cboNuclideName", c, "txtTempActivity"), c.shown);
        EXPECT_EQ(CellText(nuclide->NuclideName()), c.shown);
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// A completion the user deleted says that the name is not the listed one: leaving keeps the keys,
// in the list's form, and asks to add them, also for every name the list holds only as its
// metastable isomer; No keeps the nuclide as stored.
TEST_F(NuclideEditor, ANameWhoseCompletionWasDeletedIsOfferedForTheList)
{
    const char* const names[] = {"Ba-133", "Ag-106", "Ag-110", "Ba-135", "In-114", "Ir-193", "Ir-194", "Nb-91",
                                 "Nb-92",  "Pt-193", "Pt-195", "Sn-117", "Sn-119", "Tc-95",  "Tc-97",  "Te-123",
                                 "Te-125", "Te-127", "Te-129", "Te-131", "Xe-129", "Xe-131"};
    const auto nuclide = addPackageNuclide("Cs-137", 1.0);
    open({nuclide});
    for (const char* name : names) {
        for (const char* deleting : {"\x7f", "\b"}) {
            const QByteArray keys = QByteArray(name).toLower() + deleting;
            const KeysLeftBy typed{keys.constData(), LeaveBy::Tab, name};
            SCOPED_TRACE(typed);
            dialogs.clear();
            dialogs.answer(MsgResult::No);
            EXPECT_EQ(TypeKeyByKeyAndLeave(editor, "cboNuclideName", typed, "txtTempActivity"), name);
            EXPECT_EQ(dialogs.messages(), QStringList{kNotInList});
            EXPECT_EQ(CellText(nuclide->NuclideName()), "Cs-137");
        }
    }
}

TEST_F(NuclideEditor, PercentEntryIsAShareOfTheContainerTotal)
{
    package().setPercentOrActual(QStringLiteral("P"));
    package().setTotalActivity(2.0);
    const auto nuclide = addPackageNuclide("Co-60", 0.5);
    open({nuclide});
    EXPECT_EQ(text("lblActivityUnit"), "%");
    EXPECT_EQ(text("txtTempActivity"), "25");

    EXPECT_TRUE(enter("txtTempActivity", "50"));
    EXPECT_EQ(CDbl(nuclide->ActivityCi()), 1.0);
    EXPECT_EQ(text("txtTempActivity"), "50");

    EXPECT_TRUE(enter("txtTempActivity", "abc"));
    EXPECT_EQ(CDbl(nuclide->ActivityCi()), 0.0);
    EXPECT_EQ(text("txtTempActivity"), "0");
}

// Leaving a box whose text is still the one shown keeps the stored value whole, while the
// rest of the handling (here the material weight) runs.
TEST_F(NuclideEditor, LeavingABoxUntouchedKeepsTheStoredValue)
{
    const auto nuclide = addPackageNuclide("U-235", 0.0012345678);
    nuclide->setConcentration_pCiGm(1234.56789);
    open({nuclide});
    EXPECT_EQ(text("txtTempActivity"), "1.23457E-03");
    EXPECT_EQ(text("txtConcentration_pCiGm"), "1.23457E+03");

    EXPECT_TRUE(leave("txtTempActivity"));
    EXPECT_EQ(nuclide->ActivityCi().doubleValue(), 0.0012345678);
    EXPECT_EQ(CellText(nuclide->Weight()), "5.61167E+02");
    EXPECT_EQ(CellText(nuclide->WeightUnit()), "gms");
    EXPECT_EQ(text("txtWeight"), "5.61167E+02");
    nuclide->setStatus(0);
    EXPECT_TRUE(leave("txtTempActivity"));
    EXPECT_EQ(nuclide->Status(), 0);

    EXPECT_TRUE(leave("txtConcentration_pCiGm"));
    EXPECT_EQ(nuclide->Concentration_pCiGm().doubleValue(), 1234.56789);

    EXPECT_TRUE(enter("txtConcentration_pCiGm", "n/a"));
    EXPECT_EQ(CellText(nuclide->Concentration_pCiGm()), "N/A");
    EXPECT_TRUE(enter("txtTempActivity", "2"));
    EXPECT_EQ(CDbl(nuclide->ActivityCi()), 2.0);
    EXPECT_EQ(text("txtTempActivity"), "2.00000E+00");
}

// An unknown concentration shows blank; typed key by key it is stored as typed, and Delete
// gives back an unknown one, which the window shows blank again, up to its close by the title bar.
TEST_F(NuclideEditor, AnUnknownConcentrationShowsBlankAndTypedOverIsStored)
{
    const auto nuclide = addPackageNuclide("Pu-239", 0.0005);
    open({nuclide});
    EXPECT_EQ(text("txtConcentration_pCiGm"), "");
    EXPECT_EQ(TypeKeyByKeyAndLeave(editor, "txtConcentration_pCiGm", {"1837", LeaveBy::Tab, "1.83700E+03"}), "1.83700E+03");
    EXPECT_EQ(CDbl(nuclide->Concentration_pCiGm()), 1837.0);
    EXPECT_EQ(TypeKeyByKeyAndLeave(editor, "txtConcentration_pCiGm", {"\x7f", LeaveBy::Tab, ""}), "");
    EXPECT_TRUE(nuclide->Concentration_pCiGm().isNull()) << CellText(nuclide->Concentration_pCiGm()).toStdString();
    EXPECT_TRUE(CloseByTitleBar(editor));
    EXPECT_TRUE(nuclide->Concentration_pCiGm().isNull());
}

struct WeightCase
{
    const char* name;
    QList<Value> wasteDescriptionPounds;
    const char* message;
    const char* concentration;
};

// With the concentration preference on and activities entered, the concentration follows
// the activity through the weight of the container's one waste description.
TEST_F(NuclideEditor, ComputesTheConcentrationFromTheWasteDescriptionWeight)
{
    objOptions->setCalcConcentration(true);
    const WeightCase cases[] = {
        {"none", {}, "Cannot calculate!  No waste description info available.", "2.50000E+00"},
        {"two", {10.0, 20.0}, "Cannot calculate!  Multiple waste descriptions.", "2.50000E+00"},
        {"zero weight", {0.0}, "Cannot calculate!  Waste description weight equals 0.", "2.50000E+00"},
        {"10 lb", {10.0}, "", "2.20463E+08"},
    };
    for (const WeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        package().WasteDescriptions().RemoveAll();
        for (const Value& pounds : c.wasteDescriptionPounds)
            addWasteDescription(pounds);
        const auto nuclide = addPackageNuclide("Co-60", 1.0);
        nuclide->setConcentration_pCiGm("2.5");
        open({nuclide});
        EXPECT_EQ(text("lblConcentrationMessage"), c.message);
        EXPECT_EQ(text("txtConcentration_pCiGm"), c.concentration);
        EXPECT_TRUE(control<QLineEdit>(editor, "txtConcentration_pCiGm")->isReadOnly());
        EXPECT_FALSE(control<QLineEdit>(editor, "txtTempActivity")->isReadOnly());
        editor->close();
    }
}

// Entered as concentrations, an activity stored without a concentration is shown and kept, in
// either mode: only a concentration the user enters works out an activity.
TEST_F(NuclideEditor, AnActivityWithoutAConcentrationIsKeptWhenItsWindowOpens)
{
    objOptions->setCalcConcentration(true);
    objOptions->setNuclideEntryUnitType(QStringLiteral("Concentration"));
    addWasteDescription(10.0);
    const auto nuclide = addPackageNuclide("Co-60", 1.0);
    open({nuclide});
    EXPECT_EQ(nuclide->ActivityCi(), Value(1.0));
    EXPECT_EQ(text("lblConcentrationMessage"), QString());
    editor->close();
    EXPECT_EQ(nuclide->ActivityCi(), Value(1.0));
    EXPECT_TRUE(nuclide->Concentration_pCiGm().isNull());
}

TEST_F(NuclideEditor, PrevToAContainerNuclideUsesTheSingleWasteDescription)
{
    objOptions->setCalcConcentration(true);
    clsWasteDescription& wasteDescription = addWasteDescription(10.0);
    const auto containerNuclide = addPackageNuclide("Co-60", 1.0);
    const auto ownNuclide = addNuclide(wasteDescription, "Cs-137", 2.0);
    wasteDescription.setWasteWeightLbs(20.0);
    open({containerNuclide, ownNuclide}, 2);
    EXPECT_EQ(text("txtConcentration_pCiGm"), "2.20463E+08");   // 2 Ci in 20 lb
    EXPECT_FALSE(control<QPushButton>(editor, "cmdNext")->isEnabled());

    wasteDescription.setWasteWeightLbs(10.0);
    click("cmdPrev");
    EXPECT_EQ(editor->objNuc(), containerNuclide.get());
    EXPECT_EQ(text("cboNuclideName"), "Co-60");
    EXPECT_EQ(text("txtConcentration_pCiGm"), "2.20463E+08");   // 1 Ci in 10 lb
    EXPECT_EQ(text("lblConcentrationMessage"), "");
    EXPECT_FALSE(control<QPushButton>(editor, "cmdPrev")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(editor, "cmdNext")->isEnabled());
}

struct MaterialCase
{
    const char* name;
    Value weightUnit;
    bool frameShown;
    const char* option;
    const char* unitLabel;
    Value storedUnit;
    Value storedWeight;
};

// The frame of the material weight shows for uranium, thorium and plutonium, U(nat) and
// Th(nat) included. Showing writes nothing: only the user's choice of the material changes the
// weight, so a nuclide of neither material, or of a unit of neither, keeps the weight it holds.
TEST_F(NuclideEditor, ShowsTheMaterialWeightOfUraniumThoriumAndPlutonium)
{
    const MaterialCase cases[] = {
        {"Co-60", "gms", false, "optNeither", "", "gms", "2.5"},
        {"U-235", "lbs", true, "optNeither", "", "lbs", "2.5"},
        {"U-235", "gms", true, "optSNM", "gms", "gms", "2.5"},
        {"U(nat)", "kgs", true, "optSource", "kg", "kgs", "2.5"},
        {"Th(nat)", "kgs", true, "optSource", "kg", "kgs", "2.5"},
    };
    for (const MaterialCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto nuclide = addPackageNuclide(c.name, 1.0);
        nuclide->setWeightUnit(c.weightUnit);
        nuclide->setWeight("2.5");
        open({nuclide});
        EXPECT_EQ(control<QGroupBox>(editor, "fraMaterial")->isVisibleTo(editor), c.frameShown);
        EXPECT_TRUE(control<QRadioButton>(editor, c.option)->isChecked());
        EXPECT_EQ(nuclide->WeightUnit(), c.storedUnit);
        EXPECT_EQ(nuclide->Weight(), c.storedWeight);
        const bool weightShown = c.frameShown && c.option != std::string("optNeither");
        EXPECT_EQ(control<QLineEdit>(editor, "txtWeight")->isVisibleTo(editor), weightShown);
        if (weightShown) {
            EXPECT_EQ(text("txtWeight"), "2.5");
            EXPECT_EQ(text("lblWeightUnit"), c.unitLabel);
        }
        editor->close();
    }
}

TEST_F(NuclideEditor, ChangingTheMaterialConvertsTheWeight)
{
    const auto nuclide = addPackageNuclide("U-235", 1.0);
    nuclide->setWeightUnit("gms");
    nuclide->setWeight("2.5");
    open({nuclide});

    click("optSource");
    EXPECT_EQ(text("txtWeight"), "2.50000E-03");
    EXPECT_EQ(text("lblWeightUnit"), "kg");
    EXPECT_EQ(CellText(nuclide->Weight()), "2.50000E-03");
    EXPECT_EQ(CellText(nuclide->WeightUnit()), "kgs");

    click("optSNM");
    EXPECT_EQ(text("txtWeight"), "2.50000E+00");
    EXPECT_EQ(CellText(nuclide->Weight()), "2.50000E+00");
    EXPECT_EQ(CellText(nuclide->WeightUnit()), "gms");

    click("optNeither");
    EXPECT_FALSE(control<QLineEdit>(editor, "txtWeight")->isVisibleTo(editor));
    EXPECT_TRUE(nuclide->Weight().isNull());
    EXPECT_TRUE(nuclide->WeightUnit().isNull());
}

TEST_F(NuclideEditor, ViewModeLocksTheInputsAndStillPages)
{
    const Value key =
        ContainerTest::addContainer(ContainerTest::addGenerator("G-7", "Acme Power"), "C-1", {"UnitOfMeasureType"}, {"US"});
    const QList<Value> nuclideKeys{ContainerTest::addPackageNuclide(key, "Co-60", 1.0),
                                   ContainerTest::addPackageNuclide(key, "Cs-137", 2.0),
                                   ContainerTest::addPackageNuclide(key, "Xx-9", 3.0)};
    discardContainer();
    container = new frmWastePackage;
    container->LoadPackage(qint32(key.longValue()));
    container->show();
    QList<ContainerNuclide> nuclides;
    for (const Value& nuclideKey : nuclideKeys) {
        nuclides << package().Nuclides().Item(qint32(nuclideKey.longValue()));
        ASSERT_NE(std::get<0>(nuclides.last()), nullptr);
    }
    open(nuclides);

    EXPECT_TRUE(control<ctlAutoFill>(editor, "cboNuclideName")->Locked());
    for (const char* box : {"txtTempActivity", "txtConcentration_pCiGm", "txtWeight"})
        EXPECT_TRUE(control<QLineEdit>(editor, box)->isReadOnly()) << box;
    for (const char* disabled : {"chkActivatedMetal", "chkLowerLimitOfDetection", "optSNM", "optSource", "optNeither", "cmdMove"})
        EXPECT_FALSE(control(editor, disabled)->isEnabled()) << disabled;

    click("cmdNext");
    EXPECT_EQ(text("cboNuclideName"), "Cs-137");
    EXPECT_EQ(text("txtTempActivity"), "2.00000E+00");
    // A stored name that is not in the list is not offered for adding while it cannot change.
    click("cmdNext");
    EXPECT_EQ(text("cboNuclideName"), "Xx-9");
    EXPECT_TRUE(leave("cboNuclideName"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(control<QPushButton>(editor, "cmdNext")->isEnabled());
    click("cmdClose");
    EXPECT_FALSE(editor && editor->isVisible());
    EXPECT_EQ(package().Nuclides().Count(), 3);
}

// A nuclide left without a name leaves its collection when the editor closes.
TEST_F(NuclideEditor, AnUnnamedNuclideIsRemovedOnClose)
{
    clsWasteDescription& wasteDescription = addWasteDescription(10.0);
    const auto named = addPackageNuclide("Co-60", 1.0);
    const QList<ContainerNuclide> cases{addPackageNuclide(Value::null(), Value::null()),
                                        addNuclide(wasteDescription, Value::null(), Value::null()), named};
    for (const ContainerNuclide& nuclide : cases) {
        open({nuclide});
        if (&RecordOf(nuclide) == named.get()) {
            EXPECT_TRUE(enter("cboNuclideName", ""));
        }
        click("cmdClose");
    }
    EXPECT_EQ(package().Nuclides().Count(), 0);
    EXPECT_EQ(wasteDescription.Nuclides().Count(), 0);
}

class FakeWasteDescriptionEditor : public WasteDescriptionEditor
{
public:
    void AddChildWindow(QWidget* window) override { children << window; }
    QList<QPointer<QWidget>> children;
};

// A change of a waste description's nuclide refreshes the container editor, whose refresh
// reaches the waste-description editors open on it and shows the container's new total.
TEST_F(NuclideEditor, RefreshesTheContainerEditorAndThroughItTheWasteDescriptionEditor)
{
    clsWasteDescription& wasteDescription = addWasteDescription(10.0);
    addPackageNuclide("Cs-137", 1.0);
    FakeWasteDescriptionEditor opener;
    int openerRefreshes = 0;
    container->AddChildWindow(&opener, [&openerRefreshes] { ++openerRefreshes; });
    editor = new frmNuclides;
    editor->frmWp = container;
    editor->frmWD = &opener;
    editor->setNuclideList({addNuclide(wasteDescription, "Co-60", 1.0)});
    editor->show();
    openerRefreshes = 0;

    EXPECT_TRUE(enter("txtTempActivity", "3"));
    EXPECT_EQ(openerRefreshes, 1);
    EXPECT_EQ(ControlText(control(container, "txtTempPkgActivity")), "4.00000E+00");
    EXPECT_EQ(opener.children, QList<QPointer<QWidget>>{editor.data()});
    EXPECT_TRUE(container->ChildWindows().contains(editor.data()));
}

} // namespace
