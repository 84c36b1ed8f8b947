#pragma once

#include <QList>
#include <QString>

#include <functional>

#include <sys/types.h>

// A forked child of the test, for what only another process shows: a write that the system cuts
// off part-way, and a run killed in the middle. The child never returns into the test runner.
namespace ChildProcess {

// Runs `body` in a child; returns the text the body returned, or the signal that ended the child.
QString RunReturningText(const std::function<QString()>& body);

// Runs `body` in a child whose files may grow to `mostBytes` (RLIMIT_FSIZE), set up from the
// system's default as the program sets itself up (ReportWritesPastTheFileSizeLimit), so a write
// past it fails with "File too large"; returns the text the body returned, or the signal that
// ended the child.
QString RunWithFileSizeLimit(qint64 mostBytes, const std::function<QString()>& body);

// Makes this process (a child of the test, which runs as root) run as `user` and `group`, with
// the supplementary `groups` besides, as that user's own run of the program is; false when the
// system refuses.
bool BecomeUser(uid_t user, gid_t group, const QList<gid_t>& groups = {});

// Runs `body` in a child that runs as `user` and `group` (BecomeUser); returns the text the body
// returned.
QString RunAsUser(uid_t user, gid_t group, const std::function<QString()>& body);

// Runs `body` in a child that runs as the other user of the tests (uid and gid 65534), with a
// program folder of that user's own made under `root` for its work area; returns the text the body
// returned. `root` is made searchable by all; the program folder goes after. Takes root.
QString RunAsAnotherUser(const QString& root, const std::function<QString()>& body);
// The same, the other user belonging to the groups `groups` besides its own.
QString RunAsAnotherUserOfGroups(const QString& root, const QList<gid_t>& groups, const std::function<QString()>& body);

// Runs `body` in a child with a mount namespace of its own, so that what it mounts (MountTmpfs,
// MountReadOnly) goes with it; returns the text the body returned, or "skip: <why>" where the
// child may not mount (it takes root).
QString RunWithOwnMounts(const std::function<QString()>& body);
// In such a child: a new tmpfs at `folder`, of the options given ("size=64k,nr_inodes=8"); or the
// folder over itself, read-only. False when not mounted.
bool MountTmpfs(const QString& folder, const QByteArray& options);
bool MountReadOnly(const QString& folder);

// Runs `body` in a child and kills it (SIGKILL) once it calls the halt it is given, which stops it
// there; true when it was so killed, false when it ended without halting.
bool RunUntilKilled(const std::function<void(const std::function<void()>& halt)>& body);

// Runs `body` in a child and kills it (SIGKILL) as soon as the test sees what `seen` looks for,
// which the body is to bring about part-way; true when it was so killed, false when it ended first.
bool RunKilledOnceSeen(const std::function<void()>& body, const std::function<bool()>& seen);

// Runs `body` in a child that is killed (SIGKILL) by the first write taking a file past
// `mostBytes`, so that a save stops at a known byte as at a crash; true when it was so killed,
// false when it ended first.
bool RunKilledByAWritePast(qint64 mostBytes, const std::function<void()>& body);

} // namespace ChildProcess

// Writes through `write` in a child whose files may grow to `mostBytes`: expects the write to
// raise a VsError naming the cause ("File too large"), and the target and every file of its
// folder to be byte for byte as they were.
void ExpectCutWriteKeepsTarget(const QString& target, qint64 mostBytes, const std::function<void()>& write);

// Writes through `write` in a child killed by its write past `mostBytes`, the system's temporary
// folder one of the test's own: expects the kill to leave work files, then `nextRun` (the next
// start's sweep) to remove every one of them, in the target's folder, the program's work area
// and the temporary folder, and nothing else: the target and every other file stay byte for
// byte, and the work file of a save still running stays.
void ExpectKilledWriteLeftoversRemoved(const QString& target, qint64 mostBytes, const std::function<void()>& write,
                                       const std::function<void()>& nextRun);
