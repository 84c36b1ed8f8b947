/*
 * Sets up the maintenance window for authorized signatures and supplies the steps that depend on
 * the record. The settings name the table, its key, the list columns and the search field; the
 * constructor then ties each text box to a getter and setter of clsAuthSign. After that the base
 * class drives the work, calling the overrides to load a chosen row, to ask whether a record may
 * be stored, and to react when a delete empties the list.
 */
#include "manifest_editor/windows/frmMtnAuthSign.h"

#include "platform/ui/UserInterface.h"

#include <QLineEdit>

namespace {

const QString kNoSignatures = QStringLiteral("No authorized signatures available.  You are in ADD mode.");

MaintenanceWindow::Settings authSignSettings()
{
    return {"frmMtnAuthSign",
            QStringLiteral("Authorized Signature"),
            QStringLiteral("   Find Authorized Signature   "),
            "lvwAuthSignList",
            QStringLiteral("tblAuthSign"),
            QStringLiteral("AuthSignID"),
            {{QStringLiteral("Name"), QStringLiteral("Block10Name"), 0.6},
             {QStringLiteral("Title"), QStringLiteral("Block10Title"), 0.4}},
            {{"txtSrchName", QStringLiteral("Name:"), QStringLiteral("Block10Name")}},
            kNoSignatures,
            QStringLiteral("Current authorized signature has changed.  Do you want to save the changes? ")};
}

} // namespace

frmMtnAuthSign::frmMtnAuthSign(QWidget* parent)
    : MaintenanceWindow(authSignSettings(), parent)
{
    using S = clsAuthSign;
    // The fields are given the owning pointer by reference, not the object it holds now, because
    // newRecord() replaces that object.
    auto& r = m_signature;
    m_txtBlock10Name = addTextField(r, "txtBlock10Name", QStringLiteral("Block 10 Name:"), 80, &S::Block10Name,
                                    &S::setBlock10Name);
    addTextField(r, "txtBlock10Title", QStringLiteral("Title:"), 80, &S::Block10Title, &S::setBlock10Title);
    addTextField(r, "txtSignOrigName", QStringLiteral("Name:"), 80, &S::SignOrigName, &S::setSignOrigName);
    addTextField(r, "txtSignOrigAddressLine1", QStringLiteral("Address Line 1:"), 30, &S::SignOrigAddressLine1,
                 &S::setSignOrigAddressLine1);
    addTextField(r, "txtSignOrigAddressLine2", QStringLiteral("Address Line 2:"), 30, &S::SignOrigAddressLine2,
                 &S::setSignOrigAddressLine2);
    addTextField(r, "txtSignOrigCity", QStringLiteral("City:"), 30, &S::SignOrigCity, &S::setSignOrigCity);
    addTextField(r, "txtSignOrigState", QStringLiteral("State:"), 2, &S::SignOrigState, &S::setSignOrigState);
    addTextField(r, "txtSignOrigZipCode", QStringLiteral("Zip Code:"), 10, &S::SignOrigZipCode, &S::setSignOrigZipCode);
    addTextField(r, "txtSignOrigPhone", QStringLiteral("Phone Number:"), 20, &S::SignOrigPhone, &S::setSignOrigPhone);
    setAddNewFocus(m_txtBlock10Name);
    finishLayout();
    // Opening comes last, when the fields exist and this class's overrides are in force; a call
    // from the base constructor would not reach them.
    Open();
}

void frmMtnAuthSign::loadRecord(const QTreeWidgetItem& item)
{
    m_signature->Load(tagKey(item));
}

// Returning false refuses the store; the user gets a message and the focus goes back to the name
// box. The name is read from the box itself, not from the record.
bool frmMtnAuthSign::mayStore(bool fromSaveButton)
{
    // Only the Save button asks for a name; a name of blanks passes and is stored as none.
    if (!fromSaveButton || !static_cast<QLineEdit*>(m_txtBlock10Name)->text().isEmpty())
        return true;
    MsgBox(QStringLiteral("You must enter a block 10 name in order to save."), MsgButtons::OK, MsgIcon::Exclamation);
    m_txtBlock10Name->setFocus();
    return false;
}

// Uses the same message as the settings give for an empty table, then starts a new record. Focus
// is set after EnterAddMode() so that the user ends up in the name box.
void frmMtnAuthSign::listEmptiedByDelete()
{
    MsgBox(kNoSignatures);
    EnterAddMode();
    m_txtBlock10Name->setFocus();
}

#include "moc_frmMtnAuthSign.cpp"
