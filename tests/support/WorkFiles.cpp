/*
 * Lets a test compare folder contents before and after an operation and find leftover work files.
 * The listings only read the disk, while ScopedTemporaryFolder changes the environment of the
 * whole process until it is destroyed.
 */
#include "support/WorkFiles.h"

#include "support/TestFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

QMap<QString, QByteArray> EverythingUnder(const QString& folder)
{
    QMap<QString, QByteArray> found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // The link test comes first because isDir follows links and would report a linked folder
        // as a plain one.
        found.insert(info.filePath(), info.isSymLink() ? "<link to " + QFile::encodeName(info.symLinkTarget()) + '>'
                                      : info.isDir() ? QByteArray("<folder>")
                                                     : ReadFileBytes(info.filePath()));
    }
    return found;
}

QStringList WorkFilesUnder(const QString& folder, const QString& prefix)
{
    const QDir parent(folder);
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The path is relative to the folder, so the prefix must match the top-level name:
        // ".vessimar-1/x" matches ".vessimar-", "sub/.vessimar-1" does not.
        if (parent.relativeFilePath(path).startsWith(prefix))
            paths << path;
    }
    return paths;
}

QStringList WorkFilesBeside(const QString& path)
{
    return QFileInfo(path).absoluteDir().entryList({QStringLiteral(".vessimar-*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

ScopedTemporaryFolder::ScopedTemporaryFolder(const QString& folder)
    : m_before(qgetenv("TMPDIR"))
    , m_wasSet(qEnvironmentVariableIsSet("TMPDIR"))
{
    QDir().mkpath(folder);
    qputenv("TMPDIR", QFile::encodeName(folder));
}

ScopedTemporaryFolder::~ScopedTemporaryFolder()
{
    // qgetenv gives an empty value for both an unset and an empty variable, so the flag decides
    // which state returns.
    if (m_wasSet)
        qputenv("TMPDIR", m_before);
    else
        qunsetenv("TMPDIR");
}
