#pragma once

#include "platform/ui/UserInterface.h"
#include "platform/value/RowArray.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The program's two databases as files: the structure database that every data database is
// built from, and the data database in use. A file the user names for a command to write is
// checked here, so that no command writes over either by accident.

// Whether the command may write over the data database in use: only those whose purpose is
// to replace it (building a new database, restoring a backup) may.
enum class DatabaseInUse { Kept, MayBeReplaced };

// True when the command may write the chosen file. Otherwise shows a message that names the
// file and says why, and returns false; the command then stops without changing anything.
// The structure database is always refused. "The same file" is decided by IsSameFile.
bool MayWriteChosenFile(const QString& path, DatabaseInUse databaseInUse = DatabaseInUse::Kept);

// The save dialog, then that check: the chosen file, or nothing when the user cancels or the
// file is refused.
std::optional<QString> ChooseFileToWrite(const FileDialogRequest& request, DatabaseInUse databaseInUse = DatabaseInUse::Kept);

// What a data database file holds, for a question before it is replaced: its counts of
// containers and manifests as lines "Containers: n" and "Manifests: n". Read through a
// read-only connection of its own, so the file is never changed; nothing when it cannot be
// read as a data database.
std::optional<QString> DataDatabaseRecords(const QString& path);

// Runs one SELECT on a file opened read-only through a connection of its own, removed again at
// once, with the settings of every connection on a data database; nothing when the file is
// missing, is no database or the statement fails.
std::optional<RowArray> SelectFromFileReadOnly(const QString& path, const QString& sql);
// The same for a reading of the caller's own: read's rows, or nothing when read raises VsError.
std::optional<RowArray> SelectFromFileReadOnly(const QString& path, const std::function<RowArray(const QSqlDatabase&)>& read);

// The data tables that the table list of the structure database at the path names; empty when
// it cannot be read.
QStringList StructureTableList(const QString& path);
// The names of the stored queries, each a view of a data database; empty when it cannot be read.
QStringList StructureStoredQueryNames(const QString& path);

// True when the file opens read-only as a structure database: the tables that building and
// upgrading a data database read are there, every template that its table list names exists,
// and that list has rows.
bool IsStructureDatabase(const QString& path);
