#include "support/WorkFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

QStringList WorkFilesUnder(const QString& folder, const QString& prefix)
{
    const QDir parent(folder);
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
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
    if (m_wasSet)
        qputenv("TMPDIR", m_before);
    else
        qunsetenv("TMPDIR");
}
