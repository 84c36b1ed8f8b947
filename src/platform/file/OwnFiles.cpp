/*
 * Identifies file system entries and empties folders of the user's own entries, working relative
 * to open folder descriptors instead of full paths. DescribeEntry asks statx, and OwnEntryIdentity
 * filters its answer by type and owner. RemoveOwnFolderContents passes a duplicate of its
 * descriptor to a recursive helper, which checks each entry before unlinking or entering it. An
 * entry that cannot be examined or removed is passed over without a report.
 */
#include "platform/file/OwnFiles.h"

#include <QList>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// A folder open for the calls relative to it, closed when it goes.
class OpenFolder
{
public:
    explicit OpenFolder(int handle) : m_handle(handle) {}
    ~OpenFolder()
    {
        if (m_handle >= 0)
            ::close(m_handle);
    }
    // A copy would close the same descriptor a second time, by then perhaps another file's.
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    int handle() const { return m_handle; }

    // Whether it is a folder of the user's own, as opened.
    bool isOwnFolder() const
    {
        struct stat opened{};
        return m_handle >= 0 && ::fstat(m_handle, &opened) == 0 && S_ISDIR(opened.st_mode) && IsOwnEntry(opened);
    }

private:
    int m_handle;
};

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

QList<QByteArray> entryNamesOf(const OpenFolder& folder)
{
    QList<QByteArray> names;
    // closedir closes the descriptor given to fdopendir, so a duplicate is handed over and the
    // folder's own stays usable. Both share one read position, so the listing goes on from where
    // that stands.
    const int handle = ::fcntl(folder.handle(), F_DUPFD_CLOEXEC, 0);
    DIR* entries = handle >= 0 ? ::fdopendir(handle) : nullptr;
    if (!entries) {
        // A failed fdopendir does not take the descriptor over, so it is closed here.
        if (handle >= 0)
            ::close(handle);
        return names;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(entries);
    return names;
}

// Whether an entry of a folder is where another file system, or another view of one (a bind
// mount), is mounted: what is there is not the folder's to remove.
bool isMountPoint(int folder, const QByteArray& name, const struct stat& entry, dev_t folderDevice)
{
    // A different device settles it. A bind mount can show the same device as the folder, so that
    // case needs the mount-root attribute below.
    if (entry.st_dev != folderDevice)
        return true;
    struct statx described {};
    // The mask tells whether the attribute is reported at all; where it is not, the device
    // comparison alone decides.
    return ::statx(folder, name.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE, &described) == 0
           && (described.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 && (described.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

// Empties an open folder of the user's own of what is the user's own in it, on its own file
// system: nothing mounted inside is entered.
void removeOwnContents(const OpenFolder& folder)
{
    struct stat opened{};
    if (::fstat(folder.handle(), &opened) != 0)
        return;
    // The names are all gathered before the first removal, so unlinking cannot disturb the
    // listing.
    for (const QByteArray& name : entryNamesOf(folder)) {
        struct stat entry{};
        if (::fstatat(folder.handle(), name.constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0 || !IsOwnEntry(entry)
            || isMountPoint(folder.handle(), name, entry, opened.st_dev))
            continue;
        if (!S_ISDIR(entry.st_mode)) {
            ::unlinkat(folder.handle(), name.constData(), 0);
            continue;
        }
        // Stays open while its contents are emptied, so the recursion holds a descriptor for each
        // level of depth.
        const OpenFolder inner(::openat(folder.handle(), name.constData(), kFolderFlags));
        if (!inner.isOwnFolder())
            continue;
        // If anything has to stay inside, the AT_REMOVEDIR call after this fails on the non-empty
        // folder, which therefore stays too.
        removeOwnContents(inner);
        ::unlinkat(folder.handle(), name.constData(), AT_REMOVEDIR);
    }
}

} // namespace

bool IsOwnEntry(const struct stat& entry)
{
    return entry.st_uid == ::geteuid();
}

QByteArray EntryIdentity::text() const
{
    // Device, inode, seconds and nanoseconds, in the order fromText reads them, such as "8 1234
    // 1700000000 5".
    return QByteArray::number(device) + ' ' + QByteArray::number(inode) + ' ' + QByteArray::number(bornSeconds) + ' '
           + QByteArray::number(bornNanoseconds);
}

std::optional<EntryIdentity> EntryIdentity::fromText(const QByteArray& text)
{
    const QList<QByteArray> parts = text.split(' ');
    // split keeps empty parts, so a doubled or trailing space makes five parts and the text is
    // refused.
    if (parts.size() != 4)
        return std::nullopt;
    bool ok[4] = {};
    EntryIdentity identity{parts[0].toULongLong(&ok[0]), parts[1].toULongLong(&ok[1]), parts[2].toLongLong(&ok[2]),
                           parts[3].toUInt(&ok[3])};
    return std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) ? std::optional(identity) : std::nullopt;
}

std::optional<DescribedEntry> DescribeEntry(int folder, const QByteArray& name)
{
    struct statx described {};
    // With AT_EMPTY_PATH, statx describes the descriptor itself; without it an empty name is an
    // error.
    const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (name.isEmpty() ? AT_EMPTY_PATH : 0);
    if (::statx(folder, name.constData(), flags, STATX_TYPE | STATX_UID | STATX_INO | STATX_BTIME, &described) != 0)
        return std::nullopt;
    DescribedEntry entry{unsigned(described.stx_mode & S_IFMT), described.stx_uid,
                         {::makedev(described.stx_dev_major, described.stx_dev_minor), described.stx_ino}};
    // Without a birth time both fields stay 0, so two descriptions of the same entry still compare
    // equal.
    if (described.stx_mask & STATX_BTIME) {
        entry.identity.bornSeconds = described.stx_btime.tv_sec;
        entry.identity.bornNanoseconds = described.stx_btime.tv_nsec;
    }
    return entry;
}

std::optional<EntryIdentity> OwnEntryIdentity(int folder, const QByteArray& name, unsigned type)
{
    const std::optional<DescribedEntry> entry = DescribeEntry(folder, name);
    if (!entry || entry->type != type || entry->owner != ::geteuid())
        return std::nullopt;
    return entry->identity;
}

void RemoveOwnFolderContents(int folder)
{
    // The duplicate is closed on return and the caller's descriptor stays open. If duplicating
    // fails, the handle is -1 and isOwnFolder refuses it.
    const OpenFolder opened(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (opened.isOwnFolder())
        removeOwnContents(opened);
}
