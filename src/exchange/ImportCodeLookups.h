#pragma once

#include "platform/value/Value.h"

#include <QString>

// Get-or-add lookups that turn the code texts of an exchange file into what this database's
// records store, adding a row when the database lacks it. A blank input (Null, empty or only
// blanks) gives Null and touches nothing; any other is trimmed, searched (bound, letter case
// ignored, stored blanks around a value ignored) and, when missing, added trimmed on the
// shared connection, inside whatever transaction is open there. Failures raise.

// The CodeKey of a "CONTAINER CODES" / "WASTE CODES" row by its description; a new row takes
// the next number of its list as its CodeName ("1" in an empty list).
Value GetOrAddContainerCode(const Value& description);
Value GetOrAddWasteCode(const Value& description);
// The CodeKey of a row of the code type by its CodeName; a new row has the description
// "UNKNOWN".
Value GetOrAddCodeByName(const Value& name, const QString& codeType);
// The CodeKey of a row of the code type by its CodeDescription; a new row has no CodeName.
Value GetOrAddCodeByDescription(const Value& description, const QString& codeType);
// The trimmed code itself, its row in tblCtProcMethods / tblCtWasteStreams added with the
// description "UNKNOWN" when missing.
Value GetProcMethodCode(const Value& code);
Value GetWasteStreamCode(const Value& code);

// The next CodeName of a numbered list: one above the largest leading number (Val) of its
// CodeNames, "1" when the list is empty.
QString NextCodeNumber(const QString& codeType);
