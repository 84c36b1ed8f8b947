#include "core/SqliteStatement.h"

#include "core/Database.h"
#include "platform/text/StoredText.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

namespace {

constexpr int kParameterCountError = 3061;

[[noreturn]] void raiseStatementError(const QString& text, int code, const QString& sql)
{
    RaiseSqlError(QSqlError(QString(), text, QSqlError::StatementError, QString::number(code)), sql);
}

// Keeps the first table of the main database that a statement being prepared inserts into.
int noteInsertTarget(void* target, int action, const char* table, const char*, const char* database, const char*)
{
    auto& inserted = *static_cast<QString*>(target);
    if (action == SQLITE_INSERT && inserted.isEmpty() && qstrcmp(database, "main") == 0)
        inserted = QString::fromUtf8(table);
    return SQLITE_OK;
}

} // namespace

sqlite3* SqliteHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

SqliteStatement::SqliteStatement(const QSqlDatabase& db, const QString& statement, const QString& sql)
    : m_db(SqliteHandle(db))
    , m_sql(sql)
{
    if (!m_db)
        raiseStatementError(QStringLiteral("The connection is not open."), SQLITE_MISUSE, sql);
    const void* tail = nullptr;
    sqlite3_set_authorizer(m_db, noteInsertTarget, &m_insertsInto);
    const int code = sqlite3_prepare16_v2(m_db, statement.utf16(), int((statement.size() + 1) * sizeof(QChar)), &m_statement, &tail);
    sqlite3_set_authorizer(m_db, nullptr, nullptr);
    if (code != SQLITE_OK)
        raise(code);
    if (!m_statement)
        raiseStatementError(QStringLiteral("The statement is empty."), SQLITE_MISUSE, sql);
    if (tail && !QString::fromUtf16(static_cast<const char16_t*>(tail)).trimmed().isEmpty()) {
        sqlite3_finalize(m_statement);
        raiseStatementError(QStringLiteral("Unable to execute multiple statements at a time"), SQLITE_MISUSE, sql);
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

namespace {

SqliteStatement::DeclaredKind kindOfDeclaredType(const char* declared)
{
    if (!declared)
        return SqliteStatement::DeclaredKind::Plain;
    const QByteArray type = QByteArray(declared).toUpper();
    if (type.contains("DATE") || type.contains("TIME"))
        return SqliteStatement::DeclaredKind::Date;
    if (type.contains("BOOL") || type == "BIT" || type == "YESNO")
        return SqliteStatement::DeclaredKind::Boolean;
    return SqliteStatement::DeclaredKind::Plain;
}

} // namespace

const QList<SqliteStatement::DeclaredKind>& SqliteStatement::declaredKinds() const
{
    // SQLite prepares a statement again when the schema changes, and a column may then declare
    // another type.
    const int preparation = sqlite3_stmt_status(m_statement, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (preparation != m_kindsPreparation) {
        m_declaredKinds.resize(columnCount());
        for (int c = 0; c < m_declaredKinds.size(); ++c)
            m_declaredKinds[c] = kindOfDeclaredType(sqlite3_column_decltype(m_statement, c));
        m_kindsPreparation = preparation;
    }
    return m_declaredKinds;
}

void SqliteStatement::bind(const QList<Value>& params)
{
    const int parameters = sqlite3_bind_parameter_count(m_statement);
    if (params.size() != parameters)
        raiseStatementError(QStringLiteral("The statement takes %1 parameters but %2 were given.").arg(parameters).arg(params.size()),
                            kParameterCountError, m_sql);
    // Texts are bound in place: the caller's values outlive the run, and reset() unbinds them.
    m_boundTexts.reserve(params.size());
    for (int k = 0; k < params.size(); ++k) {
        const Value& value = params.at(k);
        const int index = k + 1;
        int code = SQLITE_OK;
        switch (value.type()) {
        case Value::Type::Empty:
        case Value::Type::Null: code = sqlite3_bind_null(m_statement, index); break;
        case Value::Type::Boolean: code = sqlite3_bind_int64(m_statement, index, value.boolValue() ? 1 : 0); break;
        case Value::Type::Long: code = sqlite3_bind_int64(m_statement, index, value.longValue()); break;
        case Value::Type::Double: code = sqlite3_bind_double(m_statement, index, value.doubleValue()); break;
        case Value::Type::String: {
            // A null text binds SQL NULL and an empty one '', as through Qt.
            const QString& text = value.stringValue();
            if (text.isNull()) {
                code = sqlite3_bind_null(m_statement, index);
                break;
            }
            // A lone surrogate half has no UTF-8 form: such a text goes over in its UTF-16 units.
            if (!QStringView(text).isValidUtf16()) {
                code = sqlite3_bind_text16(m_statement, index, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_STATIC);
                break;
            }
            // Else in UTF-8, the encoding of the program's files, to which SQLite would otherwise
            // convert from UTF-16 a character at a time; held until the reset.
            const QByteArray& bytes = m_boundTexts.emplace_back(text.toUtf8());
            code = sqlite3_bind_text64(m_statement, index, bytes.isEmpty() ? "" : bytes.constData(), sqlite3_uint64(bytes.size()),
                                       SQLITE_STATIC, SQLITE_UTF8);
            break;
        }
        case Value::Type::Blob: {
            const QByteArray& blob = value.blobValue();
            code = sqlite3_bind_blob64(m_statement, index, blob.isEmpty() ? "" : blob.constData(), sqlite3_uint64(blob.size()),
                                       SQLITE_STATIC);
            break;
        }
        case Value::Type::TextBytes: {
            const QByteArray& bytes = value.textBytesValue();
            code = sqlite3_bind_text64(m_statement, index, bytes.isEmpty() ? "" : bytes.constData(), sqlite3_uint64(bytes.size()),
                                       SQLITE_STATIC, SQLITE_UTF8);
            break;
        }
        case Value::Type::Date: {
            const QByteArray text = SqlDateText(value.dateValue());
            code = sqlite3_bind_text64(m_statement, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
        if (code != SQLITE_OK)
            raise(code);
    }
}

bool SqliteStatement::step()
{
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    raise(sqlite3_reset(m_statement));
}

namespace {

// A text cell's bytes in the database's own encoding: UTF-8 bytes, or UTF-16 units held as a
// text already, which SQLite hands over without a conversion.
bool isUtf16Text(sqlite3_stmt* statement, int column)
{
    return sqlite3_value_encoding(sqlite3_column_value(statement, column)) != SQLITE_UTF8;
}

QByteArrayView utf8Bytes(sqlite3_stmt* statement, int column)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QByteArrayView(bytes, sqlite3_column_bytes(statement, column));
}

QString utf16Text(sqlite3_stmt* statement, int column)
{
    const auto* text = static_cast<const QChar*>(sqlite3_column_text16(statement, column));
    return QString(text, sqlite3_column_bytes16(statement, column) / qsizetype(sizeof(QChar)));
}

QByteArrayView blobBytes(sqlite3_stmt* statement, int column)
{
    return QByteArrayView(static_cast<const char*>(sqlite3_column_blob(statement, column)), sqlite3_column_bytes(statement, column));
}

} // namespace

Value SqliteStatement::column(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL: return Value::null();
    case SQLITE_INTEGER: return Value(qint64(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(m_statement, column));
    case SQLITE_BLOB: return Value(TextOfStoredBytes(blobBytes(m_statement, column)));
    default: break;
    }
    if (isUtf16Text(m_statement, column))
        return Value(utf16Text(m_statement, column));
    return Value(TextOfStoredBytes(utf8Bytes(m_statement, column)));
}

Value SqliteStatement::storedColumn(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_BLOB: return Value(blobBytes(m_statement, column).toByteArray());
    case SQLITE_TEXT: break;
    default: return this->column(column);
    }
    if (isUtf16Text(m_statement, column))
        return Value(utf16Text(m_statement, column));
    const QByteArrayView bytes = utf8Bytes(m_statement, column);
    bool utf8 = true;
    QString text = TextOfStoredBytes(bytes, &utf8);
    return utf8 ? Value(std::move(text)) : Value::textBytes(bytes.toByteArray());
}

Value SqliteStatement::AsRead(const Value& stored)
{
    if (stored.isBlob())
        return Value(TextOfStoredBytes(stored.blobValue()));
    if (stored.isTextBytes())
        return Value(TextOfStoredBytes(stored.textBytesValue()));
    return stored;
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    m_boundTexts.clear();
}

SqliteStatement::Outcome SqliteStatement::run(const QList<Value>& params)
{
    const SqliteStatementReset reset(*this);
    bind(params);
    step();
    return Outcome{sqlite3_last_insert_rowid(m_db), long(sqlite3_changes(m_db))};
}

void SqliteStatement::raise(int code) const
{
    raiseStatementError(QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(m_db))), code, m_sql);
}
