#pragma once

#include "manifests/ChildRecords.h"
#include "manifests/NewKeys.h"
#include "manifests/cls542Manifest.h"
#include "platform/value/RowArray.h"

#include <memory>

// The manifest references of one Form 542 line, in list order, each under its
// F542ManKey. Changes stay in memory until the manifest's save.
class cls542Manifests
{
public:
    using Pointer = std::shared_ptr<cls542Manifest>;

    // Adds the line's stored references; one already listed is overwritten in its place.
    void Load(qint32 lineKey);
    // Empties the list; the highest key seen stays.
    void RemoveAll() { m_items.RemoveAll(); }
    int Count() const { return m_items.Count(); }
    // Key 0: a new reference under the next temporary key. Otherwise the reference under
    // the key; when there is none, nullptr, or with addIfNotFound a new, empty one whose
    // key the caller sets.
    Pointer Item(qint32 index, bool addIfNotFound) { return m_items.Item(index, addIfNotFound); }
    // Nothing happens when no reference is held under the key.
    void Remove(qint32 index) { m_items.Remove(index); }
    // Writes the list under the line inside the caller's transaction, as the descriptions
    // are written (at once under a line row inserted by the same save); inserted references
    // move to their new keys when newKeys is applied.
    void Save(qint32 lineKey, ParentRow lineRow, NewKeys& newKeys);
    // The rows of the references of a line whose row the same save inserted, added to a batch of
    // several lines' references (see ChildRecords::AddToBatch), and the keys taken once it is
    // finished.
    qsizetype AddToBatch(ChildRowBatch& batch, qint32 lineKey) const { return m_items.AddToBatch(batch, lineKey); }
    void TakeBatchRows(const ChildRowBatch& batch, qsizetype first, NewKeys& newKeys) { m_items.TakeBatchRows(batch, first, newKeys); }
    static const ChildTable& Table();

    // Adds one reference from a row laid out as F542ManKey, F542GenKey, ManifestID,
    // ShippingDate.
    void AddLoadedRow(const RowArray& rows, int row);
    // The columns AddLoadedRow takes, from tbl542Manifests.
    static QString SelectColumns();

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    ChildRecords<cls542Manifest> m_items;
};
