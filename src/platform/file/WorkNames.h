#pragma once

#include <QString>

// What the program's runs leave outside themselves while they work (work folders, the records
// of work files) is named by a prefix and a random part, so that a later run finds it by its
// name and nothing else bears such a name by chance.

// `prefix` and a new random part.
QString NewWorkName(const QString& prefix);

// Whether `name` is `prefix` and a random part as NewWorkName makes them.
bool IsWorkName(const QString& name, const QString& prefix);

// The system's temporary folder as its user names it (TMPDIR, else /tmp), not yet resolved: it is
// reached as any path is (ReachFolder), so a link in it is followed only by the rule for links.
QString SystemTemporaryFolder();
