/*
 * Builds the paths of the program's files from one base, programFolder(), so replacing that folder
 * moves them all.
 */
#include "core/AppPaths.h"

#include "platform/file/FileNames.h"
#include "platform/file/WorkFileRecord.h"

#include <QCoreApplication>
#include <QDir>

namespace {
// A static inside a function is created on first use, whatever the order in which other statics
// start.
QString& overriddenFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString AppPaths::programFolder()
{
    if (!overriddenFolder().isEmpty())
        return overriddenFolder();
    return QCoreApplication::applicationDirPath();
}

void AppPaths::setProgramFolder(const QString& folder)
{
    // An empty folder brings back the executable's own folder here.
    overriddenFolder() = folder;
    WorkArea::setProgramFolder(folder);
}

QString AppPaths::structureDbPath()
{
    return QDir(programFolder()).filePath(QStringLiteral("VsStructure.mdb"));
}

QString AppPaths::logFilePath()
{
    return QDir(programFolder()).filePath(QStringLiteral("Vessimar.log"));
}

QString AppPaths::iniFilePath(const QString& fileName)
{
    // With "Setup.INI" on disk, asking for "setup.ini" returns the path of the existing file.
    const QString found = FindFileNoCase(programFolder(), fileName);
    return found.isEmpty() ? QDir(programFolder()).filePath(fileName) : found;
}

QString AppPaths::subFolder(const QString& relative)
{
    return QDir::cleanPath(QDir(programFolder()).filePath(relative));
}
