#include "inventory/InventoryExchange.h"

InventoryExchange& inventoryExchange()
{
    static InventoryExchange installed;
    return installed;
}
