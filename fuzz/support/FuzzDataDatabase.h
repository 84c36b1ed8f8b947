#pragma once

#include <functional>

// A data database for targets that import into one: built from the structure database,
// filled by the seed and opened on the shared connection once per process, inside a
// transaction that is never committed. Each input runs in a savepoint of it that is rolled
// back when the input ends, so no input sees what an earlier one wrote, and SQLite keeps its
// cache of the pages from input to input; the import's own transactions nest inside.
class FuzzDataDatabase
{
public:
    explicit FuzzDataDatabase(const std::function<void()>& seed);
    ~FuzzDataDatabase();
    FuzzDataDatabase(const FuzzDataDatabase&) = delete;
    FuzzDataDatabase& operator=(const FuzzDataDatabase&) = delete;

private:
    int m_depth = 0;
};
