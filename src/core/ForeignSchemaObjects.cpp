#include "core/ForeignSchemaObjects.h"

#include "core/Database.h"
#include "core/Log.h"
#include "core/ProgramDatabases.h"
#include "core/SqlNames.h"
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

// The rows of the schema table that make SQLite's statistics tables (sqlite_stat1, sqlite_stat4
// and older ones) and anything on them. The program never runs ANALYZE, and SQLite plans every
// statement from what they say of each table's size, whatever that is: statistics of the file's
// own are dropped as its own indexes are, so that the program's plans are those SQLite makes
// without them.
const QString kStatisticsRows = QStringLiteral("lower(tbl_name) GLOB 'sqlite_stat*'");

QString textOf(const Value& value)
{
    return value.isMissing() ? QString() : CStr(value);
}

// An index or view of the program's: "CREATE <kind> <name> <rest>", where the rest is
// "ON <table> (<columns>)" or "AS <query>".
struct ProgramStatement {
    QString kind;
    QString name;
    QString rest;

    // The statement as SQLite keeps it in the schema table: without the schema's name and
    // IF NOT EXISTS, whatever the statement that made it said of them.
    QString kept() const { return QStringLiteral("CREATE %1 %2 %3").arg(kind, QuoteIdentifier(name), rest); }
    QString toMake() const { return QStringLiteral("CREATE %1 IF NOT EXISTS main.%2 %3").arg(kind, QuoteIdentifier(name), rest); }
};

// A key column of an index as PRAGMA index_xinfo reports it. Names and collations are
// compared without regard to capitals, as SQLite compares them.
struct IndexColumn {
    qint64 cid = 0;   // -1 the rowid, -2 an expression
    QString name;
    bool descending = false;
    QString collation;

    bool operator==(const IndexColumn&) const = default;
};

// An index as SQLite reports it. Nothing of an index on an expression is the same as another:
// SQLite does not report the expression.
struct IndexReport {
    bool unique = false;
    bool partial = false;
    QList<IndexColumn> columns;

    bool sameAs(const IndexReport& other) const
    {
        const auto onExpression = [](const IndexColumn& column) { return column.cid == -2; };
        return unique == other.unique && partial == other.partial && columns == other.columns && !columns.isEmpty()
            && std::none_of(columns.cbegin(), columns.cend(), onExpression);
    }
};

// The columns of the report queries below that end each row: index_list's unique and partial,
// then index_xinfo's cid, name, desc and coll of one key column.
constexpr int kReportColumns = 6;
const QString kReportSelect = QStringLiteral("il.\"unique\", il.partial, x.cid, x.name, x.\"desc\", x.coll");

void addReportedColumn(IndexReport& report, const RowArray& rows, int row)
{
    const int first = rows.columnCount() - kReportColumns;
    report.unique = rows.at(first, row).longValue() != 0;
    report.partial = rows.at(first + 1, row).longValue() != 0;
    report.columns.append({rows.at(first + 2, row).longValue(), textOf(rows.at(first + 3, row)).toLower(),
                           rows.at(first + 4, row).longValue() != 0, textOf(rows.at(first + 5, row)).toUpper()});
}

// What SQLite reports of an index of that name on that table of the main schema; no columns
// when the table has no such index of a CREATE INDEX statement.
IndexReport reportedIndex(const QSqlDatabase& db, const QString& table, const QString& name)
{
    const RowArray rows = SelectRows(db,
        QStringLiteral("SELECT %1 FROM pragma_index_list(?, 'main') il JOIN pragma_index_xinfo(il.name, 'main') x "
                       "WHERE il.name = ? COLLATE NOCASE AND il.origin = 'c' AND x.key = 1 ORDER BY x.seqno")
            .arg(kReportSelect),
        {table, name});
    IndexReport report;
    for (int row = 0; rows.isDimensioned() && row < rows.rowCount(); ++row)
        addReportedColumn(report, rows, row);
    return report;
}

struct ProgramIndex {
    QString table;
    IndexReport report;
    ProgramStatement statement;
};

// The indexes and views the structure database makes, by their names in lower case.
struct ProgramObjects {
    QHash<QString, ProgramIndex> indexes;
    QHash<QString, ProgramStatement> views;
    qsizetype longestKeptText = 0;
};

// Nothing when the structure database cannot be read.
std::optional<ProgramObjects> programObjects(const QString& structurePath)
{
    // One row per key column of each index of a template, under each table made from it.
    const std::optional<RowArray> indexes = SelectFromFileReadOnly(structurePath,
        QStringLiteral("SELECT d.tablename, d.structurename, il.name, i.sql, %1 FROM tblDataTables d "
                       "JOIN sqlite_master t ON t.type = 'table' AND t.name = d.structurename COLLATE NOCASE "
                       "JOIN pragma_index_list(t.name) il JOIN sqlite_master i ON i.type = 'index' AND i.name = il.name "
                       "JOIN pragma_index_xinfo(il.name) x WHERE il.origin = 'c' AND x.key = 1 "
                       "ORDER BY d.rowid, il.name, x.seqno")
            .arg(kReportSelect));
    const std::optional<RowArray> views = SelectFromFileReadOnly(structurePath, QStringLiteral("SELECT queryname, querytext FROM tblStoredQueries"));
    if (!indexes || !views || !indexes->isDimensioned())
        return std::nullopt;
    ProgramObjects own;
    ProgramIndex* current = nullptr;
    for (int row = 0; row < indexes->rowCount(); ++row) {
        const QString table = textOf(indexes->at(0, row));
        const QString name = DataIndexName(textOf(indexes->at(2, row)), textOf(indexes->at(1, row)), table);
        if (!current || current->table != table || current->statement.name != name) {
            // The template's statement is the program's own: its column list begins at its first
            // parenthesis, and the condition of a partial index follows it.
            const QString sql = textOf(indexes->at(3, row));
            current = &own.indexes[name.toLower()];
            *current = {table, {}, {QString(), name, QStringLiteral("ON %1 %2").arg(QuoteIdentifier(table), sql.mid(sql.indexOf(QLatin1Char('('))))}};
        }
        addReportedColumn(current->report, *indexes, row);
        current->statement.kind = current->report.unique ? QStringLiteral("UNIQUE INDEX") : QStringLiteral("INDEX");
    }
    for (int row = 0; views->isDimensioned() && row < views->rowCount(); ++row) {
        const QString name = textOf(views->at(0, row));
        own.views.insert(name.toLower(), {QStringLiteral("VIEW"), name, QStringLiteral("AS ") + textOf(views->at(1, row))});
    }
    for (const ProgramIndex& index : std::as_const(own.indexes))
        own.longestKeptText = std::max(own.longestKeptText, index.statement.kept().size());
    for (const ProgramStatement& view : std::as_const(own.views))
        own.longestKeptText = std::max(own.longestKeptText, view.kept().size());
    return own;
}

void logDropped(const QList<ForeignSchemaObject>& objects)
{
    WriteLog(QStringLiteral("The database holds %1 indexes, views, triggers or statistics that Vessimar does not make; they are dropped")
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

QString StoredQueryStatement(const QString& name, const QString& query)
{
    return ProgramStatement{QStringLiteral("VIEW"), name, QStringLiteral("AS ") + query}.toMake();
}

SchemaMends FindSchemaMends(const QSqlDatabase& db, const QString& structurePath)
{
    const std::optional<ProgramObjects> own = programObjects(structurePath);
    if (!own) {
        // The program's own objects cannot be told from the file's; statistics are never the program's.
        const RowArray statistics =
            SelectRows(db, QStringLiteral("SELECT rowid, type, name FROM main.sqlite_master WHERE %1 ORDER BY rowid").arg(kStatisticsRows));
        SchemaMends mends;
        for (int row = 0; statistics.isDimensioned() && row < statistics.rowCount(); ++row)
            mends.foreign.append({statistics.at(0, row).longValue(), textOf(statistics.at(1, row)), textOf(statistics.at(2, row))});
        return mends;
    }
    // A statement longer than the longest of the program's is none of them and is not read,
    // however long the file made it.
    const RowArray rows = SelectRows(db,
        QStringLiteral("SELECT rowid, type, name, CASE WHEN length(sql) <= ? THEN sql END "
                       "FROM main.sqlite_master WHERE (type IN ('index', 'view', 'trigger') AND sql IS NOT NULL) OR %1 ORDER BY rowid")
            .arg(kStatisticsRows),
        {Value(qint64(own->longestKeptText))});
    SchemaMends mends;
    QSet<QString> ownViews;
    for (int row = 0; rows.isDimensioned() && row < rows.rowCount(); ++row) {
        const QString type = textOf(rows.at(1, row));
        const QString name = textOf(rows.at(2, row));
        const QString key = name.toLower();
        const QString sql = textOf(rows.at(3, row));
        if (type == QLatin1String("view") && own->views.contains(key) && sql == own->views.value(key).kept()) {
            ownViews.insert(key);
            continue;
        }
        const auto index = own->indexes.constFind(key);
        const bool programIndexName = index != own->indexes.cend();
        if (programIndexName && type == QLatin1String("index") && reportedIndex(db, index->table, name).sameAs(index->report)
            && (!index->report.partial || sql == index->statement.kept()))
            continue;
        mends.foreign.append({rows.at(0, row).longValue(), type, name});
        if (programIndexName)
            mends.programStatements.append(index->statement.toMake());
    }
    for (auto view = own->views.cbegin(); view != own->views.cend(); ++view)
        if (!ownViews.contains(view.key()))
            mends.programStatements.append(view->toMake());
    return mends;
}

bool MendSchema(const QSqlDatabase& db, const SchemaMends& mends)
{
    bool anyPages = false;
    if (!mends.foreign.isEmpty()) {
        logDropped(mends.foreign);
        QList<Value> rowids;
        for (const ForeignSchemaObject& object : mends.foreign) {
            rowids.append(Value(object.rowid));
            anyPages = anyPages || object.type == QLatin1String("index") || object.type == QLatin1String("table");
        }
        const WritableSchema writable(db);
        for (qsizetype first = 0; first < rowids.size(); first += kValuesPerStatement) {
            const QList<Value> chunk = rowids.mid(first, kValuesPerStatement);
            // Never the row of a table but a statistics table, should the schema have changed since
            // the objects were found. The schema is read again as it stops being writable, so the
            // connection forgets the statistics it loaded.
            ExecuteOn(db, QStringLiteral("DELETE FROM main.sqlite_master WHERE (type IN ('index', 'view', 'trigger') OR %1) AND rowid IN (%2)")
                              .arg(kStatisticsRows, QStringList(chunk.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                      chunk);
        }
        // Other connections to the file, the program's own among them, read the schema again.
        const qint64 version = SelectRows(db, QStringLiteral("PRAGMA main.schema_version")).at(0, 0).longValue();
        ExecuteOn(db, QStringLiteral("PRAGMA main.schema_version = %1").arg(version + 1));
    }
    for (const QString& statement : mends.programStatements) {
        try {
            ExecuteOn(db, statement);
        } catch (const VsError&) {
            // Its table is missing or its rows do not allow it; the upgrade makes what it can.
        }
    }
    return anyPages;
}

void ReclaimPagesOfDroppedObjects(const QSqlDatabase& db)
{
    // The pages of an index or table whose row left the schema table belong to nothing until the file is
    // written anew. Should another program hold the file meanwhile, they stay unused, which
    // costs room only.
    try {
        ExecuteOn(db, QStringLiteral("VACUUM main"));
    } catch (const VsError& error) {
        WriteLog(QStringLiteral("The pages of the dropped objects could not be given back: ") + error.displayText());
    }
}
