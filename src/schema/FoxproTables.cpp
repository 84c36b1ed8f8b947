/*
 * Loads FoxPro tables into a data database in two hops: a DBF file is first copied field by field
 * into a work table in main, then selected from there into the program's table through a field map
 * held in the structure database. Before the second hop the target gets extra text columns for old
 * identifiers and codes, and one shared list decides which columns are added and later dropped.
 * Join indexes live on those columns in between, so the order is add, copy, index, convert, drop.
 * Failing statements raise an error; rows that a constraint refuses are skipped.
 */
#include "schema/FoxproTables.h"

#include "core/Database.h"
#include "platform/dbf/DbfTable.h"
#include "platform/file/FileNames.h"
#include "schema/SchemaConnection.h"
#include "schema/SchemaSession.h"
#include "schema/SchemaSupport.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

using namespace SchemaSupport;

namespace {

struct KeyField {
    QString name;
    int width;
};

// A table without old codes of its own gets an empty list, so it carries the identifier columns
// only. The widths go into the declared column type.
QList<KeyField> codeFieldsOf(const QString& tableName)
{
    auto codes = [](const QStringList& names, int width) {
        QList<KeyField> fields;
        for (const QString& name : names)
            fields.append({name, width});
        return fields;
    };
    if (tableName == QLatin1String("tblPackageWasteDescriptions") || tableName == QLatin1String("tblBulkedWasteDescriptions"))
        return codes({"DESC_CODE", "DESC_CODE2", "DESC_CODE3", "SOLID", "SORPTION"}, 3) + codes({"VOLUME"}, 20);
    if (tableName == QLatin1String("tblUntreatedWaste"))
        return codes({"WT_CODE", "FT_CODE1", "FT_CODE2", "FT_CODE3"}, 3);
    if (tableName == QLatin1String("tblWastePackages") || tableName == QLatin1String("tblBulkedPackages"))
        return codes({"CONT_TYPE", "CODE_1A", "ENVC_CODE", "GTS_CODE1A", "GTS_CODE2A", "ATG_CODE1A", "ATG_CODE2A", "RCE_CODE1A",
                      "RCE_CODE2A"},
                     3)
            + codes({"ORIGINAL", "DECAY"}, 10);
    return {};
}

// Adding and dropping both take their columns from this list, which keeps them in step: a field
// added here is also removed again. For tblUntreatedWaste it gives 14 fields, the ten identifiers
// at width 10 followed by four codes at width 3.
QList<KeyField> keyFieldsOf(const QString& tableName)
{
    QList<KeyField> fields;
    for (const QString& name : FoxproIdentifierFields())
        fields.append({name, 10});
    return fields + codeFieldsOf(tableName);
}

// The joins of the key conversion on old identifiers, each given an index while it runs.
struct JoinIndex {
    const char* table;
    QStringList columns;
};

// Each table may stand here once, because the index name is made from the table name alone and a
// second entry would collide with the first. In a two-column entry the leading column also serves
// lookups on that column by itself.
const QList<JoinIndex>& joinIndexes()
{
    static const QList<JoinIndex> indexes{
        {"tblGenerators", {"GEN_ID"}},
        {"tblManifests", {"MAN_ID"}},
        {"tblDOTDescriptions", {"MAN_ID", "DOT_ID"}},
        {"tblWastePackages", {"SYS_ID"}},
        {"tblPackageWasteDescriptions", {"SYS_ID", "WASTE_ID"}},
        {"tblConnecticutSurvey", {"ANN_ID"}},
        {"tblCTSurveyWasteStreams", {"ANN_ID", "WS_ID"}},
        {"tblUntreatedWaste", {"UNTRT_ID"}},
    };
    return indexes;
}

QString joinIndexName(const QString& table)
{
    return table + QStringLiteral("_FoxproJoin");
}

// Work-table columns keep what the reader gives: text compares without regard to case, a
// number stays an integer when it has no fraction.
QString workColumnType(char fieldType)
{
    switch (fieldType) {
    case 'N': case 'F': return QStringLiteral("NUMERIC");
    // SQLite gives DATETIME and BOOLEAN columns numeric affinity, as it does NUMERIC: text that
    // reads as a number is stored as one, other text stays as it is.
    case 'D': return QStringLiteral("DATETIME");
    case 'L': return QStringLiteral("BOOLEAN");
    default: return QStringLiteral("TEXT COLLATE NOCASE");
    }
}

// The schema is spelled out because the structure database is attached to the same connection. A
// bare name that main lacks would otherwise be looked up there.
QString mainTable(const QString& name)
{
    return QStringLiteral("main.") + QuoteIdentifier(name);
}

} // namespace

const QStringList& FoxproIdentifierFields()
{
    static const QStringList fields{"ANN_ID", "DOT_ID", "FROMSYS", "GEN_ID", "MAN_ID", "SYS_ID", "TOSYS", "UNTRT_ID", "WASTE_ID", "WS_ID"};
    return fields;
}

void AddFoxproKeyFields(SchemaSession& session, const QString& tableName)
{
    for (const KeyField& field : keyFieldsOf(tableName))
        session.AddColumn(tableName, field.name, QStringLiteral("VARCHAR(%1)").arg(field.width));
}

void DropFoxproKeyFields(SchemaSession& session, const QString& tableName)
{
    // IF EXISTS is needed because join indexes are made for just some tables, while the identifier
    // columns go onto every converted one.
    RunSchemaStatement(session.data(), QStringLiteral("DROP INDEX IF EXISTS main.") + QuoteIdentifier(joinIndexName(tableName)));
    QStringList columns;
    for (const KeyField& field : keyFieldsOf(tableName))
        columns << field.name;
    session.DropColumns(tableName, columns);
    // A column of the program's stays, as in a new database; its text lives in RTF540Footer now.
    if (tableName == QLatin1String("tblGenericManifests"))
        RunSchemaStatement(session.data(), QStringLiteral("UPDATE main.tblGenericManifests SET TextOf540Footer = NULL"));
}

void CreateFoxproJoinIndexes(SchemaSession& session, const QStringList& convertedTables)
{
    for (const JoinIndex& index : joinIndexes()) {
        const QString table = QString::fromLatin1(index.table);
        if (!convertedTables.contains(table))
            continue;
        QStringList columns;
        for (const QString& column : index.columns)
            columns << QuoteIdentifier(column);
        // SQLite takes the schema on the index name and refuses one on the table name, which is
        // why the table stands unqualified after ON.
        RunSchemaStatement(session.data(), QStringLiteral("CREATE INDEX main.%1 ON %2 (%3)")
                                               .arg(QuoteIdentifier(joinIndexName(table)), QuoteIdentifier(table),
                                                    columns.join(QStringLiteral(", "))));
    }
}

void AttachFoxproTable(SchemaSession& session, const QString& foxproFolder, const QString& foxproTable)
{
    const QString staleIndex = FindFileNoCase(foxproFolder, foxproTable + QStringLiteral(".INF"));
    if (!staleIndex.isEmpty())
        QFile::remove(staleIndex);

    // The field order of the DBF table fixes the column order of the work table. The INSERT below
    // names no columns and binds by position, so both must follow that same order.
    DbfTable table(foxproFolder, foxproTable);
    QStringList columns;
    QStringList placeholders;
    for (const DbfTable::Field& field : table.fields()) {
        columns << QuoteIdentifier(field.name) + QLatin1Char(' ') + workColumnType(field.type);
        placeholders << QStringLiteral("?");
    }
    RunSchemaStatement(session.data(),
                       QStringLiteral("CREATE TABLE %1 (%2)").arg(mainTable(foxproTable), columns.join(QStringLiteral(", "))));

    const QString insertSql =
        QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(mainTable(foxproTable), placeholders.join(QStringLiteral(", ")));
    // Prepared once and run again for each record; every pass binds all positions anew.
    QSqlQuery insert(session.data());
    if (!insert.prepare(insertSql))
        RaiseSqlError(insert.lastError(), insertSql);
    QList<Value> values;
    while (table.next(values)) {
        for (int k = 0; k < values.size(); ++k)
            insert.bindValue(k, values.at(k).toSqlVariant());
        if (!insert.exec())
            RaiseSqlError(insert.lastError(), insertSql);
    }
}

bool RecordsetHasField(const QStringList& fieldNames, const QString& name)
{
    return fieldNames.contains(name, Qt::CaseInsensitive);
}

void CopyFoxproTableData(SchemaSession& session, qint64 mapNumber, const QString& foxproTable, const QString& dataTable)
{
    const RowArray map = SelectRows(session.data(),
        QStringLiteral("SELECT FoxproField, AccessField, CheckForField FROM %1.tblFoxpro2Access "
                       "WHERE FoxproStructureNumber = ? ORDER BY rowid").arg(QLatin1String(SchemaSession::kStructureSchema)),
        {mapNumber});
    // Field names come from the work table, so it must have been attached before this call;
    // Columns raises an error for a table that is not there.
    QStringList fieldNames;
    for (const SchemaSession::Column& column : session.Columns(foxproTable))
        fieldNames << column.name;

    QStringList targets;
    QStringList sources;
    for (int row = 0; row < map.rowCount(); ++row) {
        // RowArray is addressed column first, then row: 0 is FoxproField, 1 AccessField and 2
        // CheckForField, as in the SELECT.
        const QString source = TextOf(map.at(0, row));
        const QString check = TextOf(map.at(2, row)).trimmed();
        if (!RecordsetHasField(fieldNames, check.isEmpty() ? source : check))
            continue;
        // Both lists grow together, so the n-th target always receives the n-th source. The target
        // is quoted as a name, while the source stays bare because it may be an expression, which
        // quoting would turn into a column name.
        targets << QuoteIdentifier(TextOf(map.at(1, row)));
        sources << source;
    }
    // An INSERT with an empty column list is not valid SQL.
    if (targets.isEmpty())
        return;
    RunSchemaStatement(session.data(), QStringLiteral("INSERT OR IGNORE INTO %1 (%2) SELECT %3 FROM %4")
                                           .arg(mainTable(dataTable), targets.join(QStringLiteral(", ")),
                                                sources.join(QStringLiteral(", ")), mainTable(foxproTable)));
}

void LoadForm542Manifests(SchemaSession& session, const QString& foxproTable)
{
    // The join reads the old identifier columns of tbl542Generators, so that table must be loaded
    // first and must still have them. A work row that matches two generator lines gives two rows,
    // and one that matches none, or has a Null identifier, gives none.
    RunSchemaStatement(session.data(),
        QStringLiteral("INSERT OR IGNORE INTO main.tbl542Manifests (F542GenKey, ManifestId, ShippingDate) "
                       "SELECT g.F542GenKey, f.ID542, f.DATE542 FROM %1 AS f "
                       "INNER JOIN main.tbl542Generators AS g ON f.GEN_ID = g.GEN_ID AND f.MAN_ID = g.MAN_ID")
            .arg(mainTable(foxproTable)));
}
