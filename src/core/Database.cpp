#include "core/Database.h"
#include "core/QueriedRows.h"

#include "core/AppPaths.h"
#include "core/ColumnValues.h"
#include "core/DatabaseInUse.h"
#include "core/ForeignSchemaObjects.h"
#include "core/Log.h"
#include "core/ProgramDatabases.h"
#include "core/ProgramTables.h"
#include "core/RecordKeyRange.h"
#include "core/ScopedTransaction.h"
#include "core/SqliteStatement.h"
#include "core/SqlNames.h"
#include "core/ValueHelpers.h"
#include "core/Version.h"
#include "core/cOptions.h"
#include "platform/error/VsError.h"
#include "platform/text/StoredText.h"
#include "platform/text/TextCeiling.h"
#include "platform/value/ValueConvert.h"

#include <QCache>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <optional>
#include <utility>

namespace {

std::unique_ptr<DatabaseConnection> sharedConnection;

// Transactions on the shared connection nest: the outermost is a real transaction, each
// inner one a savepoint, so a record's save inside a larger change stands or falls with it.
int sharedTransactionDepth = 0;
// The depth of a transaction that stands or falls whole (0: none is open): the transactions inside
// it open no savepoint, and one of them rolled back leaves it able only to roll back.
int wholeTransactionDepth = 0;
bool wholeTransactionFailed = false;

bool insideWholeTransaction()
{
    return wholeTransactionDepth > 0 && sharedTransactionDepth >= wholeTransactionDepth;
}
// How many times the shared connection was opened; rows read before an opening may come
// from another file.
quint64 sharedConnectionOpenings = 0;

QString savepointName(int depth)
{
    return QStringLiteral("vs_nested_%1").arg(depth);
}

const QString kEngineSource = QStringLiteral("Vessimar database engine");

constexpr long kNotADatabaseError = 3343;

using CellKind = SqliteStatement::DeclaredKind;

// Whether the text has an ASCII digit wherever the shape has 'd' and the shape's own
// character everywhere else.
bool hasDateShape(QStringView text, QLatin1StringView shape)
{
    if (text.size() != shape.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char wanted = shape.at(i).toLatin1();
        const char16_t c = text.at(i).unicode();
        if (wanted == 'd' ? (c < u'0' || c > u'9') : c != char16_t(wanted))
            return false;
    }
    return true;
}

// A stored date ("yyyy-MM-dd", alone or with " HH:mm:ss" or "THH:mm:ss") as a date; any other
// text stays text. Read by position: the general date parser costs several times more than
// the rest of a row, and lists read thousands of dates.
Value dateFromText(const QString& text)
{
    const QStringView view(text);
    for (const QLatin1StringView shape : {QLatin1StringView("dddd-dd-dd dd:dd:dd"), QLatin1StringView("dddd-dd-dd"),
                                          QLatin1StringView("dddd-dd-ddTdd:dd:dd")}) {
        if (!hasDateShape(view, shape))
            continue;
        const auto number = [view](qsizetype from, qsizetype length) { return view.sliced(from, length).toInt(); };
        const QDate date(number(0, 4), number(5, 2), number(8, 2));
        const QTime time = text.size() == 10 ? QTime(0, 0) : QTime(number(11, 2), number(14, 2), number(17, 2));
        if (date.isValid() && time.isValid())
            return Value(QDateTime(date, time));
        break;
    }
    return Value(text);
}

// A date column's value: a stored date text and a day number (days since 30 Dec 1899, as the
// installations the files come from keep dates) as a date; anything else as it stands.
Value dateCell(const Value& cell)
{
    if (cell.isNumber())
        if (const std::optional<QDateTime> date = DateOfNumber(cell.toDouble()))
            return *date;
    return cell.isString() ? dateFromText(cell.stringValue()) : cell;
}

// A yes/no column's value: a number, True unless 0, and "True" or "False" as a Boolean;
// anything else as it stands.
Value booleanCell(const Value& cell)
{
    if (cell.isNumber())
        return cell.toDouble() != 0.0;
    return IsBooleanText(cell) ? Value(ToBoolean(cell, false)) : cell;
}

// A cell as read, given the kind its column declares. Every value with one clear reading as
// its column's kind is read so; a value without one stays as it is stored, so a record holds
// it and a save leaves it in place.
Value cellValue(const Value& cell, CellKind kind)
{
    switch (kind) {
    case CellKind::Date: return dateCell(cell);
    case CellKind::Boolean: return booleanCell(cell);
    case CellKind::Plain: break;
    }
    return cell;
}

// A statement prepared for one run on any connection.
std::unique_ptr<SqliteStatement> prepared(const QSqlDatabase& db, const QString& sql)
{
    return std::make_unique<SqliteStatement>(db, NormalizePlaceholders(sql), sql);
}

// The statements of the shared connection, each prepared on its first run and kept by its
// text until the connection closes or reopens: a save run for thousands of records parses
// its statements once. The least recently run go first beyond the limit.
constexpr int kKeptStatements = 200;

QCache<QString, SqliteStatement>& keptStatements()
{
    static QCache<QString, SqliteStatement> statements(kKeptStatements);
    return statements;
}

void forgetKeptStatements()
{
    // SQLite cannot close a connection that still holds statements of its own.
    keptStatements().clear();
}

// The kept statement for `sql`, prepared on the connection `database()` gives if it is not
// kept yet. A kept statement proves the connection open: the connection forgets its
// statements as it closes.
template <class Database>
SqliteStatement& keptStatement(Database database, const QString& sql)
{
    if (SqliteStatement* kept = keptStatements().object(sql))
        return *kept;
    auto fresh = std::make_unique<SqliteStatement>(database(), NormalizePlaceholders(sql), sql);
    SqliteStatement& kept = *fresh;
    keptStatements().insert(sql, fresh.release());
    return kept;
}

// Adds the rows of a run of the statement to the array; an array without columns takes the
// statement's. The statement is reset afterwards, so no read stays open to hold back a commit.
void appendRowsOf(SqliteStatement& statement, const QList<Value>& params, RowArray& rows)
{
    const SqliteStatementReset reset(statement);
    statement.bind(params);
    const int columns = statement.columnCount();
    if (rows.columnCount() == 0)
        rows = RowArray(columns, 0);
    Q_ASSERT(rows.columnCount() == columns);
    while (statement.step()) {
        // Told after the step, which prepares the statement again when the schema has changed.
        const QList<CellKind>& kinds = statement.declaredKinds();
        const int row = rows.appendRow();
        for (int c = 0; c < columns; ++c)
            rows(c, row) = cellValue(statement.column(c), kinds.at(c));
    }
}

// The rows of the statement as stored and as read, the first only when `firstOnly`.
QList<StoredRow> storedRowsOf(SqliteStatement& statement, const QList<Value>& params, bool firstOnly)
{
    const SqliteStatementReset reset(statement);
    statement.bind(params);
    QList<StoredRow> rows;
    while ((rows.isEmpty() || !firstOnly) && statement.step()) {
        const QList<CellKind>& kinds = statement.declaredKinds();
        StoredRow& row = rows.emplace_back();
        row.stored.reserve(kinds.size());
        row.read.reserve(kinds.size());
        for (int c = 0; c < kinds.size(); ++c) {
            row.stored << statement.storedColumn(c);
            row.read << cellValue(SqliteStatement::AsRead(row.stored.last()), kinds.at(c));
        }
    }
    return rows;
}

void forEachRowOf(SqliteStatement& statement, const QList<Value>& params, const std::function<void(const RowArray&)>& each)
{
    const SqliteStatementReset reset(statement);
    statement.bind(params);
    const int columns = statement.columnCount();
    RowArray row(columns, 1);
    while (statement.step()) {
        const QList<CellKind>& kinds = statement.declaredKinds();
        for (int c = 0; c < columns; ++c)
            row(c, 0) = cellValue(statement.column(c), kinds.at(c));
        each(row);
    }
}

RowArray rowsOf(SqliteStatement& statement, const QList<Value>& params)
{
    RowArray rows;
    appendRowsOf(statement, params, rows);
    return rows;
}

void runPragmas(QSqlDatabase& db, std::initializer_list<const char*> pragmas)
{
    QSqlQuery query(db);
    for (const char* pragma : pragmas)
        if (!query.exec(QString::fromLatin1(pragma)))
            RaiseSqlError(query.lastError(), QString::fromLatin1(pragma));
}

// How long a statement waits for another program's lock: the 15-second command time-out.
std::chrono::milliseconds busyTimeout{15000};

constexpr long kFileInUseError = 3045;

bool isBusyCode(long code)
{
    return (code & 0xff) == SQLITE_BUSY;
}

// The names of the tables of a data database: those of the structure database's table list,
// and the three read before any upgrade, which are all there are when the list cannot be read.
QStringList dataTableNames()
{
    return QStringList{QStringLiteral("tblDbVersion"), QStringLiteral("tblWastePackages"), QStringLiteral("tblManifests")}
        + StructureTableList(AppPaths::structureDbPath());
}

enum class DataDatabaseVerdict { Valid, NotADataDatabase, InUse };

// Whether the open file is a data database, read from its schema alone, so that nothing the
// file defines runs: tblWastePackages and tblManifests are tables, IMPSTRU (which only the
// structure database holds) is absent, every data table the file holds, the version table
// too, is an ordinary table without generated columns, no table has a stored query's name, and
// no table of the file's own refers to a data table. The program makes no view, virtual table or
// generated column, and reading one from elsewhere could cost without bound; a relation of the
// file's own would act (cascade, or compute its default) on each of the program's deletes.
DataDatabaseVerdict judgeDataDatabase(const QSqlDatabase& db)
{
    const auto namedIn = [](const QString& column, const QStringList& names) {
        return QStringLiteral("%1 COLLATE NOCASE IN (%2)").arg(column, QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    };
    const QStringList names = dataTableNames();
    const QList<Value> nameValues(names.cbegin(), names.cend());
    const QString named = namedIn(QStringLiteral("m.name"), names);
    const QStringList queries = StructureStoredQueryNames(AppPaths::structureDbPath());
    // A virtual table has no root page of its own; one whose root page was written in is caught
    // by the plan below.
    const QString ordinaryTable = QStringLiteral("m.type = 'table' AND m.rootpage > 0");
    const auto holds = [&db](const QString& from, const QString& condition, const QList<Value>& params = {}) {
        return SelectRows(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(from, condition), params).isDimensioned();
    };
    const QString schema = QStringLiteral("main.sqlite_master m");
    try {
        if (!holds(schema, QStringLiteral("m.type = 'table' AND m.name = 'tblWastePackages' COLLATE NOCASE"))
            || !holds(schema, QStringLiteral("m.type = 'table' AND m.name = 'tblManifests' COLLATE NOCASE"))
            || holds(schema, QStringLiteral("m.name = 'IMPSTRU' COLLATE NOCASE")))
            return DataDatabaseVerdict::NotADataDatabase;
        const RowArray tables = SelectRows(db, QStringLiteral("SELECT m.name FROM main.sqlite_master m WHERE m.type = 'table' AND ") + named, nameValues);
        for (int row = 0; tables.isDimensioned() && row < tables.rowCount(); ++row)
            if (!StoresItsRows(db, CStr(tables.at(0, row))))
                return DataDatabaseVerdict::NotADataDatabase;
        // A trigger's name is of its own kind; anything else under a data table's name must be one.
        // A table under a stored query's name stands where the program makes the query's view.
        const bool misshapen = holds(schema, named + QStringLiteral(" AND m.type <> 'trigger' AND NOT (") + ordinaryTable + ')', nameValues)
            || (!queries.isEmpty()
                && holds(schema, namedIn(QStringLiteral("m.name"), queries) + QStringLiteral(" AND m.type = 'table'"), QList<Value>(queries.cbegin(), queries.cend())))
            || holds(schema + QStringLiteral(", pragma_table_xinfo(m.name, 'main') c"),
                     ordinaryTable + QStringLiteral(" AND ") + named + QStringLiteral(" AND c.hidden IN (2, 3)"), nameValues)
            || holds(schema + QStringLiteral(", pragma_foreign_key_list(m.name, 'main') f"),
                     ordinaryTable + QStringLiteral(" AND NOT ") + named + QStringLiteral(" AND ") + namedIn(QStringLiteral("f.\"table\""), names),
                     nameValues + nameValues);
        return misshapen ? DataDatabaseVerdict::NotADataDatabase : DataDatabaseVerdict::Valid;
    } catch (const VsError& error) {
        return isBusyCode(error.number()) ? DataDatabaseVerdict::InUse : DataDatabaseVerdict::NotADataDatabase;
    }
}

// Whether the last opening of the shared connection found the file held by another program.
bool lastOpeningFoundFileInUse = false;
// Why the last opening refused a file whose keys the program cannot hold; empty for any other end.
QString lastOpeningKeyRefusal;

// Refuses, and closes, a file holding a key beyond the program's range; watches the keys that
// the connection gives the rows it writes into one that holds none.
void takeKeysInRange()
{
    QSqlDatabase db = sharedConnection->database();
    try {
        RequireKeysInRange(db);
    } catch (const VsError& error) {
        lastOpeningKeyRefusal = error.description();
        sharedConnection->close();
        throw;
    }
    WatchNewKeys(db);
}

// Brings a file of the program's version to what the program writes before anything of it can
// run: the indexes, views and triggers of its own go and the program's own that it lacks are made
// (see ForeignSchemaObjects), and a table of the program's that holds anything else of its own is
// rebuilt to the program's definition (see ProgramTables), in one transaction, so that a file
// refused on the way keeps every byte. A file older than the program is brought there by the
// upgrade, in the upgrade's transaction; one that a newer program made is refused as it is.
void bringToProgramDefinitions(QSqlDatabase& db, const QString& path)
{
    if (CompareVersionStamp(db) != StampComparison::Current)
        return;
    // Found before the file is locked, so that opening a file of the program's own locks nothing.
    const SchemaMends mends = FindSchemaMends(db, AppPaths::structureDbPath());
    std::optional<ProgramTables> program;
    try {
        program.emplace(AppPaths::structureDbPath());
    } catch (const VsError&) {
        // Without the structure database the program's own tables cannot be told either.
    }
    const QList<ProgramTables::Definition> misshapen = program ? program->misshapen(db) : QList<ProgramTables::Definition>();
    if (mends.isEmpty() && misshapen.isEmpty())
        return;
    bool reclaim = false;
    // Dropping the old copy of a table must not cascade.
    runPragmas(db, {"PRAGMA foreign_keys = OFF"});
    try {
        ExecuteOn(db, QStringLiteral("BEGIN EXCLUSIVE"));
        try {
            reclaim = MendSchema(db, mends);
            QStringList rebuilt;
            for (const ProgramTables::Definition& table : misshapen) {
                program->rebuild(db, table);
                rebuilt << table.table;
            }
            if (!rebuilt.isEmpty())
                WriteLog(QStringLiteral("Tables that held what Vessimar does not write were made anew: ") + rebuilt.join(QStringLiteral(", ")));
            ExecuteOn(db, QStringLiteral("COMMIT"));
        } catch (const VsError&) {
            ExecuteOn(db, QStringLiteral("ROLLBACK"));
            throw;
        }
    } catch (const VsError& error) {
        runPragmas(db, {"PRAGMA foreign_keys = ON"});
        if (IsFileInUseError(error))
            RaiseFileInUse(path);
        throw;
    }
    runPragmas(db, {"PRAGMA foreign_keys = ON"});
    if (reclaim)
        ReclaimPagesOfDroppedObjects(db);
}

QString errorNumberText(long number)
{
    return number < 0 ? QString::number(number) : QStringLiteral(" ") + QString::number(number);
}

} // namespace

DatabaseConnection* objConnection()
{
    return sharedConnection.get();
}

void SetBusyTimeout(std::chrono::milliseconds timeout)
{
    busyTimeout = timeout;
}

QString SqliteConnectOptions()
{
    return QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout.count());
}

namespace {

// The most rows of the schema table (tables, indexes, views, triggers) that a data database may
// hold. The program makes some sixty and a site adds a few dozen, so this leaves a wide margin;
// SQLite loads the schema of every connection whole, at a cost that grows with the square of
// the indexes of one table, so a file of more is no data database and is refused before more
// of its schema is loaded.
constexpr int kMostSchemaObjects = 5000;
// Steps of SQLite's virtual machine for each schema row it loads, and the few of its query
// besides: the load is stopped once it has stepped through as many rows as the ceiling allows.
constexpr int kStepsPerSchemaRow = 7;
constexpr int kSchemaLoadSteps = kStepsPerSchemaRow * (kMostSchemaObjects + 2);

// Makes SQLite load the file's schema now, stopped past the ceiling, so that no later statement
// loads it unbounded. A file SQLite cannot read fails here too: the first read of an opening.
void loadSchemaWithinCeiling(QSqlDatabase& db, sqlite3* handle)
{
    const QString sql = QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 1");
    QSqlQuery query(db);
    sqlite3_progress_handler(handle, kSchemaLoadSteps, [](void*) { return 1; }, nullptr);
    const bool loaded = query.exec(sql);
    sqlite3_progress_handler(handle, 0, nullptr, nullptr);
    if (loaded)
        return;
    const QSqlError error = query.lastError();
    if ((error.nativeErrorCode().toLong() & 0xff) == SQLITE_INTERRUPT)
        throw VsError(kNotADatabaseError,
                      QStringLiteral("The file holds more than %1 tables, indexes, views and triggers, more than any "
                                     "Vessimar database holds.")
                          .arg(kMostSchemaObjects),
                      kEngineSource);
    RaiseSqlError(error, sql);
}

// The longest row the program writes: a few memo texts, each within the rich text that one
// layout shows, at the most bytes a character takes.
constexpr qint64 kMemoColumnsOfARow = 3;
constexpr qint64 kBytesOfACharacter = 4;
constexpr qint64 kLongestRowWritten = kMemoColumnsOfARow * kBytesOfACharacter * TextCeiling::kMostRichTextOfALayout;

// The longest value or row a statement on the file may make or read: a row the program writes,
// or one stored in the file, read as UTF-16. Expressions that a file defines fail beyond it with
// the engine's "string or blob too big" instead of filling the memory or the disk.
int longestValue(const QSqlDatabase& db)
{
    const qint64 stored = 2 * QFileInfo(db.databaseName()).size();
    return int(std::min<qint64>(std::max(stored, qint64(0)) + kLongestRowWritten, INT_MAX));
}

} // namespace

namespace {

// The SQL function shown_text(value): a text's stored bytes as the program reads them
// (TextOfStoredBytes), in UTF-8; any other value as it is.
void shownText(sqlite3_context* context, int, sqlite3_value** arguments)
{
    sqlite3_value* value = arguments[0];
    if (sqlite3_value_type(value) != SQLITE_TEXT) {
        sqlite3_result_value(context, value);
        return;
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const QByteArray text = TextOfStoredBytes(QByteArrayView(bytes, sqlite3_value_bytes(value))).toUtf8();
    sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

} // namespace

void ApplyReadingSettings(QSqlDatabase& db)
{
    sqlite3* handle = SqliteHandle(db);
    if (!handle || sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, static_cast<int*>(nullptr)) != SQLITE_OK)
        RaiseSqlError(QSqlError(QString(), QStringLiteral("The file's triggers cannot be turned off."), QSqlError::ConnectionError),
                      QString());
    // Never in the file's own schema (SQLITE_DIRECTONLY): only the program's statements call it.
    if (sqlite3_create_function_v2(handle, "shown_text", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                                   &shownText, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        RaiseSqlError(QSqlError(QString(), QStringLiteral("The text function cannot be made."), QSqlError::ConnectionError),
                      QString());
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, longestValue(db));
    loadSchemaWithinCeiling(db, handle);
    runPragmas(db, {"PRAGMA foreign_keys = ON", "PRAGMA ignore_check_constraints = ON", "PRAGMA temp_store = MEMORY"});
}

void UseRollbackJournal(QSqlDatabase& db)
{
    runPragmas(db, {"PRAGMA journal_mode = DELETE"});
}

bool StoresItsRows(const QSqlDatabase& db, const QString& table)
{
    // Only planned, never run: the plan of a virtual table opens it with VOpen.
    try {
        const RowArray plan = SelectRows(db, QStringLiteral("EXPLAIN SELECT 1 FROM main.") + QuoteIdentifier(table));
        for (int row = 0; plan.isDimensioned() && row < plan.rowCount(); ++row)
            if (CStr(plan.at(1, row)) == QLatin1String("VOpen"))
                return false;
        return plan.isDimensioned();
    } catch (const VsError&) {
        return false;
    }
}

void ApplyConnectionSettings(QSqlDatabase& db)
{
    ApplyReadingSettings(db);
    UseRollbackJournal(db);
}

bool DatabaseConnection::isOpen() const
{
    return QSqlDatabase::contains(QString::fromLatin1(kConnectionName)) && database().isOpen();
}

QSqlDatabase DatabaseConnection::database() const
{
    return QSqlDatabase::database(QString::fromLatin1(kConnectionName), false);
}

void DatabaseConnection::open(const QString& path)
{
    forgetKeptStatements();
    ForgetColumnTypes();
    sharedTransactionDepth = 0;
    wholeTransactionDepth = 0;
    ++sharedConnectionOpenings;
    m_path = path;
    // SQLite would create a missing file; the program only opens files that exist.
    if (!QFileInfo(path).isFile())
        RaiseFileNotFound(path);
    const QString name = QString::fromLatin1(kConnectionName);
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(SqliteConnectOptions());
    if (!db.open())
        RaiseSqlError(db.lastError(), QString());
    // Opening is lazy; the first read, the schema's load, tells whether the file is a database at
    // all. Nothing is written into the file before it has passed the data-database test.
    try {
        ApplyReadingSettings(db);
    } catch (const VsError& error) {
        db.close();
        if (isBusyCode(error.number()))
            RaiseFileInUse(path);
        const QString text = error.description();
        throw VsError(kNotADatabaseError, text.isEmpty() ? QStringLiteral("Unrecognized database format '%1'.").arg(path) : text,
                      kEngineSource);
    }
}

void DatabaseConnection::close()
{
    if (!isOpen())
        throw VsError(3704, QStringLiteral("Operation is not allowed when the object is closed."), kEngineSource);
    forgetKeptStatements();
    ForgetColumnTypes();
    sharedTransactionDepth = 0;
    wholeTransactionDepth = 0;
    database().close();
}

bool OpenDatabaseConnection()
{
    const QString path = objOptions ? objOptions->VsMDB() : QString();
    long lastNumber = 0;
    QString lastDescription;
    QString lastSource;
    const auto step = [&](auto&& action) {
        try {
            action();
        } catch (const VsError& error) {
            lastNumber = error.number();
            lastDescription = error.description();
            lastSource = error.source();
        }
    };

    WriteLog(QStringLiteral("1-Error Number: ") + errorNumberText(lastNumber));
    if (!sharedConnection)
        sharedConnection = std::make_unique<DatabaseConnection>();
    WriteLog(QStringLiteral("2-Error Number: ") + errorNumberText(lastNumber));
    WriteLog(QStringLiteral("2-Error desc: ") + lastDescription);
    if (sharedConnection->isOpen()) {
        WriteLog(QStringLiteral("3-Error Number: ") + errorNumberText(lastNumber));
        step([] { CloseDatabaseConnection(); });
    }
    WriteLog(QStringLiteral("4-Error Number: ") + errorNumberText(lastNumber));
    WriteLog(QStringLiteral("5s-Error Number: ") + errorNumberText(lastNumber));
    lastOpeningKeyRefusal.clear();
    step([&] { sharedConnection->open(path); });
    if (lastNumber == 0) {
        const DataDatabaseVerdict verdict = judgeDataDatabase(sharedConnection->database());
        if (verdict != DataDatabaseVerdict::Valid) {
            lastOpeningFoundFileInUse = verdict == DataDatabaseVerdict::InUse;
            WriteLog(QStringLiteral("Database: ") + path);
            WriteLog(lastOpeningFoundFileInUse ? QStringLiteral("The database is in use by another program")
                                               : QStringLiteral("The database is not a data database"));
            return false;
        }
        step([&path] {
            QSqlDatabase db = sharedConnection->database();
            UseRollbackJournal(db);
            bringToProgramDefinitions(db, path);
        });
        if (lastNumber == 0)
            step(takeKeysInRange);
    }
    lastOpeningFoundFileInUse = lastNumber == kFileInUseError || isBusyCode(lastNumber);

    if (lastNumber != 0) {
        WriteLog(QStringLiteral("An error occured while opening the connection"));
        WriteLog(QStringLiteral("Database: ") + path);
        WriteLog(QStringLiteral("Error Number: ") + errorNumberText(lastNumber));
        WriteLog(QStringLiteral("Error Description: ") + lastDescription);
        WriteLog(QStringLiteral("Error Source: ") + lastSource);
        return false;
    }
    return true;
}

void CloseDatabaseConnection()
{
    if (!sharedConnection)
        throw VsError(91, QStringLiteral("Object variable or With block variable not set"));
    sharedConnection->close();
}

void CloseDatabaseConnectionIfOpen()
{
    if (sharedConnection && sharedConnection->isOpen())
        sharedConnection->close();
}

bool IsValidDataDatabase()
{
    return sharedConnection && sharedConnection->isOpen()
        && judgeDataDatabase(sharedConnection->database()) == DataDatabaseVerdict::Valid;
}

bool DataDatabaseWasInUse()
{
    return lastOpeningFoundFileInUse;
}

QString NotADataDatabaseMessage(const QString& message)
{
    return lastOpeningKeyRefusal.isEmpty() ? message : message + QStringLiteral("\n\n") + lastOpeningKeyRefusal;
}

namespace {

// The engine's words, with what they mean to a user where the file itself failed.
QString engineErrorText(long native, const QString& text)
{
    switch (native & 0xff) {
    case SQLITE_FULL:
        return QStringLiteral("The database could not be written: its disk is full, or the database has reached its largest "
                              "size (%1).").arg(text);
    case SQLITE_READONLY:
        return QStringLiteral("The database could not be written: the file or its folder is read-only (%1).").arg(text);
    case SQLITE_IOERR:
        return QStringLiteral("The database could not be read or written: the disk reported an error (%1).").arg(text);
    default:
        return text;
    }
}

} // namespace

bool IsDatabaseFileError(const VsError& error)
{
    if (error.source() != kEngineSource)
        return false;
    switch (error.number() & 0xff) {
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_NOMEM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PERM:
        return true;
    default:
        return false;
    }
}

void RaiseSqlError(const QSqlError& error, const QString& sql)
{
    bool numeric = false;
    const long native = error.nativeErrorCode().toLong(&numeric);
    const QString text = engineErrorText(numeric ? native : 0, error.databaseText().isEmpty() ? error.text() : error.databaseText());
    // The statement is for the log: a user reads the engine's words, never the SQL.
    const QString detail = sql.isEmpty() ? QString() : QStringLiteral("Statement: ") + sql.simplified();
    throw VsError(numeric && native ? native : VsErrorNumber::DatabaseError, text, kEngineSource, detail);
}

void RaiseFileInUse(const QString& path)
{
    throw VsError(kFileInUseError, QStringLiteral("Could not use '%1'; file already in use.").arg(path), kEngineSource);
}

bool IsFileInUseError(const VsError& error)
{
    return error.number() == kFileInUseError || isBusyCode(error.number());
}

void RaiseFileNotFound(const QString& path)
{
    throw VsError(3024, QStringLiteral("Could not find file '%1'.").arg(path), kEngineSource);
}

void RaiseNoCurrentRecord()
{
    throw VsError(VsErrorNumber::NoCurrentRecord, QStringLiteral("No current record."), kEngineSource);
}

bool DataDatabaseIsOpen()
{
    return sharedConnection && sharedConnection->isOpen() && IsValidDataDatabase();
}

QString NormalizePlaceholders(const QString& sql, int* placeholderCount)
{
    QString result;
    result.reserve(sql.size());
    int count = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            result.append(c);
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            quote = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            result.append(c);
            continue;
        }
        if (c == QLatin1Char('?')) {
            ++count;
            result.append(c);
            continue;
        }
        const bool startsWord = i == 0 || !(sql.at(i - 1).isLetterOrNumber() || sql.at(i - 1) == QLatin1Char('_'));
        if (startsWord && sql.mid(i, 2).compare(QLatin1String("p_"), Qt::CaseInsensitive) == 0) {
            qsizetype end = i + 2;
            while (end < sql.size() && sql.at(end).isDigit())
                ++end;
            const bool endsWord = end == sql.size() || !(sql.at(end).isLetterOrNumber() || sql.at(end) == QLatin1Char('_'));
            if (end > i + 2 && endsWord) {
                ++count;
                result.append(QLatin1Char('?'));
                i = end - 1;
                continue;
            }
        }
        result.append(c);
    }
    if (placeholderCount)
        *placeholderCount = count;
    return result;
}

namespace {
// Runs work of the shared connection, which must be open, while another program may hold the
// file. When that program's lock holds a statement back past the busy time-out, the statement
// has done nothing (a read has read no row, a change has changed nothing, a commit keeps its
// transaction open), so the work runs again while the user chooses Retry. Cancel raises
// CancelError: the caller's transaction rolls back and the edit stays in its window. Reads ask
// as writes do: a road that writes reads first, and another program's commit keeps every read out.
template <class Work>
auto retryingWhileHeld(Work work)
{
    for (;;) {
        try {
            return work();
        } catch (const VsError& error) {
            if (!isBusyCode(error.number()))
                throw;
            WriteLog(error.displayText());
        }
        const QString path = sharedConnection->path();
        if (!UserRetriesWhileInUse(path))
            throw VsError(VsErrorNumber::CancelError, QStringLiteral("Could not use '%1'; file already in use.").arg(path),
                          kEngineSource);
    }
}

// Runs `read` with the shared connection, opening a closed one for the length of the read.
template <class Read>
auto readOnSharedConnection(Read read)
{
    const bool openedHere = !sharedConnection || !sharedConnection->isOpen();
    if (openedHere)
        OpenDatabaseConnection();
    auto result = retryingWhileHeld([&] { return read(sharedConnection->database()); });
    if (openedHere)
        CloseDatabaseConnection();
    return result;
}
} // namespace

bool OtherProgramOnlyReads(const QString& path)
{
    // This program's own transaction holds the file for writing already: only a reader can stand
    // in its way.
    if (sharedConnection && sharedConnection->isOpen() && sharedConnection->path() == path
        && !sqlite3_get_autocommit(SqliteHandle(sharedConnection->database())))
        return true;
    // Else a trial of taking the file for writing, without waiting, on a connection of its own
    // that runs nothing else: a reader lets it, a writer does not.
    sqlite3* trial = nullptr;
    const bool writable = sqlite3_open_v2(path.toUtf8().constData(), &trial, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_exec(trial, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (writable)
        sqlite3_exec(trial, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(trial);
    return writable;
}

RowArray SelectRows(const QSqlDatabase& db, const QString& sql, const QList<Value>& params)
{
    return rowsOf(*prepared(db, sql), params);
}

long ExecuteOn(const QSqlDatabase& db, const QString& sql, const QList<Value>& params)
{
    return prepared(db, sql)->run(params).changes;
}

RowArray QueryRows(const QString& sql, const QList<Value>& params)
{
    return readOnSharedConnection(
        [&](const QSqlDatabase& db) { return rowsOf(keptStatement([&db] { return db; }, sql), params); });
}

void ForEachQueriedRow(const QString& sql, const QList<Value>& params, const std::function<void(const RowArray&)>& each)
{
    readOnSharedConnection([&](const QSqlDatabase& db) {
        forEachRowOf(keptStatement([&db] { return db; }, sql), params, each);
        return true;
    });
}

StoredRow QueryStoredRow(const QString& sql, const QList<Value>& params)
{
    const QList<StoredRow> rows = readOnSharedConnection(
        [&](const QSqlDatabase& db) { return storedRowsOf(keptStatement([&db] { return db; }, sql), params, true); });
    return rows.isEmpty() ? StoredRow{} : rows.first();
}

QList<StoredRow> QueryStoredRows(const QString& sql, const QList<Value>& params)
{
    return readOnSharedConnection(
        [&](const QSqlDatabase& db) { return storedRowsOf(keptStatement([&db] { return db; }, sql), params, false); });
}

QString StoredTextCondition(const QString& column, const Value& text, QList<Value>& params)
{
    params << text;
    const QList<QByteArray> others = text.isString() ? OtherStoredBytesOf(text.stringValue()) : QList<QByteArray>();
    for (const QByteArray& bytes : others)
        params << Value::textBytes(bytes);
    const QString stored = others.isEmpty()
        ? column + QStringLiteral(" = ?")
        : QStringLiteral("%1 IN (%2)").arg(column, QStringList(others.size() + 1, QStringLiteral("?")).join(QStringLiteral(", ")));
    if (!text.isString() || OtherStoredBytesCoverAll(text.stringValue()))
        return stored;
    // Too many characters for every mix of the two forms: the rows are read by the text their
    // bytes show, each of them, which such rare texts may cost.
    params << text;
    return QStringLiteral("(%1 OR shown_text(%2) = ? COLLATE NOCASE)").arg(stored, column);
}

Value StoredTextKey(const QString& table, const QString& keyColumn, const Value& text)
{
    if (!text.isString())
        return text;
    QList<Value> params;
    const QString condition = StoredTextCondition(keyColumn, text, params);
    const QList<StoredRow> rows = QueryStoredRows(QStringLiteral("SELECT %2 FROM %1 WHERE %3").arg(table, keyColumn, condition), params);
    // A key stored as the text itself comes before one stored in bytes that read as it.
    for (const StoredRow& row : rows)
        if (!row.stored.first().isTextBytes())
            return row.stored.first();
    return rows.isEmpty() ? text : rows.first().stored.first();
}

namespace {
// The text with `count` parameter marks where `%1` stands. A text whose only escape is one
// `%1` is spliced directly: QString::arg parses the whole text for escapes, which for a
// loader's long select of one key cost more than reading its row.
QString withKeyMarks(const QString& sqlWithKeyList, qsizetype count)
{
    QString marks(2 * count - 1, QLatin1Char(','));
    for (qsizetype i = 0; i < count; ++i)
        marks[2 * i] = QLatin1Char('?');
    const qsizetype at = sqlWithKeyList.indexOf(QLatin1Char('%'));
    const bool onlyEscape = at >= 0 && sqlWithKeyList.indexOf(QLatin1Char('%'), at + 1) < 0 && at + 1 < sqlWithKeyList.size()
        && sqlWithKeyList.at(at + 1) == QLatin1Char('1') && (at + 2 == sqlWithKeyList.size() || !sqlWithKeyList.at(at + 2).isDigit());
    if (!onlyEscape)
        return sqlWithKeyList.arg(marks);
    QString sql;
    sql.reserve(sqlWithKeyList.size() - 2 + marks.size());
    sql.append(QStringView(sqlWithKeyList).first(at)).append(marks).append(QStringView(sqlWithKeyList).sliced(at + 2));
    return sql;
}

// Calls `run` with the statement text and the parameters of each chunk of keys: `params`
// first, then the chunk's keys where `%1` stands.
template <class Run>
void forEachKeyChunk(const QString& sqlWithKeyList, const QList<Value>& params, const QList<Value>& keys, Run run)
{
    for (qsizetype first = 0; first < keys.size(); first += kValuesPerStatement) {
        const QList<Value> chunk = keys.mid(first, kValuesPerStatement);
        run(withKeyMarks(sqlWithKeyList, chunk.size()), params + chunk);
    }
}
} // namespace

DataVersion DataVersion::current()
{
    DataVersion version;
    if (!sharedConnection || !sharedConnection->isOpen())
        return version;
    sqlite3* handle = SqliteHandle(sharedConnection->database());
    if (!handle || !sqlite3_get_autocommit(handle))
        return version;
    version.m_comparable = true;
    version.m_opening = sharedConnectionOpenings;
    version.m_ownChanges = sqlite3_total_changes64(handle);
    version.m_otherChanges = QueryRows(QStringLiteral("PRAGMA data_version")).at(0, 0).longValue();
    return version;
}

bool DataVersion::operator==(const DataVersion& other) const
{
    return m_comparable && other.m_comparable && m_opening == other.m_opening && m_ownChanges == other.m_ownChanges
        && m_otherChanges == other.m_otherChanges;
}

RowArray QueryRowsForKeys(const QString& sqlWithKeyList, const QList<Value>& keys)
{
    // Every chunk's rows go straight into one array: no chunk is read into an array of its
    // own and moved again.
    RowArray rows;
    forEachKeyChunk(sqlWithKeyList, {}, keys, [&rows](const QString& sql, const QList<Value>& params) {
        readOnSharedConnection([&](const QSqlDatabase& db) {
            appendRowsOf(keptStatement([&db] { return db; }, sql), params, rows);
            return true;
        });
    });
    return rows;
}

namespace {
QSqlDatabase openSharedDatabase()
{
    if (!sharedConnection || !sharedConnection->isOpen())
        throw VsError(3704, QStringLiteral("Operation is not allowed when the object is closed."), kEngineSource);
    return sharedConnection->database();
}

// Runs a change on the shared connection, which must be open. A row given a key beyond the
// program's range fails the change, in place of SQLite's "database or disk is full" at the
// largest 64-bit key too.
SqliteStatement::Outcome runKeptChange(const QString& sql, const QList<Value>& params)
{
    SqliteStatement& statement = keptStatement(openSharedDatabase, sql);
    SqliteStatement::Outcome outcome;
    try {
        outcome = statement.run(params);
    } catch (const VsError& error) {
        // An autocommitted row beyond the range fails at its commit.
        RaiseIfNewKeyBeyondRange();
        if ((error.number() & 0xff) == SQLITE_FULL && !statement.insertsInto().isEmpty())
            RaiseIfKeysUsedUp(sharedConnection->database(), statement.insertsInto());
        throw;
    }
    RaiseIfNewKeyBeyondRange();
    return outcome;
}

// Runs a statement that takes the file for writing: a change outside any transaction, or the
// start or commit of the outermost one, asking to try again while another program holds the file.
SqliteStatement::Outcome runTakingTheFile(const QString& sql, const QList<Value>& params)
{
    return retryingWhileHeld([&] { return runKeptChange(sql, params); });
}

// A change within a transaction runs once: the transaction holds the file for writing from its start.
SqliteStatement::Outcome runChange(const QString& sql, const QList<Value>& params)
{
    return sharedTransactionDepth == 0 ? runTakingTheFile(sql, params) : runKeptChange(sql, params);
}
} // namespace

long ExecuteSql(const QString& sql, const QList<Value>& params)
{
    return runChange(sql, params).changes;
}

long ExecuteSqlForKeys(const QString& sqlWithKeyList, const QList<Value>& params, const QList<Value>& keys)
{
    long affected = 0;
    forEachKeyChunk(sqlWithKeyList, params, keys,
                    [&affected](const QString& sql, const QList<Value>& chunkParams) { affected += ExecuteSql(sql, chunkParams); });
    return affected;
}

Value ExecuteInsert(const QString& sql, const QList<Value>& params)
{
    return Value(runChange(sql, params).lastInsertId);
}

RowArray GetRowsFromSql(const QString& sql)
{
    return retryingWhileHeld([&] { return rowsOf(keptStatement(openSharedDatabase, sql), {}); });
}

void BeginTransaction()
{
    if (sharedTransactionDepth == 0) {
        // Every transaction of the program writes: it takes the file for writing at its start,
        // so that another program's lock holds it back before anything is done.
        runTakingTheFile(QStringLiteral("BEGIN IMMEDIATE"), {});
    } else if (!insideWholeTransaction()) {
        ExecuteSql(QStringLiteral("SAVEPOINT ") + savepointName(sharedTransactionDepth + 1));
    }
    ++sharedTransactionDepth;
}

void BeginWholeTransaction()
{
    const bool alreadyWhole = insideWholeTransaction();
    BeginTransaction();
    if (!alreadyWhole) {
        wholeTransactionDepth = sharedTransactionDepth;
        wholeTransactionFailed = false;
    }
}

void CommitTransaction()
{
    if (insideWholeTransaction()) {
        if (sharedTransactionDepth > wholeTransactionDepth) {
            --sharedTransactionDepth;
            return;
        }
        // Left open for the caller's rollback, as a commit that fails is.
        if (wholeTransactionFailed)
            throw VsError(VsErrorNumber::InvalidProcedureCall,
                          QStringLiteral("A part of the change failed, and none of it can be saved."), kEngineSource);
        wholeTransactionDepth = 0;
    }
    if (sharedTransactionDepth > 1) {
        ExecuteSql(QStringLiteral("RELEASE SAVEPOINT ") + savepointName(sharedTransactionDepth));
        --sharedTransactionDepth;
        return;
    }
    runTakingTheFile(QStringLiteral("COMMIT"), {});
    sharedTransactionDepth = 0;
}

void RollbackTransaction()
{
    if (insideWholeTransaction()) {
        if (sharedTransactionDepth > wholeTransactionDepth) {
            // Nothing of the inner change can be taken back alone: the whole one may only roll back.
            wholeTransactionFailed = true;
            --sharedTransactionDepth;
            return;
        }
        wholeTransactionDepth = 0;
    }
    if (sharedTransactionDepth > 1) {
        // The savepoint stays on the stack after ROLLBACK TO; releasing it leaves the outer
        // transaction as it was when the inner one began.
        const QString name = savepointName(sharedTransactionDepth);
        --sharedTransactionDepth;
        ExecuteSql(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
        ExecuteSql(QStringLiteral("RELEASE SAVEPOINT ") + name);
        return;
    }
    QSqlDatabase db = openSharedDatabase();
    sharedTransactionDepth = 0;
    // After some failures (a full disk, an I/O error) SQLite has rolled the transaction back
    // itself: there is nothing left to roll back, and a rollback would leave its refusal on the
    // connection for a later caller to find.
    if (sqlite3* handle = SqliteHandle(db); handle && sqlite3_get_autocommit(handle))
        return;
    if (!db.rollback())
        RaiseSqlError(db.lastError(), QStringLiteral("ROLLBACK"));
}

int TransactionDepth()
{
    return sharedTransactionDepth;
}

void RunInTransaction(const std::function<void()>& work)
{
    ScopedTransaction transaction;
    work();
    transaction.Commit();
}
