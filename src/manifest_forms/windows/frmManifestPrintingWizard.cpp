/*
 * Lets the user choose which forms of one manifest to print and turns the choices into a
 * ManifestPrintoutRequest. The constructor builds and connects the controls first and then loads
 * the manifest's type and the starting values into them. From then on the check boxes' toggled
 * signals drive the window: their handlers adjust one another and call UpdateWizardOptions, which
 * shows, enables or clears controls to suit the type and the ticked forms. cmdOK_Click runs the
 * checks in order, has the preview built from the request and closes the wizard last.
 */
#include "manifest_forms/windows/frmManifestPrintingWizard.h"

#include "controls/windows/ReportViewer.h"
#include "controls/windows/UpDownArrows.h"
#include "controls/windows/ctlAutoFill.h"
#include "controls/windows/frmPreview.h"
#include "core/AppPaths.h"
#include "core/BusyCursor.h"
#include "core/ErrorReporting.h"
#include "core/ValueHelpers.h"
#include "core/cOptions.h"
#include "manifest_forms/ConsigneeFacility.h"
#include "manifest_forms/ManifestFormTexts.h"
#include "manifest_forms/ManifestPrintout.h"
#include "manifest_forms/windows/frmPickFacility.h"
#include "manifests/ManifestTypeInfo.h"
#include "manifests/clsManifest.h"
#include "platform/text/NumberText.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Named.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Validation.h"
#include "platform/windows/WindowFonts.h"
#include "platform/windows/WindowPlacement.h"
#include "reports/windows/frmIsotopeReportSettings.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

// The window's inner size, in twips.
constexpr int kWizardWidth = 5880;
constexpr int kWizardHeight = 4935;

// A plain widget that groups controls: hiding it hides its children, and they are placed relative
// to its corner.
QWidget* wizardFrame(const char* name, QWidget* parent)
{
    return Named(new QWidget(parent), QLatin1String(name));
}

QLabel* wizardLabel(const char* name, const QString& caption, QWidget* parent)
{
    return Named(new QLabel(caption, parent), QLatin1String(name));
}

// Radio buttons with the same parent exclude one another. The address pair and the gross or net
// pair each have a frame of their own, so a choice in one leaves the other alone.
QRadioButton* wizardOption(const char* name, const QString& caption, QWidget* parent)
{
    return Named(new QRadioButton(caption, parent), QLatin1String(name));
}

}

frmManifestPrintingWizard::frmManifestPrintingWizard(qint32 manifestKey, const QString& manifestNumber, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      lngGetManKey(manifestKey), strManifestNbr(manifestNumber)
{
    setObjectName(QStringLiteral("frmManifestPrintingWizard"));
    setWindowTitle(QStringLiteral("Manifest Printing Selection"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ArialFont(8.25, true));
    setFixedSize(Twips::toPixelsX(kWizardWidth, this), Twips::toPixelsY(kWizardHeight, this));
    // The controls must exist before loadChoices, which writes into them. If loading the manifest
    // raises, construction ends there and the window is never shown.
    buildWindow();
    loadChoices();
}

QRect frmManifestPrintingWizard::twips(int left, int top, int width, int height) const
{
    return QRect(Twips::toPixelsX(left, this), Twips::toPixelsY(top, this), Twips::toPixelsX(width, this),
                 Twips::toPixelsY(height, this));
}

QCheckBox* frmManifestPrintingWizard::checkBox(const char* name, const QString& caption, const QRect& geometry)
{
    auto* box = Named(new QCheckBox(caption, this), QLatin1String(name));
    box->setGeometry(geometry);
    return box;
}

// The arrows share the box's parent, so both use the same coordinates and disappear together when
// that parent is hidden. The range starts at 0 and ends at max, inclusive in the message: 9999 for
// pages, 4 for decimals. The handler reads the limits from the arrows, so the check and its
// message can't drift apart from the range set here.
UpDownArrows* frmManifestPrintingWizard::numericInput(QLineEdit* box, const char* arrowsName, int max,
                                                       const QRect& arrowsGeometry)
{
    auto* arrows = Named(new UpDownArrows(box, 0, max, box->parentWidget()), QLatin1String(arrowsName));
    arrows->setGeometry(arrowsGeometry);
    SetValidateHandler(box, [arrows] {
        if (arrows->TextInRange())
            return true;
        MsgBox(QStringLiteral("You must select a number between %1 and %2").arg(arrows->Min()).arg(arrows->Max()));
        return false;
    });
    return arrows;
}

// Controls are created in the order of the tab stops; their places are the original's.
void frmManifestPrintingWizard::buildWindow()
{
    wizardLabel("lblLabels(0)", QStringLiteral("Type of manifest:"), this)->setGeometry(twips(120, 120, 1575, 255));
    m_cboManType = Named(new ctlAutoFill(this), QStringLiteral("cboManType"));
    m_cboManType->setGeometry(twips(1680, 75, 2535, 330));
    m_chkEntireManifest = checkBox("chkEntireManifest", QStringLiteral("Entire Low-Level Waste Manifest"),
                                   twips(240, 600, 3465, 405));
    buildFormChoices();

    auto* cmdOK = Named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips(1560, 4440, 1095, 375));
    auto* cmdCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips(3480, 4440, 1095, 375));

    // The signal's bool reference is left as it comes; the handler needs only the text of the box.
    connect(m_cboManType, &ctlAutoFill::SelectionMade, this, [this](bool&) { cboManType_SelectionMade(); });
    connect(m_chkEntireManifest, &QCheckBox::toggled, this, &frmManifestPrintingWizard::chkEntireManifest_Click);
    // Toggled also fires when code changes a tick, so setChecked in one handler runs the handlers
    // of other boxes. Forms 540 and 541 pass true because other controls depend on their ticks;
    // Form 542 and the notes have no such controls and pass false.
    connect(m_chk540, &QCheckBox::toggled, this, [this](bool ticked) { formBox_Click(ticked, true); });
    connect(m_chk541, &QCheckBox::toggled, this, [this](bool ticked) { formBox_Click(ticked, true); });
    connect(m_chk542, &QCheckBox::toggled, this, [this](bool ticked) { formBox_Click(ticked, false); });
    connect(m_chkAddNotes, &QCheckBox::toggled, this, [this](bool ticked) { formBox_Click(ticked, false); });
    connect(m_chkIsotope, &QCheckBox::toggled, this, &frmManifestPrintingWizard::chkIsotope_Click);
    connect(cmdOK, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

void frmManifestPrintingWizard::buildFormChoices()
{
    m_chk540 = checkBox("chk540", QStringLiteral("Form 540"), twips(240, 1080, 1185, 285));
    m_lblAddPages = wizardLabel("lblAddPages", QStringLiteral("Number of Additional Pages:"), this);
    m_lblAddPages->setGeometry(twips(1920, 1095, 2535, 255));
    m_txtAddPages = Named(new QLineEdit(this), QStringLiteral("txtAddPages"));
    m_txtAddPages->setGeometry(twips(4440, 1035, 615, 375));
    // These arrows are kept in a member because the page controls sit directly on the window and
    // are shown or hidden one by one.
    m_udAddPages = numericInput(m_txtAddPages, "udAddPages", 9999, twips(5055, 1035, 240, 375));

    m_fraConsigneeAddress = wizardFrame("fraConsigneeAddress", this);
    m_fraConsigneeAddress->setGeometry(twips(720, 1440, 4695, 495));
    wizardLabel("lblLabels(3)", QStringLiteral("What consignee address should Vessimar use?"), m_fraConsigneeAddress)
        ->setGeometry(twips(120, 0, 4095, 255));
    // Positions inside the frame count from its corner: 480, 240 here lies at 720 + 480 = 1200 and
    // 1440 + 240 = 1680 twips in the window.
    m_optSiteDefault = wizardOption("optSiteDefault", QStringLiteral("Site Default"), m_fraConsigneeAddress);
    m_optSiteDefault->setGeometry(twips(480, 240, 1455, 255));
    m_optUserDefined = wizardOption("optUserDefined", QStringLiteral("User Defined Address"), m_fraConsigneeAddress);
    m_optUserDefined->setGeometry(twips(2280, 240, 2295, 255));

    m_chk541 = checkBox("chk541", QStringLiteral("Form 541"), twips(240, 2040, 1185, 285));
    buildPrecisionFrame();
    buildWeightBasisFrame();
    m_chk542 = checkBox("chk542", QStringLiteral("Form 542"), twips(240, 3240, 1185, 285));
    m_chkAddNotes = checkBox("chkAddNotes", QStringLiteral("Additional Notes"), twips(240, 3480, 1665, 405));
    m_chkIsotope = checkBox("chkIsotope", QStringLiteral("Isotope Report"), twips(240, 3840, 1665, 405));
}

void frmManifestPrintingWizard::buildPrecisionFrame()
{
    m_fraPrecision = wizardFrame("fraPrecision", this);
    m_fraPrecision->setGeometry(twips(1440, 2040, 4095, 735));
    wizardLabel("lblLabels(2)", QStringLiteral("Number of decimal places"), m_fraPrecision)->setGeometry(twips(0, 0, 2295, 255));
    wizardLabel("lblLabels(4)", QStringLiteral("Weight:"), m_fraPrecision)->setGeometry(twips(0, 300, 735, 255));
    m_txtWeightPrecision = Named(new QLineEdit(m_fraPrecision), QStringLiteral("txtWeightPrecision"));
    m_txtWeightPrecision->setGeometry(twips(720, 240, 375, 375));
    // The arrows start one twip right of the box: 720 + 375 + 1 = 1096. The returned pointer isn't
    // kept, since hiding m_fraPrecision hides the arrows too.
    numericInput(m_txtWeightPrecision, "udWeightPrecision", 4, twips(1096, 240, 240, 375));
    wizardLabel("lblLabels(5)", QStringLiteral("Volume:"), m_fraPrecision)->setGeometry(twips(1800, 300, 735, 255));
    m_txtVolumePrecision = Named(new QLineEdit(m_fraPrecision), QStringLiteral("txtVolumePrecision"));
    m_txtVolumePrecision->setGeometry(twips(2520, 240, 375, 375));
    numericInput(m_txtVolumePrecision, "udVolumePrecision", 4, twips(2896, 240, 240, 375));
}

// Holds the gross or net choice, which UpdateWizardOptions shows only while Form 541 is ticked.
void frmManifestPrintingWizard::buildWeightBasisFrame()
{
    m_fraGrossOrNet = wizardFrame("fraGrossOrNet", this);
    m_fraGrossOrNet->setGeometry(twips(720, 2760, 3615, 495));
    wizardLabel("lblLabels(1)", QStringLiteral("Calculate weight and volume totals using:"), m_fraGrossOrNet)
        ->setGeometry(twips(120, 0, 4095, 255));
    m_optGross = wizardOption("optGross", QStringLiteral("Gross"), m_fraGrossOrNet);
    m_optGross->setGeometry(twips(1200, 240, 975, 255));
    m_optNet = wizardOption("optNet", QStringLiteral("Net"), m_fraGrossOrNet);
    m_optNet->setGeometry(twips(2280, 240, 735, 255));
}

// Fills the type list first and then shows the manifest's own type, using ShowText so that it
// needs no entry in the list. cmdOK_Click still refuses a type that isn't listed.
// UpdateWizardOptions comes last because it reads the type set here.
void frmManifestPrintingWizard::loadChoices()
{
    QString manifestType;
    {
        // Only the type is needed, so the manifest object is gone at the end of this block. A null
        // type becomes an empty string.
        clsManifest manifest;
        manifest.Load(lngGetManKey);
        manifestType = CStr(NzValue(manifest.ManifestType(), QString()));
    }
    // The flags tell the list whether this manifest already has one of these two types.
    const RowArray types = GetManifestTypeList(manifestType == QLatin1String("Envirocare"),
                                               manifestType == QLatin1String("ATG"));
    for (int row = 0; row < types.rowCount(); ++row)
        m_cboManType->AddItem(CStr(types.at(0, row)));
    // A type that is no longer listed (a deleted user-defined type) is shown as it stands.
    m_cboManType->ShowText(manifestType);

    m_txtAddPages->setText(QStringLiteral("0"));
    m_txtWeightPrecision->setText(QStringLiteral("4"));
    m_txtVolumePrecision->setText(QStringLiteral("4"));
    m_optSiteDefault->setChecked(true);
    // An empty preference counts as gross, and a value other than GROSS, in exactly this spelling,
    // selects net.
    const QString grossNet = objOptions->GrossNet();
    (grossNet.isEmpty() || grossNet == QLatin1String("GROSS") ? m_optGross : m_optNet)->setChecked(true);
    UpdateWizardOptions();
}

// Can run inside itself: clearing a ticked box below emits toggled, and formBox_Click or
// chkEntireManifest_Click calls this method again. The nesting ends because setChecked emits
// nothing when the tick doesn't change. The method may be called at any time after the controls
// are built.
void frmManifestPrintingWizard::UpdateWizardOptions()
{
    const QString type = m_cboManType->Text();
    const ManifestTypeInfo typeInfo = GetManifestTypeInfo(type, false);
    const bool msr = typeInfo.MSRStyle;
    // For an MSR type with Form 540 still ticked, this line still sees the old tick. The loop
    // below then clears it, and the nested call hides the address frame.
    m_fraConsigneeAddress->setVisible(!typeInfo.NRCLayout && m_chk540->isChecked());
    for (QCheckBox* box : {m_chkEntireManifest, m_chk540, m_chk541, m_chk542}) {
        if (msr)
            box->setChecked(false);
        box->setEnabled(!msr);
    }
    // An MSR type has Form 540 cleared and disabled but still takes additional pages, so its page
    // controls are shown without that tick.
    const bool pagesVisible = msr || m_chk540->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{m_lblAddPages, m_txtAddPages, m_udAddPages})
        control->setVisible(pagesVisible);
    m_fraPrecision->setVisible(m_chk541->isChecked());
    m_fraGrossOrNet->setVisible(m_chk541->isChecked());
    if (m_chk541->isChecked()) {
        // These two types allow net only. With Gross preset and EnergySolutions chosen, ticking
        // Form 541 selects Net and disables Gross. Changing to another type enables Gross again
        // but leaves Net selected.
        const bool netOnly = type == QLatin1String("EnergySolutions") || type == QLatin1String("Envirocare");
        if (netOnly)
            m_optNet->setChecked(true);
        m_optGross->setEnabled(!netOnly);
    }
}

// The type as the list spells it, so that a type typed in another letter case prints in
// its own layouts: the printout compares type names exactly.
void frmManifestPrintingWizard::cboManType_SelectionMade()
{
    m_cboManType->SetValue(m_cboManType->Text());
    UpdateWizardOptions();
}

// Unticking one part means the manifest is no longer entire, so that tick goes too; the other
// forms keep theirs. It doesn't work the other way: ticking all the parts one by one leaves the
// entire-manifest box unticked.
void frmManifestPrintingWizard::formBox_Click(bool ticked, bool updatesOptions)
{
    if (!ticked)
        m_chkEntireManifest->setChecked(false);
    if (updatesOptions)
        UpdateWizardOptions();
}

// Ticking selects the three forms and the notes but not the isotope report. Unticking leaves them
// as they are, or else unticking Form 542 alone would clear every other form through
// formBox_Click.
void frmManifestPrintingWizard::chkEntireManifest_Click(bool ticked)
{
    if (ticked) {
        for (QCheckBox* box : {m_chk540, m_chk541, m_chk542, m_chkAddNotes})
            box->setChecked(true);
    }
    // Needed even though the form boxes update the options themselves: boxes that were already
    // ticked emit no signal.
    UpdateWizardOptions();
}

// Ticking the box asks for the report's settings at once, in a modal dialog that starts with MBQ
// and MCI chosen each time. Backing out unticks the box, which calls this handler again with false
// and returns at the top. m_isotopeSettings changes only after a confirmed choice.
void frmManifestPrintingWizard::chkIsotope_Click(bool ticked)
{
    if (!ticked)
        return;
    frmIsotopeReportSettings settings(this);
    settings.setMBQ(true);
    settings.setMCI(true);
    settings.exec();
    if (!settings.blnSelectPushed) {
        m_chkIsotope->setChecked(false);
        return;
    }
    m_isotopeSettings.PrintCI = settings.CI();
    m_isotopeSettings.PrintMCI = settings.MCI();
    m_isotopeSettings.PrintMBQ = settings.MBQ();
    m_isotopeSettings.SortByActivity = settings.SortByActivity();
    m_isotopeSettings.SortDescending = settings.SortDescending();
}

// Each check that fails returns before close(), so the wizard stays open with its choices. The
// facility is settled before the request is made, because printoutRequest copies m_facility.
void frmManifestPrintingWizard::cmdOK_Click()
{
    const QString type = m_cboManType->Text();
    if (type.isEmpty() || !m_cboManType->EntryInList()) {
        MsgBox(QStringLiteral("You must select a manifest type from the list."));
        return;
    }
    if (m_optSiteDefault->isChecked()) {
        // The present facility goes in and the settled one comes back, so an answer survives a
        // later check that stops the print. The callback opens the picker over this wizard if a
        // question is needed.
        m_facility = SettleSiteDefaultFacility(type, m_facility,
                                               {objOptions->DfltEnergySolutions(), objOptions->DfltATG()},
                                               [this](FacilityPicker picker) { return PickFacility(picker, this); });
    }
    if (type == QLatin1String("MSR") && m_chkAddNotes->isChecked() && Val(m_txtAddPages->text()) == 0) {
        MsgBox(QStringLiteral("When the Additional Notes checkbox is checked, you must indicate the total number of "
                              "additional pages above."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Enter Number"));
        m_txtAddPages->setFocus();
        m_txtAddPages->selectAll();
        return;
    }
    // A texts file that cannot be used stops the print here, before anything is built.
    const ManifestFormTexts texts = ManifestFormTexts::Load();
    // The request is made here only to find the empty texts; buildPrintout makes its own from the
    // same controls.
    if (!printWithEmptyTexts(EmptyPrintedFormTexts(printoutRequest(), texts)))
        return;
    buildPrintout(texts);
    // Reached only when the build didn't raise; an exception skips it and leaves the wizard open.
    close();
}

// The shipper learns of a blank certification or approval line before the forms go out, and
// where the wording belongs; Yes prints them as they are.
bool frmManifestPrintingWizard::printWithEmptyTexts(const QStringList& entries) const
{
    // With nothing blank there is no question, and printing goes on.
    if (entries.isEmpty())
        return true;
    const QString file = QDir::toNativeSeparators(
        QDir(AppPaths::programFolder()).filePath(ManifestFormTexts::kTextsFileName));
    const QString text =
        QStringLiteral("The forms chosen print these texts of the published forms blank, as they are empty:\n\n%1\n\n"
                       "The file %2 supplies them (the documentation's page on the manifest forms, docs/forms.md, names each entry).\n\nPrint the forms with these texts blank?")
            .arg(entries.join(QLatin1Char('\n')), file);
    // Any answer other than Yes stops the print.
    return MsgBox(text, MsgButtons::YesNo, MsgIcon::Exclamation, QStringLiteral("Form Texts Missing")) == MsgResult::Yes;
}

// A failing build leaves no preview behind and the pointer as it was; the error goes on to
// the caller.
void frmManifestPrintingWizard::buildPrintout(const ManifestFormTexts& texts)
{
    BusyCursor busy;
    // The preview belongs to the wizard's parent. As a child of the wizard it would be deleted
    // with it when cmdOK_Click closes the window. Until release() the unique_ptr holds it, so an
    // exception from the build deletes it.
    auto preview = std::make_unique<frmPreview>(parentWidget());
    BuildManifestPrintout(printoutRequest(), preview->arv().pages(), texts);
    // The pages were filled from outside the viewer, so it is refreshed before it is shown.
    preview->arv().refresh();
    preview.release()->show();
}

// Copies the controls as they stand, hidden ones included: net and the decimals are filled in even
// when Form 541 isn't ticked. Pages and decimals go over as typed text, not as numbers.
ManifestPrintoutRequest frmManifestPrintingWizard::printoutRequest() const
{
    ManifestPrintoutRequest request;
    request.lngGetManKey = lngGetManKey;
    request.strManifestNbr = strManifestNbr;
    request.manifestType = m_cboManType->Text();
    request.form540 = m_chk540->isChecked();
    request.form541 = m_chk541->isChecked();
    request.form542 = m_chk542->isChecked();
    request.additionalNotes = m_chkAddNotes->isChecked();
    request.isotopeReport = m_chkIsotope->isChecked();
    request.additionalPages = m_txtAddPages->text();
    request.weightDecimals = m_txtWeightPrecision->text();
    request.volumeDecimals = m_txtVolumePrecision->text();
    request.net = m_optNet->isChecked();
    request.siteDefault = m_optSiteDefault->isChecked();
    request.facility = m_facility;
    request.isotopeSettings = m_isotopeSettings;
    return request;
}

// Each call makes a new wizard, so several can be open at once. Nothing needs to keep the pointer,
// since the wizard deletes itself on closing.
void OpenManifestPrintingWizard(qint32 manifestKey, const QString& manifestNumber, QWidget* owner)
{
    auto* wizard = new frmManifestPrintingWizard(manifestKey, manifestNumber, owner);
    wizard->show();
    CentreOnScreen(wizard);
}

#include "moc_frmManifestPrintingWizard.cpp"
