#pragma once

#include <QString>

// Every location the program uses, all under the program folder (the executable's
// folder). Tests point the program folder at a temporary folder.
class AppPaths
{
public:
    static QString programFolder();
    static void setProgramFolder(const QString& folder);

    static QString structureDbPath();   // VsStructure.mdb
    static QString logFilePath();       // Vessimar.log
    // An INI file of the program folder, found without regard to letter case; the
    // canonical spelling is used when no such file exists yet.
    static QString iniFilePath(const QString& fileName);
    // A folder below the program folder given with "/" separators, e.g. "files/temp".
    static QString subFolder(const QString& relative);
};
