#pragma once

#include "core/KeyedCollection.h"
#include "reference/clsNuclide.h"

// The whole nuclide list in memory, read with one query, for looking up many nuclides by
// name (any letter case) without a query each.
class clsNuclideList
{
public:
    using Nuclides = KeyedCollection<clsNuclide>;

    // Reads every row in name order into the item of its name, adding the items that are
    // missing; items already present keep their place and take the row's values as they
    // are (Null stays Null), and items without a row stay.
    void Load();
    void RemoveAll();
    int Count() const { return m_items.Count(); }
    // The item of that name; when there is none, a new cleared item under that name when
    // asked (its own name not set), else nullptr.
    Nuclides::Pointer Item(const QString& name, bool addIfNotFound = false);

    Nuclides::iterator begin() { return m_items.begin(); }
    Nuclides::iterator end() { return m_items.end(); }
    Nuclides::const_iterator begin() const { return m_items.begin(); }
    Nuclides::const_iterator end() const { return m_items.end(); }

private:
    Nuclides m_items;
};
