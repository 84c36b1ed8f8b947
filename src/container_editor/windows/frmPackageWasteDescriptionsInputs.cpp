// The waste-description editor's inputs: each is checked when the focus leaves it and
// written into the waste description at once, converted to its storage unit.
#include "container_editor/windows/frmPackageWasteDescriptions.h"

#include "container_editor/ContainerInputs.h"
#include "container_editor/windows/frmPackageWasteDescriptionsControls.h"
#include "controls/windows/ComboTypeAhead.h"
#include "controls/windows/PickerPopups.h"
#include "controls/windows/altCombo.h"
#include "core/ValueHelpers.h"
#include "core/ValueText.h"
#include "core/cOptions.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Validation.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

#include <functional>

namespace {

bool refuseWasteDescInput(const QString& message, MsgIcon icon)
{
    MsgBox(message, MsgButtons::OK, icon, QStringLiteral("Error"));
    return false;
}

// A Null or blank stored number counts as 0.
double storedWasteNumber(const Value& stored)
{
    return IsNumeric(stored) ? CDbl(stored) : 0.0;
}

// The first row of a code list whose column holds exactly the text; -1 when none does.
int codeRowWith(const RowArray& rows, int column, const QString& text)
{
    for (int row = 0; rows.isDimensioned() && row < rows.rowCount(); ++row) {
        if (CellText(rows.at(column, row)) == text)
            return row;
    }
    return -1;
}

} // namespace

void frmPackageWasteDescriptions::connectInputs()
{
    Controls& c = *m_controls;
    const auto check = [this](QWidget* control, std::function<bool(clsWasteDescription&)> handler) {
        SetValidateHandler(control, [this, handler = std::move(handler)] {
            if (!m_wasteDescription || !frmWp)
                return true;
            return handler(*m_wasteDescription);
        });
    };
    const auto flag = [this](QCheckBox* box, void (clsWasteDescription::*store)(const Value&)) {
        connect(box, &QCheckBox::clicked, this, [this, store](bool ticked) {
            if (m_wasteDescription)
                ((*m_wasteDescription).*store)(Value(ticked));
        });
    };

    for (QLineEdit* box : {c.txtChemicalForm, c.txtChelatingAgentPercentage, c.txtTempVolume, c.txtTempWeight})
        SelectAllTextOnEntry(box);

    check(c.cboGenKey, [this](clsWasteDescription&) { return validateGenerator(); });
    check(c.cboWasteDesc1Code, [this, combo = c.cboWasteDesc1Code](clsWasteDescription&) {
        return validateWasteDescription(combo, 1);
    });
    check(c.cboWasteDesc2Code, [this, combo = c.cboWasteDesc2Code](clsWasteDescription&) {
        return validateWasteDescription(combo, 2);
    });
    check(c.cboWasteDesc3Code, [this, combo = c.cboWasteDesc3Code](clsWasteDescription&) {
        return validateWasteDescription(combo, 3);
    });
    check(c.txtTempVolume, [this](clsWasteDescription&) { return validateVolume(); });
    check(c.txtTempWeight, [this](clsWasteDescription&) { return validateWeight(); });
    check(c.txtChemicalForm, [this, box = c.txtChemicalForm](clsWasteDescription& wd) {
        if (changedFromShown(box, box->text()))
            wd.setChemicalForm(Value(box->text()));
        return true;
    });
    check(c.txtChelatingAgent, [this, box = c.txtChelatingAgent](clsWasteDescription& wd) {
        if (changedFromShown(box, box->text()))
            wd.setChelatingAgent(Value(box->text()));
        return true;
    });
    check(c.txtChelatingAgentPercentage, [this, box = c.txtChelatingAgentPercentage](clsWasteDescription& wd) {
        if (changedFromShown(box, box->text()))
            wd.setChelatingAgentPercentage(NullIfBlank(Value(box->text())));
        return true;
    });
    check(c.cboSorptionCode, [this, combo = c.cboSorptionCode](clsWasteDescription& wd) {
        return storeMediaCode(combo, &clsWasteDescription::setSorptionCode, &clsWasteDescription::setSorptionName,
                              wd.SorptionCode(), QStringLiteral("Sorption Media is invalid"));
    });
    check(c.cboSolidificationCode, [this, combo = c.cboSolidificationCode](clsWasteDescription& wd) {
        return storeMediaCode(combo, &clsWasteDescription::setSolidificationCode,
                              &clsWasteDescription::setSolidificationName, wd.SolidificationCode(),
                              QStringLiteral("Solidification Media is invalid"));
    });
    check(c.cboMediaVendorAndBrandName, [this, combo = c.cboMediaVendorAndBrandName](clsWasteDescription& wd) {
        if (changedFromShown(combo, combo->Text()))
            wd.setMediaVendorAndBrandName(Value(combo->Text()));
        return true;
    });

    flag(c.chkBarnwellCode2AG, &clsWasteDescription::setBarnwellCode2AG);
    flag(c.chkBarnwellCode2AH, &clsWasteDescription::setBarnwellCode2AH);
    flag(c.chkBarnwellCode2AI, &clsWasteDescription::setBarnwellCode2AI);
    flag(c.chkBarnwellCode2AJ, &clsWasteDescription::setBarnwellCode2AJ);
    flag(c.chkBarnwellCode2AK, &clsWasteDescription::setBarnwellCode2AK);
    flag(c.chkBarnwellCode2AL, &clsWasteDescription::setBarnwellCode2AL);
    flag(c.chkWasteVolumeGtr85, &clsWasteDescription::setWasteVolumeGtr85);
    flag(c.chkSolidificationStabilizer, &clsWasteDescription::setSolidificationStabilizer);
}

void frmPackageWasteDescriptions::connectDropButtons()
{
    Controls& c = *m_controls;
    const auto pickList = [this](altCombo* combo, const QList<int>& hidden) {
        connect(combo, &altCombo::DropButton, this, [combo, hidden] {
            if (TakeFocusForPopup(combo))
                ShowPickListForControl(combo, 3000, 0, hidden);
        });
    };
    pickList(c.cboGenKey, {0, 3});
    for (altCombo* combo : {c.cboWasteDesc1Code, c.cboWasteDesc2Code, c.cboWasteDesc3Code, c.cboSorptionCode,
                            c.cboSolidificationCode, c.cboMediaVendorAndBrandName})
        pickList(combo, {0});
}

// Only a listed generator, or none, is stored; a text that no listed generator shows would
// otherwise leave the generator of before under a name it does not have. The generator left
// as shown is kept, one without a number (shown empty) included.
bool frmPackageWasteDescriptions::validateGenerator()
{
    altCombo* combo = m_controls->cboGenKey;
    clsWasteDescription& wd = *m_wasteDescription;
    // A refused text is not taken as shown, so the next check refuses it again.
    if (m_controls->shownTexts.value(combo) == combo->Text())
        return true;
    if (!combo->Text().isEmpty() && combo->NotInList())
        return refuseWasteDescInput(QStringLiteral("Generator is invalid"), MsgIcon::Critical);
    // The Escape that gives back the text, after a pick or keys this check took, gives back the
    // description's generator with it, one the list does not hold included.
    KeepInputsForEscape(combo, {},
                        [this, combo, key = wd.GenKey(), number = wd.GenNumber(), name = wd.GenName(),
                         shown = m_controls->shownTexts.value(combo)] {
                            m_wasteDescription->setGenKey(key);
                            m_wasteDescription->setGenNumber(number);
                            m_wasteDescription->setGenName(name);
                            m_controls->shownTexts.insert(combo, shown);
                            frmWp->RefreshScreen();
                        });
    changedFromShown(combo, combo->Text());
    if (combo->Text().isEmpty()) {
        wd.setGenKey(Value::null());
        wd.setGenNumber(Value::null());
        wd.setGenName(Value::null());
    } else {
        const int row = int(CDbl(combo->SelectedIndex()));
        wd.setGenKey(combo->Value());
        wd.setGenNumber(combo->ListData(1, row));
        wd.setGenName(combo->ListData(2, row));
    }
    frmWp->RefreshScreen();
    return true;
}

// Empty text, a listed description, or a code name typed exactly as listed, which chooses
// its code. A stored code that no row holds stays while the combo still shows it.
bool frmPackageWasteDescriptions::validateWasteDescription(altCombo* combo, int number)
{
    clsWasteDescription& wd = *m_wasteDescription;
    const Value stored = number == 1 ? wd.WasteDesc1Code() : number == 2 ? wd.WasteDesc2Code() : wd.WasteDesc3Code();
    if (keepsUnlistedCode(combo, stored))
        return true;
    if (!takeListedCode(combo))
        return refuseWasteDescInput(QStringLiteral("Waste Description is invalid"), MsgIcon::Critical);
    const Value code = combo->Text().isEmpty() ? Value(QString()) : combo->Value();
    const Value text(combo->Text());
    switch (number) {
    case 1:
        wd.setWasteDesc1Code(code);
        wd.setWasteDesc1(text);
        frmWp->RefreshScreen();
        break;
    case 2:
        wd.setWasteDesc2Code(code);
        wd.setWasteDesc2(text);
        break;
    default:
        wd.setWasteDesc3Code(code);
        wd.setWasteDesc3(text);
        break;
    }
    return true;
}

// Empty text, a listed description, or a code name typed exactly as listed, which chooses its
// code; false for any other text.
bool frmPackageWasteDescriptions::takeListedCode(altCombo* combo)
{
    if (combo->Text().isEmpty() || !combo->NotInList())
        return true;
    const int row = codeRowWith(combo->DataArray(), 1, combo->Text());
    if (row < 0)
        return false;
    combo->setValue(combo->ListData(0, row));
    return true;
}

// A media typed that the list does not hold is refused: stored, it would keep a name without
// its code, which the save does not keep.
bool frmPackageWasteDescriptions::storeMediaCode(altCombo* combo, void (clsWasteDescription::*storeCode)(const Value&),
                                                 void (clsWasteDescription::*storeName)(const Value&),
                                                 const Value& stored, const QString& refusal)
{
    if (keepsUnlistedCode(combo, stored))
        return true;
    if (!takeListedCode(combo))
        return refuseWasteDescInput(refusal, MsgIcon::Critical);
    clsWasteDescription& wd = *m_wasteDescription;
    (wd.*storeCode)(combo->Value());
    (wd.*storeName)(Value(combo->Text()));
    return true;
}

bool frmPackageWasteDescriptions::keepsUnlistedCode(const altCombo* combo, const Value& stored) const
{
    return !stored.isMissing() && !CellText(stored).isEmpty() && codeRowWith(combo->DataArray(), 0, CellText(stored)) < 0 &&
           m_controls->shownTexts.value(combo) == combo->Text();
}

Value frmPackageWasteDescriptions::codeOnClosing(const altCombo* combo, const Value& stored) const
{
    if (combo->Text().isEmpty())
        return Value::null();
    if (keepsUnlistedCode(combo, stored))
        return stored;
    return combo->Value();
}

// A box that still shows what the window showed for the stored value writes nothing, so a
// tab through it never rounds the stored value to the four decimals shown.
bool frmPackageWasteDescriptions::stillShowsStoredValue(const QLineEdit* box) const
{
    const auto shown = m_controls->shownTexts.constFind(box);
    return shown != m_controls->shownTexts.constEnd() && *shown == box->text();
}

bool frmPackageWasteDescriptions::changedFromShown(const QWidget* input, const QString& text)
{
    const auto shown = m_controls->shownTexts.constFind(input);
    if (shown != m_controls->shownTexts.constEnd() && *shown == text)
        return false;
    m_controls->shownTexts.insert(input, text);
    return true;
}

bool frmPackageWasteDescriptions::validateVolume()
{
    QLineEdit* box = m_controls->txtTempVolume;
    if (stillShowsStoredValue(box))
        return true;
    const auto cubicFeet = TypedQuantity(box->text(), m_controls->lblVolUnit->text(), QStringLiteral("FT3"), 14);
    if (!cubicFeet)
        return refuseWasteDescInput(QStringLiteral("Invalid Volume"), MsgIcon::Exclamation);
    if (*cubicFeet != storedWasteNumber(m_wasteDescription->WasteVolumeFt3()))
        m_wasteDescription->setWasteVolumeFt3(Value(*cubicFeet));
    m_controls->shownTexts.insert(box, box->text());
    return true;
}

bool frmPackageWasteDescriptions::validateWeight()
{
    QLineEdit* box = m_controls->txtTempWeight;
    if (stillShowsStoredValue(box))
        return true;   // passed through: the nuclides' concentrations stay as stored too
    const auto pounds = TypedQuantity(box->text(), m_controls->lblWeightUnit->text(), QStringLiteral("LBS"), 8);
    if (!pounds)
        return refuseWasteDescInput(QStringLiteral("Invalid Weight"), MsgIcon::Exclamation);
    if (*pounds != storedWasteNumber(m_wasteDescription->WasteWeightLbs()))
        m_wasteDescription->setWasteWeightLbs(Value(*pounds));
    m_controls->shownTexts.insert(box, box->text());
    // The concentrations follow a weight entered.
    if (objOptions->CalcConcentration())
        frmWp->objWP().CalculateConcentrations();
    return true;
}
