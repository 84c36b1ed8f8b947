#pragma once

#include "platform/value/Value.h"

#include <QList>
#include <QString>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

// One statement prepared on SQLite's own handle of an open Qt connection, bound and run
// there directly. Qt names every bound value anew on each run, which costs a save of
// thousands of rows more than SQLite's own work; this binds by position, with the values
// converted exactly as Qt's binding converts Value::toSqlVariant().
class SqliteStatement
{
public:
    // Raises the database's error, naming `sql`, when the statement does not prepare or
    // holds more than one statement.
    SqliteStatement(const QSqlDatabase& db, const QString& statement, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    int parameterCount() const;

    struct Outcome {
        qint64 lastInsertId = 0;   // the connection's last inserted row, 0 when none
        long changes = 0;          // rows the connection's last change touched
    };
    // Binds one value per parameter and runs the statement to its first row or its end;
    // the statement is reset and unbound afterwards, whether it succeeded or raised.
    Outcome run(const QList<Value>& params);

private:
    [[noreturn]] void raise(int code) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    QString m_sql;
};
