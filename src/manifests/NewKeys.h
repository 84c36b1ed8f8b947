#pragma once

#include <QList>

#include <functional>
#include <utility>

// The keys a save gave the child records it inserted, held back until the save's
// transaction has committed. Applied, each collection holds its inserted records under their
// new keys; dropped after a rollback, the records keep the keys they had, so no key of a
// rolled-back row survives in memory. Whatever can fail is done when a step is queued,
// inside the transaction, so applying the steps cannot fail after the commit. Apply it
// straight after the commit, while the collections that queued the steps still live and
// before they change.
class NewKeys
{
public:
    void Add(std::function<void()> step) { m_steps.append(std::move(step)); }
    bool isEmpty() const { return m_steps.isEmpty(); }

    // Runs every step once, in the order queued, and forgets them.
    void Apply()
    {
        const QList<std::function<void()>> steps = std::exchange(m_steps, {});
        for (const auto& step : steps)
            step();
    }

private:
    QList<std::function<void()>> m_steps;
};
