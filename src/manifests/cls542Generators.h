#pragma once

#include "manifests/ChildRecords.h"
#include "manifests/NewKeys.h"
#include "manifests/cls542Generator.h"

#include <memory>

// The Form 542 generator lines of one manifest, in list order, each under its
// F542GenKey, each with its manifest references. Changes stay in memory until the
// manifest's save calls Save.
class cls542Generators
{
public:
    using Pointer = std::shared_ptr<cls542Generator>;

    // Adds the manifest's stored lines, each with its references; a line already listed is
    // overwritten in its place. A line whose generator row is missing is loaded with a
    // blank number and name, so the next save keeps it.
    void Load(qint32 manifestKey);
    // Empties the list; the highest key seen stays.
    void RemoveAll() { m_items.RemoveAll(); }
    int Count() const { return m_items.Count(); }
    // Key 0: a new line under the next temporary key. Otherwise the line under the key;
    // when there is none, nullptr, or with addIfNotFound a new, empty one whose key the
    // caller sets.
    Pointer Item(qint32 index, bool addIfNotFound) { return m_items.Item(index, addIfNotFound); }
    // Nothing happens when no line is held under the key.
    void Remove(qint32 index) { m_items.Remove(index); }
    // Writes the lines and their references inside the caller's transaction: deletes the
    // manifest's rows no longer listed (their references go with them by the schema's
    // cascade), then updates each line's row or inserts it, then saves its references
    // under its row's key. Inserted lines and references move to their new keys when
    // newKeys is applied, after the commit. Under a manifest row inserted by the same save,
    // each line's row and its references' are inserted at once.
    void Save(qint32 manifestKey, ParentRow manifestRow, NewKeys& newKeys);

    // The first line of the generator; nullptr when there is none.
    Pointer FindGenKey(qint32 genKey) const;
    // The first line of the generator whose WasteDescription equals the text exactly,
    // letter case included; a line without a description never matches.
    Pointer FindGenKeyAndWaste(qint32 genKey, const QString& waste) const;

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    ChildRecords<cls542Generator> m_items;
};
