#pragma once

#include "platform/file/OwnFiles.h"
#include "platform/file/ReachedFile.h"
#include "platform/file/WorkFileRecord.h"

#include <QString>

#include <memory>

// A fresh, empty folder for one command's work files, its owner's alone, removed with all it
// holds when the command ends. Its name is its kind's prefix and its record's random part. It is recorded in the program's work
// area (WorkFileRecord) as the very folder made, and held locked, through the handle its work goes
// through, while it lives. A run that is killed leaves it behind; the next start, restore or
// import removes it (RemoveDeadWorkFiles) once that lock can be taken: the work of another
// instance still running is never touched, and nothing but the folder recorded is.
class WorkFolder
{
public:
    using Kind = WorkFolderKind;

    // Raises a VsError naming the folder the work folder was to be made in and the cause when
    // none can be made (for a restore, in an unfit work area too).
    explicit WorkFolder(Kind kind);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // The folder's path as the system names it now, for messages; the work goes through heldPath().
    QString path() const;
    // A path that the system leads to the folder made, for as long as this object lives, wherever
    // the folder is moved and whatever is put under its name: each use of it reaches that folder.
    QString heldPath() const;
    // A file of the folder, by its held path.
    QString filePath(const QString& name) const;

    // Where the work folders of a kind lie, as named (the restore's work area is made when
    // missing): the system's temporary folder is reached by the rule for links as the folder is made.
    static QString parentOf(Kind kind);

private:
    // Removes the folder made from its parent, while its name there still holds it.
    void removeIfStillNamed() const;

    std::unique_ptr<WorkFileRecord> m_record;
    FolderHandle m_parent;
    FolderHandle m_folder;
    QByteArray m_name;
    EntryIdentity m_identity;
};
