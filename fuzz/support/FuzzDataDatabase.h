#pragma once

#include <functional>

// A data database for targets that import into one: built from the structure database,
// filled by the seed and opened on the shared connection once per process. Each input runs
// inside a transaction that is rolled back when it ends, so no input sees what an earlier one
// wrote; the import's own transactions nest inside it as savepoints.
class FuzzDataDatabase
{
public:
    explicit FuzzDataDatabase(const std::function<void()>& seed);
    ~FuzzDataDatabase();
    FuzzDataDatabase(const FuzzDataDatabase&) = delete;
    FuzzDataDatabase& operator=(const FuzzDataDatabase&) = delete;
};
