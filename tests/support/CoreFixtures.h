#pragma once

#include <QList>
#include <QString>

// Small SQLite files for the connection and start-up tests: just the tables the
// program looks at to tell a data database and its version.
namespace CoreFixtures {
// A data database holding tblWastePackages and tblManifests, stamped with the version given
// (no tblDbVersion when withVersionTable is false).
void makeDataDatabase(const QString& path, int major, int minor, int revision, bool withVersionTable = true);

// Writes Vessimar.ini of the program folder naming the data database, with an administrator
// password set so that start-up offers none.
void writeIniNaming(const QString& dataPath);

// The data database saved in Vessimar.ini of the program folder.
QString savedDataPath();
// The file the shared connection is open on; the empty text when it is closed.
QString openDataPath();

// What a command says when it refuses to write over one of the program's databases.
enum class OwnDatabase { Structure, InUse };
QString writeRefusal(const QString& file, OwnDatabase database);
}
