#pragma once

#include "platform/error/VsError.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <algorithm>
#include <iterator>
#include <memory>
#include <type_traits>

// The collection the record models share: items in the order they were added, each
// optionally under a key. A text key (a nuclide name, a container number) is found without
// regard to letter case; child records are kept under their record key, a number. Items are
// shared, so an item taken out lives on while a caller holds it. An importer may hold hundreds
// of thousands of records until their parent is saved, each with child collections that mostly
// stay empty: an empty collection is one null pointer, and an item costs its pointer in the
// order and, when keyed, its key in the index alone.
template <class T, class Key = QString>
class KeyedCollection
{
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
        explicit Iterator(typename QList<Pointer>::const_iterator at) : m_at(at) {}
        Element& operator*() const { return **m_at; }
        Element* operator->() const { return m_at->get(); }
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
        typename QList<Pointer>::const_iterator m_at;
    };
    using iterator = Iterator<T>;
    using const_iterator = Iterator<const T>;

    KeyedCollection() = default;
    KeyedCollection(const KeyedCollection& other)
        : m_items(other.m_items ? std::make_unique<Items>(*other.m_items) : nullptr)
    {
    }
    KeyedCollection(KeyedCollection&&) noexcept = default;
    KeyedCollection& operator=(const KeyedCollection& other)
    {
        KeyedCollection copy(other);
        return *this = std::move(copy);
    }
    KeyedCollection& operator=(KeyedCollection&&) noexcept = default;

    int Count() const { return int(items().order.size()); }

    // The item at that position in the order of adding.
    Pointer At(qsizetype position) const { return items().order.at(position); }

    // The item under the key, or nullptr when there is none.
    Pointer Item(const Key& key) const { return items().byKey.value(indexed(key)); }

    // Appends the item under the key. A key already present, in any letter case, raises the
    // duplicate-key error and adds nothing.
    T& Add(const Key& key, Pointer item)
    {
        Items& held = writableItems();
        const Key folded = indexed(key);
        if (held.byKey.contains(folded))
            raiseDuplicateKey();
        held.byKey.insert(folded, item);
        held.order.append(std::move(item));
        return *held.order.constLast();
    }

    // Appends the item without a key; it is reached only by walking the collection.
    T& Append(Pointer item)
    {
        Items& held = writableItems();
        held.order.append(std::move(item));
        return *held.order.constLast();
    }

    // Removes the item under the key; nothing happens when there is none.
    void Remove(const Key& key)
    {
        if (!m_items)
            return;
        const auto held = m_items->byKey.constFind(indexed(key));
        if (held == m_items->byKey.constEnd())
            return;
        const T* item = held->get();
        m_items->byKey.erase(held);
        eraseFromOrder(item);
    }

    // Removes this item, keyed or not; nothing happens when it is not in the collection.
    void RemoveItem(const T* item)
    {
        if (!eraseFromOrder(item))
            return;
        m_items->byKey.removeIf([item](const auto& held) { return held.value().get() == item; });
    }

    // Raises the duplicate-key error when moving each listed item to its new key would leave a
    // key held twice: by two listed items, or by one and an item that keeps its key. A new key
    // may be one that another listed item leaves. Changes nothing.
    void CheckReKey(const QHash<const T*, Key>& newKeys) const
    {
        const Items& held = items();
        QSet<Key> taken;
        taken.reserve(newKeys.size());
        for (const Pointer& item : held.order) {
            const auto moved = newKeys.constFind(item.get());
            if (moved == newKeys.constEnd())
                continue;
            const Key key = indexed(*moved);
            const auto holder = held.byKey.constFind(key);
            if (taken.contains(key) || (holder != held.byKey.constEnd() && !newKeys.contains(holder->get())))
                raiseDuplicateKey();
            taken.insert(key);
        }
    }

    // Moves each listed item to its new key, keeping its place, all at once; when a new key
    // would be held twice, raises the duplicate-key error and changes nothing. The entries are
    // walked a few times whatever the number of moves, and changed in place: a save may move
    // thousands.
    void ReKey(const QHash<const T*, Key>& newKeys)
    {
        CheckReKey(newKeys);
        if (!m_items)
            return;
        QHash<Key, Pointer>& byKey = m_items->byKey;
        byKey.removeIf([&newKeys](const auto& held) { return newKeys.contains(held.value().get()); });
        for (const Pointer& item : std::as_const(m_items->order)) {
            const auto moved = newKeys.constFind(item.get());
            if (moved != newKeys.constEnd())
                byKey.insert(indexed(*moved), item);
        }
    }

    void RemoveAll() { m_items.reset(); }

    iterator begin() { return iterator(items().order.cbegin()); }
    iterator end() { return iterator(items().order.cend()); }
    const_iterator begin() const { return const_iterator(items().order.cbegin()); }
    const_iterator end() const { return const_iterator(items().order.cend()); }

private:
    struct Items {
        QList<Pointer> order;
        QHash<Key, Pointer> byKey;   // under indexed() keys
    };

    const Items& items() const
    {
        static const Items none;
        return m_items ? *m_items : none;
    }

    Items& writableItems()
    {
        if (!m_items)
            m_items = std::make_unique<Items>();
        return *m_items;
    }

    // The key as the index holds it: a text key case-folded.
    static Key indexed(const Key& key)
    {
        if constexpr (std::is_same_v<Key, QString>)
            return key.toCaseFolded();
        else
            return key;
    }

    // Takes the item out of the order; false when it is not there.
    bool eraseFromOrder(const T* item)
    {
        if (!m_items)
            return false;
        QList<Pointer>& order = m_items->order;
        const auto at = std::find_if(order.cbegin(), order.cend(), [item](const Pointer& held) { return held.get() == item; });
        if (at == order.cend())
            return false;
        order.erase(at);
        return true;
    }

    [[noreturn]] static void raiseDuplicateKey()
    {
        throw VsError(VsErrorNumber::DuplicateKey,
                      QStringLiteral("This key is already associated with an element of this collection"));
    }

    std::unique_ptr<Items> m_items;   // null until the first item is added, and again after RemoveAll
};
