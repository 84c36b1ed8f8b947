#pragma once

#include "core/AppPaths.h"

#include <QString>
#include <QStringList>

class ProgressSink;

// Builds a new data database at targetPath from the structure database, as BuildNewDatabase
// does, and loads it with the data of an old installation's FoxPro 2.6 folder through the
// field maps of tblFoxpro2Access; then links the rows by their new keys, clears away rows
// left without them, splits the nuclides, turns the generic manifest footers into RTF and
// adds the containers' hold reasons and locations to the code list.
//
// Progress: "Building new database", "Creating/Loading <table>" (75 / n each), "Combining
// Bulked Container data", "Converting key fields", "Separating nuclide data" (4.1666 each),
// "Creating Indices for <table>", "Creating relationships" (two steps on). A container left
// out for want of its generator is written to the log.
//
// The database is built under a temporary name beside the target in one transaction and
// renamed over the target only when complete: any failure, such as a missing or damaged
// FoxPro table, raises VsError and leaves the target as it was. The folder is only read,
// except that a stale .INF file beside a table is deleted. While the structure database
// holds no field maps, the run stops before building anything.
void ConvertFoxproDatabase(const QString& targetPath, const QString& foxproFolder, ProgressSink& progress,
                           const QString& structurePath = AppPaths::structureDbPath());

// Whether the structure database holds field maps for old FoxPro data.
bool FoxproFieldMapsExist(const QString& structurePath = AppPaths::structureDbPath());

// The files of the old folder that ConvertFoxproDatabase reads, spelt as it looks them up
// (it finds them without regard to case): each FoxPro table of the table list with its memo
// file. None while the structure database holds no field maps, since the conversion then
// reads nothing.
QStringList FoxproFilesRead(const QString& structurePath = AppPaths::structureDbPath());
