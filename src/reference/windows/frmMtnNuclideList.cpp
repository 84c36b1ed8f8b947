/*
 * Sets up the window for the nuclide list and checks typed numbers before they are stored. Inputs
 * are bound through addValueField() to getters and setters that work with Value, so a null can be
 * told from a text. Both newRecord() and loadRecord() copy the fresh record into m_asLoaded, and
 * mayStore() compares against that copy to judge just the numbers that differ from it.
 */
#include "reference/windows/frmMtnNuclideList.h"

#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidgetItem>

namespace {

// Used by the settings and by listEmptiedByDelete(), so both give the same wording.
const QString kNoNuclides = QStringLiteral("No nuclides available.  You are in ADD mode.");

// NuclideName is the key column as well as the one listed column, which is what lets loadRecord()
// take the key from the item's text.
MaintenanceWindow::Settings nuclideSettings()
{
    return {"frmMtnNuclideList",
            QStringLiteral("Nuclides"),
            QStringLiteral("   Find Radionuclide   "),
            "lvwNuclides",
            QStringLiteral("tblNuclideList"),
            QStringLiteral("NuclideName"),
            {{QStringLiteral("Radionuclide"), QStringLiteral("NuclideName"), 1.0}},
            {{"txtSrchNuclide", QStringLiteral("Radionuclide:"), QStringLiteral("NuclideName")}},
            kNoNuclides,
            QStringLiteral("Current nuclide has changed.  Do you want to save the changes? "),
            3600};
}

// The cast is unchecked, so pass line edits only, not the combo box of the half-life unit.
QString textOf(QWidget* input)
{
    return static_cast<QLineEdit*>(input)->text();
}

} // namespace

frmMtnNuclideList::frmMtnNuclideList(QWidget* parent)
    : MaintenanceWindow(nuclideSettings(), parent)
{
    using N = clsNuclide;
    m_txtNuclideName = addValueField("txtNuclideName", QStringLiteral("Radionuclide:"), 8, &N::NuclideName, &N::setNuclideName);
    m_txtHalfLife = addValueField("txtHalfLife", QStringLiteral("Half life:"), 0, &N::HalfLife, &N::setHalfLife);
    auto* unit = static_cast<QComboBox*>(addValueField("cboHalfLifeUnit", QString(), 0, &N::HalfLifeUnit,
                                                       &N::setHalfLifeUnit, {FieldKind::Combo, true}));
    // Filled before Open(), so the units are there when the window starts to show records.
    unit->addItems({QStringLiteral("d"), QStringLiteral("h"), QStringLiteral("m"), QStringLiteral("s"), QStringLiteral("y")});
    m_txtWeight = addValueField("txtWeight", QStringLiteral("Weight:"), 0, &N::Weight, &N::setWeight);
    m_txtAtomicNumber = addValueField("txtAtomicNumber", QStringLiteral("Atomic Number:"), 3, &N::AtomicNumber,
                                      &N::setAtomicNumber);
    finishLayout();
    Open();
}

// The accessors capture this and look up m_nuclide at each call, so they follow the new object
// that newRecord() puts there. A null shows as an empty input. The setter gets the text
// unconverted, which is why mayStore() has to test the numeric fields.
QWidget* frmMtnNuclideList::addValueField(const char* name, const QString& label, int maxLength, Getter get, Setter set,
                                          FieldLook look)
{
    return addField({name, label, maxLength, look.kind, look.besidePrevious,
                     [this, get] {
                         const Value& value = ((*m_nuclide).*get)();
                         return value.isNull() ? QString() : CStr(value);
                     },
                     [this, set](const QString& text) { ((*m_nuclide).*set)(Value(text)); }, look.labelName});
}

void frmMtnNuclideList::loadRecord(const QTreeWidgetItem& item)
{
    m_nuclide->Load(item.text(0));
    // Must follow the load: a copy taken earlier would hold the previous nuclide, and mayStore()
    // would compare the numbers with the wrong record.
    m_asLoaded = *m_nuclide;
}

// The parameter is ignored, so the checks hold whichever way the save was started. The name comes
// first because it is the key.
bool frmMtnNuclideList::mayStore(bool)
{
    if (textOf(m_txtNuclideName).isEmpty()) {
        MsgBox(QStringLiteral("You must fill in the nuclide name"));
        return false;
    }
    // The columns take numbers only: a typed text that is none is refused before anything
    // is written, and the record keeps it as typed. A value still as loaded was not typed: the
    // save writes it back as stored, so it is not judged.
    const struct {
        QWidget* input;
        Getter value;
        // Passed on to NuclideNumberIsValid(); set for the atomic number alone, the other two may
        // have fractions.
        bool whole;
        const char* message;
    } numbers[] = {{m_txtHalfLife, &clsNuclide::HalfLife, false, "Invalid Half Life"},
                   {m_txtWeight, &clsNuclide::Weight, false, "Invalid Weight"},
                   {m_txtAtomicNumber, &clsNuclide::AtomicNumber, true, "Invalid Atomic Number"}};
    // Stops at the first number refused. With "abc" as half-life and "x" as weight, only "Invalid
    // Half Life" appears and the focus goes there; the weight is reported at the next attempt.
    for (const auto& number : numbers) {
        const Value& value = ((*m_nuclide).*number.value)();
        // For a new nuclide m_asLoaded is a copy of the blank record, so numbers left blank pass
        // as unchanged. The dot binds tighter than .*, so number.value is read first and then
        // applied to the record; the outer parentheses are needed for the call.
        if (value == (m_asLoaded.*number.value)() || NuclideNumberIsValid(value, number.whole))
            continue;
        MsgBox(QString::fromLatin1(number.message), MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Error"));
        number.input->setFocus();
        return false;
    }
    return true;
}

void frmMtnNuclideList::listEmptiedByDelete()
{
    MsgBox(kNoNuclides);
    EnterAddMode();
}

#include "moc_frmMtnNuclideList.cpp"
