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

// The program runs none of a file's own triggers. A test that makes a statement of the
// program fail through a trigger lets the shared connection, as it is open now, run them.
inline void RunTriggersOnSharedConnection()
{
    sqlite3_db_config(SqliteHandle(objConnection()->database()), SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, static_cast<int*>(nullptr));
}
