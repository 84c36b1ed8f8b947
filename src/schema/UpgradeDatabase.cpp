#include "schema/UpgradeDatabase.h"

#include "core/Database.h"
#include "core/ForeignSchemaObjects.h"
#include "core/Log.h"
#include "core/Version.h"
#include "platform/error/VsError.h"
#include "schema/ProperShippingNameRefresh.h"
#include "schema/SchemaConnection.h"
#include "schema/SchemaSession.h"
#include "schema/SchemaSupport.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

using namespace SchemaSupport;

namespace {

bool sameType(const SchemaSession::Column& a, const SchemaSession::Column& b)
{
    return NormalizedType(a.declaredType) == NormalizedType(b.declaredType) && a.width == b.width;
}

// A refused value is quoted up to this many characters, as a reader takes it in; the length
// tells the rest.
constexpr int kQuotedCharacters = 40;

QString quotedValue(const QString& start, qint64 length)
{
    if (length <= kQuotedCharacters)
        return QLatin1Char('"') + start + QLatin1Char('"');
    return QStringLiteral("\"%1...\" (%2 characters)").arg(start).arg(QLocale(QLocale::English).toString(length));
}

// Stops the upgrade at the first stored value of a column whose type or width changed that the
// new one cannot hold, so no value is ever cut or lost by a conversion. The caller's
// transaction undoes the conversion then.
void requireValuesFit(const QSqlDatabase& db, const QString& table, const QString& column, const QString& declaredType)
{
    const QString misfit = MisfitCondition(column, declaredType);
    if (misfit.isEmpty())
        return;
    const RowArray rows = SelectRows(db, QStringLiteral("SELECT rowid, substr(CAST(%1 AS TEXT), 1, ?), length(CAST(%1 AS TEXT)) "
                                                        "FROM %2 WHERE %1 IS NOT NULL AND %3 ORDER BY rowid LIMIT 1")
                                             .arg(QuoteIdentifier(column), QuoteIdentifier(table), misfit),
                                     {kQuotedCharacters});
    if (rows.isDimensioned())
        Raise(VsErrorNumber::DatabaseError,
              QStringLiteral("the value %1 in column %2 of table %3 (row %4) does not fit the new type %5. "
                             "Correct or remove the value and open the database again.")
                  .arg(quotedValue(TextOf(rows.at(1, 0)), rows.at(2, 0).longValue()), column, table)
                  .arg(rows.at(0, 0).longValue())
                  .arg(declaredType));
}

bool tableExists(const QSqlDatabase& db, const QString& table)
{
    return SelectRows(db, QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                      {table})
        .isDimensioned();
}

// Makes the table as the program writes it: created when missing, rebuilt when it holds another
// column type or anything else of its own.
void SyncTableWithStructure(SchemaSession& session, const QSqlDatabase& db, const QString& table, const QString& structureName)
{
    if (!tableExists(db, table)) {
        session.CreateTableFromStructure(table, structureName);
        return;
    }
    const QList<SchemaSession::Column> before = session.Columns(table);
    if (!session.BringToProgramDefinition(table, structureName))
        return;
    for (const SchemaSession::Column& wanted : session.StructureColumns(structureName)) {
        const auto found = std::find_if(before.cbegin(), before.cend(), [&](const SchemaSession::Column& c) {
            return c.name.compare(wanted.name, Qt::CaseInsensitive) == 0;
        });
        if (found != before.cend() && !sameType(*found, wanted))
            requireValuesFit(db, table, wanted.name, wanted.declaredType);
    }
}

void stampVersion(const QSqlDatabase& db)
{
    const ProgramVersion& version = CurrentProgramVersion();
    const QList<Value> numbers{version.major, version.minor, version.revision};
    const RowArray count = SelectRows(db, QStringLiteral("select count(*) as RecCnt from tblDbVersion"));
    if (count.at(0, 0).longValue() == 0)
        ExecuteOn(db, QStringLiteral("INSERT INTO tblDbVersion (Major, Minor, Revision) VALUES (?, ?, ?)"), numbers);
    else
        ExecuteOn(db, QStringLiteral("UPDATE tblDbVersion SET Major = ?, Minor = ?, Revision = ?"), numbers);
}

// The synchronisation itself, in the caller's transaction.
void upgradeInTransaction(SchemaSession& session, const QSqlDatabase& db)
{
    WriteLog(QStringLiteral("Opening recordset"));
    const RowArray tables = session.StructureRows(QStringLiteral("tblDataTables"), {"tablename", "structurename", "BuildIndex"});
    for (int row = 0; row < tables.rowCount(); ++row) {
        const QString table = TextOf(tables.at(0, row));
        const QString structureName = TextOf(tables.at(1, row));
        // The import's work tables live only while an old installation is converted.
        if (SchemaSession::BulkingWorkTables().contains(table, Qt::CaseInsensitive))
            continue;
        WriteLog(QStringLiteral("Reading in ") + structureName);
        SyncTableWithStructure(session, db, table, structureName);
        if (IsYes(tables.at(2, row)))
            session.CopyTableIndexes(table, structureName);
    }
    WriteLog(QStringLiteral("Closing all tables and recordsets"));
    session.CreateRelationsFromStructure();
    session.CreateStoredQueries();
    ProperShippingNameRefresh::Run(db);
    stampVersion(db);
}

} // namespace

void UpgradeDatabase(const QString& dataPath, const QString& structurePath)
{
    WriteLog(QStringLiteral("Getting workspace"));
    WriteLog(QStringLiteral("Opening structure db"));
    if (!QFileInfo(structurePath).isFile())
        RaiseFileNotFound(structurePath);
    WriteLog(QStringLiteral("Opening data db"));
    if (!QFileInfo(dataPath).isFile())
        RaiseFileNotFound(dataPath);
    bool reclaim = false;
    try {
        const SchemaConnection data(dataPath, SchemaConnection::Access::ReadWrite);
        const QSqlDatabase db = data.database();
        SchemaSession session(db, structurePath);
        // The whole file is taken before any work, so that a program reading it meanwhile
        // stops nothing at the commit.
        data.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        try {
            // Nothing the file defines of its own is made again by a rebuild below.
            reclaim = MendSchema(db, FindSchemaMends(db, structurePath));
            upgradeInTransaction(session, db);
            data.execute(QStringLiteral("COMMIT"));
        } catch (const VsError&) {
            data.execute(QStringLiteral("ROLLBACK"));
            throw;
        }
        if (reclaim)
            ReclaimPagesOfDroppedObjects(db);
    } catch (const VsError& error) {
        if (IsFileInUseError(error))
            RaiseFileInUse(dataPath);
        throw VsError(error.number(), QStringLiteral("The database cannot be upgraded: ") + error.description(), error.source(),
                      error.detail());
    }
}
