#pragma once

#include "platform/value/Value.h"

#include <QString>

// What the schema code shares: its errors, raised with the numbers and texts that the
// database engine gives them, and the reading of cells of the structure tables.
namespace SchemaSupport {

[[noreturn]] void Raise(long number, const QString& description);
[[noreturn]] void RaiseTableNotFound(const QString& table);
[[noreturn]] void RaiseItemNotFound(const QString& table, const QString& column);

// A yes/no cell: true only for a true value; Null, Empty and text read as false.
bool IsYes(const Value& cell);
// A text cell; anything that is not text reads as the empty text.
QString TextOf(const Value& cell);

// The n of a declared VARCHAR(n) or CHAR(n); -1 for a type without a width.
int DeclaredWidth(const QString& declaredType);
// Whether a declared type holds text (CHAR, VARCHAR, TEXT, CLOB).
bool IsTextType(const QString& declaredType);
// A declared type without blanks, in capitals, for comparing two declarations.
QString NormalizedType(const QString& declaredType);
// The SQL condition true for a stored value that a column of the declared type does not
// really hold: SQLite keeps a value it cannot convert as it was (a word in a number column),
// so those are found by their storage class; a text column's width is checked by length.
// Empty for a text column without a width.
QString MisfitCondition(const QString& column, const QString& declaredType);

} // namespace SchemaSupport
