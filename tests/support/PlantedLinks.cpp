#include "support/PlantedLinks.h"

#include "support/TestFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace PlantedLinks {

namespace {

constexpr uid_t kOtherUser = 65534;
const QByteArray kPrivateBytes("the user's private notes\r\n");

void makeFolder(const QString& path, mode_t mode)
{
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// The entries of a folder, a link by where it leads.
QMap<QString, QString> entriesOf(const QString& folder)
{
    QMap<QString, QString> entries;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        entries.insert(info.fileName(), info.isSymLink() ? QStringLiteral("link to ") + info.symLinkTarget() : QStringLiteral("file"));
    return entries;
}

} // namespace

bool CanPlantAsAnotherUser()
{
    return ::geteuid() == 0;
}

void PlantOthersLink(const QString& link, const QString& target)
{
    ASSERT_TRUE(QFile::link(target, link)) << link.toStdString();
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), kOtherUser, kOtherUser), 0);
}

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
    case Road::OwnLinkOnThroughOthers: {
        const QString relay = QDir(shared).filePath(QStringLiteral("relay-") + name);
        PlantOthersLink(relay, privateFile);
        EXPECT_TRUE(QFile::link(relay, path));
        break;
    }
    case Road::OwnLinkToPrivateFile:
        EXPECT_TRUE(QFile::link(privateFile, path));
        break;
    }
    return path;
}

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
        {"the user's own link", Road::OwnLinkToPrivateFile, false},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Scene scene(QStringLiteral("%1/scene-%2").arg(root).arg(++number));
        const QString path = scene.plant(c.road, name);
        const auto guardedBefore = scene.guarded();
        const auto sharedBefore = entriesOf(scene.shared);

        const QString message = save(path);
        if (c.refused) {
            EXPECT_TRUE(message.contains(QStringLiteral("is a symbolic link owned by another user"))) << message.toStdString();
            EXPECT_TRUE(scene.guarded() == guardedBefore) << "the user's files and the other user's folder are as they were";
        } else {
            EXPECT_NE(ReadFileBytes(scene.privateFile), kPrivateBytes) << message.toStdString();
            EXPECT_TRUE(QFileInfo(path).isSymLink()) << "the file the link leads to is saved, the link kept";
        }
        EXPECT_TRUE(entriesOf(scene.shared) == sharedBefore) << "nothing is left in the shared folder";
    }
}

} // namespace PlantedLinks
