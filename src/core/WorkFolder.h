#pragma once

#include "platform/file/HeldFile.h"
#include "platform/file/ReachedFile.h"

#include <QString>

// A fresh, empty folder for one command's work files, its owner's alone, removed with all it
// holds when the command ends. Its name starts with its kind, and a lock file beside it
// (HeldFile) is held while the folder lives. A run that is killed leaves both behind; the next
// start, restore or import removes them (RemoveDeadWorkFiles) once it can tell that their owner
// has ended, so that the work of another instance still running is never touched.
class WorkFolder
{
public:
    enum class Kind {
        Restore,          // an archive being restored, under the program folder's files/temp
        ExchangeImport,   // an exchange archive's text, in the system's temporary folder
        ExchangeExport,   // an exchange file before it is zipped, there too
    };

    // Raises a VsError naming the folder and the cause when none can be made (for a restore, in an
    // unfit work area too).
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

    // Where the work folders of a kind lie (made when missing).
    static QString parentOf(Kind kind);

private:
    HeldFile m_lock;
    FolderHandle m_parent;
    FolderHandle m_folder;
    QByteArray m_name;
    // The file system's identity of the folder made.
    quint64 m_device = 0;
    quint64 m_inode = 0;
};

// Removes the work folders of every kind, and their lock files, whose owning run has ended, and
// the work files that such a run left beside the files it was writing (WorkFileRecord); never
// raises. Only the user's own goes, and nothing is reached through a link: an entry named as a
// work folder that is a link, or another user's, stays with all it holds. What a running instance
// holds, and every other file, stays.
void RemoveDeadWorkFiles();
