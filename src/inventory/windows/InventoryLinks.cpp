/*
 * Registers two callbacks with the container editor's class; control later runs from the editor
 * back into the inventory.
 */
#include "inventory/windows/InventoryLinks.h"

#include "container_editor/windows/frmWastePackage.h"
#include "inventory/windows/frmBulkHistory.h"
#include "inventory/windows/frmViewInventory.h"

void InstallInventoryLinks()
{
    frmWastePackage::setRefreshInventoryLists(&frmViewInventory::RefreshOpenLists);
    frmWastePackage::setViewBulkAction([](frmWastePackage& editor) {
        auto* history = new frmBulkHistory;
        // Set before show(), because the history window reads the key once, at its first show.
        history->BulkingKey = editor.objWP().PackageKey();
        history->show();
    });
}
