#pragma once

#include <QList>

#include <functional>
#include <utility>

// The keys a save gave the child records it inserted, held back until the save's
// transaction has committed. Applied, each collection holds its inserted records under their
// new keys; dropped after a rollback, the records keep the keys they had, so no key of a
// rolled-back row survives in memory. Apply it straight after the commit, while the
// collections that queued the steps still live.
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
