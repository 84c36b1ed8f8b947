#include "core/WorkFolder.h"

#include "platform/error/VsError.h"
#include "platform/file/WorkFileRecord.h"
#include "platform/file/WorkNames.h"

#include <QDir>
#include <QLockFile>

namespace {

constexpr WorkFolder::Kind kKinds[] = {WorkFolder::Kind::Restore, WorkFolder::Kind::ExchangeImport,
                                       WorkFolder::Kind::ExchangeExport};

const QString kLockSuffix = QStringLiteral(".lock");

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

// The lock of a work folder. Only a dead owner makes it stale: a command may run for hours.
std::unique_ptr<QLockFile> lockOf(const QString& folder)
{
    auto lock = std::make_unique<QLockFile>(folder + kLockSuffix);
    lock->setStaleLockTime(0);
    return lock;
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
        const QString path = parent.filePath(NewWorkName(prefixOf(kind)));
        std::unique_ptr<QLockFile> lock = lockOf(path);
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
    for (const WorkFolder::Kind kind : kKinds) {
        const QDir parent(folderOf(kind));
        const QStringList names = parent.entryList({prefixOf(kind) + QLatin1Char('*')},
                                                   QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString& name : names) {
            // A lock file goes with its folder, or alone when its owner died before making one.
            const QString entry = name.endsWith(kLockSuffix) ? name.chopped(kLockSuffix.size()) : name;
            const QString folder = parent.filePath(entry);
            if (!IsWorkName(entry, prefixOf(kind)) || (name.endsWith(kLockSuffix) && QFileInfo::exists(folder)))
                continue;
            const std::unique_ptr<QLockFile> lock = lockOf(folder);
            if (!lock->tryLock(0))
                continue;
            if (QFileInfo(folder).isDir())
                QDir(folder).removeRecursively();
            lock->unlock();
        }
    }
    RemoveRecordedFilesOfEndedRuns();
}
