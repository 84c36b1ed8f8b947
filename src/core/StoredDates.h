#pragma once

#include "platform/value/Value.h"

#include <QList>
#include <QString>

// A date column read by SQL as the program reads it: its ISO text as stored, and a day number
// (days since 30 Dec 1899 with the time as the fraction, as the installations the files come
// from keep dates) as the ISO text "YYYY-MM-DD HH:MM:SS" of its date, so comparisons with ISO
// bounds and date() and strftime() take either form. Any other value stays as it is stored.
// `column` is the program's own (qualified) column name.
QString StoredDateSql(const QString& column);

// Refuses a calculation over records dated in a column when one of the records that `from`
// selects holds there a value that is no date, which a date range would pass over without a
// word: raises a type mismatch naming the field, its record and the value ("Type mismatch: the
// ShippingDate of manifest M-1 holds 'soon', which is no date."). `from` is the query's FROM
// and WHERE with `params` bound, giving the record's number as `recordNumber` and the date as
// `dateColumn`; `record` names the kind of record ("manifest").
void RequireStoredDates(const QString& from, const QList<Value>& params, const QString& recordNumber, const QString& dateColumn,
                        const QString& record);
