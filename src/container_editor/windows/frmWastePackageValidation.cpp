// The container editor's inputs: each is checked when the focus leaves it and stored in the
// container in memory, converted from the display unit of its label to its storage unit.
#include "container_editor/windows/frmWastePackage.h"

#include "container_editor/ContainerInputs.h"
#include "container_editor/windows/frmWastePackageInputs.h"
#include "controls/windows/ComboTypeAhead.h"
#include "controls/windows/PickerPopups.h"
#include "controls/windows/altCombo.h"
#include "core/UnitConversion.h"
#include "core/ValueHelpers.h"
#include "core/ValueText.h"
#include "core/cOptions.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Validation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString ErrorTitle = QStringLiteral("Error");

// Returns false after the message, so a check can report and fail in one return statement.
bool refuse(const QString& message, MsgIcon icon = MsgIcon::Critical)
{
    // The plain box carries the application's title, the others "Error".
    MsgBox(message, MsgButtons::OK, icon, icon == MsgIcon::None ? kAppTitle : ErrorTitle);
    return false;
}

// Differs from refuse only in the icon: the input is still not accepted.
bool warn(const QString& message)
{
    return refuse(message, MsgIcon::Exclamation);
}

// A Null or blank stored number counts as 0.
double storedNumber(const Value& stored)
{
    // Because of this fallback, a typed 0 equals a stored Null, and the checks that compare
    // against it then leave the Null in place.
    return IsNumeric(stored) ? CDbl(stored) : 0.0;
}

} // namespace

// Gives each input the check that also stores it, so the container in memory changes only when a
// check accepts. A handler returns true to accept, or false once it has shown its message. The
// overpack box has no check and is stored at the click.
void frmWastePackage::connectInputs()
{
    Inputs& in = *m_inputs;
    for (QLineEdit* input : {in.txtPackageNumber, in.txtTempPkgWeight, in.txtTempPkgVolume, in.txtTempPkgActivity,
                             in.txtPhysicalForm, in.txtTempSurfRadLevel, in.txtPackageSerialNumber, in.txtTempSurfCont,
                             in.txtTempBetaGamma})
        SelectAllTextOnEntry(input);

    SetValidateHandler(in.txtPackageNumber, [this] { return validatePackageNumber(); });
    SetValidateHandler(in.cboGenKey, [this] { return validateGenerator(); });
    // Both dates share this check; the getter and setter passed in choose the field. A date still
    // shown as stored returns before anything is written. An empty box skips the refusal and
    // stores what DateValue gives for it.
    const auto dateInput = [this](altCombo* input, Value (clsWastePackage::*stored)() const,
                                  void (clsWastePackage::*store)(const Value&)) {
        SetValidateHandler(input, [this, input, stored, store] {
            if (input->ShowsDate((m_package.*stored)()))
                return true;
            if (!input->Text().isEmpty() && input->NotInList())
                return refuse(QStringLiteral("Invalid Date"));
            (m_package.*store)(input->DateValue());
            return true;
        });
    };
    dateInput(in.txtPackageReceived, &clsWastePackage::PackageReceived, &clsWastePackage::setPackageReceived);
    dateInput(in.txtAsOfDate, &clsWastePackage::AsOfDate, &clsWastePackage::setAsOfDate);

    // Free texts: the pick lists only offer values. A text left as shown stores nothing, so a
    // stored one keeps the spaces around it.
    const auto freeText = [this](QWidget* input, const std::function<QString()>& text, clsWastePackage::Field field,
                                 void (clsWastePackage::*store)(const Value&)) {
        // The handler runs long after connectInputs has returned, so it keeps its own copies of
        // text, field and store. The text comes through a function because altCombo and QLineEdit
        // are read by different methods.
        SetValidateHandler(input, [this, text, field, store] {
            if (text() != CellText(m_package.Whole(field)))
                (m_package.*store)(NullIfBlank(Value(text())));
            return true;
        });
    };
    freeText(in.cboLocation, [combo = in.cboLocation] { return combo->Text(); }, clsWastePackage::kLocation,
             &clsWastePackage::setLocation);
    freeText(in.cboReasonForBeingHeld, [combo = in.cboReasonForBeingHeld] { return combo->Text(); },
             clsWastePackage::kReasonForBeingHeld, &clsWastePackage::setReasonForBeingHeld);
    freeText(in.cboHICInfo, [combo = in.cboHICInfo] { return combo->Text(); }, clsWastePackage::kHICInfo,
             &clsWastePackage::setHICInfo);
    freeText(in.txtPhysicalForm, [edit = in.txtPhysicalForm] { return edit->text(); }, clsWastePackage::kPhysicalForm,
             &clsWastePackage::setPhysicalForm);
    freeText(in.txtPackageSerialNumber, [edit = in.txtPackageSerialNumber] { return edit->text(); },
             clsWastePackage::kPackageSerialNumber, &clsWastePackage::setPackageSerialNumber);

    InstallComboTypeAhead(in.cboFormClass);
    SetValidateHandler(in.cboFormClass, [this, combo = in.cboFormClass] {
        if (!ComboMatchesList(combo))
            return refuse(QStringLiteral("Form class is invalid"));
        // Stored on each accepted pass, without the comparison the free texts make first.
        m_package.setFormClass(NullIfBlank(Value(combo->currentText())));
        return true;
    });
    SetValidateHandler(in.cboPackageTypeCode, [this] { return validateContainerDescription(); });
    // Qt emits clicked for the user's click but not for setChecked, so filling the screen from a
    // container does not write back into it.
    connect(in.chkOverpack, &QCheckBox::clicked, this, [this](bool ticked) { m_package.setOverpack(Value(ticked)); });

    SetValidateHandler(in.txtTempPkgWeight, [this] { return validateWeight(); });
    SetValidateHandler(in.txtTempPkgVolume, [this] { return validateVolume(); });
    SetValidateHandler(in.txtTempPkgActivity, [this] { return validateTotalActivity(); });
    SetValidateHandler(in.txtTempSurfRadLevel, [this] { return validateDoseRate(); });
    // The contamination inputs differ only in the field they store, so one check serves both and
    // is told the field by its setter and getter.
    SetValidateHandler(in.txtTempSurfCont, [this, input = in.txtTempSurfCont] {
        return validateContamination(input, &clsWastePackage::setSurfaceContamination,
                                     &clsWastePackage::SurfaceContamination);
    });
    SetValidateHandler(in.txtTempBetaGamma, [this, input = in.txtTempBetaGamma] {
        return validateContamination(input, &clsWastePackage::setBetaGamma, &clsWastePackage::BetaGamma);
    });
}

void frmWastePackage::connectDropButtons()
{
    Inputs& in = *m_inputs;
    const auto pickList = [this](altCombo* combo, int heightTwips, const QList<int>& hidden) {
        // Copies the arguments, since the button is pressed after this lambda's own parameters are
        // gone. The list opens only if the combo could take the focus.
        connect(combo, &altCombo::DropButton, this, [=] {
            if (TakeFocusForPopup(combo))
                ShowPickListForControl(combo, heightTwips, 0, hidden);
        });
    };
    pickList(in.cboGenKey, 3000, {0, 3});
    pickList(in.cboPackageTypeCode, 3000, {0});
    pickList(in.cboHICInfo, 2000, {});
    pickList(in.cboLocation, 2000, {});
    pickList(in.cboReasonForBeingHeld, 2000, {});
    for (altCombo* date : {in.txtPackageReceived, in.txtAsOfDate}) {
        connect(date, &altCombo::DropButton, this, [=] {
            if (TakeFocusForPopup(date))
                ShowCalendarForControl(date);
        });
    }
}

// Requires a number that is not empty and, once a generator is chosen, not a duplicate for that
// generator. Without a generator the duplicate check is skipped and the number is accepted.
bool frmWastePackage::validatePackageNumber()
{
    Inputs& in = *m_inputs;
    const QString number = in.txtPackageNumber->text();
    if (number.isEmpty())
        return refuse(QStringLiteral("You must enter the Container Number"), MsgIcon::None);
    // Taken from the box rather than from m_package, so the number is compared under the generator
    // now on screen.
    const Value genKey = in.cboGenKey->Value();
    if (!CellText(genKey).isEmpty() && IsDuplicatePackageNumber(genKey, number, m_package.PackageKey()))
        return refuse(QStringLiteral("This is a duplicate Container Number."));
    m_package.setPackageNumber(Value(number));
    setWindowTitle(number);
    return true;
}

// A stored generator left as shown is kept, one without a number (shown empty) included.
bool frmWastePackage::validateGenerator()
{
    altCombo* combo = m_inputs->cboGenKey;
    // The Null test is needed for a new container: its empty box equals the empty text that
    // shownTexts gives for a missing entry, and without the test it would pass with no generator.
    // This comes before the test for an empty box because a stored generator may itself be shown
    // empty.
    if (!m_package.GenKey().isNull() && m_inputs->shownTexts.value(combo) == combo->Text())
        return true;
    if (combo->Text().isEmpty())
        return refuse(QStringLiteral("You must enter a generator"));
    if (combo->NotInList())
        return refuse(QStringLiteral("Generator is invalid"));
    // The Escape that gives back the shown text, after a pick or keys this check took, gives
    // back the generator too; a stored generator the box still shows is kept without a check.
    KeepInputsForEscape(combo, {}, [this, genKey = m_package.GenKey()] { m_package.setGenKey(genKey); });
    // Has to come after KeepInputsForEscape, whose capture reads the old key from m_package. In
    // the other order Escape would give back the new generator.
    m_package.setGenKey(combo->Value());
    return true;
}

// Keeps the type code and its description in step: both are set to Null for an empty box, both are
// taken from the combo otherwise, and neither changes on a refusal.
bool frmWastePackage::validateContainerDescription()
{
    altCombo* combo = m_inputs->cboPackageTypeCode;
    if (combo->Text().isEmpty()) {
        m_package.setPackageTypeCode(Value::null());
        m_package.setPackageType(Value::null());
        return true;
    }
    if (combo->NotInList()) {
        // A code name typed in place of its description chooses that code.
        const RowArray& rows = combo->DataArray();
        // Stays -1 until a row matches, and the loop stops at the first hit, so of two equal names
        // the upper one wins. If row 2 holds the typed name in column 1, match becomes 2 and the
        // code is read from column 0 of that row.
        int match = -1;
        for (int row = 0; match < 0 && row < rows.rowCount(); ++row) {
            if (CellText(rows.at(1, row)).compare(combo->Text(), Qt::CaseInsensitive) == 0)
                match = row;
        }
        if (match < 0)
            return refuse(QStringLiteral("Container Description is invalid"));
        // Set on the combo rather than on the container, because the two stores below read the
        // value and the text back from it.
        combo->setValue(rows.at(0, match));
    }
    m_package.setPackageTypeCode(combo->Value());
    m_package.setPackageType(Value(combo->Text()));
    return true;
}

// Changes the box and its remembered text together, so stillShowsStoredValue holds until the user
// types something else.
void frmWastePackage::showConverted(QLineEdit* input, const QString& text)
{
    input->setText(text);
    m_inputs->shownTexts.insert(input, text);
}

// Compares texts, not numbers, which spares an untouched input the conversion back from a display
// text that may be rounded. An input with no remembered text counts as changed and is checked.
bool frmWastePackage::stillShowsStoredValue(const QLineEdit* input) const
{
    const auto shown = m_inputs->shownTexts.constFind(input);
    return shown != m_inputs->shownTexts.constEnd() && *shown == input->text();
}

// Has three outcomes: an empty box becomes 0, a readable quantity is stored in pounds, and
// anything else is refused. A refusal leaves shownTexts alone, so the next pass checks the same
// text again.
bool frmWastePackage::validateWeight()
{
    QLineEdit* input = m_inputs->txtTempPkgWeight;
    if (stillShowsStoredValue(input))
        return true;   // passed through: the nuclides' concentrations stay as stored too
    // Carries the result past the recalculation at the end; an early return on a refusal would
    // skip it.
    bool accepted = true;
    if (input->text().isEmpty()) {
        showConverted(input, QStringLiteral("0"));
        m_package.setPackageWeight(Value(0.0));
    } else if (const auto pounds = TypedQuantity(input->text(), m_inputs->lblPkgWeightUnit->text(),
                                                 QStringLiteral("LBS"), 8)) {
        // Compared in pounds, so the same weight written differently, such as 5.0 for 5, does not
        // replace the stored value.
        if (*pounds != storedNumber(m_package.PackageWeight()))
            m_package.setPackageWeight(Value(*pounds));
        // Remembers the text as typed, so leaving the box again unchanged returns at the top and
        // does not recalculate.
        m_inputs->shownTexts.insert(input, input->text());
    } else {
        accepted = refuse(QStringLiteral("Invalid Weight"));
    }
    // The concentrations follow a weight entered, whatever the check found.
    if (objOptions->CalcConcentration())
        m_package.CalculateConcentrations();
    return accepted;
}

// Works like the weight check for a readable quantity, with cubic feet as the storage unit, but
// leaves the concentrations alone.
bool frmWastePackage::validateVolume()
{
    QLineEdit* input = m_inputs->txtTempPkgVolume;
    if (stillShowsStoredValue(input))
        return true;
    const auto cubicFeet = TypedQuantity(input->text(), m_inputs->lblPkgVolUnit->text(), QStringLiteral("FT3"), 14);
    if (!cubicFeet)
        return warn(QStringLiteral("Invalid Volume"));
    if (*cubicFeet != storedNumber(m_package.PackageVolume()))
        m_package.setPackageVolume(Value(*cubicFeet));
    m_inputs->shownTexts.insert(input, input->text());
    return true;
}

// The typed number is first cut to five significant digits and shown that way, and only then
// converted to curies. A typed 1.234567 therefore counts as 1.2346, and the container gets the
// activity the user sees.
bool frmWastePackage::validateTotalActivity()
{
    QLineEdit* input = m_inputs->txtTempPkgActivity;
    if (stillShowsStoredValue(input))
        return true;
    if (!IsNumeric(Value(input->text())))
        return warn(QStringLiteral("Invalid Activity"));
    const QString rewritten = FormatSignificant(Value(input->text()), 5);
    showConverted(input, rewritten);
    // Converts the rewritten text, not the typed one, so that screen and container agree.
    const double curies =
        CDbl(ConvertUnits(m_inputs->lblPkgActivityUnit->text(), QStringLiteral("CI"), Value(CDbl(Value(rewritten))), 8));
    // An activity equal to the stored one ends here, and the container is not rescaled.
    if (curies == storedNumber(m_package.TotalActivity()))
        return true;
    RescaleTotalActivity(m_package, curies);
    // Filled again so that the list on screen follows the rescaled container.
    fillNuclideList();
    return true;
}

// The dose rate is kept as text, not as a number. TypedDoseRate gives two forms of it: shown goes
// back into the box, and stored goes to the container.
bool frmWastePackage::validateDoseRate()
{
    QLineEdit* input = m_inputs->txtTempSurfRadLevel;
    if (stillShowsStoredValue(input))
        return true;
    if (!IsMeasurementText(input->text()))
        return warn(QStringLiteral("Invalid Radiation Level"));
    const TypedMeasurement dose = TypedDoseRate(input->text(), m_inputs->lblDoseUnit->text());
    showConverted(input, dose.shown);
    // A comparison of texts, so a stored value is replaced only when its stored form really
    // differs.
    if (dose.stored != CellText(m_package.RadLevelAtSurface()))
        m_package.setRadLevelAtSurface(Value(dose.stored));
    return true;
}

// Follows the same steps as validateDoseRate for either contamination field. The getter supplies
// the old text for the comparison and the setter is called only if the new one differs. Both
// fields take their unit from lblSurfContUnit.
bool frmWastePackage::validateContamination(QLineEdit* input, void (clsWastePackage::*store)(const Value&),
                                            Value (clsWastePackage::*stored)() const)
{
    if (stillShowsStoredValue(input))
        return true;
    if (!IsMeasurementText(input->text()))
        return warn(QStringLiteral("Invalid Contamination"));
    const TypedMeasurement contamination = TypedContamination(input->text(), m_inputs->lblSurfContUnit->text());
    showConverted(input, contamination.shown);
    if (contamination.stored != CellText((m_package.*stored)()))
        (m_package.*store)(Value(contamination.stored));
    return true;
}
