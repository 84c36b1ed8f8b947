/*
 * Frees or deletes the containers of manifests and deletes the manifests themselves, by key lists
 * filled into IN clauses.
 */
#include "manifest_editor/ManifestDeletion.h"

#include "core/Database.h"

void ClearManifestPackageKeys(const QList<Value>& manifestKeys)
{
    ExecuteSqlForKeys(QStringLiteral("UPDATE tblWastePackages SET ManifestKey = NULL, DOTKey = NULL WHERE ManifestKey IN (%1)"),
                      {}, manifestKeys);
}

void DeleteManifests(const ManifestDeletion& deletion)
{
    const QString deleteContainers = QStringLiteral("DELETE FROM tblWastePackages WHERE ManifestKey IN (%1)");
    const QString deleteManifests = QStringLiteral("DELETE FROM tblManifests WHERE ManifestKey IN (%1)");
    // Containers are handled first, while their ManifestKey still leads to them. A key in both
    // lists has its containers freed, so the container delete no longer finds them.
    RunInTransaction([&] {
        ClearManifestPackageKeys(deletion.releasingContainers);
        ExecuteSqlForKeys(deleteContainers, {}, deletion.withContainers);
        ExecuteSqlForKeys(deleteManifests, {}, deletion.releasingContainers + deletion.withContainers);
    });
}
