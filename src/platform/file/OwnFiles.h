#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct stat;

// What removes a dead run's leftovers touches only entries of the user's own, reached without
// following a symbolic link at any depth: a link goes at most as itself, and another user's entry
// stays with all it holds.

// Whether an entry, as the system describes it, belongs to the user running the program.
bool IsOwnEntry(const struct stat& entry);

// What tells an entry of a file system from every other wherever it is moved: its device, its
// inode, and its birth time where the file system keeps one, since a freed inode number is given
// to a later file.
struct EntryIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 bornSeconds = 0;
    quint32 bornNanoseconds = 0;

    bool operator==(const EntryIdentity&) const = default;

    // As a line of text, and read back from one (nothing when it is not one).
    QByteArray text() const;
    static std::optional<EntryIdentity> fromText(const QByteArray& text);
};

// An entry as the system describes it: what it is, whose, and which.
struct DescribedEntry {
    unsigned type = 0;   // S_IFREG, S_IFDIR, S_IFLNK...
    unsigned owner = 0;
    EntryIdentity identity;
};

// The entry `name` of the folder held open as `folder` (or AT_FDCWD), a link not followed; an
// empty name for the file or folder held open as `folder` itself. Nothing when the system cannot
// tell.
std::optional<DescribedEntry> DescribeEntry(int folder, const QByteArray& name);

// The identity of that entry when it is of the user's own and of the type given; nothing otherwise.
std::optional<EntryIdentity> OwnEntryIdentity(int folder, const QByteArray& name, unsigned type);

// Empties the folder held open as `folder` (for reading) when it is a folder of the user's own, of
// what it holds at any depth that is the user's own: a file or a link goes as itself, a folder
// as this one. Each folder is checked as it was opened, so none swapped in meanwhile is entered.
// What is another user's stays, and so do the folders above it; so does what is mounted inside.
// The folder itself stays.
void RemoveOwnFolderContents(int folder);
