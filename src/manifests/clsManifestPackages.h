#pragma once

#include "containers/clsWastePackage.h"
#include "core/KeyedCollection.h"
#include "platform/value/Value.h"

#include <QHash>

#include <memory>
#include <optional>

// The containers of a manifest, or of one DOT description of a manifest, each held under
// its PackageKey in the order added. Membership lives in the
// container rows (tblWastePackages.ManifestKey for a manifest's list, DOTKey for a
// description's); a loaded container carries only its key, number and generator.
//
// A container superseded by its decayed copy (DecayedPackage set) is left out, as the forms
// leave it out, and a save never unlinks it; a container whose generator row is missing is
// listed with a blank generator, so a save never drops it from its manifest unseen.
class clsManifestPackages
{
public:
    using Pointer = std::shared_ptr<clsWastePackage>;

    // Adds the containers of the manifest, or of that DOT description of it, in
    // PackageNumber order; a container already listed is refreshed in its place.
    void Load(qint32 manifestKey, std::optional<qint32> dotKey = std::nullopt);
    // The containers of every DOT description of the manifest with one query, each added to
    // the list of its DOTKey as Load would add it.
    static void LoadByDescription(qint32 manifestKey, const QHash<qint64, clsManifestPackages*>& lists);

    void RemoveAll() { m_items.RemoveAll(); }
    int Count() const { return m_items.Count(); }
    // The container under the key; when there is none, nullptr, or with addIfNotFound a new
    // blank container under that key whose fields the caller sets.
    Pointer Item(qint32 index, bool addIfNotFound);
    // Nothing happens when no container is held under the key.
    void Remove(qint32 index);

    // Writes the list's membership inside the caller's transaction: a manifest's list sets
    // ManifestKey, a description's list DOTKey, first clearing it on the containers that
    // the list could have loaded and then setting it on every listed container.
    void Save(qint32 manifestKey, std::optional<qint32> dotKey = std::nullopt) const;

    // The entries as the container list control shows them.
    const KeyedCollection<clsWastePackage, qint32>& items() const { return m_items; }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    void addLoadedRow(const RowArray& rows, int row);

    KeyedCollection<clsWastePackage, qint32> m_items;
};
