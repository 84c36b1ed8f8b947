/*
 * Builds the window for looking up, editing, adding and deleting generators, on top of
 * MaintenanceWindow. The constructor hands the base its settings, ties each input to a getter and
 * setter of clsGenerator, and opens the window once the inputs exist. The overrides then decide
 * whether the current generator may be stored or deleted and what follows when a delete empties
 * the list. They all work on the one object in m_generator, which newRecord() replaces.
 */
#include "reference/windows/frmMtnGenerators.h"

#include "core/RecordKeys.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"

#include <QLineEdit>

namespace {

// The values are matched to the members of Settings by position, so a value added or moved here
// must follow the order in which those members are declared.
MaintenanceWindow::Settings generatorSettings()
{
    return {"frmMtnGenerators",
            QStringLiteral("Generators"),
            QStringLiteral("   Find Generator   "),
            "lvwGenerators",
            QStringLiteral("tblGenerators"),
            QStringLiteral("GenKey"),
            {{QStringLiteral("Number"), QStringLiteral("GenNumber"), 0.4}, {QStringLiteral("Name"), QStringLiteral("GenName"), 0.6}},
            {{"txtSrchNumber", QStringLiteral("Number:"), QStringLiteral("GenNumber")},
             {"txtSrchName", QStringLiteral("Name:"), QStringLiteral("GenName")}},
            QStringLiteral("No generators available.  You are in ADD mode."),
            QStringLiteral("Current generator has changed.  Do you want to save the changes? ")};
}

} // namespace

frmMtnGenerators::frmMtnGenerators(QWidget* parent)
    : MaintenanceWindow(generatorSettings(), parent)
{
    using G = clsGenerator;
    // Refers to the owning pointer, not to the generator in it: newRecord() destroys that object
    // and puts in another, which would leave a reference to the object itself dangling.
    const auto& r = m_generator;
    // The second value is besidePrevious: each phone input sits beside the contact it belongs to,
    // so it must be added straight after that contact.
    const FieldLook beside{FieldKind::Line, true};
    m_txtGenNumber = addTextField(r, "txtGenNumber", QStringLiteral("Number:"), 15, &G::GenNumber, &G::setGenNumber);
    addTextField(r, "txtGenName", QStringLiteral("Name:"), 80, &G::GenName, &G::setGenName);
    addTextField(r, "txtGenAddressLine1", QStringLiteral("Address:"), 30, &G::GenAddressLine1, &G::setGenAddressLine1,
                 {FieldKind::Line, false, "lblGenAddress"});
    // Has no label of its own, as it continues the address above it.
    addTextField(r, "txtGenAddressLine2", QString(), 30, &G::GenAddressLine2, &G::setGenAddressLine2);
    addTextField(r, "txtGenCity", QStringLiteral("City:"), 30, &G::GenCity, &G::setGenCity);
    addTextField(r, "txtGenState", QStringLiteral("State:"), 2, &G::GenState, &G::setGenState);
    addTextField(r, "txtGenZipCode", QStringLiteral("ZIP Code:"), 10, &G::GenZipCode, &G::setGenZipCode);
    addTextField(r, "txtGenContact", QStringLiteral("Contact:"), 30, &G::GenContact, &G::setGenContact);
    addTextField(r, "txtGenContactPhone", QStringLiteral("Phone:"), 20, &G::GenContactPhone, &G::setGenContactPhone, beside);
    addTextField(r, "txtGenEmergencyContact", QStringLiteral("Emergency Contact:"), 30, &G::GenEmergencyContact,
                 &G::setGenEmergencyContact);
    addTextField(r, "txtGenEmergencyContactPhone", QStringLiteral("Phone:"), 20, &G::GenEmergencyContactPhone,
                 &G::setGenEmergencyContactPhone, beside);
    addTextField(r, "txtGenComments", QStringLiteral("Comments:"), 0, &G::GenComments, &G::setGenComments,
                 {FieldKind::MultiLine});
    addTextField(r, "txtGenSouthCarolinaPermit", QStringLiteral("S.C. Transport Permit Number:"), 25,
                 &G::GenSouthCarolinaPermit, &G::setGenSouthCarolinaPermit);
    addTextField(r, "txtGenPermitNumber", QStringLiteral("Other Permit Number:"), 25, &G::GenPermitNumber,
                 &G::setGenPermitNumber);
    setAddNewFocus(m_txtGenNumber);
    finishLayout();
    // Opening belongs here and not in the base constructor: while the base is being built, virtual
    // calls do not reach the overrides of this class, and m_generator does not exist yet.
    Open();
}

// The cast is unchecked and relies on the number being a line edit; giving that field another kind
// means changing this test too. On a refusal the focus returns to the empty input.
bool frmMtnGenerators::mayStore(bool fromSaveButton)
{
    // Only the Save button asks for a number; a number of blanks passes.
    if (!fromSaveButton || !static_cast<QLineEdit*>(m_txtGenNumber)->text().isEmpty())
        return true;
    MsgBox(QStringLiteral("You must enter a generator number in order to save."), MsgButtons::OK, MsgIcon::Exclamation,
           QStringLiteral("No Generator Number Found"));
    m_txtGenNumber->setFocus();
    return false;
}

bool frmMtnGenerators::mayDelete(bool listEmpty)
{
    // Refused without a message, since there is no stored generator to delete. The null test also
    // has to precede RecordKey() below, which needs a key to work on.
    if (listEmpty || m_generator->GenKey().isNull())
        return false;
    if (!GeneratorInUse(RecordKey(m_generator->GenKey())))
        return true;
    MsgBox(QStringLiteral("There are containers associated with this generator.  Cannot delete"));
    return false;
}

void frmMtnGenerators::listEmptiedByDelete()
{
    // No message and no question about the generator just deleted.
    EnterAddMode();
    m_txtGenNumber->setFocus();
}

#include "moc_frmMtnGenerators.cpp"
