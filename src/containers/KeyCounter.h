#pragma once

#include "core/RecordKeys.h"
#include "platform/value/Value.h"

// The key counter of a child collection: it starts at 0, is raised to every key the
// collection takes and never goes down, so a temporary key it gives is larger than every
// key the collection has seen. A key beyond the range of keys is refused with the overflow
// error (RecordKey), and so is a temporary key past the largest one: wrapping round would
// hand out keys that real records may hold.
class KeyCounter
{
public:
    qint32 value() const { return m_value; }
    // The temporary key next() gives, without taking it.
    qint32 following() const;
    // The next temporary key, which the counter then holds.
    qint32 next() { return m_value = following(); }
    // A key beyond the range raises the overflow error and leaves the counter.
    void raiseTo(qint64 key)
    {
        const qint32 checked = RecordKey(Value(key));
        if (checked > m_value)
            m_value = checked;
    }

private:
    qint32 m_value = 0;
};

// Adds an item made elsewhere to a child collection under its own key, or under the next
// temporary key when that is Null (the item's key stays Null), and raises the counter to that
// key. A key already present raises the duplicate-key error, a key beyond the range the
// overflow error; either adds nothing and leaves the counter.
template <class Items, class Pointer>
void AddUnderItemKey(Items& items, KeyCounter& counter, const Value& key, const Pointer& item)
{
    const qint32 itemKey = key.isNull() ? counter.following() : RecordKey(key);
    items.Add(itemKey, item);
    counter.raiseTo(itemKey);
}
