#include "core/ForeignSchemaObjects.h"

#include "core/Database.h"
#include "core/Log.h"
#include "core/ProgramDatabases.h"
#include "platform/error/VsError.h"
#include "platform/value/ValueConvert.h"

#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

// How many dropped objects the log names one by one; the rest it counts.
constexpr int kNamedInLog = 10;

// Room for what a statement of the program's holds besides its definition and name: the words
// CREATE UNIQUE INDEX, ON and the table's name.
constexpr qint64 kStatementHead = 200;

QString textOf(const Value& value)
{
    return value.isMissing() ? QString() : CStr(value);
}

QString quoted(const QString& name)
{
    QString text = name;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// What decides an index's content beyond its name and table: whether it is unique, and its
// columns and condition, the text from the column list's opening parenthesis on.
struct IndexDefinition {
    bool unique = false;
    QString columns;

    explicit IndexDefinition(const QString& sql)
    {
        const qsizetype start = sql.indexOf(QLatin1Char('('));
        if (start < 0)
            return;
        unique = sql.left(start).simplified().startsWith(QLatin1String("CREATE UNIQUE "), Qt::CaseInsensitive);
        columns = sql.mid(start);
    }
    QString text() const { return (unique ? QStringLiteral("UNIQUE ") : QString()) + columns; }
};

// A view as SQLite keeps the statement that made it, under the name the program quotes.
QString viewDefinition(const QString& name, const QString& query)
{
    return QStringLiteral("CREATE VIEW %1 AS %2").arg(quoted(name), query);
}

// The name of an object of a kind, without regard to capitals.
QString nameKey(const QString& type, const QString& name)
{
    return type + QLatin1Char('\n') + name.toLower();
}

// The indexes and views the structure database makes: each with its table and definition as
// the program writes them, and the statement that makes it.
struct ProgramObjects {
    QSet<QString> definitions;
    QHash<QString, QString> statements;   // by nameKey
    qsizetype longestDefinition = 0;

    void add(const QString& type, const QString& name, const QString& table, const QString& definition, const QString& statement)
    {
        definitions.insert(definitionKey(type, name, table, definition));
        statements.insert(nameKey(type, name), statement);
        longestDefinition = std::max(longestDefinition, definition.size());
    }
    bool contains(const QString& type, const QString& name, const QString& table, const QString& definition) const
    {
        return definitions.contains(definitionKey(type, name, table, definition));
    }
    static QString definitionKey(const QString& type, const QString& name, const QString& table, const QString& definition)
    {
        return nameKey(type, name) + QLatin1Char('\n') + table.toLower() + QLatin1Char('\n') + definition;
    }
};

// Nothing when the structure database cannot be read.
std::optional<ProgramObjects> programObjects(const QString& structurePath)
{
    const std::optional<RowArray> indexes = SelectFromFileReadOnly(structurePath,
        QStringLiteral("SELECT d.tablename, d.structurename, i.name, i.sql FROM tblDataTables d JOIN sqlite_master i "
                       "ON i.type = 'index' AND i.tbl_name = d.structurename COLLATE NOCASE AND i.sql IS NOT NULL"));
    const std::optional<RowArray> views = SelectFromFileReadOnly(structurePath, QStringLiteral("SELECT queryname, querytext FROM tblStoredQueries"));
    if (!indexes || !views || !indexes->isDimensioned())
        return std::nullopt;
    ProgramObjects own;
    for (int row = 0; row < indexes->rowCount(); ++row) {
        const QString table = textOf(indexes->at(0, row));
        const QString name = DataIndexName(textOf(indexes->at(2, row)), textOf(indexes->at(1, row)), table);
        const IndexDefinition definition(textOf(indexes->at(3, row)));
        own.add(QStringLiteral("index"), name, table, definition.text(),
                QStringLiteral("CREATE %1INDEX IF NOT EXISTS main.%2 ON %3 %4")
                    .arg(definition.unique ? QStringLiteral("UNIQUE ") : QString(), quoted(name), quoted(table), definition.columns));
    }
    for (int row = 0; views->isDimensioned() && row < views->rowCount(); ++row) {
        const QString name = textOf(views->at(0, row));
        const QString query = textOf(views->at(1, row));
        own.add(QStringLiteral("view"), name, name, viewDefinition(name, query),
                QStringLiteral("CREATE VIEW IF NOT EXISTS main.%1 AS %2").arg(quoted(name), query));
    }
    return own;
}

void logDropped(const QList<ForeignSchemaObject>& objects)
{
    WriteLog(QStringLiteral("The database holds %1 indexes, views or triggers that Vessimar does not make; they are dropped")
                 .arg(QLocale(QLocale::English).toString(objects.size())));
    for (int i = 0; i < objects.size() && i < kNamedInLog; ++i)
        WriteLog(QStringLiteral("Dropped %1 %2").arg(objects.at(i).type, objects.at(i).name));
    if (objects.size() > kNamedInLog)
        WriteLog(QStringLiteral("Dropped %1 more").arg(QLocale(QLocale::English).toString(objects.size() - kNamedInLog)));
}

// While it lives, statements may change the schema table directly; the schema is read again
// when it goes.
class WritableSchema
{
public:
    explicit WritableSchema(const QSqlDatabase& db)
        : m_db(db)
    {
        ExecuteOn(m_db, QStringLiteral("PRAGMA writable_schema = ON"));
    }
    ~WritableSchema()
    {
        try {
            ExecuteOn(m_db, QStringLiteral("PRAGMA writable_schema = RESET"));
        } catch (const VsError&) {
            // The caller's transaction, rolled back on the error that brought it here, undoes the change.
        }
    }
    WritableSchema(const WritableSchema&) = delete;
    WritableSchema& operator=(const WritableSchema&) = delete;

private:
    QSqlDatabase m_db;
};

} // namespace

QString DataIndexName(const QString& templateIndex, const QString& structureName, const QString& tableName)
{
    if (tableName.compare(structureName, Qt::CaseInsensitive) == 0 || !templateIndex.startsWith(structureName, Qt::CaseInsensitive))
        return templateIndex;
    return tableName + templateIndex.mid(structureName.size());
}

QList<ForeignSchemaObject> FindForeignSchemaObjects(const QSqlDatabase& db, const QString& structurePath)
{
    const std::optional<ProgramObjects> own = programObjects(structurePath);
    if (!own)
        return {};
    // A statement longer than the longest of the program's, its whole name included, is none of
    // them and is not read, however long the file made it.
    const RowArray rows = SelectRows(db,
        QStringLiteral("SELECT rowid, type, name, tbl_name, CASE WHEN length(sql) <= length(name) + ? THEN sql END "
                       "FROM main.sqlite_master WHERE type IN ('index', 'view', 'trigger') AND sql IS NOT NULL ORDER BY rowid"),
        {Value(qint64(own->longestDefinition) + kStatementHead)});
    QList<ForeignSchemaObject> foreign;
    for (int row = 0; rows.isDimensioned() && row < rows.rowCount(); ++row) {
        const QString type = textOf(rows.at(1, row));
        const QString name = textOf(rows.at(2, row));
        const QString sql = textOf(rows.at(4, row));
        const QString definition = type == QLatin1String("index") ? IndexDefinition(sql).text() : sql;
        if (type != QLatin1String("trigger") && own->contains(type, name, textOf(rows.at(3, row)), definition))
            continue;
        foreign.append({rows.at(0, row).longValue(), type, name, own->statements.value(nameKey(type, name))});
    }
    return foreign;
}

bool DropForeignSchemaObjects(const QSqlDatabase& db, const QList<ForeignSchemaObject>& objects)
{
    if (objects.isEmpty())
        return false;
    logDropped(objects);
    QList<Value> rowids;
    bool anyIndex = false;
    for (const ForeignSchemaObject& object : objects) {
        rowids.append(Value(object.rowid));
        anyIndex = anyIndex || object.type == QLatin1String("index");
    }
    {
        const WritableSchema writable(db);
        for (qsizetype first = 0; first < rowids.size(); first += kValuesPerStatement) {
            const QList<Value> chunk = rowids.mid(first, kValuesPerStatement);
            // Never a table's row, should the schema have changed since the objects were found.
            ExecuteOn(db, QStringLiteral("DELETE FROM main.sqlite_master WHERE type IN ('index', 'view', 'trigger') AND rowid IN (%1)")
                              .arg(QStringList(chunk.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                      chunk);
        }
        // Other connections to the file, the program's own among them, read the schema again.
        const qint64 version = SelectRows(db, QStringLiteral("PRAGMA main.schema_version")).at(0, 0).longValue();
        ExecuteOn(db, QStringLiteral("PRAGMA main.schema_version = %1").arg(version + 1));
    }
    for (const ForeignSchemaObject& object : objects) {
        if (object.programStatement.isEmpty())
            continue;
        try {
            ExecuteOn(db, object.programStatement);
        } catch (const VsError&) {
            // Its table is missing or its rows do not allow it; the upgrade makes what it can.
        }
    }
    return anyIndex;
}

void ReclaimPagesOfDroppedIndexes(const QSqlDatabase& db)
{
    // The pages of an index whose row left the schema table belong to nothing until the file is
    // written anew. Should another program hold the file meanwhile, they stay unused, which
    // costs room only.
    try {
        ExecuteOn(db, QStringLiteral("VACUUM main"));
    } catch (const VsError& error) {
        WriteLog(QStringLiteral("The pages of the dropped indexes could not be given back: ") + error.displayText());
    }
}
