#pragma once

#include <QSqlDatabase>
#include <QString>

// Keeps the keys of a data database within the range the program holds (RecordKeys.h).

// Raises the overflow error naming the table, column and value when a column of the open file
// that holds keys (a table's autonumber key, or another record's key) holds a number that is no
// key. Reads each table of the program's once, whatever its indexes and statistics say.
void RequireKeysInRange(const QSqlDatabase& db);

// Watches the rows the connection writes into the tables whose autonumber is their key: a row
// given a key beyond the range is never committed (a commit that would hold one becomes a
// rollback), and RaiseIfNewKeyBeyondRange tells of it after the statement.
void WatchNewKeys(const QSqlDatabase& db);
// Raises the overflow error that says no new record can be added to the table when the last
// statement gave a row a key beyond the range, and forgets it; the caller's transaction rolls the
// row back.
void RaiseIfNewKeyBeyondRange();
// The same for a statement that failed because the table's autonumber is used up (SQLite's
// "database or disk is full" at the largest 64-bit key): raises when the table, into which the
// statement inserts, holds or has given a key at the end of the range; else does nothing.
void RaiseIfKeysUsedUp(const QSqlDatabase& db, const QString& table);
