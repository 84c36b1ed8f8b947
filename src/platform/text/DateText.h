#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The program's conversions between dates and text, with the US conventions (month before day)
// of the Windows installations its users type and read dates in.

// The date and time a text stands for, or nothing when it is no date. Accepted forms, with
// surrounding spaces, letter case ignored:
//   month/day/year with "/", "-" or "." ("12/31/2024", "1-5-24"; the first number is always
//   the month, so "13/01/2024" is no date); year/month/day when the first number has four
//   digits ("2024-12-31"); month/day alone (the current year);
//   month names, full or three letters ("Dec 31, 2024", "December 31 2024", "31-Dec-2024",
//   "31 Dec 2024");
//   each optionally followed, or replaced, by a time "h:mm", "h:mm:ss", with "AM"/"PM".
// Two-digit years 00-29 are 2000-2029, 30-99 are 1930-1999. A time alone falls on 30 Dec 1899,
// the day zero of the program's date numbers.
std::optional<QDateTime> TextToDate(const QString& text);

// True when a field read from a file is blank or a date: an empty date field stands for no
// date, any other text that is no date makes the field unreadable.
bool IsBlankOrDate(const QString& text);

// The standard text of a date: "12/31/2024", "12/31/2024 3:04:05 PM", or "3:04:05 PM" for a
// time alone (day zero); the date alone when the time is midnight.
QString DateToText(const QDateTime& date);

// A date written by a format pattern: d, dd, ddd, dddd (day, padded, short and full weekday
// name), m, mm, mmm, mmmm (month likewise; after an hour, m and mm are minutes), y (day of the
// year), yy, yyyy, h, hh, n, nn, s, ss, and AM/PM (12-hour clock); letter case does not matter
// and every other character stands for itself ("MM/DD/YYYY", "mmmm d, yyyy").
QString FormatDate(const QDateTime& date, const QString& pattern);

// 30 December 1899, the day that date numbers count from.
QDate DayZero();
