#pragma once

#include "platform/error/VsError.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <iterator>
#include <memory>
#include <optional>
#include <type_traits>

// The collection the record models share: items in the order they were added, each
// optionally under a text key ("KEY12", a nuclide name) that is found without regard to
// letter case. Items are shared, so an item taken out lives on while a caller holds it.
template <class T>
class KeyedCollection
{
    struct Entry {
        std::optional<QString> key;   // case-folded
        std::shared_ptr<T> item;
    };

public:
    using Pointer = std::shared_ptr<T>;

    template <class Element>
    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_const_t<Element>;
        using difference_type = std::ptrdiff_t;
        using pointer = Element*;
        using reference = Element&;

        Iterator() = default;
        explicit Iterator(typename QList<Entry>::const_iterator at) : m_at(at) {}
        Element& operator*() const { return *m_at->item; }
        Element* operator->() const { return m_at->item.get(); }
        Iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        typename QList<Entry>::const_iterator m_at;
    };
    using iterator = Iterator<T>;
    using const_iterator = Iterator<const T>;

    int Count() const { return int(m_entries.size()); }

    // The item at that position in the order of adding.
    Pointer At(qsizetype position) const { return m_entries.at(position).item; }

    // The item under the key, or nullptr when there is none.
    Pointer Item(const QString& key) const { return m_byKey.value(key.toCaseFolded()); }

    // Appends the item under the key. A key already present, in any letter case, raises the
    // duplicate-key error and adds nothing.
    T& Add(const QString& key, Pointer item)
    {
        const QString folded = key.toCaseFolded();
        if (m_byKey.contains(folded))
            raiseDuplicateKey();
        m_byKey.insert(folded, item);
        m_entries.append({folded, std::move(item)});
        return *m_entries.constLast().item;
    }

    // Appends the item without a key; it is reached only by walking the collection.
    T& Append(Pointer item)
    {
        m_entries.append({std::nullopt, std::move(item)});
        return *m_entries.constLast().item;
    }

    // Removes the item under the key; nothing happens when there is none.
    void Remove(const QString& key)
    {
        const QString folded = key.toCaseFolded();
        if (m_byKey.remove(folded))
            m_entries.removeIf([&](const Entry& entry) { return entry.key == folded; });
    }

    // Removes this item, keyed or not; nothing happens when it is not in the collection.
    void RemoveItem(const T* item)
    {
        for (qsizetype at = 0; at < m_entries.size(); ++at) {
            if (m_entries.at(at).item.get() != item)
                continue;
            if (m_entries.at(at).key)
                m_byKey.remove(*m_entries.at(at).key);
            m_entries.removeAt(at);
            return;
        }
    }

    // Raises the duplicate-key error when moving each listed item to its new key would leave a
    // key held twice: by two listed items, or by one and an item that keeps its key. A new key
    // may be one that another listed item leaves. Changes nothing.
    void CheckReKey(const QHash<const T*, QString>& newKeys) const
    {
        QSet<QString> taken;
        taken.reserve(newKeys.size());
        for (const Entry& entry : m_entries) {
            const auto moved = newKeys.constFind(entry.item.get());
            if (moved == newKeys.constEnd())
                continue;
            const QString key = moved->toCaseFolded();
            const auto holder = m_byKey.constFind(key);
            if (taken.contains(key) || (holder != m_byKey.constEnd() && !newKeys.contains(holder->get())))
                raiseDuplicateKey();
            taken.insert(key);
        }
    }

    // Moves each listed item to its new key, keeping its place, all at once; when a new key
    // would be held twice, raises the duplicate-key error and changes nothing. The entries are
    // walked a few times whatever the number of moves, and changed in place: a save may move
    // thousands.
    void ReKey(const QHash<const T*, QString>& newKeys)
    {
        CheckReKey(newKeys);
        for (Entry& entry : m_entries) {
            const auto moved = newKeys.constFind(entry.item.get());
            if (moved == newKeys.constEnd())
                continue;
            if (entry.key)
                m_byKey.remove(*entry.key);
            entry.key = moved->toCaseFolded();
        }
        for (const Entry& entry : std::as_const(m_entries))
            if (newKeys.contains(entry.item.get()))
                m_byKey.insert(*entry.key, entry.item);
    }

    void RemoveAll()
    {
        m_entries.clear();
        m_byKey.clear();
    }

    iterator begin() { return iterator(m_entries.cbegin()); }
    iterator end() { return iterator(m_entries.cend()); }
    const_iterator begin() const { return const_iterator(m_entries.cbegin()); }
    const_iterator end() const { return const_iterator(m_entries.cend()); }

private:
    [[noreturn]] static void raiseDuplicateKey()
    {
        throw VsError(VsErrorNumber::DuplicateKey,
                      QStringLiteral("This key is already associated with an element of this collection"));
    }

    QList<Entry> m_entries;
    QHash<QString, Pointer> m_byKey;
};
