#pragma once

#include "platform/file/HeldFile.h"

#include <QString>

// The folder of the program's own work (the program folder's files/temp), where each work file
// that the program writes elsewhere is recorded while it lives.
namespace WorkArea {
// Made, with files above it, when missing; never the program folder itself.
QString folder();
// Why nothing may be recorded or kept in the work area: it, or files above it, is no real folder of
// the user's own (a symbolic link, a file, another user's folder), or cannot be made; empty when
// it serves.
QString refusal();
// The program folder the work area lies in; an empty one is the executable's folder.
void setProgramFolder(const QString& folder);
} // namespace WorkArea

// The record, in the work area, of a work file written elsewhere (beside the file it is to
// replace, or in the system's temporary folder): a small file there, its owner's alone, holds the
// work file's path, and is held locked by its owner while it lives (HeldFile). The record is made
// before its work file and goes after it, so a run killed in between leaves a record by which the
// next start, restore or import finds the file and removes it (RemoveRecordedFilesOfEndedRuns).
// A record that cannot be locked is not made: no sweep could tell it from a dead run's. Neither
// the record nor its lock is synced to the disk: a save pays for one sync, its own file's.
class WorkFileRecord
{
public:
    // Records a work file in `folder` under a new name; when no record can be made (the work area
    // is unfit, the record cannot be written or locked), path() is empty and failure() says why.
    explicit WorkFileRecord(const QString& folder);
    // The record and its lock go; the work file is its owner's to remove or to keep.
    ~WorkFileRecord();
    WorkFileRecord(const WorkFileRecord&) = delete;
    WorkFileRecord& operator=(const WorkFileRecord&) = delete;

    const QString& path() const { return m_path; }
    const QString& failure() const { return m_failure; }

private:
    void make(const QString& folder);

    HeldFile m_record;
    QString m_path;
    QString m_failure;
};

// Removes each work file whose record's owner has ended (with the rollback journal of a database
// built under its name), and the record; never raises. A record goes only when it is a plain file
// of the user's own, and a file only when it is a plain file of the user's own under the very name
// its record gave it: nothing that a running instance holds, nothing reached through a link, and
// nothing else is touched. Nothing is swept in an unfit work area.
void RemoveRecordedFilesOfEndedRuns();
