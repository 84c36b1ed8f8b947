#pragma once

#include "support/TestFolder.h"

#include <QString>

// A temporary program folder (see TestFolder) holding a fresh data database, VsData.mdb,
// built from the built structure database, with the column widths read from it. The
// database is built once per test program and copied, so every fixture starts clean.
class DataDbFixture : public TestFolder
{
public:
    DataDbFixture();

    QString dataDbPath() const { return filePath(QStringLiteral("VsData.mdb")); }
};

// Copies a fresh data database into the folder under the given name and returns its path.
QString NewDataDatabase(const TestFolder& folder, const QString& name = QStringLiteral("VsData.mdb"));
