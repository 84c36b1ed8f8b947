#pragma once

#include <QString>

// Reads the name and description of the code list row with the given key (tblCodes);
// both come back empty when no row has that key, and a missing column reads as empty.
// Database errors reach the caller.
void GetCodeNameAndDescription(qint64 codeKey, QString& codeName, QString& codeDescription);
