/*
 * Opens a private SQLite connection under a name no other object uses, applies the program's
 * settings and removes the connection again when its owner goes. The access mode decides how the
 * file is named and which options the driver gets. Other code fetches the handle by name for each
 * use, and statements run through one function that turns a failure into an exception.
 */
#include "schema/SchemaConnection.h"

#include "core/Database.h"
#include "platform/error/VsError.h"
#include "schema/SchemaSupport.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace {

constexpr long kCannotOpenError = 3044;

QString uniqueConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("schema-%1").arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

void RunSchemaStatement(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        RaiseSqlError(query.lastError(), sql);
}

SchemaConnection::SchemaConnection(const QString& path, Access access)
    : m_name(uniqueConnectionName())
    , m_path(path)
{
    // Read-only opening of a missing file would fail with a less helpful text.
    if (access == Access::ReadOnly && !QFileInfo(path).isFile())
        RaiseFileNotFound(path);
    try {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        if (access == Access::ReadWriteExisting) {
            QUrl uri = QUrl::fromLocalFile(path);
            uri.setQuery(QStringLiteral("mode=rw"));
            db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
        } else {
            db.setDatabaseName(path);
        }
        // URI names let a session attach the structure database read-only.
        QString options = SqliteConnectOptions() + QStringLiteral(";QSQLITE_OPEN_URI");
        if (access == Access::ReadOnly)
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        db.setConnectOptions(options);
        if (!db.open())
            SchemaSupport::Raise(kCannotOpenError,
                                 QStringLiteral("Cannot open the database '%1': %2").arg(path, db.lastError().text()));
        ApplyConnectionSettings(db);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the registered
        // connection has to be removed here.
        close();
        throw;
    }
}

SchemaConnection::~SchemaConnection()
{
    close();
}

void SchemaConnection::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    // Passing false keeps Qt from reopening the connection just to close it. The temporary handle
    // ends with this statement, because removeDatabase expects that no handle is still in use.
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase SchemaConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

void SchemaConnection::execute(const QString& sql) const
{
    RunSchemaStatement(database(), sql);
}
