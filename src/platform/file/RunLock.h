#pragma once

#include <QString>

#include <functional>
#include <memory>

class QLockFile;

// What the program's runs own outside themselves (work folders, the records of work files) is
// named by a prefix and a random part, and held by a lock file beside it that names the running
// program owning it. A run that is killed leaves both behind; the next run can tell that their
// owner has ended, and removes them, while what another instance still running holds stays.

// The lock of the entry `path` (its path with ".lock" after it). Only the end of its owner makes
// it stale: a command may run for hours.
std::unique_ptr<QLockFile> RunLockOf(const QString& path);

// The name of a new entry: `prefix` and a random part that no other run picks.
QString NewRunEntryName(const QString& prefix);

// Calls `remove` with the path of each entry of `folder` named by `prefix` and a random part
// whose owning run has ended, holding its lock meanwhile, then lets the lock go (a lock whose
// entry was never made goes too). Entries of another name, and those of a running instance, stay.
void RemoveEntriesOfEndedRuns(const QString& folder, const QString& prefix,
                              const std::function<void(const QString& path)>& remove);
