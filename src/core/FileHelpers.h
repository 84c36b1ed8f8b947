#pragma once

#include <QString>

#include <functional>

// File chores the subsystems share.

// The free space of a folder's disk, as the system reports it.
struct DiskSpace {
    QString disk;           // the root of the file system the folder lies on
    qint64 bytesFree = -1;  // what an ordinary user may still write; negative when the system does not say
};
DiskSpace DiskSpaceOf(const QString& folder);

// True when no file exists under the path, or when it was deleted; false when the delete
// failed. Never raises.
bool DeleteFileIfExists(const QString& path);

// Why a database cannot be written at the path, in the words the user reads: "Database <path>
// could not be deleted: <cause>." for a file there that cannot be replaced, "The database <path> cannot be
// written: <cause>." where none is; the cause as the system names it ("Permission denied",
// "Read-only file system"), or a link of another user's that stands there. Empty when it can: no
// file is there or it opens for writing, and its folder takes a new file. Never raises.
QString RefusalToWriteDatabase(const QString& path);

// True when both paths name one existing file, however each is spelt: relative or absolute,
// through "..", a symbolic link, or in another letter case on a file system that ignores
// case. Never raises.
bool IsSameFile(const QString& first, const QString& second);

// Copies a file over the target, written under a temporary name first and renamed into
// place, so a failed copy never leaves a half-written target. A failure raises a VsError
// naming the files. `carryOn`, when given, is told the bytes of each piece copied; answering
// false stops the copy with CancelError, the target left as it was.
void CopyFileReplacing(const QString& source, const QString& target, const std::function<bool(qint64 bytes)>& carryOn = {});

// Copies every file of the source folder that is not hidden (subfolders are not entered) into
// the target folder under the same name, replacing a file of that name. Each copy is written
// under a temporary name first, so a failed copy never leaves a half-written file in place.
// A failure raises a VsError naming the file.
void CopyFolderFiles(const QString& sourceFolder, const QString& targetFolder);

// Makes a folder that the preferences name (the backup folder, the exchange folders) when it
// is missing and lies in the program folder, so that a file dialog starts in it rather than
// taking its name for a file; returns the folder, for the dialog to start in. A folder
// elsewhere is the user's own and is left alone. Never raises: a folder that cannot be made
// leaves the dialog to start where it can.
QString MakeProgramFolder(const QString& folder);
