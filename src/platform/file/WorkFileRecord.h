#pragma once

#include "platform/file/HeldFile.h"
#include "platform/file/OwnFiles.h"
#include "platform/file/WorkNames.h"

#include <QString>

#include <functional>

// The folder of the program's own work (the program folder's files/temp), and in it the folder of
// its records (files/temp/records), where each work file and work folder that the program makes is
// recorded while it lives. The records' folder is the user's alone: made by the program with no
// permission for group or others, so that no one else can put a record in it, even where the group
// may write files/temp.
namespace WorkArea {
// Made, with files above it and the records' folder in it, when missing; never the program folder
// itself.
QString folder();
// The records' folder, made as above.
QString recordFolder();
// Why nothing may be recorded or kept in the work area: it, files above it or the records' folder
// is no real folder of the user's own (a symbolic link, a file, another user's folder), the
// records' folder lets others in, or one cannot be made; empty when it serves.
QString refusal();
// The program folder the work area lies in; an empty one is the executable's folder.
void setProgramFolder(const QString& folder);
} // namespace WorkArea

// The record, in the records' folder, of a work file or a work folder made elsewhere (a save's file
// beside the file it is to replace, a database being built, an import's folder in the system's
// temporary folder, a restore's in the work area itself): a small file there, its owner's alone,
// that holds the work's path and, once it is made, what tells it from every other entry
// (EntryIdentity), and that its owner holds locked while it lives (HeldFile). The record is made
// before its work and goes after it, so a run killed in between leaves a record by which the next
// start, restore or import finds its work (RemoveDeadWorkFiles). A record that cannot be locked is
// not made: no sweep could tell it from a dead run's. Neither the record nor its lock is synced to
// the disk: a save pays for one sync, its own file's.
class WorkFileRecord
{
public:
    // A work folder of a kind to be made in `parent`, named by its kind and the record's random part.
    struct Folder {
        QString parent;
        WorkFolderKind kind;
    };

    // Records a work file to be made in `folder` under a new name; when no record can be made
    // (the work area is unfit, the record cannot be written or locked), path() is empty and
    // failure() says why.
    explicit WorkFileRecord(const QString& folder);
    // Records a work folder to be made in `folder.parent`, as above.
    explicit WorkFileRecord(const Folder& folder);
    // The record and its lock go; the work is its owner's to remove or to keep.
    ~WorkFileRecord();
    WorkFileRecord(const WorkFileRecord&) = delete;
    WorkFileRecord& operator=(const WorkFileRecord&) = delete;

    const QString& path() const { return m_path; }
    const QString& failure() const { return m_failure; }

    // Notes what was made at path(), held open as `made`: a sweep removes that alone. False,
    // failure() saying why, when it cannot be noted; what was made is then its maker's to remove
    // at once.
    bool noteMade(int made);

private:
    void make(const QString& prefix, const std::function<QString(const QString& random)>& pathOf);

    HeldFile m_record;
    QString m_path;
    QString m_failure;
};

// Removes the work of every record whose owner has ended, and the record once its work is gone;
// never raises. Only what a record noted as made goes, only under the name the record made (its
// own random part), and only while it is still that very entry, of the user's own, reached by the
// rule for links (ReachFolder): a work file, or a work folder with what it holds that is the
// user's own, once the lock its owner held on it can be taken, nothing mounted in it entered. A
// record counts only when it is a plain file of the user's own and his alone, and holds no control
// character but its line ends. Nothing a running instance holds, nothing reached through another
// user's link, and nothing else is touched: an entry that merely bears a work name, whatever it
// holds, stays. Nothing is swept from an unfit records' folder.
void RemoveDeadWorkFiles();
