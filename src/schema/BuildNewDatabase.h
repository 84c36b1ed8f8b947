#pragma once

#include "core/AppPaths.h"

#include <QString>

class ProgressSink;

// Builds a new, empty data database at targetPath from the structure database: every table
// that tblDataTables lists with its template's columns, the default rows, the indexes, the
// relations and the stored queries, without the work tables of the FoxPro 2.6 import.
// Reports its steps to progress ("Building new database", "Creating/Loading <table>",
// "Creating Indices for <table>", "Creating relationships"); each table adds 75 / n to the
// bar, which ends at 75 + 2 x 4.1666, each value rounded to the bar's whole percent.
//
// The database is built under a temporary name beside the target and renamed into place
// when it is complete, replacing a file already there. A build that fails raises VsError
// and leaves no file of its own behind; a file that was at the target stays as it was.
void BuildNewDatabase(const QString& targetPath, ProgressSink& progress,
                      const QString& structurePath = AppPaths::structureDbPath());
