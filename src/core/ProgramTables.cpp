/*
 * Learns from the structure database how each data table is to be written, and brings a table of
 * another form into it. The constructor reads templates, then relations, then the table list, in
 * that order because definition() draws on the first two. misshapen() compares the stored SQL with
 * what statement() yields; rebuild() creates a work table from that same text, fills and checks it
 * through copyAndCompare(), then puts it in the old one's place. rebuild() opens no transaction
 * itself, so undoing a failed one is up to its caller.
 */
#include "core/ProgramTables.h"

#include "core/Database.h"
#include "core/ProgramDatabases.h"
#include "core/SqlNames.h"
#include "platform/error/VsError.h"
#include "platform/value/ValueConvert.h"

namespace {

const QString kTablesSource = QStringLiteral("Vessimar database engine");

// Columns compared in one statement: each adds a few terms to the condition, and SQLite limits
// an expression's depth.
constexpr qsizetype kColumnsPerComparison = 50;

[[noreturn]] void raiseTableError(const QString& description)
{
    throw VsError(VsErrorNumber::DatabaseError, description, kTablesSource);
}

// A missing value becomes an empty text, so the callers can test with isEmpty().
QString cellText(const Value& value)
{
    return value.isMissing() ? QString() : CStr(value);
}

RowArray structureRowsAt(const QString& structurePath, const QString& sql)
{
    const std::optional<RowArray> rows = SelectFromFileReadOnly(structurePath, sql);
    // An answer without rows counts as unreadable too, so the callers can go straight to the
    // cells.
    if (!rows || !rows->isDimensioned())
        raiseTableError(QStringLiteral("The structure database %1 cannot be read.").arg(structurePath));
    return *rows;
}

QString inMain(const QString& name)
{
    // SQLite looks for an unqualified name among the temporary tables first; the prefix pins the
    // statement to the opened file.
    return QStringLiteral("main.") + QuoteIdentifier(name);
}

bool hasName(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

// The name that a column of another capitalisation has in the list, or the name itself.
QString nameAmong(const QStringList& names, const QString& name)
{
    for (const QString& candidate : names)
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
    return name;
}

// The statement inserted before the closing parenthesis of a definition, as one more column or
// constraint on a line of its own.
void appendLine(QString& body, const QString& definition)
{
    // The last parenthesis is the one that closes the definition, as types and constraints can
    // hold others: (A TEXT(5)) with B becomes (A TEXT(5), B), with line breaks around B. The
    // layout matters, because isAsWritten compares whole texts.
    body.insert(body.lastIndexOf(QLatin1Char(')')), QStringLiteral(",\n  ") + definition + QLatin1Char('\n'));
}

bool isCascading(const Value& value)
{
    // A flag may be stored as a boolean or as a number, where -1 and 1 both count as yes. Null and
    // text count as no.
    return value.isBoolean() ? value.boolValue() : value.isNumber() && value.toDouble() != 0.0;
}

// The statement runs as written; its failure raises VsError with the engine's words.
void runStatement(const QSqlDatabase& db, const QString& sql)
{
    ExecuteOn(db, sql);
}

// A value of the old table kept by the new one: the same under SQLite's comparison, which
// converts a text that reads as a number wholly for a column of numbers, as the column's new
// type does, and compares texts byte by byte.
QString keptCondition(const QString& column)
{
    // IS holds for two Nulls, where = would give Null and the row would look changed. The aliases
    // n and o stand for the new and the old table in copyAndCompare's join.
    return QStringLiteral("n.%1 IS o.%1 COLLATE BINARY").arg(QuoteIdentifier(column));
}

} // namespace

ProgramTables::ProgramTables(const QString& structurePath)
{
    // Gives one row per column, a table's rows together and in declared order. The last field, pk,
    // is 0 outside the primary key and otherwise the column's place in it.
    const RowArray columns = structureRowsAt(structurePath,
        QStringLiteral("SELECT m.name, m.sql, c.name, c.type, c.pk FROM sqlite_master m JOIN pragma_table_info(m.name) c "
                       "WHERE m.type = 'table' ORDER BY m.name, c.cid"));
    for (int row = 0; row < columns.rowCount(); ++row) {
        // The first row of a table creates its entry, still without a name, and the block below
        // fills it once. The lower-case key lets definition() find a template whatever its
        // capitalisation.
        Template& entry = m_templates[cellText(columns.at(0, row)).toLower()];
        if (entry.name.isEmpty()) {
            const QString sql = cellText(columns.at(1, row));
            entry.name = cellText(columns.at(0, row));
            // Keeps the text from the first parenthesis on, so that statement() can put another
            // table name before it.
            entry.body = sql.mid(sql.indexOf(QLatin1Char('(')));
        }
        const QString column = cellText(columns.at(2, row));
        const QString type = cellText(columns.at(3, row));
        entry.columns << column;
        // Types are collected over all templates, since ownColumns() accepts any of them for a
        // column of the file's own.
        m_declaredTypes.insert(type);
        if (columns.at(4, row).toDouble() > 0) {
            // The rowid is named by a key of one column declared INTEGER.
            ++entry.keyColumns;
            // With a key of two INTEGER columns, the first sets rowKey and the second empties it
            // again, as a composite key does not name the rowid. A key declared INT does not
            // either.
            entry.rowKey = entry.keyColumns == 1 && type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0 ? column : QString();
        }
    }

    const RowArray relations = structureRowsAt(structurePath,
        QStringLiteral("SELECT RelationName, TblName, ForeignTblName, CascadeDelete, tblField1, ForeignField1, tblField2, "
                       "ForeignField2, tblField3, ForeignField3 FROM tblRelations ORDER BY rowid"));
    for (int row = 0; row < relations.rowCount(); ++row) {
        // Relations that do not cascade put no constraint into the tables.
        if (!isCascading(relations.at(3, row)))
            continue;
        QStringList fields;
        QStringList foreignFields;
        // The three pairs lie in columns 4 and 5, 6 and 7, 8 and 9; a pair whose first field is
        // missing is skipped.
        for (int pair = 0; pair < 3; ++pair) {
            if (relations.at(4 + 2 * pair, row).isMissing())
                continue;
            fields << cellText(relations.at(4 + 2 * pair, row));
            foreignFields << cellText(relations.at(5 + 2 * pair, row));
        }
        const QString foreignTable = cellText(relations.at(2, row));
        // A constraint without columns would make the whole CREATE TABLE fail.
        if (fields.isEmpty())
            continue;
        // Filed under the foreign table, since that one carries the constraint; TblName is the
        // table it refers to, and deleting a row there deletes the rows that point at it.
        m_relations[foreignTable.toLower()] << QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4) ON DELETE CASCADE")
                                                   .arg(QuoteIdentifier(cellText(relations.at(0, row))), QuoteIdentifiers(foreignFields),
                                                        QuoteIdentifier(cellText(relations.at(1, row))), QuoteIdentifiers(fields));
    }

    const RowArray list = structureRowsAt(structurePath, QStringLiteral("SELECT tablename, structurename FROM tblDataTables ORDER BY rowid"));
    for (int row = 0; row < list.rowCount(); ++row) {
        // Caught per entry, so one missing template does not keep the rest of the list from
        // loading.
        try {
            m_tables << definition(cellText(list.at(0, row)), cellText(list.at(1, row)));
        } catch (const VsError&) {
            // A table whose template is missing is none the program can write; the upgrade says so.
        }
    }
}

ProgramTables::Definition ProgramTables::definition(const QString& table, const QString& structureName) const
{
    const auto found = m_templates.constFind(structureName.toLower());
    if (found == m_templates.cend())
        throw VsError(3078, QStringLiteral("The database engine cannot find the input table or query '%1'.").arg(structureName),
                      kTablesSource);
    // The template is found by its structure name but the relations by the table's own name. A
    // table without relations gets an empty list.
    return {table, found->body, found->columns, found->rowKey, m_relations.value(table.toLower())};
}

QString ProgramTables::statement(const Definition& definition, const QString& name, const QStringList& ownColumns,
                                 bool withRelations) const
{
    // The file's own columns go in before the relations, since CREATE TABLE takes column
    // definitions ahead of table constraints. The same input must give the same text each time, or
    // a table just rebuilt would be found misshapen again.
    QString body = definition.body;
    for (const QString& column : ownColumns)
        appendLine(body, column);
    if (withRelations)
        for (const QString& relation : definition.relations)
            appendLine(body, relation);
    return QStringLiteral("CREATE TABLE %1 %2").arg(QuoteIdentifier(name), body);
}

QStringList ProgramTables::ownColumns(const QSqlDatabase& db, const Definition& definition, const QStringList& leftOut) const
{
    // table_xinfo also lists generated and hidden columns, which table_info leaves out; hidden is
    // 0 for an ordinary column.
    const RowArray columns = SelectRows(db, QStringLiteral("SELECT name, type, hidden FROM pragma_table_xinfo(?, 'main') ORDER BY cid"),
                                        {definition.table});
    QStringList own;
    for (int row = 0; columns.isDimensioned() && row < columns.rowCount(); ++row) {
        const QString column = cellText(columns.at(0, row));
        // Tested before the names are, so a computed column raises even when it bears a program
        // column's name or is to be left out.
        if (columns.at(2, row).toDouble() != 0)
            raiseTableError(QStringLiteral("Column %1 of table %2 is computed by the file, which Vessimar never does.").arg(column, definition.table));
        if (hasName(definition.columns, column) || hasName(leftOut, column))
            continue;
        // A type of the program's keeps the column's values as they read; any other text of the
        // file's is left out rather than written into a statement of the program's.
        const QString type = cellText(columns.at(1, row));
        // SQLite converts nothing on storing into a column without a type, so its values are
        // copied as they are.
        own << (!type.isEmpty() && m_declaredTypes.contains(type) ? QuoteIdentifier(column) + QLatin1Char(' ') + type : QuoteIdentifier(column));
    }
    return own;
}

bool ProgramTables::isAsWritten(const QSqlDatabase& db, const Definition& definition) const
{
    QStringList own;
    try {
        own = ownColumns(db, definition);
    } catch (const VsError&) {
        // A table whose columns cannot be taken over is reported as different; the reason surfaces
        // when rebuild() meets the same error.
        return false;
    }
    QList<Value> statements{statement(definition, definition.table, own, true)};
    if (!definition.relations.isEmpty())
        statements << statement(definition, definition.table, own, false);   // a relation the rows did not allow
    // The stored text must match to the character. The table's name is bound first and then one or
    // two statements, so the number of placeholders in the list follows the number of statements.
    return SelectRows(db,
                      QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE "
                                     "AND sql IN (?%1)").arg(statements.size() > 1 ? QStringLiteral(", ?") : QString()),
                      QList<Value>{definition.table} + statements)
        .isDimensioned();
}

QList<ProgramTables::Definition> ProgramTables::misshapen(const QSqlDatabase& db) const
{
    QList<Definition> found;
    for (const Definition& definition : m_tables) {
        // A table that is absent is not misshapen, and isAsWritten() alone could not tell the two
        // apart, as it is false for both.
        const bool present = SelectRows(db, QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                                        {definition.table})
                                 .isDimensioned();
        if (present && !isAsWritten(db, definition))
            found << definition;
    }
    return found;
}

void ProgramTables::rebuild(const QSqlDatabase& db, const Definition& definition, const QStringList& leftOut) const
{
    // With enforcement on, dropping the old table first deletes its rows, and that would cascade
    // into the tables that refer to it. SQLite ignores a change of this setting inside a
    // transaction, so it has to be off beforehand.
    const RowArray enforced = SelectRows(db, QStringLiteral("PRAGMA foreign_keys"));
    if (enforced.isDimensioned() && enforced.at(0, 0).toDouble() != 0)
        raiseTableError(QStringLiteral("A table cannot be rebuilt while foreign keys are enforced."));
    const RowArray named = SelectRows(db, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                                      {definition.table});
    if (!named.isDimensioned())
        throw VsError(3078, QStringLiteral("The database engine cannot find the input table or query '%1'.").arg(definition.table), kTablesSource);
    // The name as the file spells it: the lookups in tbl_name and sqlite_sequence below compare
    // with regard to case.
    const QString current = cellText(named.at(0, 0));
    const QStringList own = ownColumns(db, definition, leftOut);
    // Read now because the indexes vanish with the old table. Those without SQL belong to UNIQUE
    // and PRIMARY KEY constraints, and the new table makes its own.
    const RowArray indexes = SelectRows(db,
        QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL ORDER BY rowid"),
        {current});
    // SQLite creates sqlite_sequence with the first AUTOINCREMENT table, so a file may lack it and
    // a query on it would fail.
    const bool hasCounter =
        SelectRows(db, QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'")).isDimensioned();
    const RowArray counter =
        hasCounter ? SelectRows(db, QStringLiteral("SELECT seq FROM main.sqlite_sequence WHERE name = ?"), {current}) : RowArray();

    const QString work = definition.table + QStringLiteral("__rebuild");
    runStatement(db, statement(definition, work, own, true));
    copyAndCompare(db, definition, current, work, leftOut);
    if (!definition.relations.isEmpty()) {
        // Rows that point at no row of the table they refer to would stop every later change of
        // theirs; the table goes without its relations then, as it came.
        bool allowed = false;
        // The check returns a row for each reference that leads nowhere, so no rows means allowed.
        // When the check itself fails, allowed stays false and the table is made without
        // relations.
        try {
            allowed = !SelectRows(db, QStringLiteral("PRAGMA main.foreign_key_check(%1)").arg(QuoteIdentifier(work))).isDimensioned();
        } catch (const VsError&) {
        }
        if (!allowed) {
            runStatement(db, QStringLiteral("DROP TABLE ") + inMain(work));
            runStatement(db, statement(definition, work, own, false));
            // The second work table starts empty, so the copy and its comparison run anew.
            copyAndCompare(db, definition, current, work, leftOut);
        }
    }
    // Up to here the old table is untouched; it goes only after copyAndCompare has returned
    // without raising.
    runStatement(db, QStringLiteral("DROP TABLE ") + inMain(current));
    // The legacy rename leaves views and other tables' keys alone: they name the table by the
    // name it gets back here.
    runStatement(db, QStringLiteral("PRAGMA legacy_alter_table = ON"));
    // The setting belongs to the connection and would outlast a failure, so it is switched off on
    // both ways out.
    try {
        runStatement(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(inMain(work), QuoteIdentifier(definition.table)));
    } catch (const VsError&) {
        runStatement(db, QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        throw;
    }
    runStatement(db, QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    // Done after the rename, because each index's SQL names the table by its final name.
    for (int row = 0; indexes.isDimensioned() && row < indexes.rowCount(); ++row)
        runStatement(db, cellText(indexes.at(0, row)));
    // A key once given is never given again, even when its row was deleted.
    if (counter.isDimensioned()) {
        const Value seq = counter.at(0, 0);
        // If the counter stood at 120 and the highest key copied is 100, the copy leaves 100 and
        // MAX brings back 120. A table copied without rows may have no counter row; the update
        // then touches 0 rows and the insert adds one.
        if (ExecuteOn(db, QStringLiteral("UPDATE main.sqlite_sequence SET seq = MAX(seq, ?) WHERE name = ?"), {seq, definition.table}) == 0)
            ExecuteOn(db, QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) VALUES (?, ?)"), {definition.table, seq});
    }
}

void ProgramTables::copyAndCompare(const QSqlDatabase& db, const Definition& definition, const QString& from, const QString& to,
                                   const QStringList& leftOut) const
{
    QStringList columns;
    const RowArray info = SelectRows(db, QStringLiteral("SELECT name FROM pragma_table_xinfo(?, 'main') ORDER BY cid"), {from});
    for (int row = 0; info.isDimensioned() && row < info.rowCount(); ++row) {
        const QString column = cellText(info.at(0, row));
        // Takes the program's columns that the old table has, and the file's own unless left out;
        // leftOut has no effect on a program column. Program columns that the old table lacks are
        // not named in the INSERT and get their default.
        if (hasName(definition.columns, column) || !hasName(leftOut, column))
            columns << column;
    }

    // Each row keeps the key that names it: the program's key column where the old table has it,
    // its rowid otherwise.
    const bool keyed = !definition.rowKey.isEmpty();
    // When the key is among the copied columns it needs no extra mention. When the old table lacks
    // it, the rowid is written into it, and a table without such a key passes rowid to rowid.
    const bool keyInColumns = keyed && hasName(columns, definition.rowKey);
    const QString sourceKey = keyInColumns ? QuoteIdentifier(nameAmong(columns, definition.rowKey)) : QStringLiteral("rowid");
    const QString targetKey = keyed ? QuoteIdentifier(definition.rowKey) : QStringLiteral("rowid");
    const QString keyColumn = keyInColumns ? QString() : targetKey + QStringLiteral(", ");
    const QString keySource = keyInColumns ? QString() : sourceKey + QStringLiteral(", ");
    // With a key K that the old table lacks and one column A, this reads INSERT INTO new (K, A)
    // SELECT rowid, A FROM old. Both sides use the same column list, so values cannot shift.
    runStatement(db, QStringLiteral("INSERT INTO %1 (%2%3) SELECT %4%3 FROM %5")
                .arg(inMain(to), keyColumn, QuoteIdentifiers(columns), keySource, inMain(from)));

    // Does not return, as raiseTableError throws; the checks below rely on that and have no else.
    const auto lost = [&](const QString& detail) {
        raiseTableError(QStringLiteral("The values of table %1 cannot all be kept in the table as Vessimar writes it: %2. "
                             "Correct the value and open the database again.")
                  .arg(definition.table, detail));
    };
    // The join below starts from the old rows and would not show surplus rows in the new table, so
    // the totals are compared first.
    const RowArray counts = SelectRows(db, QStringLiteral("SELECT (SELECT count(*) FROM %1), (SELECT count(*) FROM %2)")
                                               .arg(inMain(from), inMain(to)));
    if (counts.at(0, 0).toDouble() != counts.at(1, 0).toDouble())
        lost(QStringLiteral("%1 rows became %2").arg(cellText(counts.at(0, 0)), cellText(counts.at(1, 0))));
    // The left join keeps an old row that has no partner, which then shows as a Null n.rowid.
    const QString joined = QStringLiteral("FROM %1 o LEFT JOIN %2 n ON n.%3 = o.%4 COLLATE BINARY")
                               .arg(inMain(from), inMain(to), targetKey, sourceKey);
    // 120 columns are compared in three rounds of 50, 50 and 20.
    for (qsizetype first = 0; first < columns.size(); first += kColumnsPerComparison) {
        QStringList kept;
        for (const QString& column : columns.mid(first, kColumnsPerComparison))
            kept << keptCondition(column);
        // IS gives 0 or 1 and not Null, so NOT turns it round reliably. One differing row is
        // enough to stop, hence the limit.
        const RowArray changed = SelectRows(db, QStringLiteral("SELECT o.rowid, n.rowid IS NULL %1 WHERE n.rowid IS NULL OR NOT (%2) LIMIT 1")
                                                     .arg(joined, kept.join(QStringLiteral(" AND "))));
        if (!changed.isDimensioned())
            continue;
        const Value row = changed.at(0, 0);
        if (changed.at(1, 0).toDouble() != 0)
            lost(QStringLiteral("row %1 has a key that the table cannot hold").arg(cellText(row)));
        // The joined condition tells that the row differs but not where, so its columns are asked
        // one at a time; this costs extra queries only on the way to an error.
        for (const QString& column : columns.mid(first, kColumnsPerComparison)) {
            const QString sql = QStringLiteral("SELECT 1 %1 WHERE o.rowid = ? AND NOT %2").arg(joined, keptCondition(column));
            if (SelectRows(db, sql, {row}).isDimensioned())
                lost(QStringLiteral("the value in column %1 (row %2) would change").arg(column, cellText(row)));
        }
        // Reached when no single column shows the difference; the row is still reported, so the
        // rebuild does not go on.
        lost(QStringLiteral("row %1 would change").arg(cellText(row)));
    }
}
