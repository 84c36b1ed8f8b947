#include "core/ReadTransaction.h"

#include "core/Database.h"
#include "core/SqliteStatement.h"

#include <sqlite3.h>

namespace {

sqlite3* openHandle()
{
    DatabaseConnection* connection = objConnection();
    return connection && connection->isOpen() ? SqliteHandle(connection->database()) : nullptr;
}

} // namespace

ReadTransaction::ReadTransaction()
{
    sqlite3* handle = openHandle();
    // A deferred BEGIN takes no lock until the first read.
    if (handle && TransactionDepth() == 0 && sqlite3_get_autocommit(handle))
        m_open = sqlite3_exec(handle, "BEGIN DEFERRED", nullptr, nullptr, nullptr) == SQLITE_OK;
}

ReadTransaction::~ReadTransaction()
{
    // Ending a transaction that only read gives up the lock and cannot fail for another program.
    if (sqlite3* handle = m_open ? openHandle() : nullptr; handle && !sqlite3_get_autocommit(handle))
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
}
