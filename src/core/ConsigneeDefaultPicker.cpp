/*
 * Keeps one shared picker, handed out by reference so callers can set it.
 */
#include "core/ConsigneeDefaultPicker.h"

ConsigneeDefaultPicker& consigneeDefaultPicker()
{
    // Built empty on the first call, so test it before calling.
    static ConsigneeDefaultPicker picker;
    return picker;
}
