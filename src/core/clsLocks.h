#pragma once

#include <QString>

// What a lock operation answers: whether it succeeded and the message that says so.
struct LockResult {
    bool Success = false;
    QString Message;
};

// Record locks kept as rows of tblLocks on the shared connection. A lock is one table name,
// record key and window handle; it records who took it, on which computer and when.
class clsLocks
{
public:
    // Takes the lock unless one is held for the same table, key and window; the refusal
    // names the holder. Database errors reach the caller.
    LockResult LockRec(const QString& tableName, qint32 recordKey, qint64 windowHandle) const;
    // Removes the lock of the table, key and window.
    LockResult UnlockRec(const QString& tableName, qint32 recordKey, qint64 windowHandle) const;
    bool CheckLock(const QString& tableName, qint32 recordKey, qint64 windowHandle) const;
};
