#pragma once

#include "platform/value/Value.h"

#include <QList>
#include <QString>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

// SQLite's own handle of an open Qt connection; nullptr when it has none.
sqlite3* SqliteHandle(const QSqlDatabase& db);

// One statement prepared on SQLite's own handle of an open Qt connection, bound, run and
// read there directly. Qt names every bound value anew on each run and wraps every cell in a
// QVariant, which costs a save or a list of thousands of rows more than SQLite's own work;
// this binds by position and reads cells as values, converting as Qt's SQLite driver converts
// (Value::toSqlVariant() bound, integers and doubles read back), but for a text's bytes that are
// not UTF-8, which Qt's driver reads as U+FFFD and this reads as their Windows-1252 characters.
class SqliteStatement
{
public:
    // Raises the database's error, naming `sql`, when the statement does not prepare, is empty
    // or holds more than one statement.
    SqliteStatement(const QSqlDatabase& db, const QString& statement, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    int columnCount() const;
    // The table of the main database the statement inserts into, as SQLite reports it when it
    // prepares the statement; empty for one that inserts nothing.
    const QString& insertsInto() const { return m_insertsInto; }
    // What the declared type of each result column says its cells hold: dates and yes/no values
    // are told apart from plain text and numbers. A column that reads no table's column is
    // plain. Read once for each preparation of the statement, as a list reads thousands of rows.
    enum class DeclaredKind { Plain, Date, Boolean };
    const QList<DeclaredKind>& declaredKinds() const;

    // Binds one value per parameter, raising when the count differs; the statement must be
    // reset before it is bound again.
    void bind(const QList<Value>& params);
    // Runs to the next row: true when there is one, false at the end; raises on failure.
    bool step();
    // A cell of the current row: Null, an integer, a double or a text, a text's or a blob's
    // bytes as they read best (TextOfStoredBytes).
    Value column(int column) const;
    // A cell as it is stored: as column() gives it, but a blob as a blob and a text whose bytes
    // are not UTF-8 as those bytes (Value::textBytes), so binding it writes it back unchanged.
    Value storedColumn(int column) const;
    // A cell as storedColumn() gives it, as column() reads it.
    static Value AsRead(const Value& stored);
    // Ends the run and drops the bound values, so no read stays open and no text is held.
    void reset();

    struct Outcome {
        qint64 lastInsertId = 0;   // the connection's last inserted row, 0 when none
        long changes = 0;          // rows the connection's last change touched
    };
    // Binds, runs to the first row or the end, and resets, whether it succeeded or raised.
    Outcome run(const QList<Value>& params);

private:
    [[noreturn]] void raise(int code) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    QString m_sql;
    QString m_insertsInto;
    QList<QByteArray> m_boundTexts;   // the UTF-8 form of each text bound, until the reset
    mutable QList<DeclaredKind> m_declaredKinds;
    mutable int m_kindsPreparation = -1;   // SQLite's count of the statement's preparations the kinds were read at
};

// Resets a statement when it leaves scope, whether its use returned or raised.
class SqliteStatementReset
{
public:
    explicit SqliteStatementReset(SqliteStatement& statement) : m_statement(statement) {}
    ~SqliteStatementReset() { m_statement.reset(); }
    SqliteStatementReset(const SqliteStatementReset&) = delete;
    SqliteStatementReset& operator=(const SqliteStatementReset&) = delete;

private:
    SqliteStatement& m_statement;
};
