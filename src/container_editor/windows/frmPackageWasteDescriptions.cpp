/*
 * Shows one waste description of a container in a tabbed window and changes it in memory, through
 * the package held by the container editor in frmWp. The caller sets frmWp, then the key and the
 * list of keys, then shows the window; the first showing fills the pick lists and copies the
 * record into the controls. Prev and Next point the same window at another key instead of opening
 * a new one. Closing passes through finishClosing, which writes the three waste codes back, or
 * drops a description that has no first code. The nuclide editors registered here are closed with
 * the window, and the container editor is then refreshed if its display may have changed.
 */
#include "container_editor/windows/frmPackageWasteDescriptions.h"

#include "container_editor/ContainerDisplay.h"
#include "container_editor/WasteDescriptionDisplay.h"
#include "container_editor/windows/frmPackageWasteDescriptionsControls.h"
#include "controls/windows/DataModeLook.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ListsOnReturn.h"
#include "controls/windows/altCombo.h"
#include "core/Database.h"
#include "core/RecordKeys.h"
#include "core/ValueText.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/PlainTextBox.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Validation.h"
#include "platform/windows/WholeCharacterLimit.h"
#include "platform/windows/WindowFonts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

#include <utility>

namespace {

// Compares keys as numbers, so 12 and 12.0 match. A missing key matches nothing, not even another
// missing key, and the tests stand first so that CDbl is not reached with one.
bool sameKey(const Value& a, const Value& b)
{
    return !a.isMissing() && !b.isMissing() && CDbl(a) == CDbl(b);
}

// Turns a key that is not a number into 0, which reachablePosition passes over as a position with
// no waste description.
qint32 wasteDescKeyValue(const Value& key)
{
    return IsNumeric(key) ? RecordKey(key) : 0;
}

} // namespace

frmPackageWasteDescriptions::frmPackageWasteDescriptions(QWidget* parent)
    : WasteDescriptionEditor(parent), m_controls(std::make_unique<Controls>())
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setObjectName(QStringLiteral("frmPackageWasteDescriptions"));
    setWindowTitle(QStringLiteral("Waste Descriptions"));
    // The window deletes itself after an accepted close, so whoever opened it needs a pointer that
    // notices the deletion, such as QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ArialFont(8.25, true));
    buildWindow();
    // A twip is 1/1440 inch, so at 96 dots per inch 7905 by 6210 twips comes to 527 by 414 pixels.
    setFixedSize(Twips::toPixelsX(7905, this), Twips::toPixelsY(6210, this));
}

// Defined here and not in the class because destroying m_controls needs the complete Controls
// type.
frmPackageWasteDescriptions::~frmPackageWasteDescriptions() = default;

void frmPackageWasteDescriptions::buildWindow()
{
    Controls& c = *m_controls;
    // The object names matter beyond lookup: they begin with the prefixes, letter case aside, that
    // SetWasteDescEditMode lists in its rules. A control given a name with another prefix may be
    // treated differently there.
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    const auto label = [&](const char* name, const QString& text, QWidget* parent) {
        return named(new QLabel(text, parent), name);
    };
    // textColumn counts from 0 in the rows that fillPickLists reads: 2 is CodeDescription for the
    // code lists and 3 is FullGen for the generators, with the key in column 0. A change to the
    // column order of those SELECTs must be matched here.
    const auto lookup = [&](const char* name, int textColumn, QWidget* parent) {
        auto* combo = named(new altCombo({false, 0, textColumn}, parent), name);
        combo->setFont(ArialFont(8.25));
        combo->setFixedHeight(QLineEdit().sizeHint().height());
        return combo;
    };
    // A maxLength of 0 sets no limit, as for the volume and weight boxes.
    const auto textBox = [&](const char* name, int maxLength, QWidget* parent) {
        auto* box = named(new QLineEdit(parent), name);
        box->setFont(ArialFont(8.25));
        if (maxLength > 0)
            WholeCharacterLimit::set(box, maxLength);
        return box;
    };
    const auto checkBox = [&](const char* name, const QString& text, QWidget* parent) {
        return named(new QCheckBox(text, parent), name);
    };
    const auto button = [&](const char* name, const QString& text, QWidget* parent) {
        auto* cmd = named(new QPushButton(text, parent), name);
        cmd->setMinimumWidth(Twips::toPixelsX(1000, this));
        return cmd;
    };
    const int comboWidth = Twips::toPixelsX(4800, this);
    const int numberWidth = Twips::toPixelsX(1500, this);

    c.cboGenKey = lookup("cboGenKey", 3, this);
    c.cboWasteDesc1Code = lookup("cboWasteDesc1Code", 2, this);
    c.cboWasteDesc2Code = lookup("cboWasteDesc2Code", 2, this);
    c.cboWasteDesc3Code = lookup("cboWasteDesc3Code", 2, this);
    auto* codes = new QGridLayout;
    const auto codeRow = [&](const char* labelName, const QString& text, altCombo* combo) {
        // Read once, before the caption goes in, so that caption and combo share the row; read
        // again after the first addWidget, it would already name the next one. An empty grid
        // counts as one row, so the first pair lands in row 1.
        const int row = codes->rowCount();
        QLabel* caption = label(labelName, text, this);
        caption->setBuddy(combo);
        codes->addWidget(caption, row, 0, Qt::AlignRight);
        combo->setFixedWidth(comboWidth);
        codes->addWidget(combo, row, 1, Qt::AlignLeft);
    };
    codeRow("lblGenKey", QStringLiteral("Generator:"), c.cboGenKey);
    codeRow("lblWasteDesc1Code", QStringLiteral(" Waste Description 1:"), c.cboWasteDesc1Code);
    codeRow("lblWasteDesc2Code", QStringLiteral(" Waste Description 2:"), c.cboWasteDesc2Code);
    codeRow("lblWasteDesc3Code", QStringLiteral(" Waste Description 3:"), c.cboWasteDesc3Code);
    codes->setColumnStretch(2, 1);

    c.tsData = named(new QTabBar(this), "tsData");
    c.tsData->addTab(QStringLiteral("Other Waste Descriptors"));
    c.tsData->addTab(QStringLiteral("Volume, Weight, Activity..."));
    // The doubled ampersand shows as a single one; alone it would mark a shortcut key.
    c.tsData->addTab(QStringLiteral("Physical && Chemical Descriptions"));
    // The three captions fit the window's width side by side, without scroll arrows.
    c.tsData->setFont(ArialFont(8.25));
    c.tsData->setUsesScrollButtons(false);
    c.tsData->setElideMode(Qt::ElideNone);
    c.tsData->setExpanding(false);
    c.tsData->setDrawBase(false);

    // The three frames under the tab strip, one shown at a time.
    auto* pages = new QWidget(this);
    c.frames = new QStackedLayout(pages);
    // Frames are stacked in the order they are made, which must be the order of the tabs, since
    // the tab index is used directly as the frame index. The names count from 1, so fraWdInfo(1)
    // is at index 0.
    const auto frame = [&](const char* name) {
        auto* page = named(new QFrame(pages), name);
        page->setFrameShape(QFrame::StyledPanel);
        c.frames->addWidget(page);
        return page;
    };

    QFrame* descriptors = frame("fraWdInfo(1)");
    c.chkBarnwellCode2AG = checkBox("chkBarnwellCode2AG", QStringLiteral("G - Dewatered"), descriptors);
    c.chkBarnwellCode2AH = checkBox("chkBarnwellCode2AH", QStringLiteral("H - Solid"), descriptors);
    c.chkBarnwellCode2AI = checkBox("chkBarnwellCode2AI", QStringLiteral("I - Combustible"), descriptors);
    c.chkBarnwellCode2AJ = checkBox("chkBarnwellCode2AJ", QStringLiteral("J - Noncombustible"), descriptors);
    c.chkBarnwellCode2AK = checkBox("chkBarnwellCode2AK", QStringLiteral("K - Air Filtration Filters"), descriptors);
    c.chkBarnwellCode2AL = checkBox("chkBarnwellCode2AL", QStringLiteral("L - Asbestos"), descriptors);
    auto* descriptorGrid = new QGridLayout(descriptors);
    descriptorGrid->addWidget(label("lblDescriptorCodes", QStringLiteral("Specific waste descriptor codes"), descriptors),
                              0, 0, 1, 2);
    const QList<QCheckBox*> descriptorBoxes{c.chkBarnwellCode2AG, c.chkBarnwellCode2AH, c.chkBarnwellCode2AI,
                                            c.chkBarnwellCode2AJ, c.chkBarnwellCode2AK, c.chkBarnwellCode2AL};
    // Fills the first column downwards, then the second, below the heading in row 0. K is at i =
    // 4, which gives row 1 + 4 % 3 = 2 and column 4 / 3 = 1, beside H.
    for (int i = 0; i < descriptorBoxes.size(); ++i)
        descriptorGrid->addWidget(descriptorBoxes.at(i), 1 + i % 3, i / 3);
    descriptorGrid->setRowStretch(4, 1);
    descriptorGrid->setColumnStretch(2, 1);

    QFrame* quantities = frame("fraWdInfo(2)");
    c.txtTempVolume = textBox("txtTempVolume", 0, quantities);
    c.txtTempWeight = textBox("txtTempWeight", 0, quantities);
    for (QLineEdit* box : {c.txtTempVolume, c.txtTempWeight}) {
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(numberWidth);
    }
    // Both unit labels start empty, because the unit depends on the container; RefreshScreen fills
    // them.
    c.lblVolUnit = label("lblVolUnit", QString(), quantities);
    c.lblWeightUnit = label("lblWeightUnit", QString(), quantities);
    c.chkWasteVolumeGtr85 =
        checkBox("chkWasteVolumeGtr85", QStringLiteral("Check here if volume is greater than 85%"), quantities);
    auto* nuclides = named(new QGroupBox(QStringLiteral("Nuclides "), quantities), "fraNuclides");
    c.lvwWdNuclides = named(new ListView(nuclides), "lvwWdNuclides");
    c.lvwWdNuclides->setFont(ArialFont(8.25));
    c.lvwWdNuclides->setSelectionMode(QAbstractItemView::ExtendedSelection);
    c.cmdAddNuc = button("cmdAddNuc", QStringLiteral("Add"), nuclides);
    c.cmdEditNuc = button("cmdEditNuc", QStringLiteral("Edit"), nuclides);
    c.cmdDeleteNuc = button("cmdDeleteNuc", QStringLiteral("Delete"), nuclides);
    auto* nuclideButtons = new QVBoxLayout;
    nuclideButtons->addWidget(c.cmdAddNuc);
    nuclideButtons->addWidget(c.cmdEditNuc);
    nuclideButtons->addWidget(c.cmdDeleteNuc);
    nuclideButtons->addStretch();
    auto* nuclideLayout = new QHBoxLayout(nuclides);
    nuclideLayout->addWidget(c.lvwWdNuclides, 1);
    nuclideLayout->addLayout(nuclideButtons);
    auto* quantityGrid = new QGridLayout(quantities);
    quantityGrid->addWidget(label("lblVolume", QStringLiteral("Net Volume:"), quantities), 0, 0, Qt::AlignRight);
    quantityGrid->addWidget(c.txtTempVolume, 0, 1);
    quantityGrid->addWidget(c.lblVolUnit, 0, 2);
    quantityGrid->addWidget(label("lblWeight", QStringLiteral("Net Weight:"), quantities), 1, 0, Qt::AlignRight);
    quantityGrid->addWidget(c.txtTempWeight, 1, 1);
    quantityGrid->addWidget(c.lblWeightUnit, 1, 2);
    quantityGrid->addWidget(c.chkWasteVolumeGtr85, 2, 0, 1, 4);
    quantityGrid->addWidget(nuclides, 3, 0, 1, 4);
    quantityGrid->setColumnStretch(3, 1);
    quantityGrid->setRowStretch(3, 1);

    QFrame* physical = frame("fraWdInfo(3)");
    c.txtChemicalForm = textBox("txtChemicalForm", 30, physical);
    c.txtChelatingAgent = textBox("txtChelatingAgent", 20, physical);
    c.txtChelatingAgentPercentage = textBox("txtChelatingAgentPercentage", 5, physical);
    c.cboSorptionCode = lookup("cboSorptionCode", 2, physical);
    c.cboSolidificationCode = lookup("cboSolidificationCode", 2, physical);
    c.chkSolidificationStabilizer =
        checkBox("chkSolidificationStabilizer", QStringLiteral("Meets Stabilization Requirements"), physical);
    c.cboMediaVendorAndBrandName = lookup("cboMediaVendorAndBrandName", 2, physical);
    // This field is shown by its text and not looked up as a code, so its length is limited as in
    // the text boxes.
    c.cboMediaVendorAndBrandName->setMaxLength(50);
    c.txtChemicalForm->setFixedWidth(Twips::toPixelsX(3000, this));
    c.txtChelatingAgent->setFixedWidth(Twips::toPixelsX(2200, this));
    c.txtChelatingAgentPercentage->setFixedWidth(Twips::toPixelsX(700, this));
    for (altCombo* combo : {c.cboSorptionCode, c.cboSolidificationCode, c.cboMediaVendorAndBrandName})
        combo->setFixedWidth(Twips::toPixelsX(4200, this));
    auto* physicalGrid = new QGridLayout(physical);
    const auto physicalRow = [&](const char* labelName, const QString& text, QWidget* input) {
        const int row = physicalGrid->rowCount();
        physicalGrid->addWidget(label(labelName, text, physical), row, 0, Qt::AlignRight);
        physicalGrid->addWidget(input, row, 1, Qt::AlignLeft);
        return row;
    };
    physicalRow("lblChemicalForm", QStringLiteral("Chemical Form:"), c.txtChemicalForm);
    // The row is kept so that the percentage can go beside the agent, in column 2, without taking
    // a row of its own.
    const int agentRow = physicalRow("lblChelatingAgent", QStringLiteral("Chelating Agent:"), c.txtChelatingAgent);
    auto* percent = new QHBoxLayout;
    percent->addWidget(label("lblChelatingAgentPercentage", QStringLiteral("Percent:"), physical));
    percent->addWidget(c.txtChelatingAgentPercentage);
    percent->addStretch();
    physicalGrid->addLayout(percent, agentRow, 2);
    physicalRow("lblSorptionCode", QStringLiteral("Sorption Media:"), c.cboSorptionCode);
    physicalRow("lblSolidificationCode", QStringLiteral("Solidification Media:"), c.cboSolidificationCode);
    physicalGrid->addWidget(c.chkSolidificationStabilizer, physicalGrid->rowCount(), 1, 1, 2);
    physicalRow("lblMediaVendorAndBrandName", QStringLiteral("Vendor and Brand Name:"), c.cboMediaVendorAndBrandName);
    // The row after the last one takes the spare height, which keeps the inputs together at the
    // top of the frame.
    physicalGrid->setRowStretch(physicalGrid->rowCount(), 1);
    physicalGrid->setColumnStretch(3, 1);

    c.cmdPrev = button("cmdPrev", QStringLiteral("Prev"), this);
    c.cmdNext = button("cmdNext", QStringLiteral("Next"), this);
    c.cmdClose = button("cmdClose", QStringLiteral("Close"), this);
    // Close validates what the closing needs itself, so it neither takes the focus nor causes
    // validation by being clicked.
    SetCausesValidation(c.cmdClose, false);
    c.cmdClose->setFocusPolicy(Qt::NoFocus);
    auto* commands = new QHBoxLayout;
    commands->addWidget(c.cmdPrev);
    commands->addWidget(c.cmdNext);
    commands->addStretch();
    commands->addWidget(c.cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(codes);
    layout->addSpacing(Twips::toPixelsY(60, this));
    layout->addWidget(c.tsData);
    layout->setSpacing(Twips::toPixelsY(60, this));
    layout->addWidget(pages, 1);
    layout->addLayout(commands);

    // Connected only now because the first addTab makes its tab current and emits currentChanged
    // at once, when the stacked frames did not exist yet.
    connect(c.tsData, &QTabBar::currentChanged, this, [this](int index) {
        // The tab strip takes no focus, so a value typed on the page shown is checked here: a
        // refused one keeps its page, and the box that holds it stays in sight.
        Controls& c = *m_controls;
        // The frame index still names the page being left, as showFrame has not run yet. When the
        // two are equal there is no page to leave and nothing is validated.
        if (c.frames->currentIndex() != index && !ValidateControls(this)) {
            // Blocked so that putting the tab back does not run this handler a second time.
            const QSignalBlocker unchanged(c.tsData);
            c.tsData->setCurrentIndex(c.frames->currentIndex());
            return;
        }
        showFrame(index);
    });
    connect(c.cmdPrev, &QPushButton::clicked, this, [this] { pageBy(-1); });
    connect(c.cmdNext, &QPushButton::clicked, this, [this] { pageBy(1); });
    connect(c.cmdClose, &QPushButton::clicked, this, &frmPackageWasteDescriptions::closeByUser);
    connectInputs();
    connectDropButtons();
    connectNuclideCommands();
}

// Needs frmWp to be set first, since the key is looked up in its package. Without frmWp, or with a
// key the package does not hold, the record is null and formLoad closes the window instead of
// filling it.
void frmPackageWasteDescriptions::setWasteDescKey(qint32 key)
{
    m_wasteDescription = frmWp ? frmWp->objWP().WasteDescriptions().Item(key) : nullptr;
}

// Does not touch the Prev and Next buttons; they are worked out from this list by formLoad and
// again after paging, so the list belongs before the first showing.
void frmPackageWasteDescriptions::setWasteDescList(QList<Value> keys)
{
    m_keys = std::move(keys);
}

// Takes the windows that must close with this one. Entries whose window has been deleted since
// have turned null and are cleared out first, so the list does not grow with each editor opened
// and closed.
void frmPackageWasteDescriptions::AddChildWindow(QWidget* window)
{
    m_nuclideEditors.removeAll(nullptr);
    m_nuclideEditors.append(window);
}

// The mode is the container editor's and is read afresh at each call. Without a container editor
// the answer is false, so the closing code then writes nothing.
bool frmPackageWasteDescriptions::editing() const
{
    return frmWp && frmWp->DataMode() == QLatin1String("EDIT");
}

void frmPackageWasteDescriptions::showEvent(QShowEvent* event)
{
    // A show event also comes when a minimized or hidden window returns, and loading again would
    // overwrite what the user has entered. The loading waits for the first showing because frmWp
    // and the key are set after construction.
    if (!m_loaded) {
        m_loaded = true;
        formLoad();
    }
    WasteDescriptionEditor::showEvent(event);
}

void frmPackageWasteDescriptions::formLoad()
{
    if (!m_wasteDescription || !frmWp) {
        // Closed once the showing is done: nothing is bound, so the closing writes nothing.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    frmWp->AddChildWindow(this, [this] { RefreshScreen(); });
    // The lists must be there before RefreshScreen runs: showCode looks for a code in the combo's
    // rows, and with none it would show the bare code instead of its description.
    fillPickLists();
    ReadListsOnReturn(this, [this] { fillPickLists(); });
    showFrame(0);
    RefreshScreen();
    EnableWasteDescPrevNext();
}

namespace {

// The column order is relied on elsewhere: showCode matches a stored code against column 0,
// CodeKey, and the combos show column 2, CodeDescription.
RowArray codeRows(const char* codeType)
{
    return GetRowsFromSql(QStringLiteral("SELECT CodeKey, CodeName, CodeDescription FROM tblCodes WHERE CodeType = '%1'")
                              .arg(QLatin1String(codeType)));
}

} // namespace

// Read again whenever the user comes back to the window; the combos find their rows by text,
// so a list read again leaves what they show as it is.
void frmPackageWasteDescriptions::fillPickLists()
{
    Controls& c = *m_controls;
    // A generator numbered 12 and named North is listed as "12 - North". Joining with || gives
    // null when either part is null, so such a generator has no text in FullGen.
    c.cboGenKey->setDataArray(GetRowsFromSql(QStringLiteral(
        "SELECT GenKey, GenNumber, GenName, GenNumber || ' - ' || GenName AS FullGen FROM tblGenerators")));
    const RowArray wasteCodes = codeRows("WASTE CODES");
    for (altCombo* combo : {c.cboWasteDesc1Code, c.cboWasteDesc2Code, c.cboWasteDesc3Code})
        combo->setDataArray(wasteCodes);
    c.cboSorptionCode->setDataArray(codeRows("SORPTION CODES"));
    c.cboSolidificationCode->setDataArray(codeRows("SOLID CODES"));
    c.cboMediaVendorAndBrandName->setDataArray(codeRows("MEDIA BRAND"));
}

// Copies the record over whatever the controls hold. It runs on loading, after paging, and as the
// callback given to the container editor, and it notes in shownTexts the text each combo and box
// was given.
void frmPackageWasteDescriptions::RefreshScreen()
{
    // dropWasteDescription leaves the window without a record for a time, and a refresh arriving
    // then must do nothing.
    if (!m_wasteDescription || !frmWp)
        return;
    Controls& c = *m_controls;
    const clsWasteDescription& wd = *m_wasteDescription;
    const ContainerUnits units = DisplayUnits(frmWp->objWP().UnitOfMeasureType());
    c.lblWeightUnit->setText(units.weight);
    c.lblVolUnit->setText(units.volume);

    const Value& genKey = wd.GenKey();
    // A generator key of 0 stands for no generator and shows as an empty combo. IsNumeric is
    // tested first, so CDbl meets only values that are numbers.
    c.cboGenKey->setValue(IsNumeric(genKey) && CDbl(genKey) == 0 ? Value::null() : genKey);
    c.shownTexts.insert(c.cboGenKey, c.cboGenKey->Text());
    showCode(c.cboWasteDesc1Code, wd.WasteDesc1Code());
    showCode(c.cboWasteDesc2Code, wd.WasteDesc2Code());
    showCode(c.cboWasteDesc3Code, wd.WasteDesc3Code());
    showText(c.txtChemicalForm, CellText(wd.ChemicalForm()));
    showText(c.txtChelatingAgent, CellText(wd.ChelatingAgent()));
    showText(c.txtChelatingAgentPercentage, CellText(wd.ChelatingAgentPercentage()));
    c.cboMediaVendorAndBrandName->setText(CellText(wd.MediaVendorAndBrandName()));
    c.shownTexts.insert(c.cboMediaVendorAndBrandName, c.cboMediaVendorAndBrandName->Text());
    showCode(c.cboSolidificationCode, wd.SolidificationCode());
    showCode(c.cboSorptionCode, wd.SorptionCode());
    // Weight is stored in pounds and volume in cubic feet, whatever the container displays; the
    // text is made in the display unit that the label beside the box names.
    showQuantity(c.txtTempWeight, WasteQuantityText(wd.WasteWeightLbs(), QStringLiteral("LBS"), units.weight));
    showQuantity(c.txtTempVolume, WasteQuantityText(wd.WasteVolumeFt3(), QStringLiteral("FT3"), units.volume));

    c.chkWasteVolumeGtr85->setChecked(wd.WasteVolumeGtr85());
    c.chkBarnwellCode2AG->setChecked(wd.BarnwellCode2AG());
    c.chkBarnwellCode2AH->setChecked(wd.BarnwellCode2AH());
    c.chkBarnwellCode2AI->setChecked(wd.BarnwellCode2AI());
    c.chkBarnwellCode2AJ->setChecked(wd.BarnwellCode2AJ());
    c.chkBarnwellCode2AK->setChecked(wd.BarnwellCode2AK());
    c.chkBarnwellCode2AL->setChecked(wd.BarnwellCode2AL());
    c.chkSolidificationStabilizer->setChecked(wd.SolidificationStabilizer());

    FillWasteDescNuclideList();
    // Applied at each refresh, so a change between view and edit mode in the container editor
    // reaches this window with its next refresh.
    SetWasteDescEditMode(editing());
    update();
}

// A code shows its listed description; a stored code that no row holds shows as it stands.
void frmPackageWasteDescriptions::showCode(altCombo* combo, const Value& code)
{
    const RowArray& rows = combo->DataArray();
    // Codes are compared as text, so a number and the same number held as text match. at() takes
    // the column first, and a list without rows is not dimensioned, which leaves the code
    // unlisted.
    bool listed = false;
    for (int row = 0; !listed && rows.isDimensioned() && row < rows.rowCount(); ++row)
        listed = CellText(rows.at(0, row)) == CellText(code);
    if (listed)
        combo->setValue(code);
    else
        combo->setText(CellText(code));
    m_controls->shownTexts.insert(combo, combo->Text());
}

void frmPackageWasteDescriptions::showQuantity(QLineEdit* box, const QString& text)
{
    box->setText(text);
    m_controls->shownTexts.insert(box, text);
}

void frmPackageWasteDescriptions::showText(QLineEdit* box, const QString& text)
{
    SetInputText(box, text);
    // Notes what the box holds after the call, not the text passed in, so the two agree even if
    // the box alters what it is given.
    m_controls->shownTexts.insert(box, box->text());
}

void frmPackageWasteDescriptions::SetWasteDescEditMode(bool editable)
{
    static const DataModeRules rules{{QStringLiteral("fra"), QStringLiteral("lbl"), QStringLiteral("cmd"),
                                      QStringLiteral("lvw"), QStringLiteral("tsd")},
                                     {}};
    Controls& c = *m_controls;
    // Comes before the button lines below, so that they have the last word on Add and Delete. In
    // view mode the Edit button reads View, since a nuclide can still be looked at.
    ApplyDataMode(this, editable, rules);
    c.cmdEditNuc->setText(editable ? QStringLiteral("Edit") : QStringLiteral("View"));
    c.cmdAddNuc->setEnabled(editable);
    c.cmdDeleteNuc->setEnabled(editable);
}

void frmPackageWasteDescriptions::showFrame(int index)
{
    Controls& c = *m_controls;
    // Moving the tab emits currentChanged, whose handler calls back here. That second call finds
    // the tab already in place, so it goes no further than the frames.
    if (c.tsData->currentIndex() != index)
        c.tsData->setCurrentIndex(index);
    c.frames->setCurrentIndex(index);
}

// Positions count from 1, and 0 means that nothing is shown or that the description is not in the
// list. With keys 7, 9 and 12 and 9 shown, the result is 2.
int frmPackageWasteDescriptions::GetWasteDescListIndex() const
{
    if (!m_wasteDescription)
        return 0;
    for (int i = 0; i < m_keys.size(); ++i) {
        if (sameKey(m_keys.at(i), m_wasteDescription->WasteDescKey()))
            return i + 1;
    }
    return 0;
}

// The nearest position from `from` in the direction of `step` whose waste description is
// still in the container (another editor may have dropped one); 0 when there is none.
int frmPackageWasteDescriptions::reachablePosition(int from, int step) const
{
    // Without this test a description outside the list, at position 0, would step forward to
    // position 1 as if it stood before the first entry.
    if (from < 1 || !frmWp)
        return 0;
    clsWasteDescriptions& wasteDescriptions = frmWp->objWP().WasteDescriptions();
    // With keys 7, 9 and 12, the first shown and 9 already dropped, a step of 1 finds no record at
    // position 2 and returns 3.
    for (int position = from + step; position >= 1 && position <= m_keys.size(); position += step) {
        if (const qint32 key = wasteDescKeyValue(m_keys.at(position - 1)); key != 0 && wasteDescriptions.Item(key))
            return position;
    }
    return 0;
}

// A description dropped by another editor later on can leave a button enabled with nowhere to go,
// which is why pageBy searches again when clicked.
void frmPackageWasteDescriptions::EnableWasteDescPrevNext()
{
    const int position = GetWasteDescListIndex();
    m_controls->cmdPrev->setEnabled(reachablePosition(position, -1) > 0);
    m_controls->cmdNext->setEnabled(reachablePosition(position, 1) > 0);
}

// The position must lie between 1 and the length of the list, as at() does not check it; pageBy
// passes what reachablePosition found, after ruling out 0.
void frmPackageWasteDescriptions::ShowWasteDescAt(int position)
{
    setWasteDescKey(wasteDescKeyValue(m_keys.at(position - 1)));
    RefreshScreen();
    EnableWasteDescPrevNext();
}

// A waste description left without a first waste description cannot stay in the container, on
// paging away as on closing: it goes after the same question, and on No stays shown.
void frmPackageWasteDescriptions::pageBy(int step)
{
    // Worked out before anything is dropped: once dropWasteDescription has cleared the record, the
    // current position would be 0 and no neighbour could be found.
    const int position = reachablePosition(GetWasteDescListIndex(), step);
    if (position <= 0)
        return;
    if (lacksFirstWasteDescription()) {
        if (!confirmDropping()) {
            keepForFirstWasteDescription();
            return;
        }
        dropWasteDescription();
        // The open nuclide editors belong to the description that has just left, so they close
        // before the container editor redraws and before the next description appears.
        UnloadWasteDescNuclideForms();
        frmWp->RefreshScreen();
    }
    ShowWasteDescAt(position);
}

void frmPackageWasteDescriptions::dropWasteDescription()
{
    // The member is cleared before the removal, so code that runs during it finds no record here;
    // the local pointer still supplies the key. The callers must have checked that both the record
    // and frmWp exist.
    const clsWasteDescriptions::Pointer leaving = std::exchange(m_wasteDescription, nullptr);
    frmWp->objWP().WasteDescriptions().Remove(wasteDescKeyValue(leaving->WasteDescKey()));
}

void frmPackageWasteDescriptions::closeByUser()
{
    m_closingByUser = true;
    // A refused close leaves the window open, and a later close() by the program must not pass for
    // the user's. Resetting the flag after close() works because Qt puts off the deletion of a
    // closed window until control returns to the event loop.
    const auto done = qScopeGuard([this] { m_closingByUser = false; });
    close();
}

void frmPackageWasteDescriptions::closeEvent(QCloseEvent* event)
{
    // The closing work runs once. After it has succeeded, a further close event goes straight
    // through and does not ask, write or drop again.
    if (!m_closeChecked) {
        // A spontaneous event comes from the window system, such as the title bar's close button,
        // and counts as the user's; a plain close() in code does not.
        if (!finishClosing(m_closingByUser || event->spontaneous())) {
            event->ignore();
            return;
        }
        m_closeChecked = true;
    }
    WasteDescriptionEditor::closeEvent(event);
}

// The codes are set from their combos, and a waste description left without a first waste
// description leaves the container, with all it holds: when the user closes the window, only
// after saying why and a Yes. A window in VIEW mode changed nothing and writes nothing. False
// keeps the window open.
bool frmPackageWasteDescriptions::finishClosing(bool byUser)
{
    bool refreshContainer = false;
    // A window that never had a record, or has lost it, skips to closing its nuclide editors.
    if (m_wasteDescription && frmWp && editing()) {
        Controls& c = *m_controls;
        clsWasteDescription& wd = *m_wasteDescription;
        // Decided from the combo, not the record, since the stored code is brought up to date only
        // further down.
        const bool dropped = c.cboWasteDesc1Code->Text().isEmpty();
        // The other entries are not checked when the description is to be dropped, as they go with
        // it.
        if (byUser && !dropped && !ValidateControls(this))
            return false;
        if (byUser && dropped && !confirmDropping()) {
            keepForFirstWasteDescription();
            return false;
        }
        wd.setWasteDesc1Code(codeOnClosing(c.cboWasteDesc1Code, wd.WasteDesc1Code()));
        wd.setWasteDesc2Code(codeOnClosing(c.cboWasteDesc2Code, wd.WasteDesc2Code()));
        wd.setWasteDesc3Code(codeOnClosing(c.cboWasteDesc3Code, wd.WasteDesc3Code()));
        if (dropped) {
            dropWasteDescription();
        } else if (!byUser) {
            // The program's close cannot be held up here: validation still runs, but its result is
            // not used.
            ValidateControls(this);
        }
        // Closed by the program with its first code in place, the window leaves the container
        // editor's display alone; a drop or a close by the user refreshes it.
        refreshContainer = dropped || byUser;
    }
    UnloadWasteDescNuclideForms();
    // Once the nuclide editors have handed over what they held, the container editor shows
    // the waste description's nuclides in its list and its total.
    if (refreshContainer && frmWp)
        frmWp->RefreshScreen();
    return true;
}

// Returns true when there is nothing to settle or the user agreed to the deletion, and false when
// the description stays and still lacks its first code.
bool frmPackageWasteDescriptions::ReadyForContainerSave()
{
    if (!lacksFirstWasteDescription())
        return true;
    if (!confirmDropping()) {
        keepForFirstWasteDescription();
        return false;
    }
    // Closed as the container editor closes it, which deletes the description without asking again.
    close();
    return true;
}

// The combo stays empty until the first showing fills it, whatever the record holds, so a window
// that is not visible must not be judged by it.
bool frmPackageWasteDescriptions::lacksFirstWasteDescription() const
{
    return m_wasteDescription && frmWp && editing() && isVisible() && m_controls->cboWasteDesc1Code->Text().isEmpty();
}

// Without a first waste description the waste description cannot stay; the question deletes it
// with its nuclides, so Enter answers No. On a new database the list of waste descriptions is
// empty, and the user learns where its entries come from and that this window lists them when
// the user turns back to it.
bool frmPackageWasteDescriptions::confirmDropping() const
{
    QString message = QStringLiteral("A waste description without a Waste Description 1 cannot be kept");
    // The list is undimensioned when it has no rows. The added clause goes in the middle of the
    // sentence, which is why the full stop opens the last part.
    if (!m_controls->cboWasteDesc1Code->DataArray().isDimensioned())
        message += QStringLiteral(", and the list of waste descriptions is empty: its entries are added under "
                                  "Utility > Code Maintenance > Waste Descriptions, and this window lists them "
                                  "when you come back to it");
    message += QStringLiteral(".  Are you sure you would like to delete this waste description?");
    return AskBeforeDeleting(message, MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Confirm")) ==
           MsgResult::Yes;
}

// The description stays: its window in front, the focus where the first waste description goes.
void frmPackageWasteDescriptions::keepForFirstWasteDescription()
{
    raise();
    activateWindow();
    // This combo lies above the tab strip, so it can take the focus whichever frame is shown. The
    // window is activated first because keyboard input goes to the focused control of the active
    // window.
    m_controls->cboWasteDesc1Code->setFocus();
}

void frmPackageWasteDescriptions::UnloadWasteDescNuclideForms()
{
    // The member is emptied before the first editor closes, so a call back into this window during
    // the closing cannot change the list being walked.
    const QList<QPointer<QWidget>> editors = std::exchange(m_nuclideEditors, {});
    for (const QPointer<QWidget>& editor : editors) {
        // Tested at its turn, because closing one editor may already have deleted another.
        if (editor)
            editor->close();
    }
}

#include "moc_WasteDescriptionEditor.cpp"
#include "moc_frmPackageWasteDescriptions.cpp"
