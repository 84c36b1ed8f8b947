#pragma once

#include "core/Database.h"
#include "core/Progress.h"
#include "core/cOptions.h"
#include "schema/BuildNewDatabase.h"
#include "schema/cFieldLengths.h"

#include <QString>

#include <memory>

// Builds a new, empty data database at the path from the built structure database, names it
// in the preferences and opens it as the shared connection with its column widths read.
inline void OpenNewDataDatabase(const QString& path)
{
    SilentProgress progress;
    BuildNewDatabase(path, progress, QStringLiteral(VS_STRUCTURE_DB));
    objOptions = std::make_unique<cOptions>();
    objOptions->setVsMDB(path);
    OpenDatabaseConnection();
    CreateFieldLengths();
}
