/*
 * Exercises the window in which a user picks a manifest type, forms and options and then prints a
 * stored manifest to a preview. A test stores a manifest, opens the wizard on its key, sets the
 * controls and presses OK. Depending on the choices, OK may first show a message or a modal
 * facility picker; when it succeeds, the wizard closes and deletes itself and a separate preview
 * window holds the pages. Tests read the printed texts from that preview, so they look it up among
 * the top-level windows instead of through the wizard. Handlers for modal dialogs have to be
 * registered before the click that opens the dialog, because that click does not return until the
 * dialog is answered.
 */
#include "manifest_forms/windows/frmManifestPrintingWizard.h"

#include "controls/windows/ReportViewer.h"
#include "controls/windows/ctlAutoFill.h"
#include "controls/windows/frmPreview.h"
#include "core/Database.h"
#include "core/Log.h"
#include "core/cOptions.h"
#include "manifest_forms/ManifestFormTexts.h"
#include "manifest_forms/windows/frmPickFacility.h"
#include "manifests/ManifestTypeInfo.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/windows/Twips.h"
#include "reports/windows/frmIsotopeReportSettings.h"

#include "support/CompletingBoxes.h"
#include "support/DataDbFixture.h"
#include "support/EscapeAtOnce.h"
#include "support/FindControl.h"
#include "support/ManifestFormFixture.h"
#include "support/ModalDialogs.h"
#include "support/QStringPrinter.h"
#include "support/TestFolder.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// Provides the database, the scripted message boxes and the helpers that open the wizard and find
// its results. At most one wizard is tracked at a time, so tests that loop over cases close or
// delete it before opening the next.
class PrintingWizardTest : public ::testing::Test
{
protected:
    // A picker has no Cancel: one that a test did not expect would wait forever, so a picker
    // still shown at the next look fails the test and is answered.
    void SetUp() override
    {
        // An installation that supplies every text of the published forms: no form prints a
        // blank text, so OK asks nothing about them.
        ManifestFormFixture::WriteFormTexts(ManifestFormFixture::EveryFormTextGiven());
        // The timer keeps firing inside the picker's own modal loop, where the test body is
        // blocked. The first look only remembers the picker and the second, 500 ms later, reports
        // it, which leaves an expected picker time to be answered by its handler.
        QObject::connect(&pickerWatch, &QTimer::timeout, [this] {
            auto* picker = qobject_cast<frmPickFacility*>(QApplication::activeModalWidget());
            // pickerSeen is a QPointer and turns null when its picker is destroyed, so a later
            // picker that happens to get the same address isn't mistaken for the earlier one.
            if (picker && picker == pickerSeen) {
                ADD_FAILURE() << "unexpected picker " << picker->objectName().toStdString();
                picker->findChildren<QPushButton*>().first()->click();
            }
            pickerSeen = picker;
        });
        pickerWatch.start(500);
    }
    void TearDown() override
    {
        // The wizard may have deleted itself after OK or Cancel, in which case this is null and
        // has no effect.
        delete wizard.data();
        // previews() returns a list of its own, so deleting windows here doesn't disturb the loop.
        // Previews left behind would be counted by printedPages() in the next test.
        for (frmPreview* preview : previews())
            delete preview;
    }

    // A manifest of that type (Null: none stored) with one container on one DOT line.
    qint32 addManifest(const Value& type, const ManifestFormFixture::Columns& header = {})
    {
        ManifestFormFixture::ManifestBuilder manifest(QStringLiteral("W-1"));
        manifest.header({{"ManifestType", type}});
        // Extra columns are applied after the type, so a test can add, for example, a consignee
        // name without repeating the type.
        if (!header.isEmpty())
            manifest.header(header);
        manifest.addContainer(manifest.addDotLine({{"IdentificationNumber", "ID-1"}}), {{"Co-60", 0.001}});
        return manifest.key();
    }

    frmManifestPrintingWizard* open(const Value& type, const ManifestFormFixture::Columns& header = {})
    {
        // Nothing owns this wizard: it deletes itself when it closes, and otherwise the test or
        // TearDown deletes it. The QPointer makes both ways work together.
        wizard = new frmManifestPrintingWizard(addManifest(type, header), QStringLiteral("W-1"));
        wizard->show();
        // An EXPECT is used because the fatal ASSERT macros return without a value and can't stand
        // in a function that returns a pointer.
        EXPECT_TRUE(QTest::qWaitForWindowActive(wizard));
        return wizard;
    }

    template <typename Control = QWidget>
    Control* control(const char* name) const
    {
        return FindControl<Control>(wizard.data(), name);
    }
    QCheckBox* box(const char* name) const { return control<QCheckBox>(name); }
    ctlAutoFill* types() const { return control<ctlAutoFill>("cboManType"); }
    QStringList typeList() const
    {
        QStringList entries;
        for (int i = 0; i < types()->ListCount(); ++i)
            entries << types()->List(i);
        return entries;
    }
    // Chooses a type from the list, as a click on the entry does.
    void chooseType(const QString& type) const { types()->setText(type); }
    void clickOK() const { control<QPushButton>("cmdOK")->click(); }
    // True once the wizard has closed, and so deleted itself.
    bool wizardClosed() const
    {
        // Closing only posts the deletion, and it isn't delivered while the test function runs.
        // Sending it here makes the pointer null at once, so this helper changes state as well as
        // reporting it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return wizard.isNull();
    }

    static QList<frmPreview*> previews()
    {
        QList<frmPreview*> found;
        // The preview outlives the wizard that opened it, so it is found among the application's
        // top-level windows.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* preview = qobject_cast<frmPreview*>(window))
                found << preview;
        }
        return found;
    }
    // The pages of the one preview window that OK opened.
    static const Document& printedPages()
    {
        // The count is checked as well as the content, so two previews from one OK fail here.
        // Callers read the pages before they delete the preview.
        const QList<frmPreview*> shown = previews();
        EXPECT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.value(0) && shown[0]->isVisible() && !shown[0]->isModal());
        return shown.at(0)->arv().pages();
    }

    // The database is declared first and so destroyed last. The installation follows the dialogs
    // object it refers to, for the same reason.
    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
    QPointer<frmManifestPrintingWizard> wizard;
    QTimer pickerWatch;
    QPointer<frmPickFacility> pickerSeen;
};

TEST_F(PrintingWizardTest, OpensWithTheManifestsTypeAndTheDefaults)
{
    open(QStringLiteral("Barnwell"));
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Manifest Printing Selection"));
    // Sizes are given in twips, 1440 to the inch. At 96 dots per inch one pixel is 15 twips, which
    // makes the window 392 x 329 pixels; converting through the wizard keeps the check valid on
    // other screens.
    EXPECT_EQ(wizard->size(), QSize(Twips::toPixelsX(5880, wizard), Twips::toPixelsY(4935, wizard)));
    EXPECT_FALSE(wizard->isModal());
    EXPECT_EQ(types()->Text(), QStringLiteral("Barnwell"));
    EXPECT_EQ(control<QLineEdit>("txtAddPages")->text(), QStringLiteral("0"));
    EXPECT_EQ(control<QLineEdit>("txtAddPages")->maxLength(), 4);
    for (const char* name : {"txtWeightPrecision", "txtVolumePrecision"}) {
        EXPECT_EQ(control<QLineEdit>(name)->text(), QStringLiteral("4"));
        EXPECT_EQ(control<QLineEdit>(name)->maxLength(), 1);
    }
    for (const char* name : {"chkEntireManifest", "chk540", "chk541", "chk542", "chkAddNotes", "chkIsotope"})
        EXPECT_FALSE(box(name)->isChecked()) << name;
    EXPECT_TRUE(control<QRadioButton>("optSiteDefault")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("optGross")->isChecked());
    // With no form ticked there is nothing these choices could apply to, so they stay hidden until
    // a form calls for them.
    for (const char* name : {"fraConsigneeAddress", "txtAddPages", "fraPrecision", "fraGrossOrNet"})
        EXPECT_FALSE(control(name)->isVisible()) << name;
}

// The wizard opens with the focus in the type box: Escape there at once keeps the
// manifest's type, and a later click on a form leaves it too.
TEST_F(PrintingWizardTest, EscapeAtOnceKeepsThePreselectedType)
{
    open(QStringLiteral("Barnwell"));
    EXPECT_TRUE(EscapeAtOnceKeepsTheComboTexts(wizard));
    EXPECT_EQ(types()->Text(), QStringLiteral("Barnwell"));
    QTest::mouseClick(box("chk540"), Qt::LeftButton);
    EXPECT_TRUE(box("chk540")->isChecked());
    EXPECT_EQ(types()->Text(), QStringLiteral("Barnwell"));
}

TEST_F(PrintingWizardTest, WeightBasisFollowsThePreference)
{
    // The comparison with "GROSS" is sensitive to case. An empty preference and the exact word
    // give gross, while any other text tried here gives net, including "gross" in small letters.
    for (const auto& [stored, net] : QList<std::pair<const char*, bool>>{{"", false}, {"GROSS", false}, {"NET", true},
                                                                         {"gross", true}}) {
        objOptions->setGrossNet(QLatin1String(stored));
        open(QStringLiteral("Barnwell"));
        EXPECT_EQ(control<QRadioButton>("optNet")->isChecked(), net) << stored;
        EXPECT_EQ(control<QRadioButton>("optGross")->isChecked(), !net) << stored;
        // The preference is read when the wizard opens, so each stored value needs a new one.
        delete wizard.data();
    }
}

// "ATG" and "Envirocare" are offered only to a manifest of that type; a type no longer in
// the list is shown as it stands and refused on OK.
TEST_F(PrintingWizardTest, TypeListAndTheTypeShown)
{
    // A type defined by the user is taken from this table and appears after the built-in ones,
    // which is why the test expects it as the last entry.
    ManifestFormFixture::InsertRow(QStringLiteral("tblGenericManifests"),
                                   {{"ManifestName", "Own Type"}, {"ManifestStyle", "NRC"}});
    // One stored type and what the wizard makes of it: the text shown, whether the two restricted
    // types are offered, and whether the text shown is an entry of the list and so accepted by OK.
    struct TypeCase {
        Value stored;
        const char* shown;
        bool listsEnvirocare;
        bool listsATG;
        bool listed;
    };
    // A manifest stored without a type is shown as NRC. "Deleted Type" has no row in the table of
    // types, so it is displayed but not listed.
    const QList<TypeCase> cases{
        {QStringLiteral("ATG"), "ATG", false, true, true},
        {QStringLiteral("Envirocare"), "Envirocare", true, false, true},
        {QStringLiteral("Barnwell"), "Barnwell", false, false, true},
        {Value::null(), "NRC", false, false, true},
        {QStringLiteral("Own Type"), "Own Type", false, false, true},
        {QStringLiteral("Deleted Type"), "Deleted Type", false, false, false},
    };
    for (const TypeCase& c : cases) {
        open(c.stored);
        const QStringList entries = typeList();
        EXPECT_EQ(entries.first(), QStringLiteral("Barnwell"));
        EXPECT_EQ(entries.last(), QStringLiteral("Own Type"));
        EXPECT_EQ(entries.contains(QStringLiteral("Envirocare")), c.listsEnvirocare) << c.shown;
        EXPECT_EQ(entries.contains(QStringLiteral("ATG")), c.listsATG) << c.shown;
        EXPECT_EQ(types()->Text(), QLatin1String(c.shown));
        // A ticked form gives OK something to print, and the user's own address keeps a facility
        // picker from interrupting the types that would ask for one.
        box("chk540")->setChecked(true);
        control<QRadioButton>("optUserDefined")->setChecked(true);
        dialogs.clear();
        clickOK();
        EXPECT_EQ(dialogs.messages().contains(QStringLiteral("You must select a manifest type from the list.")),
                  !c.listed)
            << c.shown;
        if (c.listed) {
            EXPECT_TRUE(wizardClosed()) << c.shown;
        } else {
            ASSERT_FALSE(wizardClosed());
            EXPECT_EQ(dialogs.shown().last().title, kAppTitle);
            EXPECT_EQ(dialogs.shown().last().icon, MsgIcon::None);
            EXPECT_TRUE(previews().isEmpty());
            // ShowText puts an empty text in the box. The messages aren't cleared in between, so
            // the second refusal brings the count to 2.
            types()->ShowText(QString());
            clickOK();
            EXPECT_EQ(dialogs.messages().size(), 2) << "an empty type is refused too";
        }
        // Needed for the refused type, whose wizard is still open; for the accepted types the
        // pointer is already null.
        delete wizard.data();
        for (frmPreview* preview : previews())
            delete preview;
    }
}

// A type typed in other letters prints as the type the list spells.
TEST_F(PrintingWizardTest, TypedTypeTakesTheListsSpelling)
{
    open(QStringLiteral("Barnwell"));
    // Ticking Form 541 brings up the choice of gross or net, whose state then shows whether the
    // rules of the new type were run.
    box("chk541")->setChecked(true);
    ASSERT_TRUE(TypeIntoAndLeave(wizard, "cboManType", QStringLiteral("energysolutions")));
    EXPECT_EQ(types()->Text(), QStringLiteral("EnergySolutions"));
    // The disabled gross button proves that the corrected spelling was also used to choose the
    // rules, not just displayed.
    EXPECT_FALSE(control<QRadioButton>("optGross")->isEnabled());
}

// Typed key by key, the type shows the listed type its keys begin, or the keys as typed.
TEST_F(PrintingWizardTest, ATypeTypedKeyByKeyShowsTheListedTypeOrTheKeysInTheirOrder)
{
    open(QStringLiteral("Barnwell"));
    box("chk541")->setChecked(true);
    // "n" is completed to NRC, while "zz" matches nothing. "bx" starts like Barnwell but then
    // departs from it, so the completion must give way to the keys. A name typed in full keeps its
    // small letters until the box is validated.
    EXPECT_TRUE(TypedKeyByKeyShow(wizard, {{"cboManType", "zz", "zz"},
                                           {"cboManType", "n", "NRC"},
                                           {"cboManType", "bx", "bx"},
                                           {"cboManType", "energysolutions", "energysolutions"}}));
    // Validation is what replaces the typed letters with the spelling of the list, so the expected
    // text changes between this line and the one above.
    ASSERT_TRUE(ValidateControls(wizard));
    EXPECT_EQ(types()->Text(), QStringLiteral("EnergySolutions"));
    EXPECT_FALSE(control<QRadioButton>("optGross")->isEnabled());
}

// Every completing box of the window shows the keys typed into it or the entry they name.
TEST_F(PrintingWizardTest, TheTypeShowsTheKeysOrTheTypeTheyName)
{
    open(QStringLiteral("Barnwell"));
    EXPECT_TRUE(CompletingBoxesShowTheKeysOrTheirEntry(wizard, {{"cboManType", "EnergySolutions", "En"}}));
}

// Typed key by key and left by Tab, a click elsewhere or Enter with the completion in place, the
// type shows the listed type its keys begin, and the choices follow the type shown:
// EnergySolutions weighs net only, MSR prints no forms.
TEST_F(PrintingWizardTest, ATypeTypedAndLeftSetsTheChoicesOfTheTypeShown)
{
    // Each case gives the keys, the way of leaving the box and the type that must be shown, then
    // one control that this type disables. Incomplete names are used so that the completion has to
    // supply the rest.
    const struct {
        KeysLeftBy typed;
        const char* disabled;
    } cases[] = {
        {{"energysolution", LeaveBy::Tab, "EnergySolutions"}, "optGross"},
        {{"energysol", LeaveBy::Click, "EnergySolutions"}, "optGross"},
        {{"ms", LeaveBy::Enter, "MSR"}, "chk541"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        open(QStringLiteral("Barnwell"));
        // Form 541 is ticked while Barnwell still allows it. This shows the precision box that the
        // focus moves to, and gives MSR a ticked form to disable.
        box("chk541")->setChecked(true);
        EXPECT_EQ(TypeKeyByKeyAndLeave(wizard, "cboManType", c.typed, "txtWeightPrecision"), c.typed.shown);
        EXPECT_FALSE(control<QWidget>(c.disabled)->isEnabled());
        // Accepting a completed type must not raise the message about selecting a type from the
        // list.
        EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        delete wizard.data();
    }
}

// Which choices are shown and enabled, by type and ticked forms.
TEST_F(PrintingWizardTest, OptionsFollowTheTypeAndTheForms)
{
    // The forms are ticked first and the type is chosen afterwards. The lists name only the
    // controls that a case checks; a control missing from them isn't tested for that case.
    struct OptionsCase {
        const char* type;
        QList<const char*> ticked;
        QList<const char*> visible;
        QList<const char*> hidden;
        QList<const char*> disabled;
    };
    // Under Barnwell, Form 540 brings up the additional pages and the consignee address, while
    // Form 541 brings up the precision and weight choices. NRC and US Ecology have no site address
    // to offer, and MSR keeps just the additional pages.
    const QList<OptionsCase> cases{
        {"MSR", {"chkEntireManifest"}, {"txtAddPages", "udAddPages", "lblAddPages"},
         {"fraConsigneeAddress", "fraPrecision", "fraGrossOrNet"}, {"chkEntireManifest", "chk540", "chk541", "chk542"}},
        {"NRC", {"chk540"}, {"txtAddPages"}, {"fraConsigneeAddress"}, {}},
        {"US Ecology", {"chk540"}, {"txtAddPages"}, {"fraConsigneeAddress"}, {}},
        {"Barnwell", {"chk540"}, {"txtAddPages", "fraConsigneeAddress"}, {"fraPrecision", "fraGrossOrNet"}, {}},
        {"Barnwell", {"chk541"}, {"fraPrecision", "fraGrossOrNet"}, {"txtAddPages", "fraConsigneeAddress"}, {}},
        {"EnergySolutions", {"chk541"}, {"fraGrossOrNet"}, {}, {"optGross"}},
    };
    open(QStringLiteral("Barnwell"));
    for (const OptionsCase& c : cases) {
        // One wizard serves every case, so the ticks of the previous case are removed first.
        for (const char* name : {"chkEntireManifest", "chk540", "chk541", "chk542", "chkAddNotes"})
            box(name)->setChecked(false);
        // Going back to Barnwell makes the form boxes available again after MSR has disabled them.
        // The ticks are then set under Barnwell, and the change of type that follows has to apply
        // its own rules to them.
        chooseType(QStringLiteral("Barnwell"));
        for (const char* name : c.ticked)
            box(name)->setChecked(true);
        chooseType(QLatin1String(c.type));
        for (const char* name : c.visible)
            EXPECT_TRUE(control(name)->isVisible()) << c.type << " " << name;
        for (const char* name : c.hidden)
            EXPECT_FALSE(control(name)->isVisible()) << c.type << " " << name;
        for (const char* name : c.disabled)
            EXPECT_FALSE(control(name)->isEnabled()) << c.type << " " << name;
        for (const char* name : {"chkAddNotes", "chkIsotope"})
            EXPECT_TRUE(box(name)->isEnabled()) << c.type << " " << name;
    }
    // The type "MSR" cleared the forms that "Entire" had ticked; the notes stay.
    chooseType(QStringLiteral("MSR"));
    // The notes are ticked while MSR is chosen, which shows that this box works without the forms.
    box("chkAddNotes")->setChecked(true);
    chooseType(QStringLiteral("Barnwell"));
    box("chkEntireManifest")->setChecked(true);
    chooseType(QStringLiteral("MSR"));
    for (const char* name : {"chkEntireManifest", "chk540", "chk541", "chk542"})
        EXPECT_FALSE(box(name)->isChecked()) << name;
    EXPECT_TRUE(box("chkAddNotes")->isChecked());
}

TEST_F(PrintingWizardTest, EntireManifestTicksTheFormsAndNotesOnly)
{
    open(QStringLiteral("Barnwell"));
    box("chkEntireManifest")->setChecked(true);
    // The isotope report is a separate printout and is left out when the entire manifest is
    // ticked, as the check after this loop shows.
    for (const char* name : {"chk540", "chk541", "chk542", "chkAddNotes"})
        EXPECT_TRUE(box(name)->isChecked()) << name;
    EXPECT_FALSE(box("chkIsotope")->isChecked());
    EXPECT_TRUE(control("fraConsigneeAddress")->isVisible()) << "ticked from code, Form 540 ran its rules";
    EXPECT_TRUE(control("fraPrecision")->isVisible());
    for (const char* name : {"chk540", "chk541", "chk542", "chkAddNotes"}) {
        // Unticking one part clears the box for the entire manifest, so it is ticked again at the
        // start of each turn.
        box("chkEntireManifest")->setChecked(true);
        box(name)->setChecked(false);
        EXPECT_FALSE(box("chkEntireManifest")->isChecked()) << name;
        // The part is ticked again so that each turn starts from the same state, and so that the
        // forms are all ticked once the loop ends.
        box(name)->setChecked(true);
    }
    // Form 542 is still ticked here, so the precision choice must depend on Form 541 alone to
    // disappear.
    box("chk541")->setChecked(false);
    EXPECT_FALSE(control("fraPrecision")->isVisible());
}

TEST_F(PrintingWizardTest, NetIsForcedForTheCliveSitesAndKeptAfterSwitching)
{
    for (const char* type : {"EnergySolutions", "Envirocare"}) {
        open(QLatin1String(type));
        box("chk541")->setChecked(true);
        EXPECT_TRUE(control<QRadioButton>("optNet")->isChecked()) << type;
        EXPECT_FALSE(control<QRadioButton>("optGross")->isEnabled()) << type;
        // Leaving the type makes gross available again but doesn't select it: the net that was
        // forced stays chosen until the user changes it.
        chooseType(QStringLiteral("Barnwell"));
        EXPECT_TRUE(control<QRadioButton>("optGross")->isEnabled()) << type;
        EXPECT_TRUE(control<QRadioButton>("optNet")->isChecked()) << type;
        delete wizard.data();
    }
}

TEST_F(PrintingWizardTest, NumericInputsStepWithinTheirRangeAndRefuseOtherTexts)
{
    // Form 540 shows the additional pages and Form 541 the precisions. Both are needed because a
    // hidden box can't take the focus or the keys.
    open(QStringLiteral("Barnwell"));
    box("chk540")->setChecked(true);
    box("chk541")->setChecked(true);
    struct StepCase {
        const char* box;
        const char* start;
        Qt::Key key;
        const char* after;
    };
    // Stepping stops at the limits, so 4 stays 4 going up and 0 stays 0 going down, and the page
    // count stops at 9999. A text that isn't a number is left as it is.
    const QList<StepCase> steps{
        {"txtWeightPrecision", "4", Qt::Key_Up, "4"},   {"txtWeightPrecision", "3", Qt::Key_Up, "4"},
        {"txtVolumePrecision", "0", Qt::Key_Down, "0"}, {"txtVolumePrecision", "1", Qt::Key_Down, "0"},
        {"txtWeightPrecision", "x", Qt::Key_Up, "x"},   {"txtAddPages", "9999", Qt::Key_Up, "9999"},
        {"txtAddPages", "0", Qt::Key_Up, "1"},
    };
    for (const StepCase& c : steps) {
        auto* input = control<QLineEdit>(c.box);
        input->setFocus();
        input->setText(QLatin1String(c.start));
        QTest::keyClick(input, c.key);
        EXPECT_EQ(input->text(), QLatin1String(c.after)) << c.box << " " << c.start;
        // A valid number is put back before the next turn moves the focus. Otherwise leaving a box
        // that holds "x" would raise the range message.
        input->setText(QStringLiteral("0"));
    }
    // The arrows step like the keys and leave the focus where it is.
    auto* pages = control<QLineEdit>("txtAddPages");
    pages->setFocus();
    pages->setText(QStringLiteral("7"));
    // The upper arrow comes first and the lower one second. One click up and two down take 7 to 8
    // and then to 6.
    const QList<QToolButton*> arrows = control("udAddPages")->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    QTest::mouseClick(arrows[0], Qt::LeftButton);
    EXPECT_EQ(pages->text(), QStringLiteral("8"));
    QTest::mouseClick(arrows[1], Qt::LeftButton);
    QTest::mouseClick(arrows[1], Qt::LeftButton);
    EXPECT_EQ(pages->text(), QStringLiteral("6"));
    // If the arrows took the focus, each click would count as leaving the box and would run its
    // range check.
    EXPECT_EQ(QApplication::focusWidget(), pages);

    // A null message stands for a value that is accepted without a word.
    struct LeaveCase {
        const char* box;
        const char* typed;
        const char* message;
    };
    // The precisions accept 0 to 4 and the additional pages 0 to 9999. Just outside the range, "5"
    // and "-1" are refused, and so are letters and an empty box.
    const QList<LeaveCase> leaves{
        {"txtWeightPrecision", "5", "You must select a number between 0 and 4"},
        {"txtVolumePrecision", "x", "You must select a number between 0 and 4"},
        {"txtAddPages", "abc", "You must select a number between 0 and 9999"},
        {"txtAddPages", "-1", "You must select a number between 0 and 9999"},
        {"txtAddPages", "", "You must select a number between 0 and 9999"},
        {"txtAddPages", "12", nullptr},
        {"txtWeightPrecision", "0", nullptr},
    };
    for (const LeaveCase& c : leaves) {
        dialogs.clear();
        auto* input = control<QLineEdit>(c.box);
        input->setFocus();
        input->setText(QLatin1String(c.typed));
        // Moving the focus triggers the check of the box being left.
        box("chkAddNotes")->setFocus(Qt::TabFocusReason);
        // The two sides must agree: the focus has moved away exactly when no message is expected.
        // A refused value keeps the user in the box.
        EXPECT_EQ(QApplication::focusWidget() != input, c.message == nullptr) << c.box << " " << c.typed;
        EXPECT_EQ(dialogs.messages(), c.message ? QStringList{QLatin1String(c.message)} : QStringList()) << c.typed;
        if (c.message) {
            EXPECT_EQ(dialogs.shown().last().title, kAppTitle);
            EXPECT_EQ(dialogs.shown().last().icon, MsgIcon::None);
            // 1 lies within both ranges, so the next case can move the focus without a message
            // left over from this one.
            input->setText(QStringLiteral("1"));
        }
    }
}

TEST_F(PrintingWizardTest, IsotopeSettingsOpenWithMBqAndMCiAndCancelClearsTheBox)
{
    open(QStringLiteral("NRC"));
    // The handler has to be set up before the click, because the click below opens the settings
    // modally and returns only after they are closed.
    whenModalShown<frmIsotopeReportSettings>([](frmIsotopeReportSettings& settings) {
        EXPECT_TRUE(settings.MBQ());
        EXPECT_TRUE(settings.MCI());
        EXPECT_FALSE(settings.CI());
        FindControl<QPushButton>(&settings, "cmdCancel")->click();
    });
    box("chkIsotope")->click();
    // Cancelling the settings must take back the tick, or OK would later print a report whose
    // units were not confirmed.
    EXPECT_FALSE(box("chkIsotope")->isChecked());

    whenModalShown<frmIsotopeReportSettings>([](frmIsotopeReportSettings& settings) {
        // With MBq switched off, mCi is the one unit left. It moves into the first activity column
        // and the second heading stays empty, as the printed page shows below.
        settings.setMBQ(false);
        FindControl<QPushButton>(&settings, "cmdOK")->click();
    });
    box("chkIsotope")->click();
    EXPECT_TRUE(box("chkIsotope")->isChecked());
    // The isotope report alone is ticked, so the single page expected next also shows that no form
    // or notes page was added.
    clickOK();
    const Document& pages = printedPages();
    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(pages.page(0).text(QStringLiteral("lblActivity1")), QStringLiteral("(mCi)"));
    EXPECT_EQ(pages.page(0).text(QStringLiteral("lblActivity2")), QString());
}

TEST_F(PrintingWizardTest, MsrNotesWithoutPagesAsksForTheNumber)
{
    open(QStringLiteral("MSR"));
    // The additional page count is still at its opening value of 0, and that combination is
    // refused for MSR.
    box("chkAddNotes")->setChecked(true);
    clickOK();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("When the Additional Notes checkbox is checked, you must indicate "
                                                      "the total number of additional pages above."));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Enter Number"));
    EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Exclamation);
    ASSERT_FALSE(wizardClosed());
    auto* pages = control<QLineEdit>("txtAddPages");
    EXPECT_EQ(QApplication::focusWidget(), pages);
    // The old number is selected together with the focus, so typing replaces it at once instead of
    // adding a digit to it.
    EXPECT_EQ(pages->selectedText(), QStringLiteral("0"));
    EXPECT_TRUE(previews().isEmpty());

    ASSERT_TRUE(TypeIntoAndLeave(wizard, "txtAddPages", QStringLiteral("2")));
    clickOK();
    EXPECT_TRUE(wizardClosed());
    // A lower bound is used, since this check leaves open how many pages the notes fill.
    EXPECT_GE(printedPages().pageCount(), 2) << "the Materials Shipping Record and the notes";
}

// The consignee block of the printed Form 540 by type, stored default and button pressed.
TEST_F(PrintingWizardTest, SiteDefaultFacilityReachesForm540)
{
    // One way to arrive at the consignee of Form 540. The stored defaults decide whether a picker
    // appears, and the button pressed decides the facility when it does.
    struct FacilityCase {
        const char* type;
        const char* storedEnergySolutions;
        const char* storedATG;
        const char* picker;    // the picker shown, nullptr for none
        const char* pressed;
        const char* printed;   // the end of a line of the consignee block
    };
    // A stored EnergySolutions default settles the question for that type, but Envirocare still
    // asks even though "Bulk Waste Facility" is stored. The ATG default works the same way for
    // ATG. The remaining rows check that each button leads to its own address.
    const QList<FacilityCase> cases{
        {"Envirocare", "Bulk Waste Facility", "No Default", "frmPickEnvirocare", "cmdContainerized", "(CW Facility)"},
        {"EnergySolutions", "No Default", "No Default", "frmPickEnergySolutions", "cmdBulkWaste", "(Bulk Waste Facility)"},
        {"EnergySolutions", "Treatment Facility", "No Default", nullptr, nullptr, "(Treatment Facility)"},
        {"EnergySolutions TN", "No Default", "No Default", "frmPickEnergySolutionsTN", "cmdKingston", "Kingston, TN"},
        {"EnergySolutions TN", "No Default", "No Default", "frmPickEnergySolutionsTN", "cmdOakRidge", "Oak Ridge, TN"},
        {"ATG", "No Default", "No Default", "frmPickATG", "cmdCalifornia", "CA"},
        {"ATG", "No Default", "No Default", "frmPickATG", "cmdWashington", "Richland, WA"},
        {"ATG", "No Default", "Washington", nullptr, nullptr, "Richland, WA"},
        {"WCS", "No Default", "No Default", "frmPickWCS", "cmdCompactWasteFacility", "Compact Waste Facility"},
    };
    for (const FacilityCase& c : cases) {
        // Both defaults are set on every turn, because a value stored for one case would otherwise
        // still hold in the next.
        objOptions->setDfltEnergySolutions(QLatin1String(c.storedEnergySolutions));
        objOptions->setDfltATG(QLatin1String(c.storedATG));
        // The manifest carries a consignee of its own, so an address that was taken from the
        // manifest instead of the facility would fail the check.
        open(QLatin1String(c.type), {{"ConsigneeName", "Own Consignee"}});
        box("chk540")->setChecked(true);
        // An empty optional means that no picker appeared, which differs from a picker with an
        // empty name.
        std::optional<QString> shownPicker;
        if (c.picker) {
            whenModalShown<frmPickFacility>([&](frmPickFacility& picker) {
                shownPicker = picker.objectName();
                EXPECT_EQ(picker.parentWidget(), wizard.data());
                EXPECT_FALSE(picker.AllowNoDefault());
                // This click ends the picker's modal loop and lets the OK click below continue.
                // The variables captured by reference are still alive then, because that click
                // hasn't returned.
                FindControl<QPushButton>(&picker, c.pressed)->click();
            });
        }
        clickOK();
        EXPECT_EQ(shownPicker, c.picker ? std::optional<QString>(QLatin1String(c.picker)) : std::nullopt) << c.type;
        EXPECT_TRUE(wizardClosed()) << c.type;
        // The block is one text with Windows line breaks. It is split because the expected
        // facility may end a line in the middle of the block.
        const QStringList consignee =
            printedPages().page(0).text(QStringLiteral("txtConsigneeNameAndAddress")).split(QStringLiteral("\r\n"));
        EXPECT_TRUE(std::any_of(consignee.begin(), consignee.end(),
                                [&c](const QString& line) { return line.endsWith(QLatin1String(c.printed)); }))
            << c.type << " " << (c.pressed ? c.pressed : "") << " " << consignee.join('|').toStdString();
        for (frmPreview* preview : previews())
            delete preview;
    }
}

TEST_F(PrintingWizardTest, FacilityIsAskedOnlyForTheSiteDefault)
{
    // WCS with only Form 541 ticked still asks.
    open(QStringLiteral("WCS"));
    // Form 541 doesn't show the address choice, so the facility is asked for under the site
    // default that the wizard opened with.
    box("chk541")->setChecked(true);
    bool asked = false;
    whenModalShown<frmPickFacility>([&](frmPickFacility& picker) {
        asked = picker.objectName() == QLatin1String("frmPickWCS");
        FindControl<QPushButton>(&picker, "cmdTSDFacility")->click();
    });
    clickOK();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(wizardClosed());
    // The preview of the first half is removed so that printedPages() finds just the one from the
    // second.
    for (frmPreview* preview : previews())
        delete preview;

    // The user's own address: no picker, the manifest's consignee printed.
    open(QStringLiteral("Envirocare"), {{"ConsigneeName", "Own Consignee"}});
    box("chk540")->setChecked(true);
    // No handler for a picker is registered here. If one appeared, the timer of the fixture would
    // report it and press a button so that the test can go on.
    control<QRadioButton>("optUserDefined")->setChecked(true);
    clickOK();
    EXPECT_TRUE(wizardClosed());
    EXPECT_EQ(printedPages().page(0).text(QStringLiteral("txtConsigneeNameAndAddress")).trimmed(),
              QStringLiteral("Own Consignee"));
}

TEST_F(PrintingWizardTest, OkShowsOnePreviewAndCancelPrintsNothing)
{
    open(QStringLiteral("NRC"));
    control<QPushButton>("cmdCancel")->click();
    // Cancel closes the wizard through the same deferred deletion as a successful OK, so the
    // missing preview is what tells the two apart.
    EXPECT_TRUE(wizardClosed());
    EXPECT_TRUE(previews().isEmpty());

    open(QStringLiteral("NRC"));
    box("chk540")->setChecked(true);
    box("chkAddNotes")->setChecked(true);
    clickOK();
    EXPECT_TRUE(wizardClosed());
    // Form 540 and the notes give one page each, joined in a single preview.
    EXPECT_EQ(printedPages().pageCount(), 2);
    // A null override cursor means that the waiting pointer set during the build, if there was
    // one, has been taken back.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// A printout that fails to build reports its error, shows no preview, restores the pointer
// and leaves the wizard open with every choice.
TEST_F(PrintingWizardTest, FailingBuildLeavesTheWizardOpen)
{
    // Logging starts before the failure so that the error line can be compared with the message at
    // the end.
    StartLogFile();
    open(QStringLiteral("Envirocare"));
    box("chk540")->setChecked(true);
    box("chkAddNotes")->setChecked(true);
    // The tables are dropped after the manifest is stored and the wizard is open, so the failure
    // occurs while the printout is built and not before.
    ExecuteSql(QStringLiteral("DROP TABLE tbl542Manifests"), {});
    ExecuteSql(QStringLiteral("DROP TABLE tbl542Generators"), {});
    // Envirocare under the site default asks for a facility first. The picker has to be answered
    // for OK to reach the build.
    whenModalShown<frmPickFacility>(
        [](frmPickFacility& picker) { FindControl<QPushButton>(&picker, "cmdTreatment")->click(); });
    clickOK();
    ASSERT_FALSE(wizardClosed());
    EXPECT_TRUE(wizard->isVisible());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral(" - "))) << dialogs.shown()[0].text.toStdString();
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("tbl542Generators")))
        << dialogs.shown()[0].text.toStdString();
    // The log must hold the same text as the message box, so that what a user reports can be found
    // there.
    EXPECT_TRUE(LogFileLines().contains(dialogs.shown()[0].text));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(previews().isEmpty());
    EXPECT_EQ(types()->Text(), QStringLiteral("Envirocare"));
    EXPECT_TRUE(box("chk540")->isChecked());
    EXPECT_TRUE(box("chkAddNotes")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("optSiteDefault")->isChecked());
}

// A shipper hears of a blank certification before the forms go out, once for all the blank
// texts, with the file that supplies them; No keeps the wizard open, Yes prints.
TEST_F(PrintingWizardTest, OkNamesTheEmptyFormTextsOnceAndPrintsWhenTheUserGoesOn)
{
    // The notice shows the path with the separators of the platform, so the expected path is
    // converted in the same way.
    const QString file = QDir::toNativeSeparators(database.filePath(QStringLiteral("ManifestFormTexts.json")));
    // Each case gives the contents of the texts file and the names that the notice must list, in
    // order. An empty list means that OK prints without asking.
    const struct {
        const char* type;
        const char* form;
        QByteArray texts;
        QStringList named;
    } cases[] = {
        {"NRC", "chk540", R"({"texts": {"BurdenStatement540": "Burden.", "Instructions540": "See NUREG/BR-0204."}})",
         {"ShipperCertification"}},
        {"Barnwell", "chk541", R"({"texts": {"Form541Note3Site": "Note 3."}})", {"Form541Note1", "Form541Note2"}},
        {"Envirocare", "chk540", R"({"texts": {}})", {}},
        {"NRC", "chk540", ManifestFormFixture::EveryFormTextGiven(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.form);
        // This replaces the complete file written by SetUp, so the texts left out here count as
        // blank. NRC's Form 540 gets two of its texts and lacks the certification; Barnwell's Form
        // 541 gets note 3 and lacks notes 1 and 2. Envirocare's Form 540 gets none and still
        // raises no notice.
        ManifestFormFixture::WriteFormTexts(c.texts);
        open(QLatin1String(c.type));
        box(c.form)->setChecked(true);
        control<QRadioButton>("optUserDefined")->setChecked(true);
        dialogs.clear();
        // The answer is prepared before OK, since the notice is answered within the click.
        dialogs.answer(MsgResult::No);
        clickOK();
        if (c.named.isEmpty()) {
            EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.messages().join(u'|').toStdString();
            EXPECT_TRUE(wizardClosed());
        } else {
            ASSERT_EQ(dialogs.shown().size(), 1) << "one notice for all the blank texts";
            const ScriptedUi::Shown& notice = dialogs.shown().first();
            EXPECT_EQ(notice.title, QStringLiteral("Form Texts Missing"));
            EXPECT_EQ(notice.buttons, MsgButtons::YesNo);
            EXPECT_EQ(notice.icon, MsgIcon::Exclamation);
            EXPECT_TRUE(notice.text.contains(file)) << notice.text.toStdString();
            QStringList named;
            // Lines of the notice that equal a known text name are collected and the rest is
            // ignored. This checks the names and their order without tying the test to the wording
            // around them.
            for (const QString& line : notice.text.split(QLatin1Char('\n')))
                if (ManifestFormTexts::BuiltIn().texts().contains(line))
                    named << line;
            EXPECT_EQ(named, c.named);
            EXPECT_FALSE(wizardClosed()) << "No prints nothing";
            EXPECT_TRUE(previews().isEmpty());

            // The same open wizard is used again. Answering No must have left its choices intact,
            // so that a second OK asks once more and can then print.
            dialogs.clear();
            dialogs.answer(MsgResult::Yes);
            clickOK();
            EXPECT_EQ(dialogs.shown().size(), 1);
            EXPECT_TRUE(wizardClosed());
        }
        // Both paths end here: each case has printed its one form, either directly or after Yes.
        EXPECT_EQ(printedPages().pageCount(), 1);
        for (frmPreview* preview : previews())
            delete preview;
    }
}

// A texts file that cannot be used is reported, naming the file, and nothing is printed.
TEST_F(PrintingWizardTest, AFormTextsFileThatCannotBeUsedPrintsNothing)
{
    // The file is valid JSON, but the text is given as the number 10. Unlike a blank text, this
    // offers no choice to go on.
    ManifestFormFixture::WriteFormTexts(R"({"texts": {"ShipperCertification": 10}})");
    open(QStringLiteral("NRC"));
    box("chk540")->setChecked(true);
    clickOK();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(database.filePath(QStringLiteral("ManifestFormTexts.json"))));
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("ShipperCertification is not a text")));
    // The wizard stays open, so the user can press OK again once the file has been corrected.
    EXPECT_FALSE(wizardClosed());
    EXPECT_TRUE(previews().isEmpty());
}

TEST_F(PrintingWizardTest, EachOpeningIsANewModelessWizard)
{
    // The two wizards are children of this window and are destroyed with it at the end of the
    // test. The fixture's own pointer stays null and TearDown has no wizard to delete.
    QWidget owner;
    owner.show();
    const qint32 key = addManifest(QStringLiteral("RACE"));
    OpenManifestPrintingWizard(key, QStringLiteral("R-7"), &owner);
    // The same manifest is opened twice on purpose: a second request must create another wizard
    // instead of raising the first.
    OpenManifestPrintingWizard(key, QStringLiteral("R-7"), &owner);
    const QList<frmManifestPrintingWizard*> opened = owner.findChildren<frmManifestPrintingWizard*>();
    ASSERT_EQ(opened.size(), 2);
    for (frmManifestPrintingWizard* shown : opened) {
        EXPECT_TRUE(shown->isVisible());
        EXPECT_FALSE(shown->isModal());
        // The key and number passed to the function must arrive in both wizards, and the type is
        // then read from the stored manifest.
        EXPECT_EQ(shown->lngGetManKey, key);
        EXPECT_EQ(shown->strManifestNbr, QStringLiteral("R-7"));
        EXPECT_EQ(FindControl<ctlAutoFill>(shown, "cboManType")->Text(), QStringLiteral("RACE"));
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}
