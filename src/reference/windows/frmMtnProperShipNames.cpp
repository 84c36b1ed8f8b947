/*
 * Sets up the window for proper shipping names, which has a single multi-line input. The
 * description is key, listed column and search column in one, so a record is loaded by the text of
 * its list item. An empty description is not stored, and deleting the last name closes the window.
 */
#include "reference/windows/frmMtnProperShipNames.h"

#include "platform/ui/UserInterface.h"
#include "platform/windows/PlainTextBox.h"

#include <QTreeWidgetItem>

namespace {

MaintenanceWindow::Settings properShippingNameSettings()
{
    return {"frmMtnProperShipNames",
            QStringLiteral("Proper Shipping Names"),
            QStringLiteral("   Find Proper Shipping Name   "),
            "lvwPSN",
            QStringLiteral("tblProperShippingNames"),
            QStringLiteral("Description"),
            {{QStringLiteral("Description"), QStringLiteral("Description"), 1.0}},
            {{"txtSrchDesc", QStringLiteral("Description:"), QStringLiteral("Description")}},
            QStringLiteral("No proper shipping names available.  You are in ADD mode."),
            QStringLiteral("Current proper shipping name has changed.  Do you want to save the changes? "),
            7200};
}

} // namespace

frmMtnProperShipNames::frmMtnProperShipNames(QWidget* parent)
    : MaintenanceWindow(properShippingNameSettings(), parent)
{
    using P = clsProperShippingNames;
    m_txtDescription = addTextField(m_name, "txtDescription", QStringLiteral("Description:"), 0, &P::Description,
                                    &P::setDescription, {FieldKind::MultiLine});
    m_txtDescription->setMinimumWidth(280);
    // The only input, so it is also where the focus goes for a new name.
    setAddNewFocus(m_txtDescription);
    finishLayout();
    Open();
}

void frmMtnProperShipNames::loadRecord(const QTreeWidgetItem& item)
{
    // The item's text is the key; an empty one stands for the row without a name.
    m_name->Load(item.text(0));
}

// Asks for a description however the save was started, as the parameter is ignored. InputText()
// reads the input because it is multi-line, not a QLineEdit.
bool frmMtnProperShipNames::mayStore(bool)
{
    if (!InputText(m_txtDescription).isEmpty())
        return true;
    MsgBox(QStringLiteral("You must fill in a description"));
    return false;
}

void frmMtnProperShipNames::listEmptiedByDelete()
{
    // Unlike the generator and nuclide windows, this one does not switch to add mode. It closes
    // without the question about changes, since the record it still holds has just been deleted.
    MsgBox(QStringLiteral("Last code deleted.  Closing screen..."));
    CloseWithoutQuestion();
}

#include "moc_frmMtnProperShipNames.cpp"
