#pragma once

#include "core/Database.h"
#include "core/SqliteStatement.h"

#include <sqlite3.h>

#include <functional>

// The virtual machine steps that SQLite runs on the shared connection while `work` runs: how
// many rows the statements visit, counted the same on a loaded machine as on an idle one.
inline qint64 SqliteStepsOf(const std::function<void()>& work)
{
    struct Counting {
        explicit Counting(sqlite3* handle) : handle(handle)
        {
            sqlite3_progress_handler(handle, 1, [](void* steps) { return ++*static_cast<qint64*>(steps), 0; }, &steps);
        }
        ~Counting() { sqlite3_progress_handler(handle, 0, nullptr, nullptr); }
        sqlite3* handle;
        qint64 steps = 0;
    } counting(SqliteHandle(objConnection()->database()));
    work();
    return counting.steps;
}
