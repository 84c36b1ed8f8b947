#pragma once

#include "platform/value/Value.h"

#include <QList>
#include <QString>

#include <memory>

// One typed condition on the containers of the data database (tblWastePackages joined with
// tblGenerators). A piece writes its own SQL with `?` placeholders and carries the values to
// bind to them, so no caller's text ever becomes part of a statement. Columns are named
// bare (a tblWastePackages column, else a tblGenerators one) or as "table.column", and must
// be columns of those two tables; any other name raises an error.
class FilterPiece
{
public:
    // The column is Null.
    static FilterPiece IsNull(const QString& column);
    // The column equals the value; a yes/no column is compared with True or False.
    static FilterPiece Equals(const QString& column, const Value& value);
    // The key column is none of the keys; no keys exclude nothing.
    static FilterPiece NotAmong(const QString& keyColumn, const QList<Value>& keys);
    // Either piece holds.
    static FilterPiece Either(const FilterPiece& first, const FilterPiece& second);

    const QString& sql() const { return m_sql; }
    const QList<Value>& values() const { return m_values; }

private:
    FilterPiece(QString sql, QList<Value> values) : m_sql(std::move(sql)), m_values(std::move(values)) {}

    QString m_sql;
    QList<Value> m_values;
};

// A condition on containers made of pieces that must all hold, in the order they were added.
class PackageFilter
{
public:
    PackageFilter() = default;
    PackageFilter(std::initializer_list<FilterPiece> pieces);

    PackageFilter& add(const FilterPiece& piece);
    bool isEmpty() const { return m_pieces.isEmpty(); }

    // The pieces' SQL joined by AND (empty when there are none), and their values in
    // placeholder order.
    QString sql() const;
    QList<Value> values() const;

private:
    QList<FilterPiece> m_pieces;
};

// The column as it is written in SQL ("tblWastePackages.ViewOnly"); a name that is no column
// of tblWastePackages or tblGenerators raises an error.
QString PackageFilterColumn(const QString& column);
