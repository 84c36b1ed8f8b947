#pragma once

#include <QString>

// What the program's runs leave outside themselves while they work (work folders, the records
// of work files) is named by a prefix and a random part, so that a later run finds it by its
// name and nothing else bears such a name by chance.

// `prefix` and a new random part.
QString NewWorkName(const QString& prefix);

// Whether `name` is `prefix` and a random part as NewWorkName makes them.
bool IsWorkName(const QString& name, const QString& prefix);

// The kinds of work folder the program makes.
enum class WorkFolderKind {
    Restore,          // an archive being restored, under the program folder's files/temp
    ExchangeImport,   // an exchange archive's text, in the system's temporary folder
    ExchangeExport,   // an exchange file before it is zipped, there too
};

// How a work folder's name of a kind starts; its record's random part follows.
QString WorkFolderPrefix(WorkFolderKind kind);

// Whether `name` is a work folder's name, of any kind, ending in `random`.
bool IsWorkFolderName(const QString& name, const QString& random);

// The system's temporary folder as its user names it (TMPDIR, else /tmp), not yet resolved: it is
// reached as any path is (ReachFolder), so a link in it is followed only by the rule for links.
QString SystemTemporaryFolder();
