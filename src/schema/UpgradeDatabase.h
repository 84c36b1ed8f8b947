#pragma once

#include "core/AppPaths.h"

#include <QString>

// Brings an existing data database to the schema of the structure database and stamps it
// with the program's version: missing tables and columns are added, columns whose type or
// width changed are converted in place, indexes and cascading relations are added, the
// proper shipping names are refreshed. Nothing is dropped.
//
// The whole upgrade runs in one transaction. A step that fails, or a stored value that
// does not fit its column's new type or width, rolls everything back and raises VsError
// (naming the table, column and row of a value that does not fit); the file is then as it
// was and no version is stamped.
void UpgradeDatabase(const QString& dataPath, const QString& structurePath = AppPaths::structureDbPath());
