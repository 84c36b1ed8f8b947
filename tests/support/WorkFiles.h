#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Every file and folder under `folder`, at any depth, by its path there: a file's bytes, a link's
// target, or a mark for a folder. No link is entered.
QMap<QString, QByteArray> EverythingUnder(const QString& folder);

// Every path under `folder`, at any depth, that lies in or is an entry of `folder` whose name
// starts with `prefix`: the work folders of a kind, their lock files and what they hold.
QStringList WorkFilesUnder(const QString& folder, const QString& prefix);

// The work files of the program's saves (a database built, a file written) in the folder of
// `path`: what a failed or killed write would leave beside its target.
QStringList WorkFilesBeside(const QString& path);

// Points the system's temporary folder (TMPDIR) at `folder` while it lives, so that a test sees
// only its own work folders there, and no other test's sweep removes them meanwhile.
class ScopedTemporaryFolder
{
public:
    explicit ScopedTemporaryFolder(const QString& folder);
    ~ScopedTemporaryFolder();
    ScopedTemporaryFolder(const ScopedTemporaryFolder&) = delete;
    ScopedTemporaryFolder& operator=(const ScopedTemporaryFolder&) = delete;

private:
    QByteArray m_before;
    bool m_wasSet;
};
