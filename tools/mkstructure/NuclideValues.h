#pragma once

#include <sqlite3.h>

#include <string>

// Fills HalfLife, HalfLifeUnit and Weight of every row of tblNuclideList from the published
// nuclide table (CSV with the table's column names as header) by exact name, and checks that
// its AtomicNumber agrees with the row's. The file's other nuclides are not added. Writes
// the first fault, naming the nuclide, to stderr and returns false.
bool FillNuclideValues(sqlite3* db, const std::string& csvPath);
