/*
 * Turns a cell into text, keeping missing values away from CStr.
 */
#include "core/ValueText.h"

#include "platform/value/ValueConvert.h"

QString CellText(const Value& cell)
{
    return cell.isMissing() ? QString() : CStr(cell);
}
