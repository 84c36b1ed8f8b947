#pragma once

#include "platform/value/Value.h"

// Whether a manifest has shipped: its shipping date, as a calendar date, lies before today.
// A manifest without a date (Null, or a value that reads as no date) ships today.
bool ShippingDateHasPassed(const Value& shippingDate);
