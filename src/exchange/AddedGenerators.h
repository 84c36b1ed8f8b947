#pragma once

#include "platform/value/Value.h"

#include <QHash>

// The generators an import added, by key: whether it has saved a container under each, and
// whether each row still holds only what it was added with. A generator's key is new when it is
// added (the table never gives a key twice), so until the import saves a container under it no
// stored container can share a number with one of its own: the import reads no duplicate for
// such a container. A row as added is overwritten without being read again.
class AddedGenerators
{
public:
    void added(qint64 genKey) { m_states.insert(genKey, {}); }
    bool contains(qint64 genKey) const { return m_states.contains(genKey); }

    // Called as a container is saved under the generator.
    void containerSaved(const Value& genKey)
    {
        if (const auto found = m_states.find(key(genKey)); found != m_states.end())
            found->holdsContainers = true;
    }
    // Called as the generator's row is overwritten.
    void overwritten(qint64 genKey)
    {
        if (const auto found = m_states.find(genKey); found != m_states.end())
            found->asAdded = false;
    }

    // Whether the generator is one added here under which nothing is saved yet.
    bool holdsNoContainer(const Value& genKey) const
    {
        const auto found = m_states.constFind(key(genKey));
        return found != m_states.cend() && !found->holdsContainers;
    }
    // Whether the generator is one added here whose row holds what it was added with.
    bool heldAsAdded(qint64 genKey) const { return m_states.value(genKey).asAdded; }

private:
    struct State {
        bool holdsContainers = false;
        bool asAdded = true;
    };

    static qint64 key(const Value& genKey) { return genKey.isLong() ? genKey.longValue() : -1; }

    QHash<qint64, State> m_states;
};
