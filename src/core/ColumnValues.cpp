#include "core/ColumnValues.h"

#include "core/Database.h"
#include "core/RecordKeys.h"
#include "core/SqlNames.h"
#include "core/ValueHelpers.h"
#include "platform/error/VsError.h"
#include "platform/text/NumberText.h"
#include "platform/value/ValueConvert.h"

#include <QHash>
#include <QRegularExpression>


namespace {

const QString kSource = QStringLiteral("Vessimar database engine");

// A table's columns as read once per opening of the shared connection: the type of each column
// by its name as the schema spells it and in lower case (a name spelled as in the schema is found
// without a lowered copy), and the names in the table's order.
struct TableColumnTypes {
    QHash<QString, ColumnType> byName;
    // Kept apart from the hash, which has no order and holds a column with capitals in its name
    // twice.
    QStringList names;
};

QHash<QString, TableColumnTypes>& typesByTable()
{
    static QHash<QString, TableColumnTypes> types;
    return types;
}

// The reference points into the cache, so it is good only until another table is inserted or
// ForgetColumnTypes runs; callers copy out what they need at once.
const TableColumnTypes& tableTypes(const QString& table)
{
    auto& cache = typesByTable();
    const auto found = cache.constFind(table);
    if (found != cache.cend())
        return *found;
    // The table name is the program's own constant, never a user's text.
    const RowArray info = QueryRows(QStringLiteral("PRAGMA main.table_info(\"%1\")").arg(table));
    if (!info.isDimensioned())
        throw VsError(3078, QStringLiteral("The database engine cannot find the input table or query '%1'.").arg(table), kSource);
    TableColumnTypes columns;
    for (int row = 0; row < info.rowCount(); ++row) {
        // In table_info, field 1 is the column's name and field 2 its declared type; a column
        // declared without a type gives an empty text, which ColumnTypeOf takes as Number.
        const QString column = CStr(info.at(1, row));
        const ColumnType type = ColumnTypeOf(table, column, CStr(NzValue(info.at(2, row), QString())));
        columns.byName.insert(column, type);
        columns.byName.insert(column.toLower(), type);
        columns.names << column;
    }
    return *cache.insert(table, columns);
}

QString columnName(const ColumnType& column)
{
    return column.table.isEmpty() ? column.column : column.table + QLatin1Char('.') + column.column;
}

[[noreturn]] void raiseMismatch(const ColumnType& column, const QString& wanted, const Value& value)
{
    throw VsError(VsErrorNumber::TypeMismatch,
                  QStringLiteral("Type mismatch: %1 takes %2, not '%3'.").arg(columnName(column), wanted, CStr(value)), kSource);
}

// A number, or a text that reads as one; nullopt for anything else. `text` is the value as
// NullIfBlank gives it.
std::optional<double> numberOf(const Value& value, const Value& text)
{
    if (value.isNumber())
        return value.toDouble();
    return TextToNumber(text.stringValue());
}

// A whole number of a VB Long, the range of every key (RecordKeys.h) too.
bool isWholeLong(double number)
{
    return IsRecordKey(number);
}

// A number for a number or whole-number column.
Value numberForColumn(const ColumnType& column, std::optional<double> number, const Value& value)
{
    if (column.kind == ColumnKind::Number && number)
        return *number;
    // A number that is not a whole Long is refused rather than rounded, and a missing number falls
    // through to the same error.
    if (column.kind == ColumnKind::Integer && number && isWholeLong(*number))
        return qint64(*number);
    raiseMismatch(column, column.kind == ColumnKind::Number ? QStringLiteral("a number") : QStringLiteral("a whole number"), value);
}

} // namespace

// The first match wins, and words are looked for anywhere in the type: VARCHAR(40) is Text of
// width 40, DATETIME is Date, BIGINT is Integer, and REAL or an empty type ends as Number. BIT
// must be the whole type. A text type the pattern does not match from its start, such as TEXT or
// NVARCHAR(40), keeps the default width.
ColumnType ColumnTypeOf(const QString& table, const QString& column, const QString& declaredType)
{
    static const QRegularExpression width(QStringLiteral(R"(^\s*(?:VAR)?CHAR\s*\(\s*(\d+)\s*\))"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString type = declaredType.toUpper();
    ColumnType result{table, column};
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT")) || type.contains(QLatin1String("CLOB"))) {
        result.kind = ColumnKind::Text;
        const QRegularExpressionMatch match = width.match(type);
        if (match.hasMatch())
            result.width = match.captured(1).toInt();
    } else if (type.contains(QLatin1String("DATE")) || type.contains(QLatin1String("TIME"))) {
        result.kind = ColumnKind::Date;
    } else if (type.contains(QLatin1String("BOOL")) || type == QLatin1String("BIT")) {
        result.kind = ColumnKind::YesNo;
    } else if (type.contains(QLatin1String("INT"))) {
        result.kind = ColumnKind::Integer;
    } else {
        result.kind = ColumnKind::Number;
    }
    return result;
}

KeptColumnTypes::KeptColumnTypes(QString table, QStringList columns)
    : m_table(std::move(table))
    , m_columns(std::move(columns))
{
}

const QList<ColumnType>& KeptColumnTypes::types() const
{
    if (m_generation != ColumnTypesGeneration()) {
        m_types = ColumnTypes(m_table, m_columns);
        // Noted only after the read succeeded, so a read that raises is tried again at the next
        // call.
        m_generation = ColumnTypesGeneration();
    }
    return m_types;
}

// The result follows the order of the names asked for, which lets AppendColumnValues pair types
// and values by position.
QList<ColumnType> ColumnTypes(const QString& table, const QStringList& columns)
{
    const QHash<QString, ColumnType>& types = tableTypes(table).byName;
    QList<ColumnType> result;
    result.reserve(columns.size());
    for (const QString& column : columns) {
        auto found = types.constFind(column);
        if (found == types.cend())
            found = types.constFind(column.toLower());
        if (found == types.cend())
            throw VsError(3265, QStringLiteral("Item not found in this collection: %1.%2").arg(table, column), kSource);
        result << *found;
    }
    return result;
}

// Gives the table's remaining columns in table order, quoted for use in SQL. Case does not matter:
// of A, B and C with "b" named, quoted A and C come back.
QStringList OtherColumns(const QString& table, const QStringList& named)
{
    QStringList others;
    for (const QString& column : tableTypes(table).names)
        if (!named.contains(column, Qt::CaseInsensitive))
            others << QuoteIdentifier(column);
    return others;
}

namespace {
quint64 columnTypesGeneration = 0;
} // namespace

void ForgetColumnTypes()
{
    // Both steps are needed: without the clearing, a KeptColumnTypes would refresh itself from the
    // old cache; without the new number, it would not refresh at all.
    typesByTable().clear();
    ++columnTypesGeneration;
}

quint64 ColumnTypesGeneration()
{
    return columnTypesGeneration;
}

Value ColumnValue(const ColumnType& column, const Value& value)
{
    // Most columns of a row written are Null: told without a text form.
    if (value.isMissing())
        return Value::null();
    // A number is never blank: for a number column it needs no text form, which a save of
    // thousands of rows would otherwise write out for every value.
    if (value.isNumber() && (column.kind == ColumnKind::Number || column.kind == ColumnKind::Integer))
        return numberForColumn(column, value.toDouble(), value);
    // Nor is a date or a yes/no value, bound as it stands in a column of its kind.
    if (value.isBoolean() && column.kind == ColumnKind::YesNo)
        return value;
    // A date that DateOf cannot turn into a QDateTime goes on to the general path below instead of
    // being returned as it is.
    if (value.isDate() && column.kind == ColumnKind::Date) {
        if (const std::optional<QDateTime> date = DateOf(value))
            return *date;
    }
    // Blank becomes Null before the kind is looked at, so an empty entry for a number or date
    // column is stored as Null, not refused as a mismatch.
    const Value text = NullIfBlank(value);
    if (text.isNull())
        return text;
    switch (column.kind) {
    case ColumnKind::Text:
        // With a width of 5, five characters pass and six raise; nothing is cut off. A negative
        // width means no limit.
        if (column.width >= 0 && text.stringValue().size() > column.width)
            throw VsError(kFieldTooSmallError,
                          QStringLiteral("The field %1 is too small to accept the amount of data you attempted to add "
                                         "(%2 characters, the field holds %3).")
                              .arg(columnName(column))
                              .arg(text.stringValue().size())
                              .arg(column.width),
                          kSource);
        return text;
    case ColumnKind::Number:
    case ColumnKind::Integer:
        return numberForColumn(column, numberOf(value, text), value);
    case ColumnKind::YesNo:
        if (value.isBoolean())
            return value;
        // Boolean words are tried before numbers; a number then counts as No when it is 0 and as
        // Yes otherwise, so -1 is Yes.
        if (IsBooleanText(text))
            return ToBoolean(text, false);
        if (const std::optional<double> number = numberOf(value, text))
            return *number != 0.0;
        // This never returns, so control cannot run on into the Date case.
        raiseMismatch(column, QStringLiteral("Yes or No"), value);
    case ColumnKind::Date:
        // A real date is handed over as it is, without a detour through its text form; anything
        // else is read from its text.
        if (const std::optional<QDateTime> date = DateOf(value.isDate() ? value : text))
            return *date;
        raiseMismatch(column, QStringLiteral("a date"), value);
    }
    return text;
}

QList<Value> ColumnValues(const QList<ColumnType>& columns, const QList<Value>& values)
{
    QList<Value> result;
    result.reserve(values.size());
    AppendColumnValues(columns, values, result);
    return result;
}

void AppendColumnValues(const QList<ColumnType>& columns, const QList<Value>& values, QList<Value>& converted)
{
    // Checked before anything is appended; the loop below relies on equal counts when it indexes
    // both lists.
    if (columns.size() != values.size())
        throw VsError(3061, QStringLiteral("The statement takes %1 values but %2 were given.").arg(columns.size()).arg(values.size()),
                      kSource);
    // Values already in the list belong to the caller. If it held 3 and the second new value
    // raises, it is cut back to 3 before the error goes on, so no half-converted row stays behind.
    const qsizetype start = converted.size();
    try {
        for (qsizetype at = 0; at < values.size(); ++at)
            converted << ColumnValue(columns.at(at), values.at(at));
    } catch (...) {
        converted.resize(start);
        throw;
    }
}

QList<Value> ColumnValues(const QString& table, const QStringList& columns, const QList<Value>& values)
{
    return ColumnValues(ColumnTypes(table, columns), values);
}

// Tries the conversion and drops its result, so the answer agrees with what a save would do; Null
// and blank fit every kind. Exceptions other than VsError still reach the caller.
bool ColumnTakesValue(const ColumnType& column, const Value& value)
{
    try {
        ColumnValue(column, value);
        return true;
    } catch (const VsError&) {
        return false;
    }
}

// A value still equal to what was read is written back exactly as stored, without conversion; only
// changed ones go through bind. With A and B read and A and C held, the first comes from
// row.stored and the second from bind(1, C). When no row was found, everything is bound. For a
// found row, read and stored must cover every position in held.
QList<Value> KeepStoredValues(const StoredRow& row, const QList<Value>& held,
                              const std::function<Value(qsizetype column, const Value& value)>& bind)
{
    QList<Value> bound;
    bound.reserve(held.size());
    for (qsizetype at = 0; at < held.size(); ++at) {
        const bool untouched = row.found() && row.read.at(at) == held.at(at);
        bound << (untouched ? row.stored.at(at) : bind(at, held.at(at)));
    }
    return bound;
}

// Unchanged text gives back the value read, with its type: an empty text over a Null stays Null,
// and "5" over the number 5 stays a number. That lets a comparison with the read value, as in
// KeepStoredValues, find it untouched.
Value HeldText(const QString& text, const Value& read)
{
    return text == CStr(NzValue(read, QString())) ? read : Value(text);
}
