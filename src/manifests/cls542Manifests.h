#pragma once

#include "manifests/ChildRecords.h"
#include "manifests/NewKeys.h"
#include "manifests/cls542Manifest.h"
#include "platform/value/RowArray.h"

#include <memory>

// A manifest reference held at the end of its line's list as its ManifestID and ShippingDate, after
// a run of blank ones (see cls542Manifests).
struct HeldReference {
    qsizetype blanksBefore = 0;
    Value manifestId;
    Value shippingDate;
};
// Moved as its bytes when the list grows, as its Values are.
Q_DECLARE_TYPEINFO(HeldReference, Q_RELOCATABLE_TYPE);

// The manifest references of one Form 542 line, in list order, each under its
// F542ManKey. Changes stay in memory until the manifest's save.
//
// References added at the end of the list (Add, AddBlank) are held as their two values alone (a
// blank one as a count) until the list is read or changed otherwise, and only then made as
// records, under the keys they would have had: an import adds them by the hundred thousand, and a
// record each would cost more than the bytes that carry them. Saved under a line inserted by the
// same save, they stay values, under the consecutive keys their rows took.
class cls542Manifests
{
public:
    using Pointer = std::shared_ptr<cls542Manifest>;

    // Adds the line's stored references; one already listed is overwritten in its place.
    void Load(qint32 lineKey);
    // Empties the list; the highest key seen stays.
    void RemoveAll()
    {
        makeTail();
        m_items.RemoveAll();
    }
    int Count() const { return m_items.Count() + int(m_tail.count); }
    // Key 0: a new reference under the next temporary key. Otherwise the reference under
    // the key; when there is none, nullptr, or with addIfNotFound a new, empty one whose
    // key the caller sets.
    Pointer Item(qint32 index, bool addIfNotFound)
    {
        makeTail();
        return m_items.Item(index, addIfNotFound);
    }
    // A new reference at the end of the list holding the reference's ManifestID and ShippingDate,
    // as Item(0, true) set to them adds one.
    void Add(const cls542Manifest& reference);
    // A new reference with every value Null, as Item(0, true) adds one.
    void AddBlank();
    // Nothing happens when no reference is held under the key.
    void Remove(qint32 index)
    {
        makeTail();
        m_items.Remove(index);
    }
    // Writes the list under the line inside the caller's transaction, as the descriptions
    // are written (at once under a line row inserted by the same save); inserted references
    // move to their new keys when newKeys is applied.
    void Save(qint32 lineKey, ParentRow lineRow, NewKeys& newKeys);
    // The rows of the references of a line whose row the same save inserted, added to a batch of
    // several lines' references (see ChildRecords::AddToBatch), and the keys taken once it is
    // finished.
    qsizetype AddToBatch(ChildRowBatch& batch, qint32 lineKey) const;
    void TakeBatchRows(const ChildRowBatch& batch, qsizetype first, NewKeys& newKeys);
    static const ChildTable& Table();

    // Adds one reference from a row laid out as F542ManKey, F542GenKey, ManifestID,
    // ShippingDate.
    void AddLoadedRow(const RowArray& rows, int row);
    // The columns AddLoadedRow takes, from tbl542Manifests.
    static QString SelectColumns();

    auto begin()
    {
        makeTail();
        return m_items.begin();
    }
    // end() makes the tail too: an end taken before its begin must not miss it.
    auto end()
    {
        makeTail();
        return m_items.end();
    }
    auto begin() const
    {
        makeTail();
        return m_items.begin();
    }
    auto end() const
    {
        makeTail();
        return m_items.end();
    }

private:
    // The references after the last record, each blank one as a count and each other as its held
    // ManifestID and ShippingDate: under temporary keys yet to be given, or, once saved, under
    // consecutive stored keys from firstStoredKey on.
    struct Tail {
        QList<HeldReference> filled;
        qsizetype blanksAfter = 0;   // after the last filled one
        qsizetype count = 0;
        qint32 firstStoredKey = 0;   // 0 while the keys are temporary

        // Hands each reference's ManifestID and ShippingDate to visit, in list order.
        template <class Visit>
        void forEach(Visit visit) const
        {
            static const Value null = Value::null();
            const auto blanks = [&](qsizetype n) {
                for (; n > 0; --n)
                    visit(null, null);
            };
            for (const HeldReference& reference : filled) {
                blanks(reference.blanksBefore);
                visit(reference.manifestId, reference.shippingDate);
            }
            blanks(blanksAfter);
        }
    };

    // Makes the tail's records as Item would have made them, in their place and under their keys.
    // Const, as reading the list makes them: the list holds the same references.
    void makeTail() const;

    mutable ChildRecords<cls542Manifest> m_items;
    mutable Tail m_tail;
};
