/*
 * Takes the widths of listed text columns from a database's table definitions and holds them in
 * one object for the program. The list, FieldLengthColumns.h, is included three times with
 * VS_FIELD_LENGTH defined anew: to describe the columns, to fill a member per entry and to find a
 * member by name. CreateFieldLengths has to succeed once before objFieldLengths is called, which
 * raises otherwise.
 */
#include "schema/cFieldLengths.h"

#include "core/Database.h"
#include "platform/error/VsError.h"
#include "schema/SchemaConnection.h"
#include "schema/SchemaSupport.h"

#include <QHash>

#include <limits>

namespace {

std::unique_ptr<cFieldLengths> theFieldLengths;

// The declared widths of the columns of one table, by lower-case column name.
QHash<QString, QString> declaredTypes(const QSqlDatabase& db, const QString& table)
{
    const RowArray info = SelectRows(db, QStringLiteral("PRAGMA main.table_info(%1)").arg(QuoteIdentifier(table)));
    if (!info.isDimensioned())
        SchemaSupport::RaiseTableNotFound(table);
    QHash<QString, QString> types;
    for (int row = 0; row < info.rowCount(); ++row)
        types.insert(SchemaSupport::TextOf(info.at(1, row)).toLower(), SchemaSupport::TextOf(info.at(2, row)));
    return types;
}

qint16 widthOf(const QHash<QString, QString>& types, const QString& table, const QString& column)
{
    const auto it = types.constFind(column.toLower());
    if (it == types.cend())
        SchemaSupport::RaiseItemNotFound(table, column);
    const int width = SchemaSupport::DeclaredWidth(*it);
    if (width < 0)
        SchemaSupport::Raise(VsErrorNumber::TypeMismatch,
                             QStringLiteral("The column %1.%2 (%3) has no defined width.").arg(table, column, *it));
    // A width of 32767 still passes and 32768 raises, as does one that DeclaredWidth capped at the
    // largest int.
    if (width > std::numeric_limits<qint16>::max())
        SchemaSupport::Raise(VsErrorNumber::Overflow, QStringLiteral("Overflow: the width of %1.%2 is %3.").arg(table, column, *it));
    return qint16(width);
}

} // namespace

cFieldLengths::cFieldLengths(const QSqlDatabase& db)
{
    GetMaxFieldLengths(db);
}

const QList<cFieldLengths::Column>& cFieldLengths::Columns()
{
    static const QList<Column> columns{
#define VS_FIELD_LENGTH(property, table, column) {#property, table, column},
#include "schema/FieldLengthColumns.h"
#undef VS_FIELD_LENGTH
    };
    return columns;
}

void cFieldLengths::GetMaxFieldLengths(const QSqlDatabase& db)
{
    QString table;
    QHash<QString, QString> types;
    const auto read = [&](const char* tableName, const char* column) {
        // Only the last table's columns are kept, so list entries of one table should stand
        // together: the order A, A, B, A reads three times, A, A, A, B twice.
        if (table != QLatin1String(tableName)) {
            table = QString::fromLatin1(tableName);
            types = declaredTypes(db, table);
        }
        return widthOf(types, table, QString::fromLatin1(column));
    };
#define VS_FIELD_LENGTH(property, table, column) m_##property = read(table, column);
#include "schema/FieldLengthColumns.h"
#undef VS_FIELD_LENGTH
}

qint16 cFieldLengths::width(const QString& property) const
{
// The name must match in capitals too; an unlisted one gives -1.
#define VS_FIELD_LENGTH(name, table, column) \
    if (property == QLatin1String(#name))    \
        return m_##name;
#include "schema/FieldLengthColumns.h"
#undef VS_FIELD_LENGTH
    return -1;
}

const cFieldLengths& objFieldLengths()
{
    if (!theFieldLengths)
        SchemaSupport::Raise(91, QStringLiteral("Object variable or With block variable not set"));
    return *theFieldLengths;
}

void CreateFieldLengths(const QSqlDatabase& db)
{
    // The new object is complete before it replaces the old one, so a failed read leaves the
    // former widths in place. After a success, references taken earlier from objFieldLengths are
    // dangling.
    theFieldLengths = std::make_unique<cFieldLengths>(db);
}

void CreateFieldLengths()
{
    if (!objConnection() || !objConnection()->isOpen())
        SchemaSupport::Raise(3704, QStringLiteral("Operation is not allowed when the object is closed."));
    CreateFieldLengths(objConnection()->database());
}
