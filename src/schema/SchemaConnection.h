#pragma once

#include "core/SqlNames.h"

#include <QSqlDatabase>
#include <QString>

// A connection of the schema module's own to one database file, separate from the shared
// connection, with the program's connection settings. It is closed and removed when the
// object goes, so a failed build or upgrade never leaves a file open.
class SchemaConnection
{
public:
    // ReadWrite makes a missing file; ReadWriteExisting opens only a file that is there, and
    // never makes one (where a link put under its name leads).
    enum class Access { ReadOnly, ReadWrite, ReadWriteExisting };

    // Opens the file; raises VsError when it cannot.
    SchemaConnection(const QString& path, Access access);
    ~SchemaConnection();
    SchemaConnection(const SchemaConnection&) = delete;
    SchemaConnection& operator=(const SchemaConnection&) = delete;

    QSqlDatabase database() const;
    const QString& path() const { return m_path; }

    // Runs one statement as written (no placeholders); raises VsError when it fails.
    void execute(const QString& sql) const;

private:
    void close();

    QString m_name;
    QString m_path;
};

// Runs one statement as written on any connection; raises VsError with the engine's text
// and the statement when it fails.
void RunSchemaStatement(const QSqlDatabase& db, const QString& sql);

