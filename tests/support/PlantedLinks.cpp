/*
 * Runs a caller's save function against symbolic links laid out in scratch folders and judges it
 * by which files and folder entries changed. In the first check a Scene builds the folders and
 * their owners, plant() adds the links of one road and returns the path to save to, and snapshots
 * taken after the planting are compared with the state after the save. The second check plants
 * relative links without changing their owner and tells two candidate files apart by their bytes.
 * The first check gives files to another user, so it needs root; the second does not.
 */
#include "support/PlantedLinks.h"

#include "support/TestFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <iostream>

#include <sys/stat.h>
#include <unistd.h>

namespace PlantedLinks {

namespace {

constexpr uid_t kOtherUser = 65534;
// A save down the user's own link is noticed by the file no longer holding these bytes, so the
// save under test has to write something else.
const QByteArray kPrivateBytes("the user's private notes\r\n");

// An ASSERT leaves just this helper: the failure is recorded, but the caller goes on to its next
// step.
void makeFolder(const QString& path, mode_t mode)
{
    ASSERT_TRUE(QDir().mkpath(path));
    // The mode mkpath gives is cut by the umask, so the exact bits, the sticky bit of 01777 among
    // them, are set afterwards.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// The entries of a folder, a link by where it leads.
QMap<QString, QString> entriesOf(const QString& folder)
{
    // QDir::System is needed for links that lead nowhere, which Qt leaves out of a listing
    // otherwise. Whatever is not a link counts as "file", a folder too.
    QMap<QString, QString> entries;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        entries.insert(info.fileName(), info.isSymLink() ? QStringLiteral("link to ") + info.symLinkTarget() : QStringLiteral("file"));
    return entries;
}

// Sets fs.protected_symlinks for its lifetime when the test may (as root), and puts the old
// setting back after.
class ScopedProtectedSymlinks
{
public:
    // When the old setting cannot be read, nothing is written, since it could not be put back. A
    // setting that already has the wanted value counts as set without a write.
    explicit ScopedProtectedSymlinks(int setting)
    {
        m_old = ReadFileBytes(kSetting).trimmed();
        m_set = m_old == QByteArray::number(setting) || (!m_old.isEmpty() && write(QByteArray::number(setting)));
    }
    // Reads the setting again and writes just when it differs, so a run that found the wanted
    // value already there leaves the system untouched.
    ~ScopedProtectedSymlinks()
    {
        if (m_set && m_old != ReadFileBytes(kSetting).trimmed())
            write(m_old);
    }
    // A copy would put the old setting back at its own end, while the first object still counted
    // on the new one.
    ScopedProtectedSymlinks(const ScopedProtectedSymlinks&) = delete;
    ScopedProtectedSymlinks& operator=(const ScopedProtectedSymlinks&) = delete;

    bool isSet() const { return m_set; }

private:
    // True once the value and its newline are written, two bytes for "0". QFile buffers the write,
    // so flush() is what brings a refusal by the kernel into the result.
    static bool write(const QByteArray& value)
    {
        QFile file(kSetting);
        return file.open(QIODevice::WriteOnly) && file.write(value + '\n') == value.size() + 1 && file.flush();
    }

    static inline const QString kSetting = QStringLiteral("/proc/sys/fs/protected_symlinks");
    QByteArray m_old;
    bool m_set = false;
};

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << path.toStdString();
}

// Differs from kBesideBytes, so reading a path shows which of the two files it opens.
const QByteArray kReachedBytes("the file that opening the path reaches\r\n");
const QByteArray kBesideBytes("the file beside the link, where \"..\" folded away as text leads\r\n");

} // namespace

bool CanPlantAsAnotherUser()
{
    return ::geteuid() == 0;
}

void PlantOthersLink(const QString& link, const QString& target)
{
    ASSERT_TRUE(QFile::link(target, link)) << link.toStdString();
    // lchown changes the link itself; chown would follow it and give away the user's own file, or
    // fail where the link leads nowhere.
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), kOtherUser, kOtherUser), 0);
}

// privateFile is built from privateFolder, so privateFolder has to stay declared before it. A
// constructor cannot use ASSERT, so a failed step is recorded and the rest still runs.
Scene::Scene(const QString& root)
    : shared(root + QStringLiteral("/shared"))
    , privateFolder(root + QStringLiteral("/user"))
    , privateFile(privateFolder + QStringLiteral("/notes.txt"))
    , otherFolder(root + QStringLiteral("/other"))
{
    makeFolder(shared, 01777);
    makeFolder(privateFolder, 0700);
    makeFolder(otherFolder, 0755);
    EXPECT_EQ(::chown(QFile::encodeName(otherFolder).constData(), kOtherUser, kOtherUser), 0);
    QFile file(privateFile);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(kPrivateBytes) == kPrivateBytes.size());
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

QString Scene::plant(Road road, const QString& name) const
{
    const QString path = QDir(shared).filePath(name);
    switch (road) {
    case Road::OthersLinkToPrivateFile:
        PlantOthersLink(path, privateFile);
        break;
    case Road::OthersDanglingLinkIntoTheirFolder:
        PlantOthersLink(path, QDir(otherFolder).filePath(name));
        break;
    // For n.txt the chain is n.txt -> relay-n.txt -> notes.txt. The first link belongs to the
    // user, so looking at the owner of that link alone would not notice the other user's.
    case Road::OwnLinkOnThroughOthers: {
        const QString relay = QDir(shared).filePath(QStringLiteral("relay-") + name);
        PlantOthersLink(relay, privateFile);
        EXPECT_TRUE(QFile::link(relay, path));
        break;
    }
    case Road::OwnLinkToPrivateFile:
        EXPECT_TRUE(QFile::link(privateFile, path));
        break;
    // No link is planted under the name itself: the path returned is folder-<name>/notes.txt,
    // whose last part is a plain file. Only a look at the folders above it finds the link.
    case Road::OthersLinkAboveToPrivateFolder: {
        const QString above = QDir(shared).filePath(QStringLiteral("folder-") + name);
        PlantOthersLink(above, privateFolder);
        return QDir(above).filePath(QFileInfo(privateFile).fileName());
    }
    }
    return path;
}

// Folders are entered too, so a new empty folder changes the result as much as a new file does. A
// file created through the dangling link appears as an additional key.
QMap<QString, QByteArray> Scene::guarded() const
{
    QMap<QString, QByteArray> files;
    for (const QString& folder : {privateFolder, otherFolder}) {
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            files.insert(info.filePath(), info.isDir() ? QByteArray("<folder>") : ReadFileBytes(info.filePath()));
        }
    }
    return files;
}

void ExpectSavesFollowOnlyTheUsersOwnLinks(const QString& root, const QString& name,
                                           const std::function<QString(const QString& path)>& save)
{
    const struct {
        const char* why;
        Road road;
        bool refused;
    } cases[] = {
        {"another's link to the user's private file", Road::OthersLinkToPrivateFile, true},
        {"another's link into that user's own folder", Road::OthersDanglingLinkIntoTheirFolder, true},
        {"the user's link on through another's", Road::OwnLinkOnThroughOthers, true},
        {"another's link to the user's folder, above the name", Road::OthersLinkAboveToPrivateFolder, true},
        {"the user's own link", Road::OwnLinkToPrivateFile, false},
    };
    // The system itself would refuse to follow another's link in a shared folder: with that off,
    // only the program's own rule stands.
    const ScopedProtectedSymlinks unprotected(0);
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Opening this road's path means passing through the link above the name, which the kernel
        // refuses while its rule is on. The other roads run whatever the setting.
        if (c.road == Road::OthersLinkAboveToPrivateFolder && !unprotected.isSet()) {
            std::cout << "[  SKIPPED ] " << c.why << ": fs.protected_symlinks cannot be set to 0 here\n";
            continue;
        }
        // A numbered folder for each case keeps the links and saved files of one out of the
        // snapshots of the next.
        const Scene scene(QStringLiteral("%1/scene-%2").arg(root).arg(++number));
        const QString path = scene.plant(c.road, name);
        const auto guardedBefore = scene.guarded();
        // Taken after planting, so the planted links belong to the expected state. A temporary
        // file left behind, or a link replaced by a file, makes the later comparison fail.
        const auto sharedBefore = entriesOf(scene.shared);

        const QString message = save(path);
        if (c.refused) {
            EXPECT_TRUE(message.contains(QStringLiteral("is a symbolic link owned by another user"))) << message.toStdString();
            EXPECT_TRUE(scene.guarded() == guardedBefore) << "the user's files and the other user's folder are as they were";
            // The path of the link is demanded on the road above the name alone; on the others the
            // first half of the condition is already true.
            EXPECT_TRUE(c.road != Road::OthersLinkAboveToPrivateFolder || message.contains(QDir(scene.shared).filePath(QStringLiteral("folder-") + name)))
                << "the message names the link: " << message.toStdString();
        } else {
            EXPECT_NE(ReadFileBytes(scene.privateFile), kPrivateBytes) << message.toStdString();
            EXPECT_TRUE(QFileInfo(path).isSymLink()) << "the file the link leads to is saved, the link kept";
        }
        EXPECT_TRUE(entriesOf(scene.shared) == sharedBefore) << "nothing is left in the shared folder";
    }
}

} // namespace PlantedLinks

namespace PlantedLinks {

void ExpectSavesReachWhatOpeningThePathReaches(const QString& root, const QString& name,
                                               const std::function<QString(const QString& path)>& save)
{
    // home/Documents -> ../data/docs, and data/docs/<name> -> ../archive/<name>: the system takes
    // ".." from data/docs, where the link really is, and reaches data/archive/<name>.
    const struct {
        const char* why;
        QString saved;   // the path saved to, under the scene's home folder
    } cases[] = {
        {"a relative link in a linked folder", QStringLiteral("Documents/") + name},
        {"the user's link on to it", QStringLiteral("latest-") + name},
        {"\"..\" after a linked folder", QStringLiteral("Documents/../archive/") + name},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QDir scene(QStringLiteral("%1/reach-%2").arg(root).arg(++number));
        for (const char* folder : {"data/docs", "data/archive", "home/archive"})
            ASSERT_TRUE(scene.mkpath(QLatin1String(folder)));
        const QString reached = scene.filePath(QStringLiteral("data/archive/") + name);
        // The file that joining the paths as text would hit. For n.txt,
        // home/Documents/../archive/n.txt folds to home/archive/n.txt, and so does the target
        // ../archive/n.txt when it is taken from home/Documents instead of data/docs.
        const QString beside = scene.filePath(QStringLiteral("home/archive/") + name);
        writeBytes(reached, kReachedBytes);
        writeBytes(beside, kBesideBytes);
        // The target is stored as the relative text given, and the system resolves it from the
        // folder holding the link, here home.
        ASSERT_TRUE(QFile::link(QStringLiteral("../data/docs"), scene.filePath(QStringLiteral("home/Documents"))));
        ASSERT_TRUE(QFile::link(QStringLiteral("../archive/") + name, scene.filePath(QStringLiteral("data/docs/") + name)));
        ASSERT_TRUE(QFile::link(QStringLiteral("Documents/") + name, scene.filePath(QStringLiteral("home/latest-") + name)));
        const QString path = scene.filePath(QStringLiteral("home/") + c.saved);
        // Proves the layout before the save; with a wrongly built link the checks below would say
        // nothing about the save.
        ASSERT_EQ(ReadFileBytes(path), kReachedBytes) << "opening the path reaches data/archive";

        const QString message = save(path);
        EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        EXPECT_NE(ReadFileBytes(reached), kReachedBytes) << "the file that opening the path reaches is saved";
        // stat follows links, and both paths are looked up after the save, so the inodes agree
        // even when the save put a new file in the old one's place.
        struct stat opened {};
        struct stat saved {};
        EXPECT_TRUE(::stat(QFile::encodeName(path).constData(), &opened) == 0 && ::stat(QFile::encodeName(reached).constData(), &saved) == 0
                    && opened.st_ino == saved.st_ino)
            << "opening the path still reaches it";
        EXPECT_EQ(ReadFileBytes(beside), kBesideBytes);
        // The exact list also catches a temporary file left beside the saved one.
        for (const char* folder : {"home/archive", "data/archive"})
            EXPECT_EQ(QDir(scene.filePath(QLatin1String(folder))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{name})
                << folder << " holds its file alone";
        EXPECT_TRUE(QFileInfo(scene.filePath(QStringLiteral("data/docs/") + name)).isSymLink()) << "the links stay";
    }
}

} // namespace PlantedLinks
