#pragma once

class frmViewInventory;

// Wires the inventory window's Delete, Export, Export All and Import buttons to the
// inventory's actions. Export and Export All stay disabled until the program has installed
// the exchange's type choice and writer, Import until it has the type choice, the reader and
// the container import dialog.
void ConnectInventoryActionButtons(frmViewInventory& window);
