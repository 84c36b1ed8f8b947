#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class ProgressSink;

// The database-building work that the application core starts but the schema code does;
// the program plugs the schema functions in at start, tests plug in their own.
struct SchemaHooks {
    std::function<void(ProgressSink&)> buildNewDatabase;        // at the preferences' data path
    std::function<void()> upgradeDatabase;                      // the open data database
    std::function<void(ProgressSink&)> convertFoxproDatabase;   // old-format folder into a new database
    std::function<bool()> foxproFieldMapsExist;                 // whether that conversion has its field maps
    // The names of the files that conversion reads from the folder, as it spells them; none
    // while it has no field maps.
    std::function<QStringList()> foxproFilesRead;
    std::function<void()> readColumnWidths;                     // of the open data database
};

SchemaHooks& schemaHooks();

// Why old FoxPro data cannot be converted while the structure database holds no field maps.
QString NoFoxproFieldMapsMessage();

// The folder of an old installation's FoxPro 2.6 files, set by the first-time wizard and by
// the restore of an old-format backup, read by the old-format import.
extern QString strFoxproFolder;
