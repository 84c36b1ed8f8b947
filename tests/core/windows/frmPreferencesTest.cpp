/*
 * Tests the preferences window from the INI file it loads to the INI file it saves. Each test
 * writes settings into a temporary folder, loads them into the shared options object, opens the
 * window on them, works its controls and then presses OK or Cancel. Results are read from three
 * places: the controls, the files and the options object. The order in open() matters, because the
 * window shows what the options held when it was built. Folder dialogs are answered by script, and
 * the consignee pickers are replaced by a function that records its calls.
 */
#include "controls/windows/ctlAutoFill.h"
#include "core/ConsigneeDefaultPicker.h"
#include "core/cOptions.h"
#include "core/windows/frmPreferences.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/ScriptedUi.h"

#include "support/CompletingBoxes.h"
#include "support/EscapeAtOnce.h"
#include "support/QStringPrinter.h"
#include "support/TestFolder.h"
#include "support/WindowInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Starts the main INI text of each test, which then appends its own sections after it.
const QByteArray kDataLine = "[File Locations]\r\nDataMDB=/data/VsData.mdb\r\n";

class PreferencesTest : public ::testing::Test
{
protected:
    // The window goes before the options it works on. The picker is cleared because a test may
    // have installed one that refers to its own local variables, which are gone by now, and
    // because an installed picker would enable buttons in the next test.
    void TearDown() override
    {
        window.reset();
        objOptions.reset();
        consigneeDefaultPicker() = nullptr;
    }

    // Writes Vessimar.ini (and msr.ini when given), reads them and opens the window.
    void open(const QByteArray& mainIni, const QByteArray& msrIni = QByteArray())
    {
        folder.writeFile(QStringLiteral("Vessimar.ini"), mainIni);
        // With no second text given, msr.ini is not touched: it stays absent, or as an earlier
        // open or OK in the same test left it.
        if (!msrIni.isEmpty())
            folder.writeFile(QStringLiteral("msr.ini"), msrIni);
        // A fresh object for each call, so no option carries over when a test opens the window
        // several times. It must be loaded before the window is built.
        objOptions = std::make_unique<cOptions>();
        objOptions->Load();
        window = std::make_unique<frmPreferences>();
        window->show();
    }

    template <typename Widget>
    Widget* control(const QString& name) const
    {
        auto* widget = window->findChild<Widget*>(name);
        // A wrong name is reported here by name, but null is still returned, since a function with
        // a result cannot use the assertion that stops the test.
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    template <typename Widget>
    Widget* control(const char* name) const { return control<Widget>(QString::fromLatin1(name)); }

    // What a control shows: a combo's text, a label's or check box's caption, "checked" or
    // "clear" for an option.
    QString shown(const char* name) const
    {
        QWidget* widget = control<QWidget>(name);
        if (auto* autoFill = qobject_cast<ctlAutoFill*>(widget))
            return autoFill->Text();
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            return combo->currentText();
        if (auto* option = qobject_cast<QRadioButton*>(widget))
            return option->isChecked() ? QStringLiteral("checked") : QStringLiteral("clear");
        if (auto* box = qobject_cast<QCheckBox*>(widget))
            return box->text();
        if (auto* label = qobject_cast<QLabel*>(widget))
            return label->text();
        // Also reached with a null widget, because each cast of null gives null. The odd text then
        // fails the caller's comparison instead of crashing.
        return QStringLiteral("<unknown control>");
    }

    void click(const char* name) const { control<QPushButton>(name)->click(); }

    QString iniValue(const char* section, const char* key, const char* file = "Vessimar.ini") const
    {
        // Reads the file anew on each call, so it sees what was saved and not what the window
        // holds. The text "<missing>" tells an absent key from one stored with an empty value,
        // which some tests expect.
        return IniFile(folder.filePath(QString::fromLatin1(file)))
            .value(QString::fromLatin1(section), QString::fromLatin1(key))
            .value_or(QStringLiteral("<missing>"));
    }

    // Member order matters: the window is declared last and so is destroyed first, while the
    // folder and the scripted dialogs still exist.
    TestFolder folder;
    ScriptedUi scripted;
    ScriptedUi::Install install{scripted};
    std::unique_ptr<frmPreferences> window;
};

// One stored setting and its two outcomes: what the control shows after loading, and what the file
// holds after OK. The two differ for option buttons, which show "checked" but save a word.
struct StoredCase {
    const char* section;
    const char* key;
    const char* stored;
    const char* control;
    const char* shown;
    const char* savedOnOK;
};

// The keys of a written INI file, "section/key" in file order.
QStringList keysOf(const QByteArray& file)
{
    // The section is remembered from the last bracketed line and put before each key. "[File
    // Locations]" followed by "DataMDB=/data/VsData.mdb" gives "File Locations/DataMDB". Lines
    // with neither a leading bracket nor an equals sign are skipped.
    QStringList keys;
    QString section;
    for (const QByteArray& line : file.split('\n')) {
        // Trimming removes the carriage return that splitting at the line feed leaves behind;
        // otherwise the section name would lose the wrong last character.
        const QString text = QString::fromLatin1(line).trimmed();
        if (text.startsWith(QLatin1Char('[')))
            section = text.mid(1, text.size() - 2);
        else if (text.contains(QLatin1Char('=')))
            keys << section + QLatin1Char('/') + text.section(QLatin1Char('='), 0, 0);
    }
    return keys;
}

} // namespace

TEST_F(PreferencesTest, OpensOnTheFirstOfFiveTabs)
{
    open(kDataLine);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vessimar Preferences"));
    auto* tabs = control<QTabWidget>("tsPrefs");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    EXPECT_EQ(captions, (QStringList{"General Defaults", "Standard Units", "Default Directories", "Consignee Defaults",
                                     "Other"}));
    EXPECT_EQ(tabs->currentIndex(), 0);
    // The page names count from 1 while the tab index counts from 0.
    EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("fraPreferences(1)"));
    EXPECT_TRUE(control<QCheckBox>("chkAbout")->isHidden());
    // Equal smallest and largest sizes are how Qt fixes a window's size.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed size";
}

TEST_F(PreferencesTest, EscapeAtOnceKeepsTheStoredChoices)
{
    // Both values are stored in another letter case than the list entries, so the test also covers
    // a choice that was matched on loading and not copied as it stood.
    open(kDataLine + "[Standard Units]\r\nUS Activity=CI\r\n[General Defaults]\r\nShipper Preference=hanford\r\n");
    auto* tabs = control<QTabWidget>("tsPrefs");
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        // Tabs without a completing box are passed over, as there is nothing for Escape to
        // disturb. Each tab is made current first so that its boxes are on screen.
        if (!tabs->currentWidget()->findChildren<ctlAutoFill*>().isEmpty())
            EXPECT_TRUE(EscapeAtOnceKeepsTheComboTexts(window.get())) << tabs->tabText(tab).toStdString();
    }
    EXPECT_EQ(shown("cboUSActivity"), "Ci");
    EXPECT_EQ(shown("cboShipperPreference"), "Hanford");
}

TEST_F(PreferencesTest, StoredValuesAsShownAndAsSavedByOK)
{
    // Standard units take the spelling of the matching list entry, so CI becomes Ci, and a text
    // with no match, such as grams, is shown and saved empty. The zedided unit instead keeps
    // stored text as it is. The two option pairs compare exactly: only NET selects net, so Net
    // ends as GROSS, and activity in small letters ends as Concentration.
    const StoredCase cases[] = {
        {"Standard Units", "US Activity", "CI", "cboUSActivity", "Ci", "Ci"},
        {"Standard Units", "SI Activity", "MBQ", "cboSIActivity", "MBq", "MBq"},
        {"Standard Units", "SI Volume", "ml", "cboSIVolume", "mL", "mL"},
        {"Standard Units", "US Weight", "grams", "cboUSWeight", "", ""},
        {"General Defaults", "Shipper Preference", "hanford", "cboShipperPreference", "Hanford", "Hanford"},
        {"General Defaults", "zedided unit", "UCI", "cboZedidedUnit", "UCI", "UCI"},
        {"General Defaults", "zedided unit", "Bq per gram", "cboZedidedUnit", "Bq per gram", "Bq per gram"},
        {"General Defaults", "report gross or net", "", "optGross", "checked", "GROSS"},
        {"General Defaults", "report gross or net", "Net", "optGross", "checked", "GROSS"},
        {"General Defaults", "report gross or net", "NET", "optNet", "checked", "NET"},
        {"General Defaults", "Nuclide Value Unit Type", "Activity", "chkPCIGM",
         "Perform pCi/gm calculations automatically", "Activity"},
        {"General Defaults", "Nuclide Value Unit Type", "Concentration", "chkPCIGM",
         "Perform activity calculations automatically", "Concentration"},
        {"General Defaults", "Nuclide Value Unit Type", "activity", "optConcentration", "checked", "Concentration"},
        {"General Defaults", "default ATG consignee", "California", "lblATG", "California", "California"},
    };
    for (const StoredCase& c : cases) {
        // Each case rewrites the whole main file, so what OK saved for the case before has no
        // effect on this one.
        open(kDataLine + "[" + c.section + "]\r\n" + c.key + "=" + c.stored + "\r\n");
        EXPECT_EQ(shown(c.control), QString::fromLatin1(c.shown)) << c.key << "=" << c.stored;
        click("cmdOK");
        EXPECT_EQ(iniValue(c.section, c.key), QString::fromLatin1(c.savedOnOK)) << c.key << "=" << c.stored;
        EXPECT_TRUE(window->isHidden());
    }
}

// Typed key by key on its tab, each unit, the shipper and the estimator's unit show the entry
// their keys begin, or the keys as typed, and OK saves what they show.
TEST_F(PreferencesTest, ChoicesTypedKeyByKeyShowTheEntryOrTheKeysInTheirOrder)
{
    // The zedided unit box is hidden unless this setting is TRUE, and a hidden box could not take
    // the keys typed below.
    open(kDataLine + "[General Defaults]\r\nshipyard calcs=TRUE\r\n");
    auto* tabs = control<QTabWidget>("tsPrefs");
    // Finds the page that holds the box and brings it forward, since a box on a page behind cannot
    // receive typing.
    const auto showTabOf = [tabs, this](const char* box) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (tabs->widget(tab)->isAncestorOf(control<QWidget>(box)))
                tabs->setCurrentIndex(tab);
        }
    };
    showTabOf("cboUSActivity");
    // The keys nx begin no entry and stay as typed. The next row types m into the same box and
    // gets mCi, so leftover text must not get in the way.
    EXPECT_TRUE(TypedKeyByKeyShow(window.get(), {{"cboUSActivity", "nx", "nx"},
                                                 {"cboUSActivity", "m", "mCi"},
                                                 {"cboSIActivity", "kb", "KBq"},
                                                 {"cboUSWeight", "t", "TONS"},
                                                 {"cboSIWeight", "kg", "KGS"},
                                                 {"cboUSVolume", "g", "GAL"},
                                                 {"cboSIVolume", "m", "M3"}}));
    showTabOf("cboShipperPreference");
    EXPECT_TRUE(TypedKeyByKeyShow(window.get(), {{"cboShipperPreference", "h", "Hanford"},
                                                 {"cboShipperPreference", "e", "EnergySolutions"}}));
    showTabOf("cboZedidedUnit");
    // Letter case is ignored in matching: MC and m both lead to mCi.
    EXPECT_TRUE(TypedKeyByKeyShow(window.get(), {{"cboZedidedUnit", "MC", "mCi"}, {"cboZedidedUnit", "m", "mCi"}}));
    // Where a box was typed into more than once, OK saves the last choice: EnergySolutions and not
    // Hanford, mCi and not nx.
    click("cmdOK");
    EXPECT_EQ(iniValue("Standard Units", "US Activity"), "mCi");
    EXPECT_EQ(iniValue("Standard Units", "SI Activity"), "KBq");
    EXPECT_EQ(iniValue("Standard Units", "US Weight"), "TONS");
    EXPECT_EQ(iniValue("Standard Units", "SI Weight"), "KGS");
    EXPECT_EQ(iniValue("Standard Units", "US Volume"), "GAL");
    EXPECT_EQ(iniValue("Standard Units", "SI Volume"), "M3");
    EXPECT_EQ(iniValue("General Defaults", "Shipper Preference"), "EnergySolutions");
    EXPECT_EQ(iniValue("General Defaults", "zedided unit"), "mCi");
}

// Every completing box of the window shows the keys typed into it or the entry they name.
TEST_F(PreferencesTest, ChoicesShowTheKeysOrTheEntryTheyName)
{
    open(kDataLine + "[General Defaults]\r\nshipyard calcs=TRUE\r\n");
    auto* tabs = control<QTabWidget>("tsPrefs");
    const CompletingInput boxes[] = {{"cboUSActivity", "mCi", "m"},        {"cboSIActivity", "KBq", "K"},
                                   {"cboUSWeight", "TONS", "T"},         {"cboSIWeight", "KGS", "K"},
                                   {"cboUSVolume", "GAL", "G"},          {"cboSIVolume", "M3", "M"},
                                   {"cboShipperPreference", "Hanford", "H"}, {"cboZedidedUnit", "mCi", "m"}};
    for (const CompletingInput& box : boxes) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            // The boxes are spread over several tabs, so the right page is brought forward before
            // each one is tried by itself.
            if (tabs->widget(tab)->isAncestorOf(control<QWidget>(box.name)))
                tabs->setCurrentIndex(tab);
        }
        EXPECT_TRUE(CompletingBoxesShowTheKeysOrTheirEntry(window.get(), {box}));
    }
}

TEST_F(PreferencesTest, AnUnmatchedUnitIsSavedEmptyAndReadsBackAsTheDefault)
{
    open(kDataLine + "[Standard Units]\r\nSI Weight=stone\r\n");
    click("cmdOK");
    // The key is still written, with an empty value; a missing key would read as "<missing>".
    EXPECT_EQ(iniValue("Standard Units", "SI Weight"), QString());
    // A second options object reads the saved file from the start, so the result is what the next
    // run of the program would use: the empty unit counts as KGS.
    cOptions reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.StdSIWgtUnit(), QStringLiteral("KGS"));
}

TEST_F(PreferencesTest, HiddenAndDisabledValuesAreStillSaved)
{
    open(kDataLine
         + "[General Defaults]\r\nshipyard calcs=TRUE\r\nzedided unit=mCi\r\n"
           "enable contamination surface defaults=TRUE\r\nalpha default=10\r\nbeta gamma default=20\r\n");
    auto* zedided = control<QCheckBox>("chkZedided");
    auto* surfaceDefaults = control<QCheckBox>("chkEnableContaminationSurfaceDefaults");
    // Uses isHidden and not isVisible, because a box on a tab that is not current is never
    // visible, even when nothing has hidden it.
    EXPECT_FALSE(control<QComboBox>("cboZedidedUnit")->isHidden());
    EXPECT_TRUE(control<QLineEdit>("txtAlpha")->isEnabled());

    // The edits are made while both fields can still be used. The clicks below then hide one and
    // disable the other, and OK must save the new values all the same.
    control<QComboBox>("cboZedidedUnit")->setEditText(QStringLiteral("uCi"));
    control<QLineEdit>("txtBetaGamma")->setText(QStringLiteral("25"));
    zedided->click();
    surfaceDefaults->click();
    EXPECT_TRUE(control<QLabel>("lblZedidedUnit")->isHidden());
    EXPECT_TRUE(control<QComboBox>("cboZedidedUnit")->isHidden());
    EXPECT_FALSE(control<QLineEdit>("txtAlpha")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>("txtBetaGamma")->isEnabled());
    EXPECT_EQ(control<QLineEdit>("txtBetaGamma")->text(), QStringLiteral("25")) << "the text stays";

    click("cmdOK");
    // Unticking a box changes only its own switch to FALSE; the values that belong to it are kept
    // for the day it is ticked again.
    EXPECT_EQ(iniValue("General Defaults", "shipyard calcs"), QStringLiteral("FALSE"));
    EXPECT_EQ(iniValue("General Defaults", "zedided unit"), QStringLiteral("uCi"));
    EXPECT_EQ(iniValue("General Defaults", "enable contamination surface defaults"), QStringLiteral("FALSE"));
    EXPECT_EQ(iniValue("General Defaults", "alpha default"), QStringLiteral("10"));
    EXPECT_EQ(iniValue("General Defaults", "beta gamma default"), QStringLiteral("25"));
}

TEST_F(PreferencesTest, TickingShowsTheZedidedUnitAndEnablesTheSurfaceDefaults)
{
    // The surface defaults switch is absent here, which leaves the fields disabled, yet the stored
    // alpha value is still loaded and shown.
    open(kDataLine + "[General Defaults]\r\nshipyard calcs=FALSE\r\nalpha default=7\r\n");
    EXPECT_TRUE(control<QComboBox>("cboZedidedUnit")->isHidden());
    EXPECT_FALSE(control<QLineEdit>("txtAlpha")->isEnabled());
    EXPECT_EQ(control<QLineEdit>("txtAlpha")->text(), QStringLiteral("7"));
    control<QCheckBox>("chkZedided")->click();
    control<QCheckBox>("chkEnableContaminationSurfaceDefaults")->click();
    EXPECT_FALSE(control<QLabel>("lblZedidedUnit")->isHidden());
    EXPECT_FALSE(control<QComboBox>("cboZedidedUnit")->isHidden());
    EXPECT_TRUE(control<QLineEdit>("txtAlpha")->isEnabled());
    EXPECT_TRUE(control<QLineEdit>("txtBetaGamma")->isEnabled());

    // The caption names the quantity that is worked out from the one entered, so choosing
    // concentration offers to calculate activity, and the other way round.
    control<QRadioButton>("optConcentration")->click();
    EXPECT_EQ(shown("chkPCIGM"), QStringLiteral("Perform activity calculations automatically"));
    control<QRadioButton>("optActivity")->click();
    EXPECT_EQ(shown("chkPCIGM"), QStringLiteral("Perform pCi/gm calculations automatically"));
}

TEST_F(PreferencesTest, BrowseStartsAtTheFolderAndACancelKeepsIt)
{
    struct BrowseCase {
        const char* button;
        const char* label;
        const char* caption;
        const char* key;
    };
    const BrowseCase cases[] = {
        {"cmdBrowseWpDir", "lblWpDir", "Select default directory for waste container exports", "container directory"},
        {"cmdBrowseManDir", "lblManDir", "Select default directory for manifest exports", "manifest directory"},
        {"cmdBrowseBackupDir", "lblBackupDir", "Select default directory for backups", "backup directory"},
    };
    for (const BrowseCase& c : cases) {
        open(kDataLine + "[Export Import]\r\n" + c.key + "=/srv/share/old folder\r\n");
        // Forgets the dialogs of the case before, so the count of two below covers this case
        // alone.
        scripted.clear();
        // No value stands for a cancelled dialog. The first press is cancelled and the second
        // chooses a folder.
        scripted.answer(std::nullopt).answer("/srv/share/new");
        click(c.button);
        EXPECT_EQ(shown(c.label), QStringLiteral("/srv/share/old folder")) << "a cancelled choice changes nothing";
        click(c.button);
        EXPECT_EQ(shown(c.label), QStringLiteral("/srv/share/new"));
        ASSERT_EQ(scripted.shown().size(), 2);
        for (const ScriptedUi::Shown& dialog : scripted.shown()) {
            EXPECT_EQ(dialog.kind, ScriptedUi::Kind::Folder);
            EXPECT_EQ(dialog.title, QString::fromLatin1(c.caption));
        }
        EXPECT_EQ(scripted.shown().at(0).text, QStringLiteral("/srv/share/old folder"));
        // The second dialog starts at the old folder too, since the cancelled one changed nothing.
        EXPECT_EQ(scripted.shown().at(1).text, QStringLiteral("/srv/share/old folder"));
        // The choice changes only the label at first; the file is checked after OK, which writes
        // it.
        click("cmdOK");
        EXPECT_EQ(iniValue("Export Import", c.key), QStringLiteral("/srv/share/new"));
    }
}

TEST_F(PreferencesTest, CancelAndTheCloseBoxChangeNothing)
{
    // The bare line feeds, the comment and the empty value are there to be kept. Saving the file
    // again would be likely to change at least one of them, so the byte comparison below would
    // notice even a save with the same settings.
    const QByteArray mainIni = kDataLine
                             + "[Standard Units]\nUS Activity=CI\n; a comment\n"
                               "[General Defaults]\nstartup about=FALSE\nreport gross or net=\n";
    const QByteArray msrIni = "[Material Shipping Record Defaults]\r\nTitle 1=MINE\r\n";
    // Both ways of leaving must behave alike, so the same edits are made anew for the button and
    // for the close box.
    for (const bool closeBox : {false, true}) {
        open(mainIni, msrIni);
        // Touches a list, an option button, a check box and a folder, so that a control which
        // wrote straight into the options would be caught.
        control<ctlAutoFill>("cboUSActivity")->SetValue(QStringLiteral("mCi"));
        control<QRadioButton>("optNet")->click();
        control<QCheckBox>("chkAutoSortDOT")->click();
        scripted.answer("/elsewhere");
        click("cmdBrowseBackupDir");
        if (closeBox)
            window->close();
        else
            click("cmdCancel");
        EXPECT_TRUE(window->isHidden());
        EXPECT_EQ(folder.readFile(QStringLiteral("Vessimar.ini")), mainIni) << "close box: " << closeBox;
        EXPECT_EQ(folder.readFile(QStringLiteral("msr.ini")), msrIni);
        // The options must keep the text as it was loaded, CI and empty, although the window
        // showed Ci and gross for them.
        EXPECT_EQ(objOptions->StdUSActUnit(), QStringLiteral("CI"));
        EXPECT_EQ(objOptions->GrossNet(), QString());
        EXPECT_TRUE(objOptions->AutoSortDOT());
        EXPECT_NE(objOptions->BkupDir(), QStringLiteral("/elsewhere"));
    }
}

TEST_F(PreferencesTest, OKWithoutAChangeWritesEveryKey)
{
    open(kDataLine);
    click("cmdOK");
    // Compares the order as well as the names. The key already in the file stays first and the
    // added ones follow in the order they are written, so a new setting has to be entered here at
    // its place.
    EXPECT_EQ(keysOf(folder.readFile(QStringLiteral("Vessimar.ini"))),
              (QStringList{
                  "File Locations/DataMDB",
                  "Export Import/container directory", "Export Import/manifest directory",
                  "Export Import/backup directory",
                  "Standard Units/US Activity", "Standard Units/SI Activity", "Standard Units/US Volume",
                  "Standard Units/SI Volume", "Standard Units/US Weight", "Standard Units/SI Weight",
                  "Standard Units/US Dose", "Standard Units/SI Dose",
                  "General Defaults/zedided unit", "General Defaults/report gross or net",
                  "General Defaults/container add default generator", "General Defaults/container add default package",
                  "General Defaults/manifest add default template", "General Defaults/default ATG consignee",
                  "General Defaults/default EnergySolutions consignee", "General Defaults/Shipper Preference",
                  "General Defaults/Nuclide Value Unit Type", "General Defaults/alpha default",
                  "General Defaults/beta gamma default", "General Defaults/uniform disable",
                  "General Defaults/auto calc source snm", "General Defaults/show all nuclides",
                  "General Defaults/startup about", "General Defaults/calculate concentration",
                  "General Defaults/shipyard calcs", "General Defaults/auto sort DOT",
                  "General Defaults/curie parenthesis 540", "General Defaults/enable contamination surface defaults",
                  "General Defaults/y2k break", "General Defaults/password",
                  "General Defaults/default Envirocare consignee",
              }));
    // The switch is written as TRUE although its check box is hidden in this window, so a hidden
    // control still carries its default into the file.
    EXPECT_EQ(iniValue("General Defaults", "startup about"), QStringLiteral("TRUE"));
    EXPECT_EQ(iniValue("General Defaults", "report gross or net"), QStringLiteral("GROSS"));
    // OK writes the second file too, although the test never supplied one; its ten keys get
    // default values.
    EXPECT_EQ(keysOf(folder.readFile(QStringLiteral("msr.ini"))).size(), 10);
    EXPECT_EQ(iniValue("Material Shipping Record Defaults", "Title 1", "msr.ini"),
              QStringLiteral("RADIOACTIVE MATERIAL SHIPMENT"));
}

TEST_F(PreferencesTest, ChangeWorksOnlyWithThePickersInstalled)
{
    open(kDataLine);
    // With no picker installed the two buttons have nothing to call, so they are disabled.
    EXPECT_FALSE(control<QPushButton>("cmdPickATG")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("cmdPickEnergySolutions")->isEnabled());

    QList<ConsigneeSite> asked;
    QList<QWidget*> owners;
    // Takes the place of the real picker, noting the site and the owner window of each call and
    // returning a different name for each site, so that mixed-up labels would show.
    consigneeDefaultPicker() = [&](ConsigneeSite site, QWidget* owner) {
        asked << site;
        owners << owner;
        return site == ConsigneeSite::ATG ? QStringLiteral("Washington") : QStringLiteral("Treatment Facility");
    };
    // The window is opened again because the first one was built before the picker existed. The
    // stored BULK also shows that an old code appears in the label as a full name.
    open(kDataLine + "[General Defaults]\r\ndefault EnergySolutions consignee=BULK\r\n");
    EXPECT_EQ(shown("lblEnergySolutions"), QStringLiteral("Bulk Waste Facility"));
    click("cmdPickATG");
    click("cmdPickEnergySolutions");
    // One call per press, in the order of the presses, each with its own site.
    EXPECT_EQ(asked, (QList<ConsigneeSite>{ConsigneeSite::ATG, ConsigneeSite::EnergySolutions}));
    // The preferences window passes itself as owner, so a picker's dialog can belong to it.
    EXPECT_EQ(owners, (QList<QWidget*>{window.get(), window.get()}));
    EXPECT_EQ(shown("lblATG"), QStringLiteral("Washington"));
    EXPECT_EQ(shown("lblEnergySolutions"), QStringLiteral("Treatment Facility"));
    click("cmdOK");
    EXPECT_EQ(iniValue("General Defaults", "default ATG consignee"), QStringLiteral("Washington"));
    EXPECT_EQ(iniValue("General Defaults", "default EnergySolutions consignee"), QStringLiteral("Treatment Facility"));
}
