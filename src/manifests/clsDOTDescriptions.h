#pragma once

#include "manifests/ChildRecords.h"
#include "manifests/NewKeys.h"
#include "manifests/clsDotDescription.h"

#include <memory>

// The DOT shipping descriptions of one manifest, in list order, each under its
// DOTKey. Changes stay in memory until the manifest's save calls Save.
class clsDOTDescriptions
{
public:
    using Pointer = std::shared_ptr<clsDotDescription>;

    // The largest SortOrder of the list, never below 1. It is kept as descriptions are added,
    // each read once, so that adding thousands costs no walk over the list for each: a
    // SortOrder changed on a description already read counts once the list is re-sorted,
    // loaded or cut, as the sort dialog's closing re-sorts it.
    qint32 HighestSortOrder() const;
    // Adds the manifest's stored descriptions in SortOrder, IdentificationNumber order, each
    // with its containers; a description already listed is overwritten in its place.
    void Load(qint32 manifestKey);
    // Empties the list; the highest key seen stays.
    void RemoveAll()
    {
        m_items.RemoveAll();
        forgetSortOrders();
    }
    int Count() const { return m_items.Count(); }
    // Key 0: a new description (Status 2) under the next temporary key with SortOrder one
    // above HighestSortOrder. Otherwise the description under the key; when there is none,
    // nullptr, or with addIfNotFound a new, empty one whose DOTKey the caller sets.
    Pointer Item(qint32 index, bool addIfNotFound);
    // Nothing happens when no description is held under the key.
    void Remove(qint32 index)
    {
        m_items.Remove(index);
        forgetSortOrders();
    }

    // Writes the list inside the caller's transaction: deletes the manifest's rows no longer
    // listed, then updates each description's row by DOTKey and manifest key or inserts it
    // when none changed; with savePackages also the container links (cleared on the
    // manifest's containers of unlisted descriptions, then written per description). The
    // descriptions it inserted move to their new keys when newKeys is applied, after the
    // commit. Under a manifest row inserted by the same save, each description's row is
    // inserted at once.
    void Save(qint32 manifestKey, ParentRow manifestRow, bool savePackages, NewKeys& newKeys);

    // Orders the list by SortOrder (Null first, by DOTKey) and numbers it 1 to n.
    void ReSort();
    // Orders the list by IdentificationNumber, letter case ignored (blank first, by DOTKey),
    // and numbers it 1 to n. A list already in that order keeps the orders it holds, so
    // showing a manifest writes nothing; an empty list stays as it is.
    void AutoSort();

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    enum class Renumber { Always, WhenReordered };
    // Sorts by the values the accessor reads, ties between blank values broken by DOTKey,
    // and renumbers SortOrder in the new order.
    void sortBy(Value (clsDotDescription::*key)() const, Renumber renumber);
    // Makes HighestSortOrder read the whole list again.
    void forgetSortOrders()
    {
        m_sortOrdersRead = 0;
        m_highestSortOrder = 1;
    }

    ChildRecords<clsDotDescription> m_items;
    // HighestSortOrder of the first m_sortOrdersRead descriptions of the list.
    mutable int m_sortOrdersRead = 0;
    mutable qint32 m_highestSortOrder = 1;
};
