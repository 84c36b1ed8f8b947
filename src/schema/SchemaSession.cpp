/*
 * Changes the tables of a data database to match the structure database, which is attached
 * read-only to the same connection for the life of the session. Definitions come from
 * ProgramTables, while template rows, indexes and stored queries are read with SQL from the
 * attached schema. Foreign keys are off while a session lives, so tables can be rebuilt or dropped
 * in an order the relations would forbid. Rebuilds run inside a savepoint and either succeed whole
 * or leave the table as it was.
 */
#include "schema/SchemaSession.h"

#include "core/Database.h"
#include "core/ForeignSchemaObjects.h"
#include "platform/error/VsError.h"
#include "schema/SchemaConnection.h"
#include "schema/SchemaSupport.h"
#include "schema/SchemaText.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QString kStructure = QString::fromLatin1(SchemaSession::kStructureSchema);

QString qualified(const QString& schema, const QString& name)
{
    return schema + QLatin1Char('.') + QuoteIdentifier(name);
}

using namespace SchemaSupport;

// The name and CREATE TABLE text of a table of one schema, found without regard to capitals.
struct TableText {
    QString name;
    QString sql;
};

// Returns the name in its stored spelling, which callers need because the tbl_name comparison in
// CopyTableIndexes is exact.
TableText tableText(const QSqlDatabase& db, const QString& schema, const QString& table)
{
    const RowArray rows = SelectRows(db,
        QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE").arg(schema),
        {table});
    if (!rows.isDimensioned())
        RaiseTableNotFound(table);
    return {TextOf(rows.at(0, 0)), TextOf(rows.at(1, 0))};
}

// The default-row loads: which columns of which template go into which table, and which
// columns tell a row that the table has already.
struct DefaultRowLoad {
    const char* structureName;   // compared exactly, capitals included
    const char* target;
    QStringList inserted;
    QStringList matched;
    const char* testColumn;
};

// The test column must be one that a row already in the table never holds as Null, since Null
// there is read as "no such row".
const QList<DefaultRowLoad>& defaultRowLoads()
{
    static const QList<DefaultRowLoad> loads{
        {"tblCodes", "tblCodes", {"CodeType", "CodeName", "CodeDescription"}, {"CodeDescription", "CodeName", "CodeType"}, "CodeKey"},
        {"tblCtIntermediateFacilities", "tblCTIntermediateFacilities", {"Code", "Description", "FacilityType"},
         {"FacilityType", "Code", "Description"}, "Code"},
        {"tblCtProcMethods", "tblCTProcMethods", {"Code", "Description"}, {"Description", "Code"}, "Code"},
        {"tblCTWasteStreams", "tblCTWasteStreams", {"SortOrder", "FacilityType", "Code", "Description"},
         {"Description", "Code", "FacilityType"}, "Code"},
        {"tblNuclideList", "tblNuclideList", {"NuclideName", "HalfLife", "HalfLifeUnit", "Weight", "AtomicNumber"},
         {"NuclideName"}, "NuclideName"},
        {"tblProperShippingNames", "tblProperShippingNames", {"Description"}, {"Description"}, "Description"},
    };
    return loads;
}

bool hasRow(const QSqlDatabase& db, const QString& sql, const QList<Value>& params)
{
    return SelectRows(db, sql, params).isDimensioned();
}

} // namespace

namespace {

// The structure database's definitions; raises VsError when the file is missing.
ProgramTables programTablesAt(const QString& structurePath)
{
    if (!QFileInfo::exists(structurePath))
        RaiseFileNotFound(structurePath);
    return ProgramTables(structurePath);
}

} // namespace

// The definitions are read before anything is attached, so a missing structure file raises an
// error with the data connection untouched.
SchemaSession::SchemaSession(const QSqlDatabase& data, const QString& structurePath)
    : m_data(data)
    , m_program(programTablesAt(structurePath))
{
    QUrl uri = QUrl::fromLocalFile(structurePath);
    uri.setQuery(QStringLiteral("mode=ro"));
    // Goes through SelectRows because the path is bound as a parameter, which run does not offer.
    // The connection must have been opened with URI names enabled, or the text would be taken as a
    // plain file name.
    SelectRows(m_data, QStringLiteral("ATTACH DATABASE ? AS ") + kStructure, {uri.toString(QUrl::FullyEncoded)});
    run(QStringLiteral("PRAGMA foreign_keys = OFF"));
}

SchemaSession::~SchemaSession()
{
    // An exception must not leave a destructor.
    try {
        run(QStringLiteral("DETACH DATABASE ") + kStructure);
        run(QStringLiteral("PRAGMA foreign_keys = ON"));
    } catch (const VsError&) {
        // The connection is closed right after; nothing is left to undo.
    }
}

void SchemaSession::run(const QString& sql) const
{
    RunSchemaStatement(m_data, sql);
}

RowArray SchemaSession::StructureRows(const QString& table, const QStringList& columns) const
{
    return SelectRows(m_data,
                      QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(QuoteIdentifiers(columns), qualified(kStructure, table)));
}

void SchemaSession::CreateTableFromStructure(const QString& tableName, const QString& structureName)
{
    run(m_program.statement(m_program.definition(tableName, structureName), tableName, {}, false));
}

// Returns true when the table had to be rebuilt and false when it already was as defined, in which
// case nothing is written.
bool SchemaSession::BringToProgramDefinition(const QString& tableName, const QString& structureName)
{
    const ProgramTables::Definition definition = m_program.definition(tableName, structureName);
    if (m_program.isAsWritten(m_data, definition))
        return false;
    allOrNothing([&] { m_program.rebuild(m_data, definition); });
    return true;
}

void SchemaSession::CopyTableIndexes(const QString& tableName, const QString& structureName)
{
    const TableText templateTable = tableText(m_data, kStructure, structureName);
    const QString table = tableText(m_data, QStringLiteral("main"), tableName).name;
    // Indexes that SQLite makes itself for PRIMARY KEY and UNIQUE have no SQL text. They come with
    // the table definition, so they are passed over here.
    const RowArray indexes = SelectRows(m_data,
        QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL "
                       "ORDER BY rowid").arg(kStructure),
        {templateTable.name});
    for (int row = 0; row < indexes.rowCount(); ++row) {
        try {
            const QString name = DataIndexName(TextOf(indexes.at(0, row)), templateTable.name, table);
            run(SchemaText::WithIndexTarget(TextOf(indexes.at(1, row)), name, table));
        } catch (const VsError&) {
            // An index that cannot be made is left out; the next one is tried.
        }
    }
}

void SchemaSession::CreateRelationsFromStructure()
{
    for (const ProgramTables::Definition& table : m_program.tables()) {
        if (table.relations.isEmpty() || !TableDefExists(table.table))
            continue;
        const RowArray keys = SelectRows(m_data, QStringLiteral("SELECT DISTINCT id FROM pragma_foreign_key_list(?, 'main')"), {table.table});
        if (keys.isDimensioned() && keys.rowCount() >= table.relations.size())
            continue;
        try {
            allOrNothing([&] { m_program.rebuild(m_data, table); });
        } catch (const VsError&) {
            // A table that cannot be made anew keeps its rows without the relations.
        }
    }
}

QList<SchemaSession::Column> SchemaSession::columnsOf(const QString& schema, const QString& table) const
{
    const RowArray info = SelectRows(m_data, QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, QuoteIdentifier(table)));
    // table_info returns no rows for an unknown table instead of failing, so the absence has to be
    // raised here.
    if (!info.isDimensioned())
        RaiseTableNotFound(table);
    QList<Column> columns;
    for (int row = 0; row < info.rowCount(); ++row) {
        // In a table_info row, column 1 is the name and column 2 the declared type.
        const QString type = TextOf(info.at(2, row));
        columns.append({TextOf(info.at(1, row)), type, DeclaredWidth(type)});
    }
    return columns;
}

QList<SchemaSession::Column> SchemaSession::Columns(const QString& table) const
{
    return columnsOf(QStringLiteral("main"), table);
}

QList<SchemaSession::Column> SchemaSession::StructureColumns(const QString& structureName) const
{
    return columnsOf(kStructure, structureName);
}

// Text columns get NOCASE so that comparisons on them ignore capitals.
void SchemaSession::AddColumn(const QString& table, const QString& column, const QString& declaredType)
{
    run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3%4")
            .arg(qualified(QStringLiteral("main"), table), QuoteIdentifier(column), declaredType,
                 IsTextType(declaredType) ? QStringLiteral(" COLLATE NOCASE") : QString()));
}

// Works only for tables that the program defines, since the columns go by rebuilding the table
// from its definition; any other name raises an error.
void SchemaSession::DropColumns(const QString& table, const QStringList& columns)
{
    for (const ProgramTables::Definition& definition : m_program.tables()) {
        if (definition.table.compare(table, Qt::CaseInsensitive) == 0) {
            allOrNothing([&] { m_program.rebuild(m_data, definition, columns); });
            return;
        }
    }
    RaiseTableNotFound(table);
}

void SchemaSession::RenameColumn(const QString& table, const QString& column, const QString& newName)
{
    run(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
            .arg(qualified(QStringLiteral("main"), table), QuoteIdentifier(column), QuoteIdentifier(newName)));
}

// Runs a change so that it takes effect whole or not at all. The change must report failure by
// raising VsError, which is then passed on after the undo. A savepoint also works inside a
// transaction that is already open, where a second BEGIN would fail.
void SchemaSession::allOrNothing(const std::function<void()>& change)
{
    run(QStringLiteral("SAVEPOINT schema_change"));
    try {
        change();
    } catch (const VsError&) {
        run(QStringLiteral("ROLLBACK TO schema_change"));
        // ROLLBACK TO undoes the work but leaves the savepoint open, so it still has to be
        // released.
        run(QStringLiteral("RELEASE schema_change"));
        throw;
    }
    run(QStringLiteral("RELEASE schema_change"));
}

// Adds the template rows that the table lacks and leaves existing rows alone. For tblNuclideList
// the name alone is matched, so a nuclide already listed keeps its own half-life and weight. A
// name without an entry in the list of loads does nothing.
void SchemaSession::LoadDefaultRows(const QString& structureName)
{
    for (const DefaultRowLoad& load : defaultRowLoads()) {
        if (structureName != QLatin1String(load.structureName))
            continue;
        const QString target = QString::fromLatin1(load.target);
        QStringList joins;
        // The left join gives each template row its match or Nulls, and the WHERE on the test
        // column keeps those without a match.
        for (const QString& column : load.matched)
            joins << QStringLiteral("t.%1 = s.%1").arg(QuoteIdentifier(column));
        // OR IGNORE: a row that an index of the table refuses is left out, and the rest go in.
        run(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) SELECT %3 FROM %4 AS s LEFT JOIN %1 AS t ON %5 WHERE t.%6 IS NULL")
                .arg(qualified(QStringLiteral("main"), target), QuoteIdentifiers(load.inserted), QuoteIdentifiers(load.inserted, QStringLiteral("s.")),
                     qualified(kStructure, structureName), joins.join(QStringLiteral(" AND ")),
                     QuoteIdentifier(QString::fromLatin1(load.testColumn))));
    }
}

// The views are made in the order the template lists them. One may name a view that follows later,
// because SQLite resolves the names in a view when it is used.
void SchemaSession::CreateStoredQueries()
{
    const RowArray queries = StructureRows(QStringLiteral("tblStoredQueries"), {"queryname", "querytext"});
    for (int row = 0; row < queries.rowCount(); ++row)
        run(StoredQueryStatement(TextOf(queries.at(0, row)), TextOf(queries.at(1, row))));
}

// The comparison is exact, so "tblcodes" does not find tblCodes, although SQLite itself ignores
// capitals in table names.
bool SchemaSession::TableDefExists(const QString& name) const
{
    return hasRow(m_data, QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ?"), {name});
}

bool SchemaSession::QueryDefExists(const QString& name) const
{
    return hasRow(m_data, QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'view' AND name = ?"), {name});
}

// The kind is looked up first because SQLite refuses DROP TABLE on a view and DROP VIEW on a
// table. A name that is neither is passed over in silence.
void SchemaSession::DropTableOrQuery(const QString& name)
{
    if (TableDefExists(name))
        run(QStringLiteral("DROP TABLE ") + qualified(QStringLiteral("main"), name));
    else if (QueryDefExists(name))
        run(QStringLiteral("DROP VIEW ") + qualified(QStringLiteral("main"), name));
}

const QStringList& SchemaSession::BulkingWorkTables()
{
    static const QStringList tables{"tblBulkedPackageNuclides", "tblBulkedPackages", "tblBulkedWasteDescriptions",
                                    "tblBulkedWDNuclides", "tblBulking", "tblTempBulkedNuclides", "tblTempNuclides"};
    return tables;
}

// All seven tables must be there: without IF EXISTS, the first missing one raises an error and the
// rest are not reached.
void SchemaSession::DropBulkingWorkTables()
{
    for (const QString& table : BulkingWorkTables())
        run(QStringLiteral("DROP TABLE ") + qualified(QStringLiteral("main"), table));
}
