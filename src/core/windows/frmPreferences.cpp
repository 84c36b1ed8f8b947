/*
 * Lets the user edit the preferences held by the shared objOptions object on five tabs. Check
 * boxes and ctlAutoFill combos are recorded with a getter and a setter as they are created, so
 * loading and saving handle them in loops; the other controls are copied one by one in both
 * Form_Load and cmdOK_Click. The constructor must build all tabs before it calls Form_Load, which
 * fills the controls. From then on the controls hold the pending values, and only cmdOK_Click
 * writes them to objOptions and saves.
 */
#include "core/windows/frmPreferences.h"

#include "controls/windows/ComboTypeAhead.h"
#include "controls/windows/ctlAutoFill.h"
#include "core/cOptions.h"
#include "core/windows/clsGetDir.h"
#include "platform/windows/BorderedLabel.h"
#include "platform/windows/PlainTextBox.h"
#include "platform/windows/WindowFonts.h"
#include "platform/windows/Named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// These words are both compared on load and written on save, so the two directions must share
// them. The comparison is case-sensitive, and a stored text that differs selects the other button
// of the pair: "net" would load as gross weight.
const QString kNet = QStringLiteral("NET");
const QString kActivity = QStringLiteral("Activity");

// A tab's page: its controls from the top, the rest of the page left empty.
QVBoxLayout* pageLayout(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setAlignment(Qt::AlignTop);
    return layout;
}

// A heading over a bordered label that shows a value, with the button that changes it at its
// right; answers the label.
QLabel* addValueRow(QVBoxLayout* page, const QString& heading, const char* labelName, QPushButton* button)
{
    QLabel* value = BorderedLabel(QString::fromLatin1(labelName));
    value->setMinimumWidth(330);
    auto* row = new QHBoxLayout;
    // The stretch factor gives spare width to the value, while the button keeps its own width.
    row->addWidget(value, 1);
    row->addWidget(button);
    page->addWidget(new QLabel(heading));
    page->addLayout(row);
    return value;
}

} // namespace

// Builds the tabs, then the buttons, then loads the values. The order matters because Form_Load
// uses controls from every tab and the two binding lists that the tab builders fill.
frmPreferences::frmPreferences(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("Vessimar Preferences"));
    setFont(ArialFont(8.25, true));

    m_tsPrefs = Named(new QTabWidget(this), "tsPrefs");
    m_tsPrefs->setUsesScrollButtons(false);   // every tab in sight, as on a tab strip
    m_tsPrefs->addTab(buildGeneralTab(), QStringLiteral("General Defaults"));
    m_tsPrefs->addTab(buildUnitsTab(), QStringLiteral("Standard Units"));
    m_tsPrefs->addTab(buildDirectoriesTab(), QStringLiteral("Default Directories"));
    m_tsPrefs->addTab(buildConsigneeTab(), QStringLiteral("Consignee Defaults"));
    m_tsPrefs->addTab(buildOtherTab(), QStringLiteral("Other"));
    // The names count from 1 while the tab index counts from 0, so the page at index 0 becomes
    // fraPreferences(1).
    for (int tab = 0; tab < m_tsPrefs->count(); ++tab)
        m_tsPrefs->widget(tab)->setObjectName(QStringLiteral("fraPreferences(%1)").arg(tab + 1));

    QPushButton* cmdOK = button("cmdOK", QStringLiteral("OK"));
    QPushButton* cmdCancel = button("cmdCancel", QStringLiteral("Cancel"));
    connect(cmdOK, &QPushButton::clicked, this, &frmPreferences::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tsPrefs);
    layout->addLayout(buttons);

    Form_Load();
    // Comes after Form_Load because the loaded texts and the visibility of the unit row affect the
    // size hint. The window keeps this size afterwards, even when the unit row is shown or hidden.
    setFixedSize(sizeHint());
}

QWidget* frmPreferences::buildGeneralTab()
{
    auto* tab = new QWidget;
    QVBoxLayout* layout = pageLayout(tab);
    QCheckBox* chkAbout = checkBox("chkAbout", QStringLiteral("Display About screen at startup"),
                                   &cOptions::StartAbout, &cOptions::setStartAbout);
    layout->addWidget(chkAbout);
    // The box is hidden but still recorded in m_checks, so its preference is loaded and OK writes
    // the same value back.
    chkAbout->hide();
    m_chkZedided = checkBox("chkZedided", QStringLiteral("Enable Zedided calculations"), &cOptions::ShipYardUser,
                            &cOptions::setShipYardUser);
    layout->addWidget(m_chkZedided);

    m_lblZedidedUnit = Named(new QLabel(QStringLiteral("Unit:")), "lblZedidedUnit");
    m_cboZedidedUnit = Named(new QComboBox, "cboZedidedUnit");
    // Completed as the other choices are, never with the typed start in the keys' case and
    // the rest in the entry's.
    InstallComboTypeAhead(m_cboZedidedUnit);
    auto* unitRow = new QHBoxLayout;
    unitRow->setContentsMargins(20, 0, 0, 0);
    unitRow->addWidget(m_lblZedidedUnit);
    unitRow->addWidget(m_cboZedidedUnit);
    unitRow->addStretch();
    layout->addLayout(unitRow);
    // The unit and its label follow the check box from here on; Form_Load sets their state at the
    // start.
    connect(m_chkZedided, &QCheckBox::toggled, m_lblZedidedUnit, &QWidget::setVisible);
    connect(m_chkZedided, &QCheckBox::toggled, m_cboZedidedUnit, &QWidget::setVisible);

    layout->addWidget(checkBox("chkAutoCalcSourceSNM", QStringLiteral("Automatically calculate source material and SNM"),
                               &cOptions::AutoCalcSourceSNM, &cOptions::setAutoCalcSourceSNM));
    layout->addWidget(checkBox("chkShowAllNuclides", QStringLiteral("Show all nuclides on container screen"),
                               &cOptions::ShowAllNuclides, &cOptions::setShowAllNuclides));
    layout->addWidget(checkBox("chkParenthesesOnCuries",
                               QStringLiteral("Place parenthesis around curies on 540. (49 CFR part 172.203 d(3)."),
                               &cOptions::CurieParenthesis540, &cOptions::setCurieParenthesis540));
    layout->addWidget(checkBox("chkAutoSortDOT", QStringLiteral("Auto-sort DOT shipping containers"),
                               &cOptions::AutoSortDOT, &cOptions::setAutoSortDOT));

    layout->addWidget(new QLabel(QStringLiteral("On Form 541, Block 1, report:")));
    // Radio buttons exclude each other among those with the same parent. This container makes the
    // pair a group of its own, so checking one clears the other.
    auto* fraGrossNet = Named(new QWidget, "fraGrossNet");
    auto* grossNet = new QVBoxLayout(fraGrossNet);
    grossNet->setContentsMargins(20, 0, 0, 0);
    m_optGross = Named(new QRadioButton(QStringLiteral("Gross Weight and Volume")), "optGross");
    m_optNet = Named(new QRadioButton(QStringLiteral("Net Weight and Volume")), "optNet");
    grossNet->addWidget(m_optGross);
    grossNet->addWidget(m_optNet);
    layout->addWidget(fraGrossNet);
    return tab;
}

QWidget* frmPreferences::buildUnitsTab()
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("US")), 0, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("SI")), 0, 2, Qt::AlignHCenter);
    const auto row = [grid](int line, const QString& caption, ctlAutoFill* us, ctlAutoFill* si) {
        grid->addWidget(new QLabel(caption), line, 0, Qt::AlignRight);
        grid->addWidget(us, line, 1);
        grid->addWidget(si, line, 2);
    };
    // The text of a combo is itself the stored preference, with no code in between. Respelling an
    // item here, such as KBq, would leave preferences already stored under the old spelling
    // without a matching item.
    row(1, QStringLiteral("Activity:"),
        autoFill("cboUSActivity", {"Ci", "mCi", "uCi", "nCi", "pCi"}, &cOptions::StdUSActUnit, &cOptions::setStdUSActUnit),
        autoFill("cboSIActivity", {"Bq", "KBq", "MBq", "GBq", "TBq", "DPS", "DPM"}, &cOptions::StdSIActUnit,
                 &cOptions::setStdSIActUnit));
    row(2, QStringLiteral("Weight:"),
        autoFill("cboUSWeight", {"Oz", "LBS", "TONS"}, &cOptions::StdUSWgtUnit, &cOptions::setStdUSWgtUnit),
        autoFill("cboSIWeight", {"GMS", "KGS"}, &cOptions::StdSIWgtUnit, &cOptions::setStdSIWgtUnit));
    row(3, QStringLiteral("Volume:"),
        autoFill("cboUSVolume", {"FT3", "GAL"}, &cOptions::StdUSVolUnit, &cOptions::setStdUSVolUnit),
        autoFill("cboSIVolume", {"M3", "L", "mL"}, &cOptions::StdSIVolUnit, &cOptions::setStdSIVolUnit));
    grid->setColumnMinimumWidth(1, 110);
    grid->setColumnMinimumWidth(2, 110);
    auto* layout = pageLayout(tab);
    layout->addLayout(grid);
    // Holds the grid at its natural width in the corner; otherwise it would stretch across the
    // page.
    layout->setAlignment(grid, Qt::AlignLeft | Qt::AlignTop);
    return tab;
}

QWidget* frmPreferences::buildDirectoriesTab()
{
    auto* tab = new QWidget;
    QVBoxLayout* layout = pageLayout(tab);
    // Builds one folder row and answers its label. The label is more than display: its text is the
    // pending folder, which Browse replaces and OK reads back.
    const auto folderRow = [this, layout](const QString& heading, const char* labelName, const char* buttonName,
                                          const QString& pickerCaption) {
        QPushButton* browse = button(buttonName, QStringLiteral("Browse"));
        QLabel* folder = addValueRow(layout, heading, labelName, browse);
        folder->setFont(ArialFont(8.25));   // plain, as the original's system font
        // The handler holds copies of the label pointer and the caption, since the lambda's
        // parameters are gone by the time of a click.
        connect(browse, &QPushButton::clicked, this, [this, folder, pickerCaption] { browseFolder(folder, pickerCaption); });
        return folder;
    };
    m_lblWpDir = folderRow(QStringLiteral("Waste Container Exports:"), "lblWpDir", "cmdBrowseWpDir",
                           QStringLiteral("Select default directory for waste container exports"));
    m_lblManDir = folderRow(QStringLiteral("Manifest Exports:"), "lblManDir", "cmdBrowseManDir",
                            QStringLiteral("Select default directory for manifest exports"));
    m_lblBackupDir = folderRow(QStringLiteral("Back-Ups"), "lblBackupDir", "cmdBrowseBackupDir",
                               QStringLiteral("Select default directory for backups"));
    return tab;
}

QWidget* frmPreferences::buildConsigneeTab()
{
    auto* tab = new QWidget;
    QVBoxLayout* layout = pageLayout(tab);
    // Without the pickers installed the defaults cannot be changed here.
    const bool pickersInstalled = static_cast<bool>(consigneeDefaultPicker());
    const auto consigneeRow = [this, layout, pickersInstalled](const QString& heading, const char* labelName,
                                                               const char* buttonName, ConsigneeSite site) {
        QPushButton* change = button(buttonName, QStringLiteral("Change"));
        // pickConsignee calls the picker without testing it, so this disabled button is what
        // prevents a call to an empty one. The test is made once, while the window is built.
        change->setEnabled(pickersInstalled);
        QLabel* choice = addValueRow(layout, heading, labelName, change);
        // The site is bound to the button here, so both rows share pickConsignee and differ only
        // in the site and the label they pass.
        connect(change, &QPushButton::clicked, this, [this, site, choice] { pickConsignee(site, choice); });
        return choice;
    };
    m_lblATG = consigneeRow(QStringLiteral("ATG Consignee Address Default:"), "lblATG", "cmdPickATG", ConsigneeSite::ATG);
    m_lblEnergySolutions = consigneeRow(QStringLiteral("EnergySolutions Consignee Address Default:"),
                                        "lblEnergySolutions", "cmdPickEnergySolutions", ConsigneeSite::EnergySolutions);
    return tab;
}

QWidget* frmPreferences::buildOtherTab()
{
    auto* tab = new QWidget;
    QVBoxLayout* layout = pageLayout(tab);
    auto* shipper = new QHBoxLayout;
    shipper->addWidget(new QLabel(QStringLiteral("Shipper Preference:")));
    ctlAutoFill* cboShipperPreference =
        autoFill("cboShipperPreference", {"No Preference", "Barnwell", "EnergySolutions", "Hanford"},
                 &cOptions::ShipperPreference, &cOptions::setShipperPreference);
    cboShipperPreference->setMinimumWidth(150);
    shipper->addWidget(cboShipperPreference);
    shipper->addStretch();
    layout->addLayout(shipper);

    layout->addWidget(new QLabel(QStringLiteral("Enter nuclide values as:")));
    // Again a separate parent, so the two entry modes form their own exclusive pair.
    auto* fraNuclideQtyEntry = Named(new QWidget, "fraNuclideQtyEntry");
    auto* entry = new QHBoxLayout(fraNuclideQtyEntry);
    entry->setContentsMargins(20, 0, 0, 0);
    m_optActivity = Named(new QRadioButton(QStringLiteral("Activity")), "optActivity");
    m_optConcentration = Named(new QRadioButton(QStringLiteral("Concentration (pci/gm)")), "optConcentration");
    entry->addWidget(m_optActivity);
    entry->addWidget(m_optConcentration);
    entry->addStretch();
    layout->addWidget(fraNuclideQtyEntry);
    // One connection is enough: the two buttons exclude each other, so m_optActivity toggles
    // whichever of them the user picks.
    connect(m_optActivity, &QRadioButton::toggled, this, &frmPreferences::showEntryModeCaption);

    m_chkPCIGM = checkBox("chkPCIGM", QStringLiteral("Perform pCi/gm calculations automatically"),
                          &cOptions::CalcConcentration, &cOptions::setCalcConcentration);
    layout->addWidget(m_chkPCIGM);
    m_chkEnableContaminationSurfaceDefaults =
        checkBox("chkEnableContaminationSurfaceDefaults", QStringLiteral("Enable contamination surface defaults"),
                 &cOptions::IsContSurfaceDefaultsEnabled, &cOptions::setIsContSurfaceDefaultsEnabled);
    layout->addWidget(m_chkEnableContaminationSurfaceDefaults);

    layout->addWidget(new QLabel(QStringLiteral("Contamination Surface Defaults:")));
    m_txtAlpha = Named(new QLineEdit, "txtAlpha");
    m_txtBetaGamma = Named(new QLineEdit, "txtBetaGamma");
    auto* defaults = new QGridLayout;
    defaults->setContentsMargins(20, 0, 0, 0);
    int line = 0;
    for (const auto& [caption, box] : {std::pair{QStringLiteral("Alpha:"), m_txtAlpha},
                                       std::pair{QStringLiteral("Beta-Gamma:"), m_txtBetaGamma}}) {
        box->setAlignment(Qt::AlignRight);
        box->setFont(ArialFont(8.25));
        box->setFixedWidth(110);
        // The caption is placed before line++ moves on, so it shares a row with its box: Alpha
        // gets row 0 and Beta-Gamma row 1.
        defaults->addWidget(new QLabel(caption), line, 0, Qt::AlignRight);
        defaults->addWidget(box, line++, 1);
    }
    // Column 2 is empty and takes the spare width, which keeps captions and boxes together at the
    // left.
    defaults->setColumnStretch(2, 1);
    layout->addLayout(defaults);
    for (QLineEdit* box : {m_txtAlpha, m_txtBetaGamma})
        connect(m_chkEnableContaminationSurfaceDefaults, &QCheckBox::toggled, box, &QWidget::setEnabled);
    return tab;
}

// Creates a check box and records it with its preference. The record is what gets the box loaded
// and saved; a box made without this function would need its own lines in Form_Load and
// cmdOK_Click.
QCheckBox* frmPreferences::checkBox(const char* name, const QString& caption, const bool& (cOptions::*get)() const,
                                    void (cOptions::*set)(const bool&))
{
    auto* box = Named(new QCheckBox(caption), name);
    // The list holds plain pointers and owns nothing; the box belongs to the page whose layout it
    // is added to, and so lives as long as the window.
    m_checks.push_back({box, get, set});
    return box;
}

// Does for text preferences what checkBox does for yes/no ones, and fills the list of choices
// before Form_Load sets the stored value.
ctlAutoFill* frmPreferences::autoFill(const char* name, const QStringList& items,
                                      const QString& (cOptions::*get)() const, void (cOptions::*set)(const QString&))
{
    auto* combo = Named(new ctlAutoFill, name);
    for (const QString& item : items)
        combo->AddItem(item);
    m_autoFills.push_back({combo, get, set});
    return combo;
}

QPushButton* frmPreferences::button(const char* name, const QString& caption)
{
    auto* b = Named(new QPushButton(caption), name);
    // Push buttons in a QDialog are auto-default, so Enter in a text box could press one of them
    // and, for instance, save or close the window. Turning this off leaves Enter without such an
    // effect.
    b->setAutoDefault(false);
    return b;
}

// Copies the preferences into the controls. It needs objOptions to be set and is meant to run once
// per window, from the constructor.
void frmPreferences::Form_Load()
{
    const cOptions& options = *objOptions;
    m_tsPrefs->setCurrentIndex(0);
    for (const AutoFillBinding& binding : m_autoFills)
        binding.combo->SetValue((options.*binding.get)());
    // addItems appends, so a second run of Form_Load would list both units twice.
    m_cboZedidedUnit->addItems({QStringLiteral("uCi"), QStringLiteral("mCi")});
    SetInputText(m_cboZedidedUnit, options.ZedidedUnit());
    // setChecked emits toggled only when the state changes. The boxes start unchecked, so a stored
    // false emits nothing, and whatever depends on a box has to be set explicitly below.
    for (const CheckBinding& binding : m_checks)
        binding.box->setChecked((options.*binding.get)());
    // With Zedided off in the preferences no signal arrives, and without these two lines the unit
    // would stay in sight.
    m_lblZedidedUnit->setVisible(m_chkZedided->isChecked());
    m_cboZedidedUnit->setVisible(m_chkZedided->isChecked());

    m_lblBackupDir->setText(options.BkupDir());
    m_lblManDir->setText(options.ManDir());
    m_lblWpDir->setText(options.PkgDir());
    m_lblATG->setText(options.DfltATG());
    m_lblEnergySolutions->setText(options.DfltEnergySolutions());

    (options.GrossNet() == kNet ? m_optNet : m_optGross)->setChecked(true);
    (options.NuclideEntryUnitType() == kActivity ? m_optActivity : m_optConcentration)->setChecked(true);
    // When Concentration is loaded, m_optActivity stays unchecked and emits nothing, so the
    // caption is refreshed by a direct call.
    showEntryModeCaption();

    SetInputText(m_txtAlpha, options.DefaultAlpha());
    SetInputText(m_txtBetaGamma, options.DefaultBetaGamma());
    // Text boxes start enabled, so with the defaults switched off they would stay editable if this
    // were left to the toggled connection.
    m_txtAlpha->setEnabled(m_chkEnableContaminationSurfaceDefaults->isChecked());
    m_txtBetaGamma->setEnabled(m_chkEnableContaminationSurfaceDefaults->isChecked());
}

// The caption names the quantity to be calculated, which is the one the user does not enter:
// entering activity offers pCi/gm, entering concentration offers activity. Only the text changes;
// the box keeps its check and its preference in both modes.
void frmPreferences::showEntryModeCaption()
{
    m_chkPCIGM->setText(m_optActivity->isChecked() ? QStringLiteral("Perform pCi/gm calculations automatically")
                                                   : QStringLiteral("Perform activity calculations automatically"));
}

void frmPreferences::browseFolder(QLabel* folder, const QString& caption)
{
    clsGetDir picker;
    // Starts from the folder on display, which may be an earlier choice that has not been saved
    // yet.
    picker.strStartPath = folder->text();
    picker.setFormCaption(caption);
    picker.GetDir(this);
    // An empty return path leaves the folder as it was.
    if (!picker.strReturnPath.isEmpty())
        folder->setText(picker.strReturnPath);
}

void frmPreferences::pickConsignee(ConsigneeSite site, QLabel* choice)
{
    // The answer is shown as returned; this window passes it on to the preferences only on OK.
    choice->setText(consigneeDefaultPicker()(site, this));
}

// The counterpart of Form_Load: a control that is loaded there by name needs its line here too, or
// its edits are lost.
void frmPreferences::cmdOK_Click()
{
    cOptions& options = *objOptions;
    for (const AutoFillBinding& binding : m_autoFills)
        (options.*binding.set)(binding.combo->Text());
    // isChecked gives a temporary that the setter receives by reference and that ends with the
    // statement, so a setter has to copy the value.
    for (const CheckBinding& binding : m_checks)
        (options.*binding.set)(binding.box->isChecked());
    // Written even while the unit is hidden, so the choice survives switching Zedided off and on
    // again.
    options.setZedidedUnit(m_cboZedidedUnit->currentText());
    options.setBkupDir(m_lblBackupDir->text());
    options.setManDir(m_lblManDir->text());
    options.setPkgDir(m_lblWpDir->text());
    // Stores a word for the checked button: with m_optNet checked it is NET, otherwise GROSS,
    // which Form_Load turns back into the same button.
    options.setGrossNet(m_optNet->isChecked() ? kNet : QStringLiteral("GROSS"));
    options.setDfltATG(m_lblATG->text());
    options.setDfltEnergySolutions(m_lblEnergySolutions->text());
    options.setNuclideEntryUnitType(m_optActivity->isChecked() ? kActivity : QStringLiteral("Concentration"));
    // Both texts are stored as typed, also when the boxes are disabled, so switching the defaults
    // off does not erase them.
    options.setDefaultAlpha(m_txtAlpha->text());
    options.setDefaultBetaGamma(m_txtBetaGamma->text());
    // Follows the last setter, so that the save includes every value copied above; the window
    // closes after it.
    options.Save();
    accept();
}

#include "moc_frmPreferences.cpp"
