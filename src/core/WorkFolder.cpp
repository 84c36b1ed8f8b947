#include "core/WorkFolder.h"

#include "platform/error/VsError.h"
#include "platform/file/RunLock.h"
#include "platform/file/WorkFileRecord.h"

#include <QDir>
#include <QLockFile>

namespace {

constexpr WorkFolder::Kind kKinds[] = {WorkFolder::Kind::Restore, WorkFolder::Kind::ExchangeImport,
                                       WorkFolder::Kind::ExchangeExport};

QString prefixOf(WorkFolder::Kind kind)
{
    switch (kind) {
    case WorkFolder::Kind::Restore:
        return QStringLiteral("restore-");
    case WorkFolder::Kind::ExchangeImport:
        return QStringLiteral("vessimar-import-");
    case WorkFolder::Kind::ExchangeExport:
        return QStringLiteral("vessimar-export-");
    }
    return QString();
}

QString folderOf(WorkFolder::Kind kind)
{
    return kind == WorkFolder::Kind::Restore ? WorkArea::folder() : QDir::tempPath();
}

} // namespace

QString WorkFolder::parentOf(Kind kind)
{
    const QString folder = folderOf(kind);
    QDir().mkpath(folder);
    return folder;
}

WorkFolder::WorkFolder(Kind kind)
{
    const QDir parent(parentOf(kind));
    // The lock is taken before the folder is made, so a sweep never finds the folder unowned.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = parent.filePath(NewRunEntryName(prefixOf(kind)));
        std::unique_ptr<QLockFile> lock = RunLockOf(path);
        if (!lock->tryLock(0)) {
            if (lock->error() == QLockFile::LockFailedError)
                continue;
            break;
        }
        if (parent.mkdir(QFileInfo(path).fileName())) {
            m_lock = std::move(lock);
            m_path = path;
            return;
        }
    }
    throw VsError(VsErrorNumber::PathNotFound, QStringLiteral("Cannot make a work folder in %1.").arg(QDir::toNativeSeparators(parent.path())));
}

WorkFolder::~WorkFolder()
{
    QDir(m_path).removeRecursively();
    m_lock->unlock();
}

QString WorkFolder::filePath(const QString& name) const
{
    return QDir(m_path).filePath(name);
}

void RemoveDeadWorkFiles()
{
    for (const WorkFolder::Kind kind : kKinds)
        RemoveEntriesOfEndedRuns(folderOf(kind), prefixOf(kind), [](const QString& path) {
            if (QFileInfo(path).isDir())
                QDir(path).removeRecursively();
        });
    RemoveRecordedFilesOfEndedRuns();
}
