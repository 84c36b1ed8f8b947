// The container editor's waste-description buttons, which open waste-description editors
// on the container in memory.
#include "container_editor/windows/frmWastePackage.h"

#include "container_editor/windows/EditorLists.h"
#include "container_editor/windows/frmPackageWasteDescriptions.h"
#include "container_editor/windows/frmWastePackageInputs.h"
#include "controls/windows/ListView.h"
#include "core/RecordKeys.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"

#include <QPushButton>

namespace {

// Hands the editor its container, the key to open and the list of keys before show(), so that it
// is complete when it appears. The list may be empty, as it is for a description just added.
frmPackageWasteDescriptions* openWasteDescriptionEditor(frmWastePackage* container, qint32 key, QList<Value> keys)
{
    auto* editor = new frmPackageWasteDescriptions;
    editor->frmWp = container;
    editor->setWasteDescKey(key);
    editor->setWasteDescList(std::move(keys));
    editor->show();
    return editor;
}

} // namespace

void frmWastePackage::connectWasteDescriptionCommands()
{
    Inputs& in = *m_inputs;
    connect(findChild<QPushButton*>(QStringLiteral("cmdAddWd")), &QPushButton::clicked, this,
            &frmWastePackage::AddWasteDescription);
    connect(in.cmdEditWd, &QPushButton::clicked, this, &frmWastePackage::OpenWasteDescriptions);
    connect(in.lvwWasteDescs, &QTreeWidget::itemDoubleClicked, this, &frmWastePackage::OpenWasteDescriptions);
}

// Adds the description to the container in memory and opens an editor on it. The key is read back
// from the returned object, since the 0 passed to Item is not the key to open.
void frmWastePackage::AddWasteDescription()
{
    const clsWasteDescriptions::Pointer wasteDescription = m_package.WasteDescriptions().Item(0, true);
    wasteDescription->setPackageKey(m_package.PackageKey());
    openWasteDescriptionEditor(this, RecordKey(wasteDescription->WasteDescKey()), {});
}

// Opens one editor for each selected row, or brings forward the one already showing that
// description, so that two visible editors do not work on the same one.
void frmWastePackage::OpenWasteDescriptions()
{
    const ListView* list = m_inputs->lvwWasteDescs;
    if (list->topLevelItemCount() == 0) {
        MsgBox(QStringLiteral("There are no waste descriptions to edit.  Press \"Add\" to add one."));
        return;
    }
    const QList<ListViewItem*> selected = SelectedRows(list);
    if (selected.isEmpty()) {
        MsgBox(QStringLiteral("You must highlight at least one waste description to edit"));
        return;
    }
    // Holds the keys of the container's whole collection, not just the selected rows, and goes to
    // each editor opened below.
    QList<Value> keys;
    for (const clsWasteDescription& wasteDescription : m_package.WasteDescriptions())
        keys.append(wasteDescription.WasteDescKey());
    for (const ListViewItem* row : selected) {
        const Value& key = row->Tag();
        frmPackageWasteDescriptions* open = nullptr;
        for (QWidget* child : ChildWindows()) {
            auto* editor = qobject_cast<frmPackageWasteDescriptions*>(child);
            // The order matters: the cast gives null for other kinds of child window, and objWD()
            // may be null, so both are tested before the key is read. A hidden editor does not
            // count as open.
            if (editor && editor->isVisible() && editor->objWD() && CDbl(editor->objWD()->WasteDescKey()) == CDbl(key))
                open = editor;
        }
        if (open) {
            // raise() only puts the window on top; activateWindow() asks for the keyboard focus as
            // well.
            open->raise();
            open->activateWindow();
        } else {
            openWasteDescriptionEditor(this, RecordKey(key), keys);
        }
    }
}

// Save asks this before it stores anything, and the first editor that is not ready stops it.
// Hidden editors are asked too, and with no editors the answer is true.
bool frmWastePackage::wasteDescriptionEditorsReady()
{
    for (QWidget* child : ChildWindows()) {
        if (auto* editor = qobject_cast<frmPackageWasteDescriptions*>(child); editor && !editor->ReadyForContainerSave())
            return false;
    }
    return true;
}
