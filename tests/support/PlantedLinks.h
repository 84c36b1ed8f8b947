#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>

// What another user of the machine can plant where the user saves: symbolic links of their own
// in a shared folder, and a folder of their own. The other user is the unprivileged account
// (uid and gid 65534); giving a file that owner takes root, as the tests run in CI, so a test
// of it skips elsewhere (CanPlantAsAnotherUser).
namespace PlantedLinks {

bool CanPlantAsAnotherUser();

// A symbolic link at `link` to `target`, owned by the other user.
void PlantOthersLink(const QString& link, const QString& target);

// Where a save to a name in a shared folder with the sticky bit (mode 1777, as /tmp) is led.
enum class Road {
    OthersLinkToPrivateFile,             // another's link to a private file of the user's
    OthersDanglingLinkIntoTheirFolder,   // another's link to a new name in that user's folder
    OwnLinkOnThroughOthers,              // the user's link to another's link to the private file
    OwnLinkToPrivateFile,                // the user's link to the private file: saved through
    OthersLinkAboveToPrivateFolder,      // another's link to the user's private folder, saved below
};

// The places of one save: the shared folder, the user's private folder (mode 700) holding a
// private file (mode 600), and a folder of the other user's.
struct Scene {
    explicit Scene(const QString& root);

    // Plants the road's links under `name` in the shared folder; returns the path saved to.
    QString plant(Road road, const QString& name) const;
    // Every file of the user's private folder and of the other user's folder, by path, with its bytes.
    QMap<QString, QByteArray> guarded() const;

    QString shared;
    QString privateFolder;
    QString privateFile;
    QString otherFolder;
};

// Saves to a name in a shared folder down each road, each in a scene of its own under `root`;
// `save` saves to the path it is given and returns the message the user is shown (empty when
// none). Down another's link it expects a message naming the link as another user's, the
// user's files and the other user's folder byte for byte as they were, and the shared folder
// holding the link alone; down the user's own links, the file they lead to saved.
void ExpectSavesFollowOnlyTheUsersOwnLinks(const QString& root, const QString& name,
                                           const std::function<QString(const QString& path)>& save);

// Saves down the user's own chains of relative links that pass through linked folders, each in a
// scene of its own under `root`: `save` saves to the path it is given and returns the message of
// a failure (empty when saved). Expects each save to replace exactly the file that opening the
// path reaches, as the system resolves "..": the links stay, and the file that folding ".." away
// as text would have named stays byte for byte.
void ExpectSavesReachWhatOpeningThePathReaches(const QString& root, const QString& name,
                                               const std::function<QString(const QString& path)>& save);

} // namespace PlantedLinks
