#pragma once

#include "platform/value/RowArray.h"
#include "platform/value/Value.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <chrono>
#include <functional>

class VsError;

// The one shared connection to the data database, with the query, action and
// transaction helpers every subsystem reads and writes through. Every value from a user
// or a record is a bound parameter: statements take `?` or `p_0`, `p_1`, ... placeholders,
// bound by position in the order they first appear.
class DatabaseConnection
{
public:
    static constexpr const char* kConnectionName = "objConnection";

    bool isOpen() const;
    QString path() const { return m_path; }
    // Opens the file; raises VsError when it is missing or not an SQLite database.
    void open(const QString& path);
    // Raises VsError when the connection is not open.
    void close();
    QSqlDatabase database() const;

private:
    QString m_path;
};

// The shared connection; nullptr until the first OpenDatabaseConnection.
DatabaseConnection* objConnection();

// Settings every connection of the program uses: foreign keys enforced, a busy time-out
// (SqliteConnectOptions) and a rollback journal, so a database stays one file for backup and
// copy. Temporary files stay in memory: every record save inside a larger transaction is a
// savepoint, whose journal on disk made a bulk import write each touched page to a file again
// per record. A file's own triggers and CHECK constraints never run: the program makes none,
// and a file from elsewhere could make them work without end.
void ApplyConnectionSettings(QSqlDatabase& db);
// The settings above that write nothing into the file, for a file not yet known to be a data
// database; then UseRollbackJournal once it is.
void ApplyReadingSettings(QSqlDatabase& db);
void UseRollbackJournal(QSqlDatabase& db);
QString SqliteConnectOptions();
// Whether SQLite reads the table of that name in the main database from rows it stores, as it
// reads every table the program makes, rather than through a virtual table's module: told by the
// plan SQLite makes to read it, since a virtual table's statement and root page can be written to
// pass for an ordinary table's. False too when no plan can be made.
bool StoresItsRows(const QSqlDatabase& db, const QString& table);
// How long a statement waits while another program holds the file: 15 seconds, the command
// time-out. Takes effect at the next opening.
void SetBusyTimeout(std::chrono::milliseconds timeout);

// Opens (or reopens) the shared connection on the data database the preferences name and
// tests that it is a data database. Never raises; writes its steps and failures to the log.
bool OpenDatabaseConnection();
// Closes the shared connection; raises VsError when it is not open.
void CloseDatabaseConnection();
// Closes the shared connection when there is one and it is open.
void CloseDatabaseConnectionIfOpen();
// True when the open database has the tables tblWastePackages and tblManifests, lacks IMPSTRU,
// and holds every table of the structure database's table list that it has (tblDbVersion too)
// as an ordinary table: no view, virtual table or generated column. Reads the schema only.
bool IsValidDataDatabase();
// Whether the last OpenDatabaseConnection failed because another program held the file.
bool DataDatabaseWasInUse();
// The message that refuses the file the last OpenDatabaseConnection failed on, followed by why
// where the file was refused for a key beyond the program's range.
QString NotADataDatabaseMessage(const QString& message);
// True when the shared connection is open on a data database.
bool DataDatabaseIsOpen();

// The reads and changes below run on the shared connection. While another program's lock holds
// one back past the busy time-out, each says so and asks whether to try again
// (UserRetriesWhileInUse); Cancel raises CancelError.

// A SELECT with bound parameters; no rows gives an array that is not dimensioned (the
// Null of the original). Opens a closed connection for the length of the query. A value of a
// date column that reads as a date (a day number too) and one of a yes/no column that reads as
// Yes or No come as a Date and a Boolean; any other value as it is stored, a blob as its text.
// A record that holds a value so read is saved with the value as stored (KeepStoredValues).
RowArray QueryRows(const QString& sql, const QList<Value>& params = {});
// One row of a table as it is stored and as QueryRows reads it, for a save that writes the
// row again.
struct StoredRow {
    QList<Value> stored;   // each value as stored, a blob as a blob
    QList<Value> read;     // each value as QueryRows reads it: what a record loaded from it holds
    bool found() const { return !stored.isEmpty(); }
};
// The first row of a SELECT with bound parameters; no row gives one not found.
StoredRow QueryStoredRow(const QString& sql, const QList<Value>& params);
// Every row of such a SELECT.
QList<StoredRow> QueryStoredRows(const QString& sql, const QList<Value>& params);
// A condition that a text column (the program's own name) holds a text that reads as `text`, as
// a record or a window read it, in any form a file may store it (OtherStoredBytesOf): "column = ?",
// or "column IN (?, ...)" for a text that may be stored in bytes that are not UTF-8, so a look-up
// by a text shown from such bytes finds its row and the column's index serves it. A text of more
// characters beyond ASCII than those forms cover is also looked for by the text each row's bytes
// show, row by row. Its values are appended to `params` in placeholder order; any value but a
// text is bound as it is.
QString StoredTextCondition(const QString& column, const Value& text, QList<Value>& params);
// The key of a table keyed by a text (the program's own table and column names), as the table
// stores it: for a text as a record or a window reads it, the value of the row whose key reads
// as that text (StoredTextCondition), the letter case of A to Z aside as the key's collation has
// it. A key whose bytes are not UTF-8 so found binds as those bytes, so a statement by the key
// finds its row. The text itself when no row's key reads as it.
Value StoredTextKey(const QString& table, const QString& keyColumn, const Value& text);
// A SELECT over a list of keys: the text holds `%1` where the key list goes, as in
// "WHERE PackageKey IN (%1)". The keys are bound in chunks under SQLite's variable limit,
// one query per chunk, and the rows of every chunk come back in one array, chunk after chunk.
// No keys give an array that is not dimensioned.
RowArray QueryRowsForKeys(const QString& sqlWithKeyList, const QList<Value>& keys);
// How many values one statement binds at most where a list of keys or rows is split over
// several: well under the smallest variable limit SQLite is built with (999), leaving room
// for the statement's own parameters.
constexpr qsizetype kValuesPerStatement = 500;

// An INSERT, UPDATE or DELETE with bound parameters; returns the rows affected.
long ExecuteSql(const QString& sql, const QList<Value>& params = {});
// An UPDATE or DELETE over a list of keys, chunked as QueryRowsForKeys: each chunk's
// statement binds `params` first, then its keys where `%1` stands. Returns the rows affected
// by all chunks; run it in a transaction when the chunks must stand or fall together.
long ExecuteSqlForKeys(const QString& sqlWithKeyList, const QList<Value>& params, const QList<Value>& keys);
// An INSERT of one row with bound parameters; returns the key the database gave the row
// (its rowid, which is the autonumber key of the program's tables).
Value ExecuteInsert(const QString& sql, const QList<Value>& params = {});
// A SELECT without parameters; no rows gives an array that is not dimensioned.
RowArray GetRowsFromSql(const QString& sql);

// Transactions nest: an inner one is a savepoint of the outer, committed or rolled back
// with it.
void BeginTransaction();
// Begins a transaction that stands or falls whole, for a bulk change whose every failure rolls
// all of it back: the transactions begun inside it open no savepoint, which would copy each page
// they change; one of them rolled back leaves it able only to roll back: its commit then raises,
// leaving it open for the caller's rollback.
void BeginWholeTransaction();
void CommitTransaction();
void RollbackTransaction();
// How many transactions of the shared connection are open, the outermost counted; 0 outside any.
int TransactionDepth();
// Runs the work in one transaction on the shared connection: committed when it returns,
// rolled back when it raises, the error going on to the caller.
void RunInTransaction(const std::function<void()>& work);

// What the shared connection reads at one moment. Two equal versions mean that no row was
// inserted, changed or deleted in between, through the connection or by another connection
// to the file, and that the connection was not opened again, so rows read at the first
// still stand at the second. A version taken while the connection is closed or inside a
// transaction, which a rollback may take back, equals no other.
class DataVersion
{
public:
    static DataVersion current();
    bool operator==(const DataVersion& other) const;

private:
    bool m_comparable = false;
    quint64 m_opening = 0;
    qint64 m_ownChanges = 0;
    qint64 m_otherChanges = 0;
};

// Runs a SELECT on any connection and copies its rows; used by the shared helpers above
// and by code that reads a second database.
RowArray SelectRows(const QSqlDatabase& db, const QString& sql, const QList<Value>& params = {});
long ExecuteOn(const QSqlDatabase& db, const QString& sql, const QList<Value>& params = {});
// Raises the engine's error as a VsError: its number where the engine gives one and its text,
// with the statement that failed as the error's detail for the log.
[[noreturn]] void RaiseSqlError(const QSqlError& error, const QString& sql);
// Whether the engine failed on the database file itself (full, read-only, a failing disk,
// damaged, held by another program) rather than on the values of a statement.
bool IsDatabaseFileError(const VsError& error);
// Raises "Could not find file" (3024) for a database file that is not there.
[[noreturn]] void RaiseFileNotFound(const QString& path);
// Raises "Could not use '<path>'; file already in use." (3045) for a database that another
// program holds; true for that error and for the engine's own "database is locked".
[[noreturn]] void RaiseFileInUse(const QString& path);
bool IsFileInUseError(const VsError& error);
// Whether the program that holds the file only reads it, which keeps this program's changes from
// being committed; false while it changes it (or is about to), which keeps every statement out.
bool OtherProgramOnlyReads(const QString& path);
// Raises "No current record" (3021) for a row to update or delete that is gone.
[[noreturn]] void RaiseNoCurrentRecord();

// Rewrites `p_N` placeholders to `?` outside quoted literals and counts the placeholders.
QString NormalizePlaceholders(const QString& sql, int* placeholderCount = nullptr);
