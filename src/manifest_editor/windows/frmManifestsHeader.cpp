// The manifest editor's header inputs: each stores its value into objMan when the focus
// leaves it (options and the hazard box when clicked); the generator and carrier names fill
// their address blocks from the lookup rows read when the window loads.
#include "manifest_editor/windows/frmManifests.h"

#include "controls/windows/PickerPopups.h"
#include "controls/windows/altCombo.h"
#include "core/Database.h"
#include "core/ValueHelpers.h"
#include "core/ValueText.h"
#include "manifest_editor/windows/dlgGenTypePickList.h"
#include "manifest_editor/windows/frmManifestsControls.h"
#include "platform/ui/UserInterface.h"
#include "platform/windows/PlainTextBox.h"
#include "platform/windows/PopupPlacement.h"
#include "platform/windows/PopupWait.h"
#include "platform/windows/Validation.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

#include <utility>
#include <vector>

namespace {

// The generator rows' columns.
enum GeneratorColumn {
    kGenNumberColumn = 0,
    kGenNameColumn = 1,
    kGenPermitColumn = 7,
    kGenSouthCarolinaPermitColumn = 8,
};
const int kCarrierNameColumn = 1;

// An input of an address block and the lookup column it is filled from.
struct BlockInput
{
    QLineEdit* input;
    int column;
    clsManifest::Field field;
};

QString inputText(const QWidget* input)
{
    if (auto* combo = qobject_cast<const altCombo*>(input))
        return combo->Text();
    return InputText(input);
}

// The first row whose name cell equals the text exactly; -1 when none does. A Null name
// matches nothing.
int firstRowNamed(const RowArray& rows, int nameColumn, const QString& text)
{
    for (int row = 0; rows.isDimensioned() && row < rows.rowCount(); ++row) {
        const Value& name = rows.at(nameColumn, row);
        if (!name.isNull() && CellText(name) == text)
            return row;
    }
    return -1;
}

// The inputs a generator's row fills, and where the permit comes from.
std::vector<BlockInput> generatorBlock(const frmManifests::Controls& c, bool barnwell)
{
    return {
        {c.txtGenAddressLine1, 2, clsManifest::kGenAddressLine1}, {c.txtGenAddressLine2, 3, clsManifest::kGenAddressLine2},
        {c.txtGenCity, 4, clsManifest::kGenCity},                 {c.txtGenState, 5, clsManifest::kGenState},
        {c.txtGenZipCode, 6, clsManifest::kGenZipCode},           {c.txtGenNumber, kGenNumberColumn, clsManifest::kGenNumber},
        {c.txtGenContact, 9, clsManifest::kGenContact},           {c.txtGenContactPhone, 10, clsManifest::kGenContactPhone},
        {c.txtPermitNumber, barnwell ? kGenSouthCarolinaPermitColumn : kGenPermitColumn, clsManifest::kPermitNumber},
    };
}

std::vector<BlockInput> carrierBlock(const frmManifests::Controls& c)
{
    return {
        {c.txtCarrierAddressLine1, 2, clsManifest::kCarrierAddressLine1},
        {c.txtCarrierAddressLine2, 3, clsManifest::kCarrierAddressLine2},
        {c.txtCarrierCity, 4, clsManifest::kCarrierCity},
        {c.txtCarrierState, 5, clsManifest::kCarrierState},
        {c.txtCarrierZipCode, 6, clsManifest::kCarrierZipCode},
        {c.txtCarrierEPAId, 7, clsManifest::kCarrierEPAId},
        {c.txtCarrierContactName, 8, clsManifest::kCarrierContactName},
        {c.txtCarrierPhone, 9, clsManifest::kCarrierPhone},
    };
}

// Fills a name's block from its row: each input shows the row's cell and its field stores it.
void fillBlock(const std::vector<BlockInput>& block, const RowArray& rows, int row, ShownTexts& shown,
               clsManifest& manifest)
{
    for (const BlockInput& input : block) {
        shown.show(input.input, CellText(NzValue(rows.at(input.column, row), QString())));
        manifest.Let(input.field, NullIfBlank(Value(input.input->text())));
    }
}

} // namespace

// The check of a name, picked or typed, fills its block; the Escape that gives the name back
// gives back the block, the fields they and the name store into and the texts shown, so no half
// of what the check filled stays and the name given back is one the check decided on.
void frmManifests::keepBlockForEscape(altCombo* name, bool generator)
{
    Controls& c = *m_controls;
    const std::vector<BlockInput> block = generator ? generatorBlock(c, m_typeInfo.BarnwellStyle) : carrierBlock(c);
    QList<QWidget*> inputs;
    QList<std::pair<clsManifest::Field, Value>> fields{
        {generator ? clsManifest::kGenName : clsManifest::kCarrierName,
         m_manifest.Stored(generator ? clsManifest::kGenName : clsManifest::kCarrierName)}};
    for (const BlockInput& input : block) {
        inputs << input.input;
        fields.append({input.field, m_manifest.Stored(input.field)});
    }
    if (generator)
        inputs << c.txtGenName_542;
    KeepInputsForEscape(name, inputs, [this, fields, shown = c.shownTexts] {
        for (const auto& [field, value] : fields)
            m_manifest.setStored(field, value);
        m_controls->shownTexts = shown;
    });
}

void frmManifests::connectHeaderInputs()
{
    Controls& c = *m_controls;
    for (const Controls::TextInput& text : c.textInputs) {
        SetValidateHandler(text.input, [this, input = text.input, field = text.field] {
            if (!m_controls->shownTexts.leftAsShown(input)) {
                m_manifest.Let(field, NullIfBlank(Value(inputText(input))));
                m_controls->shownTexts.keep(input);
            }
            return true;
        });
    }
    SetValidateHandler(c.cboGenName, [this] { return generatorNameLeft(); });
    SetValidateHandler(c.cboCarrierName, [this] { return carrierNameLeft(); });
    SetValidateHandler(c.txtShippingDate, [this] { return shippingDateLeft(); });
    SetValidateHandler(c.cboManType, [this, combo = c.cboManType] {
        if (!m_controls->shownTexts.leftAsShown(combo, combo->Text())) {
            m_manifest.setManifestType(Value(combo->Text()));
            m_controls->shownTexts.keep(combo, combo->Text());
            ApplyManifestTypeLabels();
        }
        return true;
    });
    SetValidateHandler(c.cboGenType, [this, combo = c.cboGenType] {
        if (!m_controls->shownTexts.leftAsShown(combo, combo->Text())) {
            m_manifest.setGenType(NullIfBlank(Value(combo->Text())));
            m_controls->shownTexts.keep(combo, combo->Text());
        }
        return true;
    });

    const auto onClick = [this](QAbstractButton* option, std::function<void()> handler) {
        m_optionHandlers.insert(option, handler);
        connect(option, &QAbstractButton::clicked, this, handler);
    };
    const auto collectorOrProcessor = [this](const char* code) {
        m_controls->cboGenType->setText(QString());
        m_manifest.setGenType(Value(QString::fromLatin1(code)));
        setGeneratorTypeShown(false);
    };
    onClick(c.optCollector, [=] { collectorOrProcessor("C"); });
    onClick(c.optProcessor, [=] { collectorOrProcessor("P"); });
    onClick(c.optGenerator, [this] {
        m_manifest.setGenType(Value(m_controls->cboGenType->Text()));
        setGeneratorTypeShown(true);
    });
    // A flag takes the option shown only where the manifest's value reads otherwise: showing a
    // manifest runs these too, and a stored value that reads the same, or one the program
    // cannot read and shows as No, stays as it is stored.
    const auto setFlag = [this](clsManifest::Field field, bool on) {
        if (FlagIsSet(m_manifest.Stored(field)) != on)
            m_manifest.Let(field, on);
    };
    onClick(c.optMilli, [=] { setFlag(clsManifest::kRadiationLevelsInMilliSv, true); });
    onClick(c.optMicro, [=] { setFlag(clsManifest::kRadiationLevelsInMilliSv, false); });
    onClick(c.optExclYes, [=] { setFlag(clsManifest::kExclusiveUse, true); });
    onClick(c.optExclNo, [=] { setFlag(clsManifest::kExclusiveUse, false); });
    const auto epaManifest = [=, this](bool accompanied) {
        setFlag(clsManifest::kEPAManifest, accompanied);
        m_controls->lblEPAManifestNumber->setVisible(accompanied);
        m_controls->txtEPAManifestNumber->setVisible(accompanied);
    };
    onClick(c.optEPAYes, [=] { epaManifest(true); });
    onClick(c.optEPANo, [=] { epaManifest(false); });
    onClick(c.chkEnvirocareHazard,
            [=, this] { setFlag(clsManifest::kEnvirocareHazardCheck, m_controls->chkEnvirocareHazard->isChecked()); });

    const auto pickList = [this](altCombo* combo, int heightTwips, const QList<int>& hidden) {
        connect(combo, &altCombo::DropButton, this, [=] {
            if (TakeFocusForPopup(combo))
                ShowPickListForControl(combo, heightTwips, 0, hidden);
        });
    };
    // A carrier picked is the user's choice even when it is the one shown: its block is filled again.
    connect(c.cboCarrierName, &altCombo::DropButton, this, [this] {
        altCombo* combo = m_controls->cboCarrierName;
        if (TakeFocusForPopup(combo))
            ShowPickListForControl(combo, 3000, 0, {0, 2, 3, 4, 5, 6, 7, 8, 9}, [this, combo](int row) {
                m_carrierPicked = true;
                combo->setValue(combo->DataArray()(0, row));
            });
    });
    pickList(c.cboManType, 2000, {});
    connect(c.cboGenName, &altCombo::DropButton, this, [this] {
        if (TakeFocusForPopup(m_controls->cboGenName))
            pickGenerator();
    });
    connect(c.cboGenType, &altCombo::DropButton, this, [this] {
        if (TakeFocusForPopup(m_controls->cboGenType))
            PickGeneratorType();
    });
    connect(c.txtShippingDate, &altCombo::DropButton, this, [this] {
        if (TakeFocusForPopup(m_controls->txtShippingDate))
            ShowCalendarForControl(m_controls->txtShippingDate);
    });
}

void frmManifests::LoadGeneratorAndCarrierLookups()
{
    m_controls->cboGenName->setDataArray(GetRowsFromSql(QStringLiteral(
        "SELECT GenNumber, GenName, GenAddressLine1, GenAddressLine2, GenCity, GenState, GenZipCode, GenPermitNumber, "
        "GenSouthCarolinaPermit, GenContact, GenContactPhone FROM tblGenerators")));
    m_controls->cboCarrierName->setDataArray(QueryRows(QStringLiteral(
        "SELECT CarrierKey, Name, AddressLine1, AddressLine2, City, State, ZipCode, EPAId, ContactName, Phone "
        "FROM tblCarriers")));
}

// The pick list shows the generator number beside the name, yet numbers repeat and may be
// missing: the block is filled from the row picked, never looked up again by its number.
void frmManifests::pickGenerator()
{
    altCombo* combo = m_controls->cboGenName;
    ShowPickListForControl(combo, 3000, 0, {2, 3, 4, 5, 6, 9, 10}, [this, combo](int row) {
        m_pickedGeneratorRow = row;
        combo->setText(CellText(combo->DataArray().at(kGenNameColumn, row)));
    });
}

// A name left as shown, not picked again from the list, keeps the stored block as it stands.
bool frmManifests::generatorNameLeft()
{
    Controls& c = *m_controls;
    const QString text = c.cboGenName->Text();
    if (!m_pickedGeneratorRow && c.shownTexts.leftAsShown(c.cboGenName, text))
        return true;
    keepBlockForEscape(c.cboGenName, true);
    c.shownTexts.keep(c.cboGenName, text);
    m_manifest.setGenName(NullIfBlank(Value(text)));
    SetInputText(c.txtGenName_542, text);

    const RowArray& rows = c.cboGenName->DataArray();
    const std::optional<int> picked = std::exchange(m_pickedGeneratorRow, std::nullopt);
    int row = -1;
    if (picked && rows.isDimensioned() && *picked < rows.rowCount() && !rows.at(kGenNameColumn, *picked).isNull() &&
        CellText(rows.at(kGenNameColumn, *picked)) == text)
        row = *picked;
    else
        row = firstRowNamed(rows, kGenNameColumn, text);
    if (row < 0)
        return true;

    fillBlock(generatorBlock(c, m_typeInfo.BarnwellStyle), rows, row, c.shownTexts, m_manifest);
    return true;
}

// As the generator's: a name left as shown, not picked again, keeps the stored block.
bool frmManifests::carrierNameLeft()
{
    Controls& c = *m_controls;
    const QString text = c.cboCarrierName->Text();
    if (!std::exchange(m_carrierPicked, false) && c.shownTexts.leftAsShown(c.cboCarrierName, text))
        return true;
    keepBlockForEscape(c.cboCarrierName, false);
    c.shownTexts.keep(c.cboCarrierName, text);
    m_manifest.setCarrierName(NullIfBlank(Value(text)));
    const RowArray& rows = c.cboCarrierName->DataArray();
    const int row = firstRowNamed(rows, kCarrierNameColumn, text);
    if (row < 0)
        return true;
    fillBlock(carrierBlock(c), rows, row, c.shownTexts, m_manifest);
    return true;
}

bool frmManifests::shippingDateLeft()
{
    altCombo* date = m_controls->txtShippingDate;
    if (date->ShowsDate(m_manifest.ShippingDate()))
        return true;
    if (!date->Text().isEmpty() && date->NotInList()) {
        MsgBox(QStringLiteral("Invalid Date"), MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Error"));
        return false;
    }
    m_manifest.setShippingDate(date->DateValue());
    m_controls->txtShippingDate_542->setText(date->Text());
    return true;
}

void frmManifests::setGeneratorTypeShown(bool shown)
{
    m_controls->lblSpecify->setVisible(shown);
    m_controls->cboGenType->setVisible(shown);
}

void frmManifests::PickGeneratorType()
{
    altCombo* box = m_controls->cboGenType;
    // A child of the box, so it goes with the window; the wait ends when it hides or goes.
    QPointer<dlgGenTypePickList> picker(new dlgGenTypePickList(box));
    picker->SelectedElement = Value(box->Text());
    picker->Load();
    PositionBelowControl(box, picker);
    picker->show();
    if (!WaitWhileVisible(picker))
        return;
    if (picker->blnSelectPushed) {
        box->setText(CellText(picker->SelectedElement));
        NoteEdited(box);
    }
    delete picker.data();
}
