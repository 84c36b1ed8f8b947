#pragma once

// Links the container editor to the inventory: every save refreshes the open inventory
// windows, and "View Bulk" opens the bulk history of the editor's container.
void InstallInventoryLinks();
