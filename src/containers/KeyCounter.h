#pragma once

#include <QString>

// The key counter of a child collection: it starts at 0, is raised to every key the
// collection takes and never goes down, so a temporary key it gives is larger than every
// key the collection has seen.
class KeyCounter
{
public:
    qint32 value() const { return m_value; }
    // The next temporary key, which the counter then holds.
    qint32 next() { return ++m_value; }
    void raiseTo(qint64 key)
    {
        if (key > m_value)
            m_value = qint32(key);
    }

private:
    qint32 m_value = 0;
};

// The text key of an item of a child collection: "KEY" and the digits of its key.
inline QString ItemTextKey(qint64 key)
{
    return QStringLiteral("KEY") + QString::number(key);
}
