#include "platform/file/ReachedFile.h"

#include "platform/file/SafeSaveFile.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <utility>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// The most links a path goes through, as the system's own limit.
constexpr int kMostLinks = 40;
// Enough to pass through a folder that its user may search but not list.
constexpr int kWalkFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

QString pathText(const QByteArray& bytes)
{
    return QFile::decodeName(bytes);
}

QString entryShown(const FolderHandle& folder, const QByteArray& name)
{
    const QString path = folder.systemPath();
    return QDir::toNativeSeparators(path.endsWith(QLatin1Char('/')) ? path + pathText(name) : path + QLatin1Char('/') + pathText(name));
}

QList<QByteArray> partsOf(const QByteArray& path)
{
    QList<QByteArray> parts = path.split('/');
    parts.removeAll(QByteArray());
    return parts;
}

bool isTrustedLink(const struct stat& link)
{
    return link.st_uid == ::geteuid() || link.st_uid == 0;
}

// Whether a folder is the system's view of processes, whose links to the folders this process
// holds name no path that could be read and walked again.
bool isProcessView(const FolderHandle& folder)
{
    struct statfs system {};
    return ::fstatfs(folder.handle(), &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

// What the link `name` in the folder `folder` (a handle, or AT_FDCWD) holds; empty when unread.
QByteArray linkText(int folder, const QByteArray& name)
{
    QByteArray text(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlinkat(folder, name.constData(), text.data(), size_t(text.size()));
    if (length < 0 || length >= text.size())
        return QByteArray();
    text.truncate(length);
    return text;
}

// One walk down a path, a part at a time, as the system takes it.
class Walk
{
public:
    Walk(const QString& path, bool wantsFolder, ReachedFile::LastLink lastLink)
        : m_wantsFolder(wantsFolder)
        , m_lastLink(lastLink)
    {
        const QByteArray bytes = QFile::encodeName(path);
        m_parts = partsOf(bytes);
        // "name/" names a folder: the system neither writes nor replaces a file by it.
        m_namesFolder = bytes.endsWith('/');
        m_folder = FolderHandle(::open(bytes.startsWith('/') ? "/" : ".", kWalkFlags));
        if (bytes.isEmpty())
            m_result.refusal = SystemErrorText(ENOENT);
        else if (!m_folder.isOpen())
            m_result.refusal = SystemErrorText(errno);
    }

    ReachedFile run()
    {
        while (m_result.refusal.isEmpty() && !m_done) {
            // What is left is a folder: the path's own "/", or a link to one.
            if (m_parts.isEmpty())
                finishAtFolder();
            else
                step();
        }
        return std::move(m_result);
    }

private:
    void refuse(const QString& why) { m_result.refusal = why; }

    void finishAtFolder()
    {
        if (!m_wantsFolder)
            return refuse(QStringLiteral("Filename refers to a directory"));
        m_result.shown = QDir::toNativeSeparators(m_folder.systemPath());
        m_result.folder = std::move(m_folder);
        m_done = true;
    }

    void finishAtName(const QByteArray& name)
    {
        struct stat entry {};
        if (m_namesFolder && ::fstatat(m_folder.handle(), name.constData(), &entry, 0) != 0)
            return refuse(QStringLiteral("%1/ names a folder (%2)").arg(entryShown(m_folder, name), SystemErrorText(EISDIR)));
        if (m_namesFolder && !S_ISDIR(entry.st_mode))
            return refuse(QStringLiteral("%1/ (%2)").arg(entryShown(m_folder, name), SystemErrorText(ENOTDIR)));
        m_result.shown = entryShown(m_folder, name);
        m_result.folder = std::move(m_folder);
        m_result.name = name;
        m_done = true;
    }

    void enter(const QByteArray& name)
    {
        FolderHandle inner(::openat(m_folder.handle(), name.constData(), kWalkFlags));
        if (inner.isOpen()) {
            m_folder = std::move(inner);
            return;
        }
        // Turned into a link since it was looked at: looked at again, as a link.
        if ((errno == ENOTDIR || errno == ELOOP) && ++m_links <= kMostLinks)
            return m_parts.prepend(name);
        refuse(QStringLiteral("%1 cannot be opened (%2)").arg(entryShown(m_folder, name), SystemErrorText(errno)));
    }

    void followLink(const QByteArray& name, const struct stat& link, bool last)
    {
        if (!isTrustedLink(link))
            return refuse(QStringLiteral("%1 is a symbolic link owned by another user, which a save neither follows nor replaces")
                              .arg(entryShown(m_folder, name)));
        if (++m_links > kMostLinks)
            return refuse(QStringLiteral("%1 (%2)").arg(entryShown(m_folder, name), SystemErrorText(ELOOP)));
        if (isProcessView(m_folder)) {
            // A folder this process holds, entered as the system enters it.
            FolderHandle held(::openat(m_folder.handle(), name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (!held.isOpen())
                return refuse(QStringLiteral("%1 cannot be opened (%2)").arg(entryShown(m_folder, name), SystemErrorText(errno)));
            m_folder = std::move(held);
            return last ? finishAtFolder() : void();
        }
        const QByteArray target = linkText(m_folder.handle(), name);
        if (target.isEmpty())
            return refuse(QStringLiteral("%1 cannot be read (%2)").arg(entryShown(m_folder, name), SystemErrorText(errno)));
        // A relative target goes on from the folder the link lies in, as the system takes it.
        if (target.startsWith('/'))
            m_folder = FolderHandle(::open("/", kWalkFlags));
        const QList<QByteArray> parts = partsOf(target);
        for (auto part = parts.crbegin(); part != parts.crend(); ++part)
            m_parts.prepend(*part);
    }

    void step()
    {
        const QByteArray name = m_parts.takeFirst();
        const bool last = m_parts.isEmpty();
        if (name == "." || name == "..") {
            if (name == "..")
                enter(name);
            if (last && m_result.refusal.isEmpty())
                finishAtFolder();
            return;
        }
        struct stat entry {};
        if (::fstatat(m_folder.handle(), name.constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && last && !m_wantsFolder)
                return finishAtName(name);
            if (errno == ENOENT)
                return refuse(SystemErrorText(errno));
            return refuse(QStringLiteral("%1 cannot be reached (%2)").arg(entryShown(m_folder, name), SystemErrorText(errno)));
        }
        if (S_ISLNK(entry.st_mode)) {
            if (last && !m_wantsFolder && m_lastLink == ReachedFile::LastLink::Replaced && !m_namesFolder)
                return finishAtName(name);
            return followLink(name, entry, last);
        }
        // A folder at the name is the caller's to refuse, in its own words.
        if (last && !m_wantsFolder)
            return finishAtName(name);
        if (!S_ISDIR(entry.st_mode))
            return refuse(QStringLiteral("%1 (%2)").arg(entryShown(m_folder, name), SystemErrorText(ENOTDIR)));
        enter(name);
        if (last && m_result.refusal.isEmpty() && m_parts.isEmpty())
            finishAtFolder();
    }

    bool m_wantsFolder;
    bool m_namesFolder = false;
    ReachedFile::LastLink m_lastLink;
    QList<QByteArray> m_parts;
    FolderHandle m_folder;
    ReachedFile m_result;
    int m_links = 0;
    bool m_done = false;
};

} // namespace

FolderHandle::~FolderHandle()
{
    if (m_handle >= 0)
        ::close(m_handle);
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept : m_handle(std::exchange(other.m_handle, -1)) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept
{
    if (this != &other) {
        if (m_handle >= 0)
            ::close(m_handle);
        m_handle = std::exchange(other.m_handle, -1);
    }
    return *this;
}

FolderHandle FolderHandle::duplicate() const
{
    return FolderHandle(m_handle >= 0 ? ::fcntl(m_handle, F_DUPFD_CLOEXEC, 0) : -1);
}

QString FolderHandle::systemPath() const
{
    const QByteArray path = linkText(AT_FDCWD, QFile::encodeName(heldPath()));
    return path.isEmpty() ? heldPath() : QFile::decodeName(path);
}

QString FolderHandle::heldPath() const
{
    return QStringLiteral("/proc/self/fd/%1").arg(m_handle);
}

QString ShownPaths(const QString& text)
{
    if (!text.contains(QLatin1String("/proc/self/fd/")))
        return text;
    static const QRegularExpression held(QStringLiteral("/proc/self/fd/(\\d+)"));
    QString shown;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator found = held.globalMatch(text); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        // Only a folder's: a handle of any other kind (a pipe) names no place.
        const QByteArray path = linkText(AT_FDCWD, QFile::encodeName(match.captured()));
        if (!path.startsWith('/'))
            continue;
        shown += QStringView(text).mid(from, match.capturedStart() - from);
        shown += QFile::decodeName(path);
        from = match.capturedEnd();
    }
    if (from == 0)
        return text;
    // A path that went on from the folder keeps its own separators.
    return shown.append(QStringView(text).mid(from));
}

ReachedFile ReachFileToSave(const QString& path, ReachedFile::LastLink lastLink)
{
    return Walk(path, false, lastLink).run();
}

ReachedFile ReachFolder(const QString& path)
{
    return Walk(path, true, ReachedFile::LastLink::Followed).run();
}
