#include "container_editor/windows/frmNuclides.h"

#include "container_editor/NuclideEntry.h"
#include "container_editor/windows/EditorLists.h"
#include "container_editor/windows/frmMoveNuclide.h"
#include "controls/windows/ComboTypeAhead.h"
#include "controls/windows/DataModeLook.h"
#include "controls/windows/ListsOnReturn.h"
#include "controls/windows/ctlAutoFill.h"
#include "core/Database.h"
#include "core/NameFormatting.h"
#include "core/RecordKeys.h"
#include "core/UnitConversion.h"
#include "core/ValueHelpers.h"
#include "core/ValueText.h"
#include "core/cOptions.h"
#include "platform/text/NumberText.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/PlainTextBox.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Validation.h"
#include "platform/windows/WindowFonts.h"
#include "schema/cFieldLengths.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString SpecialNuclearUnit = QStringLiteral("gms");
const QString SourceUnit = QStringLiteral("kgs");


// The name test of the material frame: the isotopes of uranium, thorium and plutonium by
// their element, and every name of the two material classes, such as U(nat), which the
// element test alone misses.
bool showsMaterialFrame(const QString& name)
{
    return name.startsWith(QLatin1String("U-")) || name.startsWith(QLatin1String("Th")) ||
           name.startsWith(QLatin1String("Pu")) || HasMaterialWeight(name);
}

qint32 collectionKey(const Value& key)
{
    return RecordKey(NzValue(key, 0));
}

// The waste description that holds the nuclide, found without adding one.
clsWasteDescriptions::Pointer wasteDescriptionOf(clsWastePackage& container, const clsWasteDescriptionNuclide& nuclide)
{
    const qint32 key = collectionKey(nuclide.WasteDescKey());
    return key == 0 ? nullptr : container.WasteDescriptions().Item(key);
}

// Selects a text box's whole text whenever it gets the focus, also by a click.
class SelectAllOnFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            auto* box = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, box, [box] { SelectAllText(box); });
        }
        return false;
    }
};

} // namespace

// A text box whose value the editor converts when the user leaves it: it remembers whether
// its text changed since the last conversion (the editor's own display counts as a change)
// and the text the editor showed, so that leaving it untouched keeps the stored value whole.
class frmNuclides::EnteredText
{
public:
    explicit EnteredText(QLineEdit* box) : m_box(box)
    {
        QObject::connect(box, &QLineEdit::textChanged, box, [this] { m_changed = true; });
    }

    QLineEdit* box() const { return m_box; }
    QString text() const { return m_box->text(); }
    void show(const QString& text)
    {
        m_shown = text;
        m_box->setText(text);
        m_changed = true;
    }
    bool changed() const { return m_changed; }
    void clearChanged() { m_changed = false; }
    bool typedOver() const { return m_box->text() != m_shown; }
    bool mayConvert() const { return m_changed && !m_box->isReadOnly(); }

private:
    QLineEdit* m_box;
    QString m_shown;
    bool m_changed = false;
};

struct frmNuclides::Controls
{
    ctlAutoFill* cboNuclideName = nullptr;
    QCheckBox* chkActivatedMetal = nullptr;
    QLineEdit* txtTempActivity = nullptr;
    QLabel* lblActivityUnit = nullptr;
    QLineEdit* txtConcentration_pCiGm = nullptr;
    QLabel* lblConcentrationMessage = nullptr;
    QCheckBox* chkLowerLimitOfDetection = nullptr;
    QGroupBox* fraMaterial = nullptr;
    QRadioButton* optSNM = nullptr;
    QRadioButton* optSource = nullptr;
    QRadioButton* optNeither = nullptr;
    QLabel* lblWeightPrompt = nullptr;
    QLineEdit* txtWeight = nullptr;
    QLabel* lblWeightUnit = nullptr;
    QPushButton* cmdMove = nullptr;
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdClose = nullptr;
    std::unique_ptr<EnteredText> activity;
    std::unique_ptr<EnteredText> concentration;
};

frmNuclides::frmNuclides(QWidget* parent) : QWidget(parent, Qt::Window), m_controls(std::make_unique<Controls>())
{
    setObjectName(QStringLiteral("frmNuclides"));
    setWindowTitle(QStringLiteral("Nuclides"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ArialFont(8.25, true));
    buildWindow();
}

frmNuclides::~frmNuclides() = default;

void frmNuclides::setNuclideList(QList<ContainerNuclide> nuclides)
{
    m_nuclides = std::move(nuclides);
}

NuclideRecord* frmNuclides::objNuc() const
{
    return m_shown ? &RecordOf(*m_shown) : nullptr;
}

void frmNuclides::buildWindow()
{
    Controls& c = *m_controls;
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    const auto label = [&](const char* name, const QString& text, QWidget* parent) {
        return named(new QLabel(text, parent), name);
    };
    auto* selectAll = new SelectAllOnFocus(this);
    const auto textBox = [&](const char* name, QWidget* parent) {
        auto* box = named(new QLineEdit(parent), name);
        box->setFixedWidth(Twips::toPixelsX(1800, this));
        box->installEventFilter(selectAll);
        return box;
    };

    // Created in the order of the layout, which Tab follows: the activity comes right after
    // the name.
    c.cboNuclideName = named(new ctlAutoFill(this), "cboNuclideName");
    c.cboNuclideName->setFixedWidth(Twips::toPixelsX(1800, this));
    c.txtTempActivity = textBox("txtTempActivity", this);
    c.txtTempActivity->setAlignment(Qt::AlignRight);
    c.lblActivityUnit = label("lblActivityUnit", QString(), this);
    c.txtConcentration_pCiGm = textBox("txtConcentration_pCiGm", this);
    c.lblConcentrationMessage = label("lblConcentrationMessage", QString(), this);
    c.lblConcentrationMessage->setStyleSheet(QStringLiteral("color: red"));
    c.chkActivatedMetal = named(new QCheckBox(QStringLiteral("Activated Metal"), this), "chkActivatedMetal");
    c.chkLowerLimitOfDetection = named(
        new QCheckBox(QStringLiteral("Check this box if the activity entered above is a lower limit of detection."), this),
        "chkLowerLimitOfDetection");
    c.activity = std::make_unique<EnteredText>(c.txtTempActivity);
    c.concentration = std::make_unique<EnteredText>(c.txtConcentration_pCiGm);

    auto* fields = new QGridLayout;
    fields->addWidget(label("lblNuclideName", QStringLiteral("Nuclide Name:"), this), 0, 0, Qt::AlignRight);
    fields->addWidget(c.cboNuclideName, 0, 1);
    fields->addWidget(label("lblActivity", QStringLiteral("Activity:"), this), 1, 0, Qt::AlignRight);
    fields->addWidget(c.txtTempActivity, 1, 1);
    fields->addWidget(c.lblActivityUnit, 1, 2);
    fields->addWidget(label("lblConcentration", QStringLiteral("Radionuclide Concentration:"), this), 2, 0, Qt::AlignRight);
    fields->addWidget(c.txtConcentration_pCiGm, 2, 1);
    fields->addWidget(label("lblConcentrationUnit", QStringLiteral("pCi/gm"), this), 2, 2);
    fields->addWidget(c.lblConcentrationMessage, 3, 0, 1, 3);
    fields->addWidget(c.chkActivatedMetal, 4, 0, 1, 3);
    fields->addWidget(c.chkLowerLimitOfDetection, 5, 0, 1, 3);
    fields->setColumnStretch(2, 1);

    c.fraMaterial = named(new QGroupBox(this), "fraMaterial");
    c.optSNM = named(new QRadioButton(QStringLiteral("Special Nuclear Material"), c.fraMaterial), "optSNM");
    c.optSource = named(new QRadioButton(QStringLiteral("Source Material"), c.fraMaterial), "optSource");
    c.optNeither = named(new QRadioButton(QStringLiteral("Neither"), c.fraMaterial), "optNeither");
    c.lblWeightPrompt = label("lblWeightPrompt", QStringLiteral(" Weight:"), c.fraMaterial);
    c.txtWeight = textBox("txtWeight", c.fraMaterial);
    c.lblWeightUnit = label("lblWeightUnit", QString(), c.fraMaterial);
    c.lblWeightUnit->setMinimumWidth(Twips::toPixelsX(400, this));
    auto* options = new QVBoxLayout;
    options->addWidget(c.optSNM);
    options->addWidget(c.optSource);
    options->addWidget(c.optNeither);
    auto* weight = new QHBoxLayout;
    weight->addWidget(c.lblWeightPrompt);
    weight->addWidget(c.txtWeight);
    weight->addWidget(c.lblWeightUnit);
    auto* material = new QHBoxLayout(c.fraMaterial);
    material->addLayout(options);
    material->addSpacing(Twips::toPixelsX(300, this));
    material->addLayout(weight);
    material->addStretch();

    c.cmdMove = named(new QPushButton(QStringLiteral("Move"), this), "cmdMove");
    c.cmdPrev = named(new QPushButton(QStringLiteral("Prev"), this), "cmdPrev");
    c.cmdNext = named(new QPushButton(QStringLiteral("Next"), this), "cmdNext");
    c.cmdClose = named(new QPushButton(QStringLiteral("Close"), this), "cmdClose");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {c.cmdMove, c.cmdPrev, c.cmdNext}) {
        button->setMinimumWidth(Twips::toPixelsX(1000, this));
        buttons->addWidget(button);
    }
    buttons->addStretch();
    c.cmdClose->setMinimumWidth(Twips::toPixelsX(1000, this));
    buttons->addWidget(c.cmdClose);

    // Close validates only what the user leaves behind in a named nuclide, so it neither
    // takes the focus nor causes validation by being clicked.
    SetCausesValidation(c.cmdClose, false);
    c.cmdClose->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(c.fraMaterial);
    layout->addSpacing(Twips::toPixelsY(100, this));
    layout->addLayout(buttons);
    // Hiding the material frame brings the buttons up and shortens the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(c.cboNuclideName, &ctlAutoFill::SelectionMade, this, &frmNuclides::onNameSelectionMade);
    SetValidateHandler(c.txtTempActivity, [this] { return validateActivity(); });
    SetValidateHandler(c.txtConcentration_pCiGm, [this] { return validateConcentration(); });
    SetValidateHandler(c.txtWeight, [this] { return validateWeight(); });
    connect(c.chkActivatedMetal, &QCheckBox::clicked, this, [this](bool ticked) {
        if (m_shown)
            RecordOf(*m_shown).setActivatedMetal(ticked);
    });
    connect(c.chkLowerLimitOfDetection, &QCheckBox::clicked, this, [this](bool ticked) {
        if (m_shown)
            RecordOf(*m_shown).setLowerLimitOfDetection(ticked);
    });
    const auto onSelected = [this](QRadioButton* option, const QString& weightUnit) {
        connect(option, &QRadioButton::toggled, this, [this, weightUnit](bool selected) {
            if (selected)
                onMaterialChosen(weightUnit);
        });
    };
    onSelected(c.optSNM, SpecialNuclearUnit);
    onSelected(c.optSource, SourceUnit);
    onSelected(c.optNeither, QString());
    connect(c.cmdMove, &QPushButton::clicked, this, &frmNuclides::moveNuclide);
    connect(c.cmdPrev, &QPushButton::clicked, this, &frmNuclides::showPrevious);
    connect(c.cmdNext, &QPushButton::clicked, this, &frmNuclides::showNext);
    connect(c.cmdClose, &QPushButton::clicked, this, &frmNuclides::closeEditor);
}

void frmNuclides::showEvent(QShowEvent* event)
{
    if (!m_loaded) {
        m_loaded = true;
        formLoad();
    }
    QWidget::showEvent(event);
}

void frmNuclides::formLoad()
{
    if (frmWp)
        frmWp->AddChildWindow(this);
    if (frmWD)
        frmWD->AddChildWindow(this);
    if (!frmWp || lngStartNuclide < 1 || lngStartNuclide > m_nuclides.size())
        return;

    m_shown = m_nuclides.at(lngStartNuclide - 1);
    // No name longer than the nuclide list and the nuclide tables hold can be typed.
    m_controls->cboNuclideName->setMaxLength(objFieldLengths().NuclideName());
    LoadNuclideNamesList(m_controls->cboNuclideName);
    ReadListsOnReturn(this, [this] { AddNewNuclideNames(m_controls->cboNuclideName); });
    ShowNuclideFields();
    SetNuclideEditMode(editing());
    EnableNuclidePrevNext(GetNuclideListIndex());
    if (objOptions->NuclideEntryUnitType() == QLatin1String("Activity"))
        CalcConcentrationFromActivity();
    else if (RecordOf(*m_shown).Concentration_pCiGm().isNull())
        // An activity stored without a concentration stays: only a concentration works one out.
        m_controls->lblConcentrationMessage->clear();
    else
        CalcActivityFromConcentration();
}

bool frmNuclides::editing() const
{
    return frmWp && frmWp->DataMode() == QLatin1String("EDIT");
}

clsWastePackage& frmNuclides::package() const
{
    return frmWp->objWP();
}

// The container editor's refresh reaches every waste-description editor open on its
// container, frmWD among them, so a change of a waste description's nuclide shows in the
// container's total as well as in that editor's list.
void frmNuclides::refreshParent()
{
    if (frmWp)
        frmWp->RefreshScreen();
}

void frmNuclides::ShowNuclideFields()
{
    Controls& c = *m_controls;
    const NuclideRecord& nuclide = RecordOf(*m_shown);
    // The stored name as it stands: completing it into a longer listed name would rename
    // the nuclide merely by showing it.
    c.cboNuclideName->ShowText(CellText(nuclide.NuclideName()));
    c.chkActivatedMetal->setChecked(nuclide.ActivatedMetal());
    showConcentration(nuclide);
    c.chkLowerLimitOfDetection->setChecked(nuclide.LowerLimitOfDetection());
    SetInputText(c.txtWeight, CellText(nuclide.Weight()));
    c.lblActivityUnit->setText(activityUnit());
    const Value& curies = nuclide.ActivityCi();
    if (curies.isNull())
        c.activity->show(QString());
    else if (IsNumeric(curies))
        showActivity();
    else
        c.activity->show(FormatNuclideEntry(curies, c.lblActivityUnit->text()));
}

// An unknown concentration shows blank, as Form 541 prints it: the 0 that formatting gives a
// Null would read as a measured figure.
void frmNuclides::showConcentration(const NuclideRecord& nuclide)
{
    const Value& concentration = nuclide.Concentration_pCiGm();
    m_controls->concentration->show(concentration.isNull() ? QString() : FormatSignificant(concentration, 5));
}

void frmNuclides::showActivity()
{
    const Value curies = NzValue(RecordOf(*m_shown).ActivityCi(), 0.0);
    m_controls->activity->show(FormatNuclideEntry(curies, m_controls->lblActivityUnit->text(), package().TotalActivity()));
}

QString frmNuclides::activityUnit() const
{
    if (CellText(NzValue(package().PercentOrActual(), QStringLiteral("A"))) == QLatin1String("P"))
        return PercentUnit;
    return CellText(package().UnitOfMeasureType()) == QLatin1String("US") ? objOptions->StdUSActUnit()
                                                                          : objOptions->StdSIActUnit();
}

void frmNuclides::SetNuclideEditMode(bool editable)
{
    Controls& c = *m_controls;
    static const DataModeRules rules{{QStringLiteral("fra"), QStringLiteral("lbl"), QStringLiteral("cmd")}, {}};
    ApplyDataMode(this, editable, rules);
    c.cmdMove->setEnabled(editable);
    if (objOptions->CalcConcentration()) {
        const bool fromActivity = objOptions->NuclideEntryUnitType() == QLatin1String("Activity");
        SetInputLocked(fromActivity ? c.txtConcentration_pCiGm : c.txtTempActivity, true);
    }
    if (showsMaterialFrame(c.cboNuclideName->Text())) {
        c.fraMaterial->show();
        selectMaterial(RecordOf(*m_shown).WeightUnit());
    } else {
        selectMaterial(Value::null());
        c.fraMaterial->hide();
    }
}

// Shows the material of a stored weight unit with its weight inputs. Only the user's choice of
// the material changes the weight, so selecting the option here runs no handler.
void frmNuclides::selectMaterial(const Value& weightUnit)
{
    const QString unit = CellText(weightUnit);
    QRadioButton* option = unit == SpecialNuclearUnit ? m_controls->optSNM
                           : unit == SourceUnit        ? m_controls->optSource
                                                       : m_controls->optNeither;
    {
        const QSignalBlocker quiet(option);
        option->setChecked(true);
    }
    showWeightInputs(option != m_controls->optNeither, materialUnitLabel(unit));
}

// The weight unit label after the choice of a material: none for neither.
QString frmNuclides::materialUnitLabel(const QString& weightUnit)
{
    if (weightUnit == SpecialNuclearUnit)
        return SpecialNuclearUnit;
    return weightUnit == SourceUnit ? QStringLiteral("kg") : QString();
}

void frmNuclides::showWeightInputs(bool shown, const QString& unit)
{
    Controls& c = *m_controls;
    c.lblWeightUnit->setText(unit);
    c.lblWeightPrompt->setVisible(shown);
    c.txtWeight->setVisible(shown);
    c.lblWeightUnit->setVisible(shown);
}

// A weight typed in the other unit is converted when the material changes between special
// nuclear (grams) and source (kilograms); "Neither" drops the weight.
void frmNuclides::onMaterialChosen(const QString& weightUnit)
{
    if (!m_shown)
        return;
    NuclideRecord& nuclide = RecordOf(*m_shown);
    QLineEdit* box = m_controls->txtWeight;
    if (weightUnit.isEmpty()) {
        nuclide.setWeightUnit(Value::null());
        nuclide.setWeight(Value::null());
        showWeightInputs(false, QString());
        return;
    }
    const bool toGrams = weightUnit == SpecialNuclearUnit;
    const QString otherUnit = toGrams ? SourceUnit : SpecialNuclearUnit;
    if (!box->text().isEmpty() && CellText(nuclide.WeightUnit()) == otherUnit) {
        const double weight = Val(box->text());
        box->setText(FormatSignificant(Value(toGrams ? weight * 1000 : weight / 1000), 5));
        nuclide.setWeight(Value(box->text()));
    }
    nuclide.setWeightUnit(Value(weightUnit));
    showWeightInputs(true, materialUnitLabel(weightUnit));
}

void frmNuclides::ShowMaterialWeight()
{
    const NuclideRecord& nuclide = RecordOf(*m_shown);
    const QString unit = CellText(nuclide.WeightUnit());
    if (unit != SpecialNuclearUnit && unit != SourceUnit)
        return;
    selectMaterial(nuclide.WeightUnit());
    showWeightInputs(true, unit);
    SetInputText(m_controls->txtWeight, CellText(nuclide.Weight()));
}

// The position of the shown nuclide itself in the list: keys alone could match another
// entry, since new nuclides of different waste descriptions may hold the same temporary key.
int frmNuclides::GetNuclideListIndex() const
{
    if (!m_shown)
        return 0;
    const NuclideRecord* shown = &RecordOf(*m_shown);
    for (int i = 0; i < m_nuclides.size(); ++i) {
        if (&RecordOf(m_nuclides.at(i)) == shown)
            return i + 1;
    }
    return 0;
}

void frmNuclides::EnableNuclidePrevNext(int position)
{
    m_controls->cmdPrev->setEnabled(position > 1);
    m_controls->cmdNext->setEnabled(position < m_nuclides.size());
}

void frmNuclides::ShowNuclideAt(int position)
{
    m_shown = m_nuclides.at(position - 1);
    ShowNuclideFields();
    CalcConcentrationFromActivity();
    SetNuclideEditMode(editing());
    EnableNuclidePrevNext(position);
}

void frmNuclides::showPrevious()
{
    if (const int position = GetNuclideListIndex(); position > 1 && frmWp)
        ShowNuclideAt(position - 1);
}

void frmNuclides::showNext()
{
    if (const int position = GetNuclideListIndex(); position > 0 && position < m_nuclides.size() && frmWp)
        ShowNuclideAt(position + 1);
}

// The weight of the waste that holds the nuclide, in grams: the container's only waste
// description for a container nuclide, the nuclide's own otherwise. Nothing, with the reason
// in the message label, when there is none to use.
std::optional<double> frmNuclides::wasteWeightGrams()
{
    clsWastePackage& container = package();
    Value pounds = Value::null();
    if (IsPackageNuclide(*m_shown)) {
        const int count = container.WasteDescriptions().Count();
        if (count != 1) {
            m_controls->lblConcentrationMessage->setText(
                count == 0 ? QStringLiteral("Cannot calculate!  No waste description info available.")
                           : QStringLiteral("Cannot calculate!  Multiple waste descriptions."));
            return std::nullopt;
        }
        pounds = container.WasteDescriptions().FirstWasteDescription()->WasteWeightLbs();
    } else {
        const auto& nuclide = std::get<std::shared_ptr<clsWasteDescriptionNuclide>>(*m_shown);
        if (const auto wasteDescription = wasteDescriptionOf(container, *nuclide))
            pounds = wasteDescription->WasteWeightLbs();
    }
    const double grams = CDbl(ConvertUnits(QStringLiteral("LBS"), QStringLiteral("GMS"), NzValue(pounds, 0.0)));
    if (grams == 0) {
        m_controls->lblConcentrationMessage->setText(QStringLiteral("Cannot calculate!  Waste description weight equals 0."));
        return std::nullopt;
    }
    return grams;
}

void frmNuclides::CalcActivityFromConcentration()
{
    m_controls->lblConcentrationMessage->clear();
    if (!objOptions->CalcConcentration())
        return;
    const std::optional<double> grams = wasteWeightGrams();
    if (!grams)
        return;
    NuclideRecord& nuclide = RecordOf(*m_shown);
    const Value& concentration = nuclide.Concentration_pCiGm();
    if (concentration.isNull())
        nuclide.setActivityCi(Value::null());
    else if (IsNumeric(concentration))
        nuclide.setActivityCi(
            ConvertUnits(QStringLiteral("PCI"), QStringLiteral("CI"), Value(CDbl(concentration) * *grams)));
    // "N/A", or any other concentration that is no number, leaves the activity as it is.
    showActivity();
}

void frmNuclides::CalcConcentrationFromActivity()
{
    m_controls->lblConcentrationMessage->clear();
    if (!editing() || !objOptions->CalcConcentration())
        return;
    const std::optional<double> grams = wasteWeightGrams();
    if (!grams)
        return;
    NuclideRecord& nuclide = RecordOf(*m_shown);
    const Value picocuries = ConvertUnits(QStringLiteral("CI"), QStringLiteral("PCI"), nuclide.ActivityCi());
    nuclide.setConcentration_pCiGm(picocuries.isNull() ? Value::null() : Value(CDbl(picocuries) / *grams));
    showConcentration(nuclide);
}

// The name typed is put into the list's form (co60 becomes Co-60); a listed name is stored
// as the list spells it, an unlisted one only when the user adds it to the list. The name the
// nuclide holds, as shown, is neither judged nor respelled: showing a nuclide writes nothing.
void frmNuclides::onNameSelectionMade(bool& cancel)
{
    if (!m_shown || !frmWp)
        return;
    ctlAutoFill* box = m_controls->cboNuclideName;
    if (box->Text() == CellText(RecordOf(*m_shown).NuclideName()))
        return;
    const QString normalized = NormalizeNuclideName(box->Text());
    if (box->Text() != normalized) {
        // Shown as it stands: completing it would take a listed name the keys did not say.
        box->ShowText(normalized);
        if (box->EntryInList())
            return;   // the box reported the listed name again, which stored it
    }
    const QString name = box->Text();
    if (name.isEmpty())
        return;   // an unnamed nuclide leaves its container when the editor closes
    if (box->EntryInList()) {
        box->SetValue(name);
        RecordOf(*m_shown).setNuclideName(Value(box->Text()));
    } else if (box->Locked()) {
        return;   // a stored name the user cannot change here is not offered for the list
    } else if (!addNuclideName(name)) {
        cancel = true;
        return;
    }
    refreshParent();
    SetNuclideEditMode(editing());
}

bool frmNuclides::addNuclideName(const QString& name)
{
    if (MsgBox(QStringLiteral("This nuclide is not in the list.  Do you want to add it?"), MsgButtons::YesNo,
               MsgIcon::Question, QStringLiteral("Add Nuclide?")) != MsgResult::Yes)
        return false;
    // Another editor may have added the name since this list was filled.
    QList<Value> params{Value(name)};
    const QString listed = StoredTextCondition(QStringLiteral("NuclideName"), Value(name), params);
    ExecuteSql(QStringLiteral("INSERT INTO tblNuclideList (NuclideName) SELECT ? WHERE NOT EXISTS (SELECT 1 FROM tblNuclideList WHERE %1)")
                   .arg(listed),
               params);
    m_controls->cboNuclideName->AddItem(name);
    RecordOf(*m_shown).setNuclideName(Value(name));
    return true;
}

bool frmNuclides::validateActivity()
{
    EnteredText& box = *m_controls->activity;
    if (!m_shown || !frmWp || !box.mayConvert())
        return true;
    NuclideRecord& nuclide = RecordOf(*m_shown);
    if (box.typedOver()) {
        const Value total = NzValue(package().TotalActivity(), 0.0);
        nuclide.setActivityCi(Value(ConvertEntryToCuries(box.text(), m_controls->lblActivityUnit->text(), total)));
    }
    box.show(FormatNuclideEntry(nuclide.ActivityCi(), m_controls->lblActivityUnit->text(), package().TotalActivity()));
    box.clearChanged();
    CalcConcentrationFromActivity();
    finishEntry(nuclide);
    return true;
}

bool frmNuclides::validateConcentration()
{
    EnteredText& box = *m_controls->concentration;
    if (!m_shown || !frmWp || !box.mayConvert())
        return true;
    NuclideRecord& nuclide = RecordOf(*m_shown);
    if (box.typedOver()) {
        box.show(FormatSignificant(Value(box.text()), 5));
        nuclide.setConcentration_pCiGm(NullIfBlank(Value(box.text())));
    }
    CalcActivityFromConcentration();
    finishEntry(nuclide);
    return true;
}

// After an activity or a concentration: the material weight follows the activity, and the
// parent shows the change.
void frmNuclides::finishEntry(NuclideRecord& nuclide)
{
    CalcSourceAndSnmWeights(nuclide);
    ShowMaterialWeight();
    refreshParent();
}

// A locked weight box is only shown: leaving it must not rewrite the stored weight.
bool frmNuclides::validateWeight()
{
    QLineEdit* box = m_controls->txtWeight;
    if (!m_shown || box->isReadOnly())
        return true;
    NuclideRecord& nuclide = RecordOf(*m_shown);
    if (box->text().isEmpty()) {
        nuclide.setWeight(Value::null());
    } else {
        box->setText(FormatSignificant(Value(box->text()), 5));
        nuclide.setWeight(Value(box->text()));
    }
    return true;
}

void frmNuclides::moveNuclide()
{
    if (!m_shown || !frmWp)
        return;
    auto* dialog = new frmMoveNuclide(frmWp);
    dialog->PackageForm = frmWp;
    dialog->lngNucKey = collectionKey(RecordOf(*m_shown).key());
    if (const auto* nuclide = std::get_if<std::shared_ptr<clsWasteDescriptionNuclide>>(&*m_shown)) {
        dialog->blnPackageNuclide = false;
        dialog->lngWDKey = collectionKey((*nuclide)->WasteDescKey());
    }
    dialog->show();
    close();
}

// A refused value keeps the editor open, with the focus in the box that holds it.
void frmNuclides::closeEditor()
{
    if (!m_controls->cboNuclideName->Text().isEmpty() && !ValidateControls(this))
        return;
    m_closeValidated = true;
    close();
}

void frmNuclides::closeEvent(QCloseEvent* event)
{
    if (!m_closeValidated && !m_controls->cboNuclideName->Text().isEmpty())
        ValidateControls(this);
    removeIfUnnamed();
    QWidget::closeEvent(event);
}

// A nuclide left without a name, such as a new one never named or one whose name the user
// emptied, leaves its collection; a stored one of no name that the user left so stays. The
// parent is not refreshed for it.
void frmNuclides::removeIfUnnamed()
{
    if (!m_shown || !frmWp || !m_controls->cboNuclideName->Text().isEmpty())
        return;
    if (const NuclideRecord& record = RecordOf(*m_shown); NullIfBlank(record.NuclideName()).isNull() && record.IsWritten())
        return;
    if (const auto* nuclide = std::get_if<std::shared_ptr<clsPackageNuclide>>(&*m_shown)) {
        package().Nuclides().Remove(collectionKey((*nuclide)->PackageNuclideKey()));
        return;
    }
    const auto& nuclide = std::get<std::shared_ptr<clsWasteDescriptionNuclide>>(*m_shown);
    if (const auto wasteDescription = wasteDescriptionOf(package(), *nuclide))
        wasteDescription->Nuclides().Remove(collectionKey(nuclide->WasteDescNuclideKey()));
}

#include "moc_frmNuclides.cpp"
