#pragma once

#include "platform/value/Value.h"

#include <QList>

// Frees the containers on the manifests: ManifestKey and DOTKey become Null, so they are back
// in the inventory. No keys change nothing.
void ClearManifestPackageKeys(const QList<Value>& manifestKeys);

// The manifests to delete, and what becomes of the containers on them.
struct ManifestDeletion {
    QList<Value> releasingContainers;   // their containers go back to the inventory
    QList<Value> withContainers;        // their containers are deleted with them
};

// Deletes the manifests in one transaction: a failure part-way leaves every row as it was and
// reaches the caller. The rows that belong to a deleted manifest or container (DOT
// descriptions, Form 542 lines, notes, waste descriptions, nuclides) go with it by the
// database's cascading relations.
void DeleteManifests(const ManifestDeletion& deletion);
