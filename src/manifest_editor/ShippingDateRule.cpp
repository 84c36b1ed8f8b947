/*
 * Compares calendar dates only, so a manifest dated today has not yet passed.
 */
#include "manifest_editor/ShippingDateRule.h"

#include "platform/value/ValueConvert.h"

#include <QDate>

bool ShippingDateHasPassed(const Value& shippingDate)
{
    const std::optional<QDateTime> date = DateOf(shippingDate);
    return date && date->date() < QDate::currentDate();
}
