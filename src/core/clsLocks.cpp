/*
 * Takes, releases and tests record locks by inserting, deleting and selecting rows of tblLocks.
 * The three operations match on the same table name, record key and window handle, so UnlockRec
 * must be given the values that LockRec was given. Nothing is cached here: each call asks the
 * database again.
 */
#include "core/clsLocks.h"

#include "core/Database.h"
#include "platform/value/ValueConvert.h"

#include <QDateTime>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

// The refusal message in LockRec reads these columns by position: 0 for the user, 1 for the
// computer and 3 for the date. Reordering them changes that message.
const QString kLockQuery = QStringLiteral(
    "SELECT UserID, MachineName, WindowHandle, LockDate FROM tblLocks "
    "WHERE TableName = ? AND TableKey = ? AND WindowHandle = ?");

// The login name of the user running the program.
QString LoginName()
{
    // getpwuid gives null when the user has no account entry or the lookup fails; the USER
    // variable then supplies the name.
    if (const passwd* entry = getpwuid(getuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

RowArray lockRows(const QString& tableName, qint32 recordKey, qint64 windowHandle)
{
    return QueryRows(kLockQuery, {tableName, recordKey, windowHandle});
}

} // namespace

LockResult clsLocks::LockRec(const QString& tableName, qint32 recordKey, qint64 windowHandle) const
{
    const RowArray held = lockRows(tableName, recordKey, windowHandle);
    // A dimensioned array means that a row was found. A repeated request with the same three
    // values is therefore refused too, even when it comes from the holder.
    if (held.isDimensioned())
        return {false, QStringLiteral("Record already locked by ") + CStr(held.at(0, 0)) + QStringLiteral(" on PC ")
                           + CStr(held.at(1, 0)) + QStringLiteral(" at ") + CStr(held.at(3, 0))};

    ExecuteSql(QStringLiteral("INSERT INTO tblLocks (TableName, TableKey, UserID, MachineName, LockDate, WindowHandle) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {tableName, recordKey, LoginName(), QSysInfo::machineHostName(),
                QDateTime::currentDateTime(), windowHandle});
    return {true, QStringLiteral("Record locked successfully")};
}

LockResult clsLocks::UnlockRec(const QString& tableName, qint32 recordKey, qint64 windowHandle) const
{
    const long removed = ExecuteSql(
        QStringLiteral("DELETE FROM tblLocks WHERE TableName = ? AND TableKey = ? AND WindowHandle = ?"),
        {tableName, recordKey, windowHandle});
    // The count of deleted rows tells a released lock from one that was not there.
    if (removed > 0)
        return {true, QStringLiteral("Record unlocked successfully")};
    return {false, QStringLiteral("No record to unlock")};
}

bool clsLocks::CheckLock(const QString& tableName, qint32 recordKey, qint64 windowHandle) const
{
    return lockRows(tableName, recordKey, windowHandle).isDimensioned();
}
