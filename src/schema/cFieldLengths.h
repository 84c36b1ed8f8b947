#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>

// The widths of the text columns of the main tables, read once from a data database: the
// container, manifest and DOT description records cut their texts to them. One read-only
// property per column (see FieldLengthColumns.h); a width is the n of the column's
// declared VARCHAR(n).
class cFieldLengths
{
public:
    struct Column {
        const char* property;
        const char* table;
        const char* column;
    };

    // Reads every width from the database; raises VsError at the first table or column that
    // is missing or has no width that fits 16 bits.
    explicit cFieldLengths(const QSqlDatabase& db);

#define VS_FIELD_LENGTH(property, table, column) qint16 property() const { return m_##property; }
#include "schema/FieldLengthColumns.h"
#undef VS_FIELD_LENGTH

    // Every width property with its table and column, in reading order.
    static const QList<Column>& Columns();
    // The width of a property named as in Columns(); -1 for an unknown name.
    qint16 width(const QString& property) const;

private:
    void GetMaxFieldLengths(const QSqlDatabase& db);

#define VS_FIELD_LENGTH(property, table, column) qint16 m_##property = 0;
#include "schema/FieldLengthColumns.h"
#undef VS_FIELD_LENGTH
};

// The one column-width object of the program, created at start-up by CreateFieldLengths;
// raises VsError when none has been created.
const cFieldLengths& objFieldLengths();
// Creates the one column-width object from the data database open on the shared
// connection, replacing the one before only when every width could be read.
void CreateFieldLengths();
// The same from the given database.
void CreateFieldLengths(const QSqlDatabase& db);
