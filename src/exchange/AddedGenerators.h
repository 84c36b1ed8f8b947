#pragma once

#include "platform/value/Value.h"

#include <QHash>

// The generators an import added, by key, and whether it has saved a container under each. A
// generator's key is new when it is added (the table never gives a key twice), so until the
// import saves a container under it no stored container can share a number with one of its
// own: the import reads no duplicate for such a container.
class AddedGenerators
{
public:
    void added(qint64 genKey) { m_holdsContainers.insert(genKey, false); }
    bool contains(qint64 genKey) const { return m_holdsContainers.contains(genKey); }

    // Called as a container is saved under the generator.
    void containerSaved(const Value& genKey)
    {
        if (const auto found = m_holdsContainers.find(key(genKey)); found != m_holdsContainers.end())
            *found = true;
    }

    // Whether the generator is one added here under which nothing is saved yet.
    bool holdsNoContainer(const Value& genKey) const { return !m_holdsContainers.value(key(genKey), true); }

private:
    static qint64 key(const Value& genKey) { return genKey.isLong() ? genKey.longValue() : -1; }

    QHash<qint64, bool> m_holdsContainers;
};
