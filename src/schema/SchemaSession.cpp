#include "schema/SchemaSession.h"

#include "core/Database.h"
#include "core/ForeignSchemaObjects.h"
#include "platform/error/VsError.h"
#include "schema/SchemaConnection.h"
#include "schema/SchemaSupport.h"
#include "schema/SchemaText.h"

#include <QFileInfo>
#include <QMap>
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

SchemaSession::SchemaSession(const QSqlDatabase& data, const QString& structurePath)
    : m_data(data)
{
    if (!QFileInfo::exists(structurePath))
        RaiseFileNotFound(structurePath);
    QUrl uri = QUrl::fromLocalFile(structurePath);
    uri.setQuery(QStringLiteral("mode=ro"));
    SelectRows(m_data, QStringLiteral("ATTACH DATABASE ? AS ") + kStructure, {uri.toString(QUrl::FullyEncoded)});
    run(QStringLiteral("PRAGMA foreign_keys = OFF"));
}

SchemaSession::~SchemaSession()
{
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
    run(SchemaText::WithTableName(tableText(m_data, kStructure, structureName).sql, tableName));
}

void SchemaSession::CopyTableIndexes(const QString& tableName, const QString& structureName)
{
    const TableText templateTable = tableText(m_data, kStructure, structureName);
    const QString table = tableText(m_data, QStringLiteral("main"), tableName).name;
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

QList<SchemaSession::Relation> SchemaSession::StructureRelations() const
{
    const RowArray rows = StructureRows(QStringLiteral("tblRelations"),
        {"RelationName", "TblName", "ForeignTblName", "CascadeDelete", "tblField1", "ForeignField1", "tblField2", "ForeignField2",
         "tblField3", "ForeignField3"});
    QList<Relation> relations;
    for (int row = 0; row < rows.rowCount(); ++row) {
        Relation relation{TextOf(rows.at(0, row)), TextOf(rows.at(1, row)), TextOf(rows.at(2, row)), IsYes(rows.at(3, row)), {}};
        for (int pair = 0; pair < 3; ++pair) {
            const Value& field = rows.at(4 + 2 * pair, row);
            if (!field.isMissing())
                relation.fields.append({TextOf(field), TextOf(rows.at(5 + 2 * pair, row))});
        }
        relations.append(relation);
    }
    return relations;
}

void SchemaSession::CreateRelationsFromStructure()
{
    // A relation that is not enforced documents a link the program keeps itself; only the
    // cascading ones become foreign keys.
    for (const Relation& relation : StructureRelations()) {
        if (!relation.cascadeDelete)
            continue;
        try {
            AddRelation(relation);
        } catch (const VsError&) {
            // A relation that cannot be made is left out; the next one is tried.
        }
    }
}

bool SchemaSession::AddRelation(const Relation& relation)
{
    if (!relation.cascadeDelete || relation.fields.isEmpty())
        return false;
    QStringList tableFields;
    QStringList foreignFields;
    for (const auto& [field, foreignField] : relation.fields) {
        tableFields << field;
        foreignFields << foreignField;
    }
    requireColumns(relation.table, tableFields);
    requireColumns(relation.foreignTable, foreignFields);
    if (hasForeignKey(relation))
        return false;

    const QString clause = QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4) ON DELETE CASCADE")
                               .arg(QuoteIdentifier(relation.name), QuoteIdentifiers(foreignFields),
                                    QuoteIdentifier(relation.table), QuoteIdentifiers(tableFields));
    allOrNothing([&] {
        rebuildTable(relation.foreignTable, [&](const QString& sql) { return SchemaText::WithDefinition(sql, clause); });
        const QString check = QStringLiteral("PRAGMA main.foreign_key_check(%1)").arg(QuoteIdentifier(relation.foreignTable));
        if (SelectRows(m_data, check).isDimensioned())
            Raise(VsErrorNumber::DatabaseError,
                  QStringLiteral("The relation %1 cannot be made: rows of %2 refer to rows of %3 that do not exist.")
                      .arg(relation.name, relation.foreignTable, relation.table));
    });
    return true;
}

bool SchemaSession::hasForeignKey(const Relation& relation) const
{
    // Columns: id, seq, table, from, to, on_update, on_delete, match; one row per field pair.
    const RowArray keys =
        SelectRows(m_data, QStringLiteral("PRAGMA main.foreign_key_list(%1)").arg(QuoteIdentifier(relation.foreignTable)));
    QMap<qint64, QList<QPair<QString, QString>>> pairsById;
    QMap<qint64, QString> parentById;
    for (int row = 0; row < keys.rowCount(); ++row) {
        const qint64 id = keys.at(0, row).longValue();
        parentById[id] = TextOf(keys.at(2, row));
        pairsById[id].append({TextOf(keys.at(4, row)).toLower(), TextOf(keys.at(3, row)).toLower()});
    }
    QList<QPair<QString, QString>> wanted;
    for (const auto& [field, foreignField] : relation.fields)
        wanted.append({field.toLower(), foreignField.toLower()});
    for (auto it = pairsById.cbegin(); it != pairsById.cend(); ++it)
        if (parentById.value(it.key()).compare(relation.table, Qt::CaseInsensitive) == 0 && it.value() == wanted)
            return true;
    return false;
}

QList<SchemaSession::Column> SchemaSession::columnsOf(const QString& schema, const QString& table) const
{
    const RowArray info = SelectRows(m_data, QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, QuoteIdentifier(table)));
    if (!info.isDimensioned())
        RaiseTableNotFound(table);
    QList<Column> columns;
    for (int row = 0; row < info.rowCount(); ++row) {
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

void SchemaSession::AddColumn(const QString& table, const QString& column, const QString& declaredType)
{
    run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3%4")
            .arg(qualified(QStringLiteral("main"), table), QuoteIdentifier(column), declaredType,
                 IsTextType(declaredType) ? QStringLiteral(" COLLATE NOCASE") : QString()));
}

void SchemaSession::DropColumns(const QString& table, const QStringList& columns)
{
    allOrNothing([&] {
        rebuildTable(table, [&](const QString& sql) {
            QString redefined = sql;
            for (const QString& column : columns)
                redefined = SchemaText::WithoutColumn(redefined, column);
            return redefined;
        });
    });
}

void SchemaSession::RenameColumn(const QString& table, const QString& column, const QString& newName)
{
    run(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
            .arg(qualified(QStringLiteral("main"), table), QuoteIdentifier(column), QuoteIdentifier(newName)));
}

void SchemaSession::ChangeColumnType(const QString& table, const QString& column, const QString& declaredType)
{
    allOrNothing([&] {
        rebuildTable(table, [&](const QString& sql) { return SchemaText::WithColumnType(sql, column, declaredType); });
    });
}

void SchemaSession::allOrNothing(const std::function<void()>& change)
{
    run(QStringLiteral("SAVEPOINT schema_change"));
    try {
        change();
    } catch (const VsError&) {
        run(QStringLiteral("ROLLBACK TO schema_change"));
        run(QStringLiteral("RELEASE schema_change"));
        throw;
    }
    run(QStringLiteral("RELEASE schema_change"));
}

void SchemaSession::requireColumns(const QString& table, const QStringList& columns) const
{
    QStringList present;
    for (const Column& column : Columns(table))
        present << column.name;
    for (const QString& column : columns)
        if (!present.contains(column, Qt::CaseInsensitive))
            RaiseItemNotFound(table, column);
}

void SchemaSession::rebuildTable(const QString& table, const std::function<QString(const QString&)>& redefine)
{
    const RowArray enforced = SelectRows(m_data, QStringLiteral("PRAGMA foreign_keys"));
    if (enforced.isDimensioned() && IsYes(enforced.at(0, 0)))
        Raise(VsErrorNumber::DatabaseError, QStringLiteral("A table cannot be rebuilt while foreign keys are enforced."));

    const TableText current = tableText(m_data, QStringLiteral("main"), table);
    const RowArray indexes = SelectRows(m_data,
        QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL ORDER BY rowid"),
        {current.name});
    const bool hasCounter = hasRow(m_data,
        QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'"), {});
    const RowArray counter = hasCounter
        ? SelectRows(m_data, QStringLiteral("SELECT seq FROM main.sqlite_sequence WHERE name = ?"), {current.name})
        : RowArray();

    const QString work = current.name + QStringLiteral("__rebuild");
    run(SchemaText::WithTableName(redefine(current.sql), work));
    QStringList kept;
    for (const Column& column : Columns(work))
        kept << column.name;
    run(QStringLiteral("INSERT INTO %1 (%3) SELECT %3 FROM %2")
            .arg(qualified(QStringLiteral("main"), work), qualified(QStringLiteral("main"), current.name), QuoteIdentifiers(kept)));
    run(QStringLiteral("DROP TABLE ") + qualified(QStringLiteral("main"), current.name));
    // The legacy rename leaves views and other tables' keys alone: they name the table by
    // the name it gets back here.
    run(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    try {
        run(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(qualified(QStringLiteral("main"), work), QuoteIdentifier(current.name)));
    } catch (const VsError&) {
        run(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        throw;
    }
    run(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    for (int row = 0; row < indexes.rowCount(); ++row)
        run(TextOf(indexes.at(0, row)));
    // A key once given is never given again, even when its row was deleted.
    if (counter.isDimensioned()) {
        const Value seq = counter.at(0, 0);
        if (ExecuteOn(m_data, QStringLiteral("UPDATE main.sqlite_sequence SET seq = MAX(seq, ?) WHERE name = ?"), {seq, current.name}) == 0)
            ExecuteOn(m_data, QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) VALUES (?, ?)"), {current.name, seq});
    }
}

void SchemaSession::LoadDefaultRows(const QString& structureName)
{
    for (const DefaultRowLoad& load : defaultRowLoads()) {
        if (structureName != QLatin1String(load.structureName))
            continue;
        const QString target = QString::fromLatin1(load.target);
        QStringList joins;
        for (const QString& column : load.matched)
            joins << QStringLiteral("t.%1 = s.%1").arg(QuoteIdentifier(column));
        // OR IGNORE: a row that an index of the table refuses is left out, and the rest go in.
        run(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) SELECT %3 FROM %4 AS s LEFT JOIN %1 AS t ON %5 WHERE t.%6 IS NULL")
                .arg(qualified(QStringLiteral("main"), target), QuoteIdentifiers(load.inserted), QuoteIdentifiers(load.inserted, QStringLiteral("s.")),
                     qualified(kStructure, structureName), joins.join(QStringLiteral(" AND ")),
                     QuoteIdentifier(QString::fromLatin1(load.testColumn))));
    }
}

void SchemaSession::CreateStoredQueries()
{
    const RowArray queries = StructureRows(QStringLiteral("tblStoredQueries"), {"queryname", "querytext"});
    for (int row = 0; row < queries.rowCount(); ++row)
        run(StoredQueryStatement(TextOf(queries.at(0, row)), TextOf(queries.at(1, row))));
}

bool SchemaSession::TableDefExists(const QString& name) const
{
    return hasRow(m_data, QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ?"), {name});
}

bool SchemaSession::QueryDefExists(const QString& name) const
{
    return hasRow(m_data, QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'view' AND name = ?"), {name});
}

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

void SchemaSession::DropBulkingWorkTables()
{
    for (const QString& table : BulkingWorkTables())
        run(QStringLiteral("DROP TABLE ") + qualified(QStringLiteral("main"), table));
}
