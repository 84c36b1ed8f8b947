#pragma once

#include "containers/KeyCounter.h"
#include "containers/clsWasteDescription.h"
#include "core/KeyedCollection.h"

#include <QHash>

#include <memory>

// The waste descriptions of a container, in the order they were added. They are found by
// the value of their WasteDescKey; only those added through AddWdObj are held under a key,
// so that no key is taken twice. The key counter only grows, so a new waste description's
// temporary key is larger than every key the collection has seen.
class clsWasteDescriptions
{
public:
    using Pointer = std::shared_ptr<clsWasteDescription>;

    // Adds the container's stored waste descriptions in key order, each with its nuclides.
    void Load(qint32 packageKey) { LoadMany({{packageKey, this}}); }
    // The same for many containers at once, each collection under its container's key:
    // the waste descriptions and then their nuclides are read once per chunk of keys.
    // Without `withNuclides` the waste descriptions are left without nuclides.
    static void LoadMany(const QHash<qint64, clsWasteDescriptions*>& owners, bool withNuclides = true);

    // Empties the collection; the key counter stays.
    void RemoveAll() { m_items.RemoveAll(); }
    int Count() const { return m_items.Count(); }
    // Key 0 makes a new waste description under the next temporary key (Status 2).
    // Otherwise the first whose WasteDescKey equals the key; when there is none, nullptr,
    // or with addIfNotFound a new, empty one (its WasteDescKey Null until the caller sets it).
    Pointer Item(qint32 index, bool addIfNotFound = false);
    // Removes the first waste description whose WasteDescKey equals the key, if any.
    void Remove(qint32 index);
    // Adds a waste description made elsewhere under the text key of its WasteDescKey, or of
    // the next temporary key when that is Null (the WasteDescKey stays Null). A text key
    // already present raises the duplicate-key error, a key beyond 32 bits the overflow
    // error; either adds nothing.
    void AddWdObj(Pointer wasteDescription);
    // The first in order; nullptr when there is none.
    Pointer FirstWasteDescription() const;
    // The one at that position in order.
    Pointer At(qsizetype position) const { return m_items.At(position); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    Pointer find(qint32 index) const;

    KeyedCollection<clsWasteDescription, qint32> m_items;
    KeyCounter m_counter;
};
