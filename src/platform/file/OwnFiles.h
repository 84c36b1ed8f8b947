#pragma once

#include <QString>

struct stat;

// What removes a dead run's leftovers touches only entries of the user's own, reached without
// following a symbolic link at any depth: a link goes at most as itself, and another user's entry
// stays with all it holds.

// Whether an entry, as the system describes it, belongs to the user running the program.
bool IsOwnEntry(const struct stat& entry);

// Whether anything, a dangling link included, stands at the path.
bool EntryExists(const QString& path);

// Removes the entry at `path` when it is a plain file of the user's own; a link there is left.
void RemoveOwnFile(const QString& path);

// Empties the folder held open as `folder` (for reading) when it is a folder of the user's own,
// as RemoveOwnFolder does; the folder itself stays.
void RemoveOwnFolderContents(int folder);

// Removes the folder at `path` when it is a real folder of the user's own, with what it holds at
// any depth that is the user's own: a file or a link goes as itself, a folder as this one. Each
// folder is checked as it was opened, so none swapped in meanwhile is entered. What is another
// user's stays, and so do the folders above it; so does what is mounted inside.
void RemoveOwnFolder(const QString& path);
