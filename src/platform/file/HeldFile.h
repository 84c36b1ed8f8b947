#pragma once

#include "platform/file/ReachedFile.h"

#include <QByteArray>
#include <QString>

#include <functional>

// A file held locked by its owner while it lives, by which a sweep tells a running program's work
// from what a dead run left: the system lets the lock go when its owner ends, however it ends.
// Neither the file nor its lock is synced to the disk.
class HeldFile
{
public:
    HeldFile() = default;
    // Lets go of the file; it stays.
    ~HeldFile();
    HeldFile(HeldFile&& other) noexcept;
    HeldFile& operator=(HeldFile&& other) noexcept;

    // Makes the file `name` of the folder held open as `folder` new, its owner's alone, holding
    // `content`, and holds it. It is written under its unfinished name first and takes its own once
    // held and written, so that no sweep finds it under its own name unheld while its owner runs. When it is not made, `failure`
    // says what failed and why ("cannot be locked (No locks available)"); it stays empty when the name is taken (another name is to be tried),
    // by a file or by a sweep that holds the unfinished one.
    static HeldFile make(const FolderHandle& folder, const QString& name, const QByteArray& content, QString& failure);

    // Holds the file `name` of `folder` when it is a plain file of the user's own and his alone (no
    // other name, no one else may read or write it), not reached through a link, that nobody holds:
    // what a dead run left. Unheld otherwise, and when the system cannot tell.
    static HeldFile takeOver(const FolderHandle& folder, const QString& name);

    // The name `make` writes a file under before it takes its own.
    static QString unfinishedName(const QString& name);

    bool isHeld() const { return m_handle >= 0; }
    // Its first bytes, up to `mostBytes`.
    QByteArray firstBytes(qint64 mostBytes) const;
    // Adds `bytes` at its end; says why when they could not all be written, else empty.
    QString append(const QByteArray& bytes);
    // Removes the file, when its name in its folder still holds it, before letting go.
    void remove();

private:
    HeldFile(FolderHandle folder, const QByteArray& name, int handle) : m_folder(std::move(folder)), m_name(name), m_handle(handle) {}
    void release();

    FolderHandle m_folder;
    QByteArray m_name;
    int m_handle = -1;
};

// Takes the lock that a HeldFile holds on an open file or folder, without waiting: 0 once held,
// else the system's error number, EWOULDBLOCK while another holds it. Only a process that may open
// the file can take it, and the system lets it go when its holder ends, however it ends.
int TakeFileLock(int handle);

// Makes every lock that TakeFileLock takes answer as `lock` does (0, or the system's error number,
// such as ENOLCK from a file system that keeps no locks), so that tests meet what a file system
// does; an empty function restores the system's own.
void SetFileLockForTesting(std::function<int(int handle)> lock);
