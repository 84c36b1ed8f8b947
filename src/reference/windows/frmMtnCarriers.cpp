/*
 * Keeps the rows of tblCarriers by describing them to the base window: the list's columns and
 * search boxes as settings, then one input per carrier property. The constructor adds the fields
 * in display order, lays them out and opens the list, and that order must stay. Afterwards the
 * base drives the window and calls back here to load a picked row, to check a save and to go on
 * after the last delete.
 */
#include "reference/windows/frmMtnCarriers.h"

#include "platform/ui/UserInterface.h"

#include <QLineEdit>

namespace {

const QString kNoCarriers = QStringLiteral("No carriers available.  You are in ADD mode.");

// Values go in by position, in the order Settings declares its members; those left out keep their
// defaults. The shares add up to 1, so at the default width of 5400 twips the 5090 left after the
// 310 are split 2036, 2036 and 1018.
MaintenanceWindow::Settings carrierSettings()
{
    return {"frmMtnCarriers",
            QStringLiteral("Carriers"),
            QStringLiteral("   Find Carrier "),
            "lvwCarrierList",
            QStringLiteral("tblCarriers"),
            QStringLiteral("CarrierKey"),
            {{QStringLiteral("Name"), QStringLiteral("Name"), 0.4},
             {QStringLiteral("City"), QStringLiteral("City"), 0.4},
             {QStringLiteral("State"), QStringLiteral("State"), 0.2}},
            {{"txtSrchName", QStringLiteral("Name:"), QStringLiteral("Name")},
             {"txtSrchCity", QStringLiteral("City:"), QStringLiteral("City")},
             {"txtSrchState", QStringLiteral("State:"), QStringLiteral("State")}},
            kNoCarriers,
            QStringLiteral("Current carrier has changed.  Do you want to save the changes? ")};
}

} // namespace

frmMtnCarriers::frmMtnCarriers(QWidget* parent)
    : MaintenanceWindow(carrierSettings(), parent)
{
    using C = clsCarriers;
    // A reference to the pointer, not to the record: the field readers and writers keep it, so
    // they follow m_carrier when newRecord puts another object there.
    auto& r = m_carrier;
    m_txtName = addTextField(r, "txtName", QStringLiteral("Name:"), 80, &C::Name, &C::setName);
    addTextField(r, "txtEPAId", QStringLiteral("EPA ID:"), 30, &C::EPAId, &C::setEPAId);
    addTextField(r, "txtAddressLine1", QStringLiteral("Address:"), 30, &C::AddressLine1, &C::setAddressLine1,
                 {FieldKind::Line, false, "lblAddress"});
    addTextField(r, "txtAddressLine2", QString(), 30, &C::AddressLine2, &C::setAddressLine2);
    addTextField(r, "txtCity", QStringLiteral("City:"), 30, &C::City, &C::setCity);
    addTextField(r, "txtState", QStringLiteral("State:"), 2, &C::State, &C::setState);
    addTextField(r, "txtZipCode", QStringLiteral("ZIP Code:"), 10, &C::ZipCode, &C::setZipCode);
    addTextField(r, "txtContactName", QStringLiteral("Contact:"), 30, &C::ContactName, &C::setContactName);
    addTextField(r, "txtPhone", QStringLiteral("Phone:"), 20, &C::Phone, &C::setPhone);
    addTextField(r, "txtComments", QStringLiteral("Comments:"), 0, &C::Comments, &C::setComments, {FieldKind::MultiLine});
    setAddNewFocus(m_txtName);
    finishLayout();
    // Called here and not in the base constructor, where virtual calls would not yet reach this
    // class's overrides.
    Open();
}

void frmMtnCarriers::loadRecord(const QTreeWidgetItem& item)
{
    m_carrier->Load(tagKey(item));
}

// Reads the box itself, so the cast needs txtName to stay a Line field.
bool frmMtnCarriers::mayStore(bool fromSaveButton)
{
    // Only the Save button asks for a name; a name of blanks passes.
    if (!fromSaveButton || !static_cast<QLineEdit*>(m_txtName)->text().isEmpty())
        return true;
    MsgBox(QStringLiteral("You must enter a carrier name in order to save."), MsgButtons::OK, MsgIcon::Exclamation,
           QStringLiteral("No Carrier Name Found"));
    m_txtName->setFocus();
    return false;
}

void frmMtnCarriers::listEmptiedByDelete()
{
    MsgBox(kNoCarriers);
    // Replaces the deleted record with a new one, so that the window does not go on holding it.
    EnterAddMode();
    m_txtName->setFocus();
}

#include "moc_frmMtnCarriers.cpp"
