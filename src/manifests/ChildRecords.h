#pragma once

#include "containers/KeyCounter.h"
#include "core/KeyedCollection.h"
#include "core/RecordKeys.h"
#include "manifests/ChildRowStatements.h"
#include "manifests/NewKeys.h"
#include "platform/value/ValueConvert.h"
#include "platform/value/Value.h"

#include <QHash>
#include <QList>

#include <memory>
#include <utility>

// Whether a parent's row was inserted by the save that saves its children, or stood before.
enum class ParentRow { Stored, InsertedNow };

// The keyed child records of a manifest (its DOT descriptions, its Form 542 lines, a line's
// manifest references): each held under its record key, in the order added. Record has
// key() / setKey() for its key column. The counter only grows, so a temporary key lies above
// every key the list has seen, loaded or saved.
template <class Record>
class ChildRecords
{
public:
    using Pointer = std::shared_ptr<Record>;

    int Count() const { return m_items.Count(); }
    Pointer At(qsizetype position) const { return m_items.At(position); }

    // Key 0: a new record under the next temporary key, which its key field holds.
    // Otherwise the record under that key; when there is none, nullptr, or with
    // addIfNotFound a new, empty record under that key whose key field the caller sets.
    Pointer Item(qint32 index, bool addIfNotFound)
    {
        if (index == 0) {
            const qint32 key = m_counter.next();
            auto record = std::make_shared<Record>();
            record->setKey(key);
            m_items.Add(key, record);
            return record;
        }
        if (Pointer found = m_items.Item(index))
            return found;
        if (!addIfNotFound)
            return nullptr;
        auto record = std::make_shared<Record>();
        m_items.Add(index, record);
        m_counter.raiseTo(index);
        return record;
    }

    // Nothing happens when no record is held under the key.
    void Remove(qint32 index) { m_items.Remove(index); }
    // Empties the list; the counter stays.
    void RemoveAll() { m_items.RemoveAll(); }

    // Rebuilds the list in the order of the keys: each record held under one of them, under
    // the same key. A record under no key given leaves the list.
    void Reorder(const QList<Value>& keys)
    {
        KeyedCollection<Record, qint32> reordered;
        for (const Value& key : keys) {
            // A number that is no key holds no record.
            if (!IsRecordKey(key))
                continue;
            const qint32 recordKey = RecordKey(key);
            if (Pointer record = m_items.Item(recordKey))
                reordered.Add(recordKey, record);
        }
        m_items = std::move(reordered);
    }

    // The keys of the records in list order, temporary ones included.
    QList<Value> Keys() const
    {
        QList<Value> keys;
        for (const Record& record : m_items)
            keys << record.key();
        return keys;
    }

    // The save every child list shares, inside the caller's transaction: deletes the
    // parent's rows no longer listed, updates each record's row by key and parent key, inserts
    // a row for each record whose update changed none, and then hands each record, its row's
    // key and whether that row was inserted now to afterRow, in list order. Every row is
    // updated before any is inserted: a row the save inserts may take the temporary key of a
    // record further down the list, whose update would otherwise overwrite that row. Under a
    // parent row inserted by this save every record's row is inserted at once: a key that
    // AUTOINCREMENT gives was never given before, so no row stands under it to delete or
    // update. The inserted records take their new keys when newKeys is applied.
    template <class AfterRow>
    void SaveRows(const ChildTable& table, const Value& parentKey, ParentRow parentRow, NewKeys& newKeys, AfterRow afterRow)
    {
        QList<qint32> rowKeys(m_items.Count());
        QList<qsizetype> unstored;
        if (parentRow == ParentRow::InsertedNow) {
            unstored.reserve(m_items.Count());
            for (qsizetype at = 0; at < m_items.Count(); ++at)
                unstored << at;
        } else {
            table.DeleteUnlisted(parentKey, Keys());
            for (qsizetype at = 0; at < m_items.Count(); ++at) {
                const Record& record = *m_items.At(at);
                if (table.Update(record.key(), parentKey, record.HeldValues(), record.SavedValues()))
                    rowKeys[at] = RecordKey(record.key());
                else
                    unstored << at;
            }
        }
        ChildRowBatch batch(table);
        for (const qsizetype at : unstored)
            batch.add(parentKey, m_items.At(at)->SavedValues());
        batch.finish();
        QList<std::pair<Pointer, qint32>> inserted;
        inserted.reserve(unstored.size());
        for (qsizetype row = 0; row < unstored.size(); ++row) {
            rowKeys[unstored.at(row)] = batch.keys().at(row);
            inserted.append({m_items.At(unstored.at(row)), batch.keys().at(row)});
        }
        for (qsizetype at = 0, next = 0; at < m_items.Count(); ++at) {
            const bool insertedNow = next < unstored.size() && unstored.at(next) == at;
            next += insertedNow;
            afterRow(*m_items.At(at), rowKeys.at(at), insertedNow ? ParentRow::InsertedNow : ParentRow::Stored);
        }
        QueueNewKeys(newKeys, inserted);
    }

    // Every record's row added to the batch, under a parent whose row the same save inserted
    // (so none stands under it); returns where the first lies among the batch's rows. Once
    // the batch is finished, TakeBatchRows gives the records their rows' keys.
    qsizetype AddToBatch(ChildRowBatch& batch, const Value& parentKey) const
    {
        const qsizetype first = batch.count();
        for (const Record& record : m_items)
            batch.add(parentKey, record.SavedValues());
        return first;
    }

    void TakeBatchRows(const ChildRowBatch& batch, qsizetype first, NewKeys& newKeys)
    {
        QList<std::pair<Pointer, qint32>> inserted;
        inserted.reserve(m_items.Count());
        for (qsizetype at = 0; at < m_items.Count(); ++at)
            inserted.append({m_items.At(at), batch.keys().at(first + at)});
        QueueNewKeys(newKeys, inserted);
    }

    // Queues, for the records a save inserted, the move to their new keys: once applied
    // each is held under its new key, its key field holds it and the counter rises to it.
    // The moves are checked now, inside the save's transaction, so that a key held twice
    // fails the save there; applying them cannot fail.
    void QueueNewKeys(NewKeys& newKeys, const QList<std::pair<Pointer, qint32>>& inserted)
    {
        if (inserted.isEmpty())
            return;
        // Every record inserted, in list order, under keys that rise as a batch gives them: no two
        // share a key, so the list is built again under them without weighing each move against
        // the others (an import inserts lists of hundreds of thousands).
        if (isWholeListUnderRisingKeys(inserted)) {
            newKeys.Add([this, inserted] {
                KeyedCollection<Record, qint32> rekeyed;
                for (const auto& [record, key] : inserted) {
                    record->setKey(key);
                    rekeyed.Add(key, record);
                }
                m_items = std::move(rekeyed);
                m_counter.raiseTo(inserted.constLast().second);
            });
            return;
        }
        QHash<const Record*, qint32> moves;
        moves.reserve(inserted.size());
        for (const auto& [record, key] : inserted)
            moves.insert(record.get(), key);
        m_items.CheckReKey(moves);
        newKeys.Add([this, moves = std::move(moves), inserted] {
            m_items.ReKey(moves);
            for (const auto& [record, key] : inserted) {
                record->setKey(key);
                m_counter.raiseTo(key);
            }
        });
    }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    bool isWholeListUnderRisingKeys(const QList<std::pair<Pointer, qint32>>& inserted) const
    {
        if (inserted.size() != m_items.Count())
            return false;
        qsizetype at = 0;
        for (const Record& record : m_items) {
            if (inserted.at(at).first.get() != &record || (at > 0 && inserted.at(at).second <= inserted.at(at - 1).second))
                return false;
            ++at;
        }
        return true;
    }

    KeyedCollection<Record, qint32> m_items;
    KeyCounter m_counter;
};
