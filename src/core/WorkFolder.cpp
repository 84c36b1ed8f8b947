#include "core/WorkFolder.h"

#include "platform/error/VsError.h"
#include "platform/file/HeldFile.h"
#include "platform/file/SafeSaveFile.h"
#include "platform/file/WorkNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString WorkFolder::parentOf(Kind kind)
{
    return kind == Kind::Restore ? WorkArea::folder() : SystemTemporaryFolder();
}

WorkFolder::WorkFolder(Kind kind)
{
    const QString parentPath = parentOf(kind);
    const auto cannotMake = [&](const QString& cause) {
        return VsError(VsErrorNumber::PathNotFound,
                       QStringLiteral("Cannot make a work folder in %1: %2.").arg(QDir::toNativeSeparators(parentPath), cause));
    };
    if (kind == Kind::Restore)
        if (const QString refusal = WorkArea::refusal(); !refusal.isEmpty())
            throw cannotMake(refusal);
    ReachedFile parent = ReachFolder(parentPath);
    if (!parent.reached())
        throw cannotMake(parent.refusal);
    m_parent = std::move(parent.folder);
    const QDir shownParent(m_parent.systemPath());
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Recorded before it is made, so that a run killed once it is made leaves a record of it;
        // its name is the record's own.
        auto record = std::make_unique<WorkFileRecord>(WorkFileRecord::Folder{shownParent.path(), kind});
        if (record->path().isEmpty())
            throw cannotMake(record->failure());
        const QString name = QFileInfo(record->path()).fileName();
        const QByteArray systemName = QFile::encodeName(name);
        if (::mkdirat(m_parent.handle(), systemName.constData(), 0700) != 0) {
            if (errno != EEXIST)
                throw cannotMake(SystemErrorText(errno));
            continue;
        }
        // Held from here on: what is done in it never looks its name up again, so another user
        // who may write the folder above cannot move it away and put a link under its name.
        FolderHandle made(::openat(m_parent.handle(), systemName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        const std::optional<EntryIdentity> identity = made.isOpen() ? OwnEntryIdentity(made.handle(), QByteArray(), S_IFDIR) : std::nullopt;
        if (!identity)
            throw cannotMake(QStringLiteral("the folder %1 made there was replaced by another").arg(name));
        m_name = systemName;
        m_identity = *identity;
        // The lock that tells a sweep its owner runs, held on the folder itself: no one who may
        // not open the folder can take it, and nothing done to its name lets it go.
        if (const int cause = TakeFileLock(made.handle()); cause != 0) {
            removeIfStillNamed();
            throw cannotMake(QStringLiteral("its work folder %1 cannot be locked (%2)").arg(name, SystemErrorText(cause)));
        }
        if (!record->noteMade(made.handle())) {
            removeIfStillNamed();
            throw cannotMake(record->failure());
        }
        m_record = std::move(record);
        m_folder = std::move(made);
        return;
    }
    throw cannotMake(QStringLiteral("every name tried is taken"));
}

WorkFolder::~WorkFolder()
{
    RemoveOwnFolderContents(m_folder.handle());
    removeIfStillNamed();
    // The record goes while the folder's lock is held.
    m_record.reset();
}

void WorkFolder::removeIfStillNamed() const
{
    // The folder goes only from where it was made, and only while its name there still holds it.
    if (OwnEntryIdentity(m_parent.handle(), m_name, S_IFDIR) == m_identity)
        ::unlinkat(m_parent.handle(), m_name.constData(), AT_REMOVEDIR);
}

QString WorkFolder::path() const
{
    return m_folder.systemPath();
}

QString WorkFolder::heldPath() const
{
    return m_folder.heldPath();
}

QString WorkFolder::filePath(const QString& name) const
{
    return QDir(heldPath()).filePath(name);
}
