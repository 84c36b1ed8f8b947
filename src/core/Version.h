#pragma once

#include <QSqlDatabase>
#include <QString>

// The program's version and the comparison with a data database's version stamp.
struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
    QString comments;

    // major * 1000000 + minor * 1000 + revision.
    qint32 number() const { return major * 1000000 + minor * 1000 + revision; }
};

// The version of this build; tests may pretend another.
const ProgramVersion& CurrentProgramVersion();
void SetProgramVersion(const ProgramVersion& version);

// How the version stamp of the database on the connection compares with the program's version;
// a stamp that cannot be read is older. Never raises and logs nothing.
enum class StampComparison { Older, Current, Newer };
StampComparison CompareVersionStamp(const QSqlDatabase& db);

// "Current", "Software" (the database is newer) or "Database" (older, or its stamp cannot
// be read). Reads tblDbVersion on the shared connection; never raises.
QString CheckDatabaseVersion();

// The text of the main window's version label.
QString VersionLabelText(const QString& dataDatabasePath);
