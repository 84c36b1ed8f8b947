#pragma once

#include <QByteArray>
#include <QString>

// A folder held open. Calls made relative to it reach that very folder wherever it is moved and
// whatever is put under its old name, so nothing checked in it is ever looked up again by name.
class FolderHandle
{
public:
    FolderHandle() = default;
    explicit FolderHandle(int handle) : m_handle(handle) {}
    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;

    bool isOpen() const { return m_handle >= 0; }
    int handle() const { return m_handle; }
    // A second handle on the same folder.
    FolderHandle duplicate() const;

    // The folder's path as the system names it now, for messages and for records that a later run
    // reads; never used to reach it again in this run.
    QString systemPath() const;
    // A name that the system leads to this very folder for as long as it is held, which code that
    // takes paths (an archive library, the database engine) is given.
    QString heldPath() const;

private:
    int m_handle = -1;
};

// Where a save to a path lands, reached as the system reaches it: each folder opened as it really
// is, without following a link by itself; each link read relative to the folder it lies in, and
// followed only when it is the user's own (or the administrator's, who may change any file
// anyway). A link that anyone else owns, at the name or above it, is neither followed nor
// replaced, and `refusal` names it.
struct ReachedFile {
    // What a link at the name itself is to a save: the file it leads to, or the entry replaced.
    enum class LastLink { Followed, Replaced };

    FolderHandle folder;   // the folder the file is in, or is to be made in
    QByteArray name;       // its name there
    QString shown;         // its path as the system names it, for messages
    QString refusal;       // why nothing may be written there; empty when reached

    bool reached() const { return refusal.isEmpty(); }
};

// The file that a save to `path` writes.
ReachedFile ReachFileToSave(const QString& path, ReachedFile::LastLink lastLink = ReachedFile::LastLink::Followed);

// The folder at `path`, reached by the same rule; refusal() says why it is not when it is not.
ReachedFile ReachFolder(const QString& path);

// `text` with each path through a folder this process holds (FolderHandle::heldPath()) given as
// the system names that folder, for messages: a held path names nothing a user could find.
QString ShownPaths(const QString& text);
