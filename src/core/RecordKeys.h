#pragma once

#include "platform/value/Value.h"

#include <QtGlobal>

#include <limits>

// A record's key is a whole number of 32 bits, as the Long keys of the installations these
// databases come from: every key the program holds in memory is a qint32, and a value becomes
// one only through RecordKey, so that no number beyond that range is cut to another record's key.
constexpr qint64 kLeastRecordKey = std::numeric_limits<qint32>::min();
constexpr qint64 kGreatestRecordKey = std::numeric_limits<qint32>::max();

// Whether the number is a whole number within the range of keys (false for NaN).
bool IsRecordKey(double key);
// Whether the value is a number that IsRecordKey takes.
bool IsRecordKey(const Value& key);
// The key a value holds: a Long as it is, anything else as CDbl reads it. A number that is
// not a whole number within the range raises the overflow error naming it; what CDbl cannot
// read raises as CDbl does.
qint32 RecordKey(const Value& key);
// The text that says a value is no key: "<value> is no key: ...", for the errors that name it.
QString NoRecordKeyText(const QString& value);
