#pragma once

#include "platform/value/Value.h"

#include <QDate>
#include <QString>

#include <optional>

// How lists and combos show dynamic values: a cell as text, Null and Empty as the empty
// text; and dates as the date inputs read and write them.
QString CellText(const Value& cell);
// The date a text reads as, when it reads as one.
std::optional<QDateTime> TextAsDate(const QString& text);
// A date written "mm/dd/yyyy".
QString DateText(const QDateTime& date);
