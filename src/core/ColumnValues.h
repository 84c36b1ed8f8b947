#pragma once

#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct StoredRow;

// How every record's save turns the values it holds into the values it binds. SQLite keeps
// whatever it is given (a word in a number column, "True" or "12/14/2026" as text, a text
// longer than its VARCHAR), where Jet refused or converted it; so each value is bound as
// the kind of its column, and one that the column cannot hold fails the save.

enum class ColumnKind { Text, Integer, Number, YesNo, Date };

struct ColumnType {
    QString table;
    QString column;
    ColumnKind kind = ColumnKind::Text;
    int width = -1;   // the declared width of a text column; -1 for none
};

// Jet's "field too small" error, raised for a text longer than its column.
constexpr long kFieldTooSmallError = 3163;

// The kind that a declared SQLite type stands for, by the affinity rules the schema uses:
// CHAR, VARCHAR, TEXT and CLOB hold text (VARCHAR(n) n characters at most), DATE and TIME
// dates, BOOL and BIT yes/no, INT whole numbers, anything else numbers.
ColumnType ColumnTypeOf(const QString& table, const QString& column, const QString& declaredType);

// The types of the named columns of a table of the data database open on the shared
// connection, read from its schema once per opening of the connection. A column that is not
// in the table raises "Item not found".
QList<ColumnType> ColumnTypes(const QString& table, const QStringList& columns);
// The columns of such a table but those named (in any letter case), in the table's order, each
// quoted for a statement; read with the types.
QStringList OtherColumns(const QString& table, const QStringList& named);
// Forgets the types read so far; the shared connection calls it when it opens or closes.
void ForgetColumnTypes();
// Counts the times the types were forgotten: types kept from ColumnTypes under the same count
// still hold.
quint64 ColumnTypesGeneration();

// ColumnTypes of some columns of a table, kept until the types are forgotten: the table's
// statements ask for them at every save.
class KeptColumnTypes
{
public:
    KeptColumnTypes(QString table, QStringList columns);
    const QList<ColumnType>& types() const;

private:
    QString m_table;
    QStringList m_columns;
    mutable QList<ColumnType> m_types;
    mutable std::optional<quint64> m_generation;
};

// The value to bind for a column. Null and blank values give Null and texts are trimmed, as
// NullIfBlank has it; the rest is bound as the column's kind: text as text, numbers and
// numeric texts as numbers (whole ones for whole-number columns), yes/no as 1 or 0 (from a
// Boolean, a number or a "True"/"False" text), dates as dates (from a date or a date text).
// A value the column cannot hold raises a type mismatch, and a text longer than its column
// "field too small", each naming the column.
Value ColumnValue(const ColumnType& column, const Value& value);
// ColumnValue of each value for the column at the same place.
QList<Value> ColumnValues(const QList<ColumnType>& columns, const QList<Value>& values);
// The same, appended to `converted`, which a value its column refuses leaves as it was.
void AppendColumnValues(const QList<ColumnType>& columns, const QList<Value>& values, QList<Value>& converted);
QList<Value> ColumnValues(const QString& table, const QStringList& columns, const QList<Value>& values);
// Whether ColumnValue takes the value.
bool ColumnTakesValue(const ColumnType& column, const Value& value);

// The values a save binds over a stored row (QueryStoredRow), one per column in the row's
// order. A value that is the stored one as a record reads it, one the user did not change,
// binds the stored value as it is stored, byte for byte and of its kind: a date or yes/no value
// the program cannot read, a day number, a text longer than its column or a blob is never
// replaced by a save that did not touch it. Every other value binds as `bind` gives it, which
// checks it as any value the user enters. A row not found binds every value by `bind`.
QList<Value> KeepStoredValues(const StoredRow& row, const QList<Value>& held,
                              const std::function<Value(qsizetype column, const Value& value)>& bind);
// What a record that holds a stored value as a text (the value read, Null as the empty text)
// writes for it: the value as read while the text is still the one read from it, so the save
// keeps the stored value; else the text.
Value HeldText(const QString& text, const Value& read);
