/*
 * Drives the container editor window and its entry options dialog against containers stored
 * through the database fixture, and checks what the user would read and be able to press. A test
 * stores a container and takes its key, loads or copies it into an editor, changes the object
 * behind objWP() where needed, and then shows or refreshes the window before reading controls by
 * object name. Preferences live in the shared objOptions, so the tests that depend on one set it
 * before they build the editor. The dialog is tested both alone and as the editor opens it, with
 * its string members carrying the choices in and the answer out.
 */
#include "container_editor/windows/dlgPackageEntryOptions.h"
#include "container_editor/windows/ContainerEditorFixture.h"
#include "container_editor/windows/frmWastePackage.h"
#include "controls/windows/ListView.h"
#include "controls/windows/altCombo.h"
#include "core/cOptions.h"
#include "platform/ui/ScriptedUi.h"

#include "support/CompletingBoxes.h"
#include "support/EscapeAtOnce.h"
#include "support/DataDbFixture.h"
#include "support/ModalDialogs.h"
#include "support/QStringPrinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace ContainerTest;

namespace {

// Shows the entry options as the editor opens them on a container in US units with actual
// activities.
void showForUsActual(dlgPackageEntryOptions& dialog)
{
    // These two members are input before the show and hold the answer after OK, so a test that
    // expects "SI" or "P" later is reading a changed value, not a leftover.
    dialog.strMeasStd = "US";
    dialog.strActualOrPerc = "A";
    // A plain show() returns at once, which lets the test go on typing and clicking while the
    // dialog is open; a modal run would block here.
    dialog.show();
}

// One unit system with the texts expected for it. The lists are compared whole, so their order
// must match the order in which the test reads the controls.
struct DisplayCase
{
    const char* name;
    Value unitSystem;
    QStringList units;       // weight, volume, activity, dose, contamination
    QStringList measured;    // weight, volume, total activity, dose, contamination, beta-gamma
    const char* entryOptions;
};

// Every measured value follows the unit system; the contamination is converted as a number,
// so 1000 DPM reads 1.67E-05 MBq rather than zero.
TEST_F(ContainerEditorTest, ShowsTheContainerInTheUnitsOfItsMeasurementSystem)
{
    // The stored figures are the US ones, and the SI row is derived from them: 100 LBS x 0.453592
    // = 45.3592 KGS, 0.75 CI x 37000 = 27750 MBQ, 12 MR/HR x 0.01 = 0.12 MSV/HR. A Null unit
    // system takes the SI figures while the button caption reads US, so the two fallbacks differ
    // and need their own row.
    const DisplayCase cases[] = {
        {"US", "US",
         {"LBS", "FT3", "CI", "MR/HR", "DPM/100cm2"},
         {"100", "100", "7.50000E-01", "1.2000E+01", "1.0000E+03", "N/A"},
         "Entry Options (US-Actual)"},
        {"SI", "SI",
         {"KGS", "M3", "MBQ", "MSV/HR", "MBq/100cm2"},
         {"45.3592", "2.831685", "2.77500E+04", "1.2000E-01", "1.6700E-05", "N/A"},
         "Entry Options (SI-Actual)"},
        {"Null", Value::null(),
         {"KGS", "M3", "MBQ", "MSV/HR", "MBq/100cm2"},
         {"45.3592", "2.831685", "2.77500E+04", "1.2000E-01", "1.6700E-05", "N/A"},
         "Entry Options (US-Actual)"},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case stores its own container and closes its editor at the end of the pass, so no
        // window or value carries over to the next unit system.
        std::unique_ptr<frmWastePackage> editor(open(storeContainer(c.unitSystem)));
        QWidget* w = editor.get();
        EXPECT_EQ(w->windowTitle(), "C-100");
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the commas in the list would otherwise split it into several macro arguments.
        EXPECT_EQ((QStringList{text(w, "lblPkgWeightUnit"), text(w, "lblPkgVolUnit"), text(w, "lblPkgActivityUnit"),
                               text(w, "lblDoseUnit"), text(w, "lblSurfContUnit")}),
                  c.units);
        EXPECT_EQ((QStringList{text(w, "txtTempPkgWeight"), text(w, "txtTempPkgVolume"), text(w, "txtTempPkgActivity"),
                               text(w, "txtTempSurfRadLevel"), text(w, "txtTempSurfCont"), text(w, "txtTempBetaGamma")}),
                  c.measured);
        EXPECT_EQ(text(w, "cmdPkgEntryOptions"), QString::fromLatin1(c.entryOptions));
        EXPECT_EQ(text(w, "cboGenKey"), "G-7 - Acme Power");
        EXPECT_EQ(text(w, "txtPackageNumber"), "C-100");
    }
}

TEST_F(ContainerEditorTest, EscapeAtOnceKeepsTheShownChoicesInViewAndInEdit)
{
    std::unique_ptr<frmWastePackage> editor(open(storeContainer("US", {"Location", "AsOfDate"}, {"Pad 4", QDate(2024, 3, 5)})));
    // Taken before the first Escape, this snapshot is what the last check compares with, after the
    // switch to editing and both rounds of Escape.
    const QStringList shown = ComboTexts(editor.get());
    EXPECT_TRUE(shown.contains("cboLocation: Pad 4")) << shown.join('|').toStdString();
    EXPECT_TRUE(EscapeAtOnceKeepsTheComboTexts(editor.get()));
    // The button reads "Edit" on a stored container that is being viewed, so this click enters
    // editing rather than saving; the second round then covers the boxes while they can be
    // changed.
    click(editor.get(), "cmdEditSave");
    EXPECT_TRUE(EscapeAtOnceKeepsTheComboTexts(editor.get()));
    EXPECT_EQ(ComboTexts(editor.get()), shown);
}

TEST_F(ContainerEditorTest, ANewContainerShowsEmptyAndZeroValues)
{
    frmWastePackage editor;
    // Without a key AddPackage starts an empty container, already in EDIT mode. Weight and volume
    // that were never entered stay blank, while activity, dose and contamination show a formatted
    // zero, with five decimals for the activity and four for the other two.
    editor.AddPackage();
    editor.show();
    EXPECT_EQ(editor.windowTitle(), "NEW CONTAINER");
    EXPECT_EQ(editor.DataMode(), "EDIT");
    EXPECT_EQ((QStringList{text(&editor, "txtTempPkgWeight"), text(&editor, "txtTempPkgVolume"),
                           text(&editor, "txtTempPkgActivity"), text(&editor, "txtTempSurfRadLevel"),
                           text(&editor, "txtTempSurfCont")}),
              (QStringList{"", "", "0.00000E+00", "0.0000E+00", "0.0000E+00"}));
}

// One starting situation of the editor with the seven states that vary from case to case. States
// that depend just on viewing or editing are not listed here; the test derives them from add.
struct StateCase
{
    const char* name;
    bool add;                                    // a new container, else a stored one in VIEW
    std::function<void(clsWastePackage&)> set;   // before the first show
    bool shipYard;
    // cmdEditSave enabled, txtTempPkgActivity locked, imgSecure, lblDecayed, cmdViewBulk,
    // picNote, cmdZedided shown
    std::array<bool, 7> expected;
};

TEST_F(ContainerEditorTest, ControlStatesFollowTheModeTheContainerAndThePreferences)
{
    const auto none = [](clsWastePackage&) {};
    // Read by column, the first flag falls for view-only, decayed and bulked containers, which
    // cannot be edited. The activity is unlocked just for percent entry, since actual entry sums
    // the nuclides. picNote needs a stored container, and cmdZedided follows the shipyard
    // preference whatever the mode.
    const StateCase cases[] = {
        {"stored, viewed", false, none, false, {true, true, false, false, false, true, false}},
        {"view-only", false, [](clsWastePackage& p) { p.setViewOnly(true); }, false,
         {false, true, true, false, false, true, false}},
        {"decayed copy", false, [](clsWastePackage& p) { p.setOriginalPackage(41); }, false,
         {false, true, false, true, false, true, false}},
        {"bulked into another", false, [](clsWastePackage& p) { p.setBulkedIntoPackageKey(41); }, false,
         {false, true, false, false, false, true, false}},
        {"made by bulking", false, [](clsWastePackage& p) { p.setCreatedFromBulking(true); }, true,
         {true, true, false, false, true, true, true}},
        {"new, actual entry", true, none, false, {true, true, false, false, false, false, false}},
        {"new, percent entry", true, [](clsWastePackage& p) { p.setPercentOrActual("P"); }, true,
         {true, false, false, false, false, false, true}},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both preferences are written for every case because objOptions outlives the editor; a
        // value left from the previous case would otherwise decide what shows. They are set as
        // opposites, so cmdRecalcSNMSource is expected exactly when shipYard is false.
        objOptions->setShipYardUser(c.shipYard);
        objOptions->setAutoCalcSourceSNM(!c.shipYard);
        frmWastePackage editor;
        if (c.add)
            editor.AddPackage();
        else
            editor.LoadPackage(qint32(storeContainer("US").longValue()));
        c.set(editor.objWP());
        // Qt reports isVisible() as false for any child of a window that is not shown, so the
        // visibility checks below mean something only after this call.
        editor.show();

        const bool editing = c.add;
        auto* activity = control<QLineEdit>(&editor, "txtTempPkgActivity");
        const std::array<bool, 7> actual{control(&editor, "cmdEditSave")->isEnabled(), activity->isReadOnly(),
                                         control(&editor, "imgSecure")->isVisible(),
                                         control(&editor, "lblDecayed")->isVisible(),
                                         control(&editor, "cmdViewBulk")->isVisible(),
                                         control(&editor, "picNote")->isVisible(),
                                         control(&editor, "cmdZedided")->isVisible()};
        EXPECT_EQ(actual, c.expected);
        EXPECT_EQ(control(&editor, "cmdRecalcSNMSource")->isVisible(), !c.shipYard);
        EXPECT_EQ(control(&editor, "cmdZedided")->isEnabled(), editing);
        EXPECT_EQ(text(&editor, "cmdEditSave"), editing ? "Save" : "Edit");
        EXPECT_EQ(text(&editor, "cmdClose"), editing ? "Cancel" : "Close");
        EXPECT_EQ(text(&editor, "cmdEditWd"), editing ? "Edit" : "View");
        EXPECT_EQ(text(&editor, "cmdEditNuc"), editing ? "Edit" : "View");
        EXPECT_EQ(control<QLineEdit>(&editor, "txtPackageNumber")->isReadOnly(), !editing);
        EXPECT_EQ(control<altCombo>(&editor, "cboGenKey")->Locked(), !editing);
        // The white background marks a field as open for input, so it has to change together with
        // the read-only state.
        EXPECT_EQ(control<QLineEdit>(&editor, "txtTempPkgWeight")->palette().color(QPalette::Base) == QColor(Qt::white),
                  editing);
        EXPECT_EQ(control(&editor, "chkOverpack")->isEnabled(), editing);
        EXPECT_EQ(control(&editor, "cmdAddNuc")->isEnabled(), editing);
        EXPECT_EQ(control(&editor, "cmdDeleteWd")->isEnabled(), editing);
        EXPECT_EQ(control(&editor, "cmdPkgEntryOptions")->isEnabled(), editing);
        // These two stay enabled in both modes because they also serve for looking: cmdEditWd
        // merely changes its caption to "View".
        EXPECT_TRUE(control(&editor, "cmdEditWd")->isEnabled());
        EXPECT_TRUE(control(&editor, "cmdSiteSpecific")->isEnabled());
    }
}

TEST_F(ContainerEditorTest, PrevAndNextFollowThePositionInTheCallersList)
{
    const Value first = storeContainer("US");
    const Value second = storeContainer("US");
    auto keys = std::make_shared<QList<Value>>(QList<Value>{first, second});
    // Expected buttons for each end of a two-entry list: the first container has nothing before
    // it, the second nothing after it.
    const struct {
        Value shown;
        bool prev;
        bool next;
    } cases[] = {{first, false, true}, {second, true, false}};
    for (const auto& c : cases) {
        frmWastePackage editor;
        editor.LoadPackage(qint32(c.shown.longValue()));
        // The list is handed over after the container is loaded and before the show, so the
        // position of the loaded key in it is known when the buttons are checked.
        editor.setPackageList(keys);
        editor.show();
        EXPECT_EQ(control(&editor, "cmdPrev")->isEnabled(), c.prev);
        EXPECT_EQ(control(&editor, "cmdNext")->isEnabled(), c.next);
    }
    keys->removeFirst();   // the caller's list itself, not a copy
    frmWastePackage editor;
    editor.setPackageList(keys);
    EXPECT_EQ(editor.PackageList(), QList<Value>{second});
}

TEST_F(ContainerEditorTest, ListsShowBothLevelsAndTheHeaderSwitchesBetweenThem)
{
    // With this preference off the list starts with the container's own nuclides, which is the
    // state the first header click is meant to leave.
    objOptions->setShowAllNuclides(false);
    std::unique_ptr<frmWastePackage> editor(open(storeContainer("US")));
    clsWastePackage& package = editor->objWP();
    const QString co60Key = CStr(package.Nuclides().begin()->PackageNuclideKey());
    const clsWasteDescription& wasteDescription = *package.WasteDescriptions().begin();
    // A nuclide of a waste description is tagged with two keys, "description,nuclide", while a
    // container nuclide has one. The comma therefore tells the levels apart, and code that reads a
    // tag must handle both forms. The const_cast is needed because Nuclides() cannot be called on
    // a const description.
    const QString cs137Tag = CStr(wasteDescription.WasteDescKey()) + "," +
                             CStr(const_cast<clsWasteDescription&>(wasteDescription).Nuclides().begin()->WasteDescNuclideKey());

    EXPECT_EQ(rows(editor.get(), "lvwWasteDescs"), QStringList{"Dry active waste|G-7 #" + CStr(wasteDescription.WasteDescKey())});
    EXPECT_EQ(rows(editor.get(), "lvwPkgNuclides"), QStringList{"Co-60|5.00000E-01 #" + co60Key});
    EXPECT_EQ(text(editor.get(), "lblNuclideHeader"), "Container Nuclides");

    auto* header = control<QLabel>(editor.get(), "lblNuclideHeader");
    QTest::mouseClick(header, Qt::LeftButton);
    EXPECT_EQ(text(editor.get(), "lblNuclideHeader"), "All Nuclides");
    // The combined list puts a column for the place between name and activity, so the activity
    // moves from column 1 to column 2. Its unit is part of the heading.
    EXPECT_EQ(control<ListView>(editor.get(), "lvwPkgNuclides")->headerItem()->text(2), "Activity (CI)");
    EXPECT_EQ(rows(editor.get(), "lvwPkgNuclides"),
              (QStringList{"Co-60|CONTAINER|5.00000E-01 #" + co60Key,
                           "Cs-137|Dry active waste/Acme Power|2.50000E-01 #" + cs137Tag}));

    QTest::mouseClick(header, Qt::LeftButton);
    EXPECT_EQ(text(editor.get(), "lblNuclideHeader"), "Container Nuclides");
    EXPECT_EQ(rows(editor.get(), "lvwPkgNuclides").size(), 1);
}

TEST_F(ContainerEditorTest, ARefreshKeepsTheSelectedRowByPosition)
{
    const Value key = storeContainer("US");
    // storeContainer already supplies Co-60, so these two make three rows, and the selected index
    // 2 is the last one.
    addPackageNuclide(key, "Fe-55", 0.1);
    addPackageNuclide(key, "Ni-63", 0.2);
    std::unique_ptr<frmWastePackage> editor(open(key));
    auto* list = control<ListView>(editor.get(), "lvwPkgNuclides");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    list->topLevelItem(2)->setSelected(true);

    editor->RefreshScreen();
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->indexOfTopLevelItem(list->selectedItems().first()), 2);

    // The third nuclide is the one behind the selected row. The reference does not keep it alive,
    // so its key is read before Remove and the reference is not used afterwards.
    const clsPackageNuclide& last = *std::next(editor->objWP().Nuclides().begin(), 2);
    editor->objWP().Nuclides().Remove(qint32(last.PackageNuclideKey().longValue()));
    editor->RefreshScreen();
    // Two rows remain and position 2 no longer exists, so the selection is dropped instead of
    // sliding to a neighbouring row.
    EXPECT_TRUE(list->selectedItems().isEmpty());
}

TEST_F(ContainerEditorTest, EntryOptionsStoreTheAnswerOnOkOnlyAndAlwaysRefresh)
{
    // Entry options are offered while editing: a copy of a stored container is edited at once.
    auto editor = std::make_unique<frmWastePackage>();
    editor->AddPackage(qint32(storeContainer("US").longValue()));
    editor->show();
    clsWastePackage& package = editor->objWP();
    package.setPercentOrActual("P");
    package.setTotalActivity(5.0);
    editor->RefreshScreen();
    // Percent entry shows the typed total of 5.0, not the 0.75 that the nuclides add up to. This
    // gives the later switch to actual entry something visible to change.
    EXPECT_EQ(text(editor.get(), "txtTempPkgActivity"), "5.00000E+00");
    auto* options = control<QPushButton>(editor.get(), "cmdPkgEntryOptions");

    // Cancel and the close box change nothing.
    whenModalShown<dlgPackageEntryOptions>([](dlgPackageEntryOptions& d) {
        // The choice is changed before Cancel, so the unchanged unit checked below shows that the
        // edit was discarded, not that nothing was edited.
        d.findChild<QComboBox*>("cboMeasurementStd")->setCurrentText("SI");
        d.findChild<QPushButton*>("cmdCancel")->click();
    });
    // The handler has to be set up before this click, because the click does not return until the
    // modal dialog has closed.
    options->click();
    whenModalShown<dlgPackageEntryOptions>([](dlgPackageEntryOptions& d) { d.close(); });
    options->click();
    EXPECT_EQ(CStr(package.UnitOfMeasureType()), "US");
    EXPECT_EQ(text(editor.get(), "cmdPkgEntryOptions"), "Entry Options (US-Percentage)");

    // Lower-case "si" is taken as "SI"; the stored values stay in their storage units.
    whenModalShown<dlgPackageEntryOptions>([](dlgPackageEntryOptions& d) {
        auto* standard = d.findChild<QComboBox*>("cboMeasurementStd");
        EXPECT_EQ(standard->currentText(), "US");
        EXPECT_EQ(d.findChild<QComboBox*>("cboActualOrPercent")->currentText(), "Percentage");
        d.activateWindow();
        standard->setFocus();
        standard->setCurrentText("si");
        d.findChild<QComboBox*>("cboActualOrPercent")->setCurrentText("Actual");
        d.findChild<QPushButton*>("cmdOk")->click();
    });
    options->click();
    EXPECT_EQ(CStr(package.UnitOfMeasureType()), "SI");
    EXPECT_EQ(CStr(package.PercentOrActual()), "A");
    EXPECT_EQ(text(editor.get(), "lblPkgWeightUnit"), "KGS");
    // The weight stays 100.0 as stored in pounds although its label now says KGS; converting it
    // here as well would convert it twice on display. The total that follows is 0.75 x 37000 =
    // 2.77500E+04, whereas the typed 5.0 would have read 1.85000E+05.
    EXPECT_EQ(CDbl(package.PackageWeight()), 100.0);
    // Actual entry sums the nuclides again in place of the typed total.
    EXPECT_EQ(text(editor.get(), "txtTempPkgActivity"), "2.77500E+04");
    EXPECT_EQ(text(editor.get(), "cmdPkgEntryOptions"), "Entry Options (SI-Actual)");
}

TEST_F(ContainerEditorTest, EntryOptionsRefuseATextThatIsNoChoiceAndPassAnEmptyOne)
{
    dlgPackageEntryOptions dialog;
    showForUsActual(dialog);
    dialog.activateWindow();
    // A widget has focus only while its window is active, so without this wait the hasFocus()
    // check below could fail for reasons unrelated to the dialog.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* standard = dialog.findChild<QComboBox*>("cboMeasurementStd");
    auto* ok = dialog.findChild<QPushButton*>("cmdOk");
    standard->setFocus();
    standard->setCurrentText("Metric");
    QTest::mouseClick(ok, Qt::LeftButton);
    // A refusal gives one message, leaves the dialog open with the focus back in the offending
    // box, and keeps strResponse empty so that a caller cannot take it for an OK.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().front().text, "Please select a measurement standard from the list");
    EXPECT_EQ(dialogs.shown().front().icon, MsgIcon::Exclamation);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(standard->hasFocus());
    EXPECT_TRUE(dialog.strResponse.isEmpty());

    // An empty box counts as no choice made and is let through as an empty string. The message
    // count stays at 1, which shows that the second click raised none.
    standard->setCurrentText("");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialog.strResponse, "Ok");
    EXPECT_EQ(dialog.strMeasStd, "");
    EXPECT_EQ(dialogs.shown().size(), 1);
}

// Typed key by key, each choice shows the entry its keys begin, or the keys as typed, in their
// order, and OK takes what they show.
TEST_F(ContainerEditorTest, EntryOptionsTypedKeyByKeyShowTheChoiceOrTheKeysInTheirOrder)
{
    dlgPackageEntryOptions dialog;
    showForUsActual(dialog);
    // Each entry gives the box, the keys and the text expected. "ux" begins no entry and stays as
    // typed; "s" then replaces it in the same box and completes to "SI".
    EXPECT_TRUE(TypedKeyByKeyShow(&dialog, {{"cboMeasurementStd", "ux", "ux"},
                                            {"cboMeasurementStd", "s", "SI"},
                                            {"cboActualOrPercent", "p", "Percentage"}}));
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    EXPECT_EQ(dialog.strResponse, "Ok");
    EXPECT_EQ(dialog.strMeasStd, "SI");
    // The box shows the word "Percentage", but the answer is the one-letter code that the
    // container stores.
    EXPECT_EQ(dialog.strActualOrPerc, "P");
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Every completing box of the window shows the keys typed into it or the entry they name.
TEST_F(ContainerEditorTest, EntryOptionsShowTheKeysOrTheChoiceTheyName)
{
    dlgPackageEntryOptions dialog;
    showForUsActual(dialog);
    // Here the entry comes before the keys that begin it, the reverse of the order used in the
    // key-by-key test above.
    EXPECT_TRUE(CompletingBoxesShowTheKeysOrTheirEntry(&dialog, {{"cboMeasurementStd", "SI", "S"},
                                                                 {"cboActualOrPercent", "Percentage", "P"}}));
}

TEST_F(ContainerEditorTest, EditorsAreFoundByTheirContainer)
{
    const Value key = storeContainer("US");
    std::unique_ptr<frmWastePackage> editor(open(key));
    EXPECT_EQ(frmWastePackage::EditorOf(key), editor.get());
    // No editor is open on the next key, so the lookup must give null rather than whichever editor
    // happens to exist.
    EXPECT_EQ(frmWastePackage::EditorOf(Value(qint64(key.longValue()) + 1)), nullptr);
    // Destroying the window must also end its registration; otherwise EditorOf would hand out a
    // pointer to a deleted editor.
    editor.reset();
    EXPECT_EQ(frmWastePackage::EditorOf(key), nullptr);
}

} // namespace
