#pragma once

#include "core/Database.h"
#include "containers/KeyCounter.h"
#include "core/KeyedCollection.h"
#include "core/RecordKeys.h"

#include <QHash>

#include <memory>

// The nuclides of one owner (a container or a waste description) in memory, each under its
// key. The key counter only grows, so a new nuclide's temporary key is larger than every key
// the collection has seen.
template <class Record>
class NuclideCollection
{
public:
    using Pointer = std::shared_ptr<Record>;

    int Count() const { return m_items.Count(); }

    // Key 0 makes a new nuclide under the next temporary key (Status 2). Otherwise the
    // nuclide under that key; when there is none, nullptr, or with addIfNotFound a new,
    // empty nuclide under that key whose own key the caller sets.
    Pointer Item(qint32 index, bool addIfNotFound = false)
    {
        if (index == 0) {
            const qint32 key = m_counter.next();
            auto nuclide = std::make_shared<Record>();
            nuclide->setKey(key);
            nuclide->setStatus(2);
            m_items.Add(key, nuclide);
            return nuclide;
        }
        if (Pointer found = m_items.Item(index))
            return found;
        if (!addIfNotFound)
            return nullptr;
        auto nuclide = std::make_shared<Record>();
        m_items.Add(index, nuclide);
        m_counter.raiseTo(index);
        return nuclide;
    }

    // Nothing happens when no nuclide has that key.
    void Remove(qint32 index) { m_items.Remove(index); }
    // Empties the collection; the key counter stays.
    void RemoveAll() { m_items.RemoveAll(); }

    // Adds a nuclide made elsewhere under its own key, or under the next temporary key when
    // its key is Null (its key stays Null). A key already present raises the duplicate-key
    // error, a key beyond 32 bits the overflow error; either adds nothing.
    void AddNucObj(Pointer nuclide) { AddUnderItemKey(m_items, m_counter, nuclide->key(), nuclide); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // Adds each row (laid out as NuclideRecord::SelectColumns gives it) to the collection
    // of its owner, in row order, as loaded and unchanged.
    template <class Collection>
    static void AddLoadedRows(const RowArray& rows, const QHash<qint64, Collection*>& owners)
    {
        for (int row = 0; row < rows.rowCount(); ++row) {
            Collection* collection = owners.value(rows.at(1, row).longValue());
            if (!collection)
                continue;
            Pointer nuclide = collection->Item(RecordKey(rows.at(0, row)), true);
            nuclide->setStoredValues(rows, row);
            nuclide->setStatus(0);
        }
    }

    // The nuclides of the owners from one table, each read once per chunk of owner keys,
    // in NuclideName order.
    template <class Collection>
    static void LoadOwners(const QString& table, const QString& keyColumn, const QString& ownerColumn,
                           const QHash<qint64, Collection*>& owners)
    {
        QList<Value> keys;
        for (auto owner = owners.keyBegin(); owner != owners.keyEnd(); ++owner)
            keys << Value(*owner);
        const RowArray rows = QueryRowsForKeys(
            QStringLiteral("SELECT %1 FROM %2 WHERE %2.%3 IN (%4) ORDER BY %2.NuclideName, %2.%5")
                .arg(Record::SelectColumns(table, keyColumn, ownerColumn), table, ownerColumn, QStringLiteral("%1"), keyColumn),
            keys);
        AddLoadedRows(rows, owners);
    }

private:
    KeyedCollection<Record, qint32> m_items;
    KeyCounter m_counter;
};
