#pragma once

#include <functional>

// A data database for targets that import into one: built from the structure database and
// filled by the seed once per process, then copied fresh and opened on the shared connection
// for every input, so no input sees what an earlier one wrote.
class FuzzDataDatabase
{
public:
    explicit FuzzDataDatabase(const std::function<void()>& seed);
    ~FuzzDataDatabase();
    FuzzDataDatabase(const FuzzDataDatabase&) = delete;
    FuzzDataDatabase& operator=(const FuzzDataDatabase&) = delete;
};
